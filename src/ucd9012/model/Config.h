/*
 * Holds a configuration tree as five maps keyed by name, with much the same operations on each.
 * Four maps own descriptors or controllers that are made from constructor arguments; the fifth,
 * controller_, refers to controllers that exist already. Reads are inline and pass through
 * zixRead, and a lookup by name goes through the map's accessor, so it counts as a read too.
 * Changes are made in Config.cpp, and NotifieeConst has the handlers that can hear of them.
 */
#pragma once

#include <facets/model/Declare.h>
#include <imported/QuilDescs.h>
#include <ucd9012/model/ControllerConfigKinds.h>
#include <zix/core/HashMap.h>

namespace Hardware::Ucd9012 {

/// The root of the configuration tree. Its collections are independent: one name may stand in
/// several.
///
/// Ucd9012.h says what each sort of operation does.
class Config : public Zix::Entity {
 public:
  // Declares, among others, NotifieeConst, which is defined after the class, and Attr, for which
  // the mutators include model/Schema.h.
  FACET_ENTITY(Config);

  explicit Config(Zix::Name name);

  /// The SMBus device descriptors, by name. Asking for a present name with another `device` throws
  /// `Zix::NameInUseException`; with the same one, the ten other arguments are written to the
  /// descriptor.
  using QuilDescMap = Zix::HashMap<SmbusQuil::QuilDesc, Zix::Name, SmbusQuil::QuilDesc>;
  // The map is const to callers, so members come and go through the mutators below. The reference
  // is to a field: keep a Ptr to the Config for as long as it is used.
  QuilDescMap const& quilDescMap() const { return zixRead(quilDesc_); }
  Zix::Ptr<SmbusQuil::QuilDesc> quilDesc(Zix::Name const& name) const {
    return quilDescMap()[name];
  }
  Zix::Ptr<SmbusQuil::QuilDesc> quilDescDel(Zix::Name name);
  // For a walk over quilDescMap(): the loop has to step the iterator itself after the removal.
  Zix::Ptr<SmbusQuil::QuilDesc> quilDescDel(QuilDescMap::Iterator& at);
  void quilDescNotify(Zix::Name name);
  // For example, a second call with the same name and device but readDelay changed from delayShort
  // to delayLong returns the same descriptor, which then has delayLong.
  Zix::Ptr<SmbusQuil::QuilDesc> quilDescIs(Zix::Name name, Zix::Ptr<SmbusDevice> const& device,
                                           PelixAccelId pelixAccelId, SmbusId busId,
                                           SmbusDeviceId deviceId, SmbusAddrSize addrSize,
                                           bool writeNoStopReadCurrent, SmbusDelay writeDelay,
                                           SmbusDelay readDelay, bool bug30005ExtraDelays,
                                           SmbusTimeout busTimeout, PelixAgentId smbusAgentId);
  // Call quilDescNotify() with the same name afterwards if reactors have to hear of the new
  // descriptor.
  Zix::Ptr<SmbusQuil::QuilDesc> newQuilDesc(Zix::Name name, Zix::Ptr<SmbusDevice> const& device,
                                            PelixAccelId pelixAccelId, SmbusId busId,
                                            SmbusDeviceId deviceId, SmbusAddrSize addrSize,
                                            bool writeNoStopReadCurrent, SmbusDelay writeDelay,
                                            SmbusDelay readDelay, bool bug30005ExtraDelays,
                                            SmbusTimeout busTimeout, PelixAgentId smbusAgentId);
  void quilDescDelAll();

  /// The UCD9012 controllers, by name. Here and for the other two kinds, asking for a present name
  /// with other arguments throws `Zix::NameInUseException`.
  using RealUcd9012ControllerMap =
      Zix::HashMap<Ucd9012ControllerConfig, Zix::Name, Ucd9012ControllerConfig>;
  RealUcd9012ControllerMap const& realUcd9012ControllerMap() const {
    return zixRead(realUcd9012Controller_);
  }
  Zix::Ptr<Ucd9012ControllerConfig> realUcd9012Controller(Zix::Name const& name) const {
    return realUcd9012ControllerMap()[name];
  }
  Zix::Ptr<Ucd9012ControllerConfig> realUcd9012ControllerDel(Zix::Name name);
  Zix::Ptr<Ucd9012ControllerConfig> realUcd9012ControllerDel(
      RealUcd9012ControllerMap::Iterator& at);
  void realUcd9012ControllerNotify(Zix::Name name);
  // quilDesc points to the base Hardware::QuilDesc, so an I2cQuil descriptor can be given as well
  // as one from quilDescMap().
  Zix::Ptr<Ucd9012ControllerConfig> realUcd9012ControllerIs(
      Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
      Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
      Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus);
  Zix::Ptr<Ucd9012ControllerConfig> newRealUcd9012Controller(
      Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
      Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
      Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus);
  void realUcd9012ControllerDelAll();

  /// The UCD9032 controllers, by name.
  using RealUcd9032ControllerMap =
      Zix::HashMap<Ucd9032ControllerConfig, Zix::Name, Ucd9032ControllerConfig>;
  RealUcd9032ControllerMap const& realUcd9032ControllerMap() const {
    return zixRead(realUcd9032Controller_);
  }
  // Gives the exact kind, so nothing has to be cast; controller() gives the general
  // ControllerConfig.
  Zix::Ptr<Ucd9032ControllerConfig> realUcd9032Controller(Zix::Name const& name) const {
    return realUcd9032ControllerMap()[name];
  }
  Zix::Ptr<Ucd9032ControllerConfig> realUcd9032ControllerDel(Zix::Name name);
  Zix::Ptr<Ucd9032ControllerConfig> realUcd9032ControllerDel(
      RealUcd9032ControllerMap::Iterator& at);
  void realUcd9032ControllerNotify(Zix::Name name);
  Zix::Ptr<Ucd9032ControllerConfig> realUcd9032ControllerIs(
      Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
      Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
      Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus);
  Zix::Ptr<Ucd9032ControllerConfig> newRealUcd9032Controller(
      Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
      Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
      Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus);
  void realUcd9032ControllerDelAll();

  /// The PSoC controllers, by name.
  using RealPsocControllerMap = Zix::HashMap<PsocControllerConfig, Zix::Name, PsocControllerConfig>;
  RealPsocControllerMap const& realPsocControllerMap() const {
    return zixRead(realPsocController_);
  }
  // Looks among the PSoC controllers alone: null does not rule out a controller of another kind
  // with that name.
  Zix::Ptr<PsocControllerConfig> realPsocController(Zix::Name const& name) const {
    return realPsocControllerMap()[name];
  }
  Zix::Ptr<PsocControllerConfig> realPsocControllerDel(Zix::Name name);
  Zix::Ptr<PsocControllerConfig> realPsocControllerDel(RealPsocControllerMap::Iterator& at);
  void realPsocControllerNotify(Zix::Name name);
  Zix::Ptr<PsocControllerConfig> realPsocControllerIs(
      Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
      Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
      Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus);
  Zix::Ptr<PsocControllerConfig> newRealPsocController(
      Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
      Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
      Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus);
  void realPsocControllerDelAll();

  /// References to controllers of any kind and of any owner, each under its own name. A null
  /// controller throws `Zix::RangeException`.
  using ZixController = Zix::ReferenceEntry<Zix::HashLink, ControllerConfig>;
  using ControllerMap = Zix::HashMap<ZixController, Zix::Name, ControllerConfig>;
  // The entries are ZixController links. operator[] on the map gives the controller behind a link,
  // while find() gives the link itself, which is how the next two accessors differ.
  ControllerMap const& controllerMap() const { return zixRead(controller_); }
  Zix::Ptr<ControllerConfig> controller(Zix::Name const& name) const {
    return controllerMap()[name];
  }
  Zix::Ptr<ZixController> zixController(Zix::Name const& name) const {
    return controllerMap().find(name);
  }
  // Takes away the reference; the controller stays in the collection that owns it, such as
  // realPsocControllerMap().
  Zix::Ptr<ControllerConfig> controllerDel(Zix::Name name);
  Zix::Ptr<ControllerConfig> controllerDel(ControllerMap::Iterator& at);
  void controllerNotify(Zix::Name name);
  // If a UCD9012 and a PSoC controller are both called "a", each can be owned under that name, but
  // here they share one key: setting the second replaces the reference to the first.
  void controllerIs(Zix::Ptr<ControllerConfig> const& controller);
  Zix::Ptr<ZixController> newController(Zix::Ptr<ControllerConfig> const& controller);
  void controllerDelAll();

 protected:
  // Protected, so that a Config cannot live on the stack or be deleted directly from outside; its
  // Ptr releases it.
  ~Config() override;

 private:
  // The fields are destroyed in reverse order: controller_ goes first, so the references are gone
  // before the maps that own controllers, and the descriptors go last.
  QuilDescMap quilDesc_;
  RealUcd9012ControllerMap realUcd9012Controller_;
  RealUcd9032ControllerMap realUcd9032Controller_;
  RealPsocControllerMap realPsocController_;
  ControllerMap controller_;
};

// The handlers do nothing by default, so a reactor overrides just those it needs. Overriding one
// overload, say onQuilDesc(Zix::Name), hides the one without arguments for calls made through the
// derived class.
class Config::NotifieeConst : public Facet::Reactor<Config> {
 public:
  virtual void onQuilDesc(Zix::Name /*name*/) {}
  virtual void onQuilDesczixImmediate() {}
  virtual void onQuilDesc() {}

  virtual void onRealUcd9012Controller(Zix::Name /*name*/) {}
  virtual void onRealUcd9012ControllerzixImmediate() {}
  virtual void onRealUcd9012Controller() {}

  virtual void onRealUcd9032Controller(Zix::Name /*name*/) {}
  virtual void onRealUcd9032ControllerzixImmediate() {}
  virtual void onRealUcd9032Controller() {}

  virtual void onRealPsocController(Zix::Name /*name*/) {}
  virtual void onRealPsocControllerzixImmediate() {}
  virtual void onRealPsocController() {}

  // The name is the key in controllerMap(); controller(name) gives the present target, or null if
  // there is none.
  virtual void onController(Zix::Name /*name*/) {}
  virtual void onControllerzixImmediate() {}
  virtual void onController() {}
};

/// A new, empty tree.
Zix::Ptr<Config> configFactory(Zix::Name name);

}  // namespace Hardware::Ucd9012
