/*
 * Changes the collections of Config by handing each call to a Facet mutator, with a row type such
 * as Attr::QuilDesc choosing the collection. The four collections that own their members go
 * through instantiateMember or newChild, which take constructor arguments. The controller
 * collection holds references and goes through assignTarget or newEntry, which take a finished
 * controller. Both sorts share erase, eraseAll and notify.
 */
#include <facets/model/Mutators.h>
#include <ucd9012/model/Config.h>
#include <ucd9012/model/Schema.h>

#include <utility>

namespace Hardware::Ucd9012 {

Config::Config(Zix::Name name) : Entity(std::move(name)) {}

// Has to run in the body, while this is still a Config and its maps exist; the fields are
// destroyed only afterwards.
Config::~Config() { Facet::tearDown(*this); }

Zix::Ptr<SmbusQuil::QuilDesc> Config::quilDescDel(Zix::Name name) {
  return Facet::erase<Attr::QuilDesc>(*this, name);
}
Zix::Ptr<SmbusQuil::QuilDesc> Config::quilDescDel(QuilDescMap::Iterator& at) {
  return Facet::erase<Attr::QuilDesc>(*this, at);
}
void Config::quilDescNotify(Zix::Name name) { Facet::notify<Attr::QuilDesc>(*this, name); }
Zix::Ptr<SmbusQuil::QuilDesc> Config::quilDescIs(
    Zix::Name name, Zix::Ptr<SmbusDevice> const& device, PelixAccelId pelixAccelId, SmbusId busId,
    SmbusDeviceId deviceId, SmbusAddrSize addrSize, bool writeNoStopReadCurrent,
    SmbusDelay writeDelay, SmbusDelay readDelay, bool bug30005ExtraDelays, SmbusTimeout busTimeout,
    PelixAgentId smbusAgentId) {
  // The arguments follow the rows of IMPORTED_SMBUS_QUIL_DESC. writeDelay and readDelay have one
  // type, as have the two bools, so swapping a pair compiles and stores the wrong values.
  return Facet::instantiateMember<Attr::QuilDesc>(
      *this, name, device, pelixAccelId, busId, deviceId, addrSize, writeNoStopReadCurrent,
      writeDelay, readDelay, bug30005ExtraDelays, busTimeout, smbusAgentId);
}
Zix::Ptr<SmbusQuil::QuilDesc> Config::newQuilDesc(
    Zix::Name name, Zix::Ptr<SmbusDevice> const& device, PelixAccelId pelixAccelId, SmbusId busId,
    SmbusDeviceId deviceId, SmbusAddrSize addrSize, bool writeNoStopReadCurrent,
    SmbusDelay writeDelay, SmbusDelay readDelay, bool bug30005ExtraDelays, SmbusTimeout busTimeout,
    PelixAgentId smbusAgentId) {
  // The arguments are not compared with a descriptor already under the name, as they are in
  // quilDescIs(): the new one takes its place even if the device differs.
  return Facet::newChild<Attr::QuilDesc>(*this, name, device, pelixAccelId, busId, deviceId,
                                         addrSize, writeNoStopReadCurrent, writeDelay, readDelay,
                                         bug30005ExtraDelays, busTimeout, smbusAgentId);
}
void Config::quilDescDelAll() { Facet::eraseAll<Attr::QuilDesc>(*this); }

Zix::Ptr<Ucd9012ControllerConfig> Config::realUcd9012ControllerDel(Zix::Name name) {
  return Facet::erase<Attr::RealUcd9012Controller>(*this, name);
}
Zix::Ptr<Ucd9012ControllerConfig> Config::realUcd9012ControllerDel(
    RealUcd9012ControllerMap::Iterator& at) {
  return Facet::erase<Attr::RealUcd9012Controller>(*this, at);
}
void Config::realUcd9012ControllerNotify(Zix::Name name) {
  Facet::notify<Attr::RealUcd9012Controller>(*this, name);
}
Zix::Ptr<Ucd9012ControllerConfig> Config::realUcd9012ControllerIs(
    Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
    Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
    Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus) {
  // All four values after the name are fixed at construction, so a controller already under this
  // name is returned only if every one matches. None of them is written to it, unlike the scalars
  // of a descriptor.
  return Facet::instantiateMember<Attr::RealUcd9012Controller>(
      *this, name, customerName, quilDesc, resetGpioPinConfig, resetGpioPinStatus);
}
Zix::Ptr<Ucd9012ControllerConfig> Config::newRealUcd9012Controller(
    Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
    Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
    Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus) {
  // A taken name does not throw here. The reference collection is separate, so call controllerIs()
  // with the new controller if it is to be listed there.
  return Facet::newChild<Attr::RealUcd9012Controller>(*this, name, customerName, quilDesc,
                                                      resetGpioPinConfig, resetGpioPinStatus);
}
void Config::realUcd9012ControllerDelAll() { Facet::eraseAll<Attr::RealUcd9012Controller>(*this); }

// Searches the UCD9032 collection alone; a controller of another kind with the same name is not
// touched.
Zix::Ptr<Ucd9032ControllerConfig> Config::realUcd9032ControllerDel(Zix::Name name) {
  return Facet::erase<Attr::RealUcd9032Controller>(*this, name);
}
Zix::Ptr<Ucd9032ControllerConfig> Config::realUcd9032ControllerDel(
    RealUcd9032ControllerMap::Iterator& at) {
  return Facet::erase<Attr::RealUcd9032Controller>(*this, at);
}
void Config::realUcd9032ControllerNotify(Zix::Name name) {
  Facet::notify<Attr::RealUcd9032Controller>(*this, name);
}
Zix::Ptr<Ucd9032ControllerConfig> Config::realUcd9032ControllerIs(
    Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
    Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
    Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus) {
  // The row type decides both the collection and the class that is made; the arguments are those
  // of the UCD9012 kind.
  return Facet::instantiateMember<Attr::RealUcd9032Controller>(
      *this, name, customerName, quilDesc, resetGpioPinConfig, resetGpioPinStatus);
}
Zix::Ptr<Ucd9032ControllerConfig> Config::newRealUcd9032Controller(
    Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
    Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
    Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus) {
  return Facet::newChild<Attr::RealUcd9032Controller>(*this, name, customerName, quilDesc,
                                                      resetGpioPinConfig, resetGpioPinStatus);
}
void Config::realUcd9032ControllerDelAll() { Facet::eraseAll<Attr::RealUcd9032Controller>(*this); }

Zix::Ptr<PsocControllerConfig> Config::realPsocControllerDel(Zix::Name name) {
  return Facet::erase<Attr::RealPsocController>(*this, name);
}
Zix::Ptr<PsocControllerConfig> Config::realPsocControllerDel(RealPsocControllerMap::Iterator& at) {
  return Facet::erase<Attr::RealPsocController>(*this, at);
}
// Reaches onRealPsocController and not onController, even for a controller that is also in the
// reference collection.
void Config::realPsocControllerNotify(Zix::Name name) {
  Facet::notify<Attr::RealPsocController>(*this, name);
}
Zix::Ptr<PsocControllerConfig> Config::realPsocControllerIs(
    Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
    Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
    Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus) {
  // name and customerName are both Zix::Name, so swapping them compiles. The first one is the key.
  return Facet::instantiateMember<Attr::RealPsocController>(*this, name, customerName, quilDesc,
                                                            resetGpioPinConfig, resetGpioPinStatus);
}
Zix::Ptr<PsocControllerConfig> Config::newRealPsocController(
    Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
    Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
    Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus) {
  return Facet::newChild<Attr::RealPsocController>(*this, name, customerName, quilDesc,
                                                   resetGpioPinConfig, resetGpioPinStatus);
}
void Config::realPsocControllerDelAll() { Facet::eraseAll<Attr::RealPsocController>(*this); }

// Erases an entry of the reference map, but returns the controller that it pointed to and not the
// entry.
Zix::Ptr<ControllerConfig> Config::controllerDel(Zix::Name name) {
  return Facet::erase<Attr::Controller>(*this, name);
}
Zix::Ptr<ControllerConfig> Config::controllerDel(ControllerMap::Iterator& at) {
  return Facet::erase<Attr::Controller>(*this, at);
}
void Config::controllerNotify(Zix::Name name) { Facet::notify<Attr::Controller>(*this, name); }
void Config::controllerIs(Zix::Ptr<ControllerConfig> const& controller) {
  // No name is passed, as the key is the controller's own. Nothing is constructed either, so the
  // caller already holds all there is to return.
  Facet::assignTarget<Attr::Controller>(*this, controller);
}
Zix::Ptr<Config::ZixController> Config::newController(
    Zix::Ptr<ControllerConfig> const& controller) {
  // The result is the link in the map, not the controller. Follow it with controllerNotify() and
  // the controller's name if reactors have to hear.
  return Facet::newEntry<Attr::Controller>(*this, controller);
}
// Drops the references only; owned controllers stay in their three collections.
void Config::controllerDelAll() { Facet::eraseAll<Attr::Controller>(*this); }

// Gives the caller a Ptr from the start, which a Config needs because its destructor is protected.
// The tree lives for as long as a Ptr holds it.
Zix::Ptr<Config> configFactory(Zix::Name name) { return Zix::make<Config>(std::move(name)); }

}  // namespace Hardware::Ucd9012
