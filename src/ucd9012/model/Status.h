#pragma once

#include <facets/model/Declare.h>
#include <ucd9012/model/ControllerStatusKinds.h>
#include <zix/core/HashMap.h>

namespace Hardware::Ucd9012 {

/// The root of the status tree. Its collections are independent: one name may stand in several.
///
/// Ucd9012.h says what each sort of operation does.
class Status : public Zix::Entity {
 public:
  FACET_ENTITY(Status);

  explicit Status(Zix::Name name);

  /// The UCD9012 controllers, by name.
  using RealUcd9012ControllerMap =
      Zix::HashMap<Ucd9012ControllerStatus, Zix::Name, Ucd9012ControllerStatus>;
  RealUcd9012ControllerMap const& realUcd9012ControllerMap() const {
    return zixRead(realUcd9012Controller_);
  }
  Zix::Ptr<Ucd9012ControllerStatus> realUcd9012Controller(Zix::Name const& name) const {
    return realUcd9012ControllerMap()[name];
  }
  Zix::Ptr<Ucd9012ControllerStatus> realUcd9012ControllerDel(Zix::Name name);
  Zix::Ptr<Ucd9012ControllerStatus> realUcd9012ControllerDel(
      RealUcd9012ControllerMap::Iterator& at);
  void realUcd9012ControllerNotify(Zix::Name name);
  Zix::Ptr<Ucd9012ControllerStatus> realUcd9012ControllerIs(Zix::Name name);
  Zix::Ptr<Ucd9012ControllerStatus> newRealUcd9012Controller(Zix::Name name);
  void realUcd9012ControllerDelAll();

  /// The UCD9032 controllers, by name.
  using RealUcd9032ControllerMap =
      Zix::HashMap<Ucd9032ControllerStatus, Zix::Name, Ucd9032ControllerStatus>;
  RealUcd9032ControllerMap const& realUcd9032ControllerMap() const {
    return zixRead(realUcd9032Controller_);
  }
  Zix::Ptr<Ucd9032ControllerStatus> realUcd9032Controller(Zix::Name const& name) const {
    return realUcd9032ControllerMap()[name];
  }
  Zix::Ptr<Ucd9032ControllerStatus> realUcd9032ControllerDel(Zix::Name name);
  Zix::Ptr<Ucd9032ControllerStatus> realUcd9032ControllerDel(
      RealUcd9032ControllerMap::Iterator& at);
  void realUcd9032ControllerNotify(Zix::Name name);
  Zix::Ptr<Ucd9032ControllerStatus> realUcd9032ControllerIs(Zix::Name name);
  Zix::Ptr<Ucd9032ControllerStatus> newRealUcd9032Controller(Zix::Name name);
  void realUcd9032ControllerDelAll();

  /// The PSoC controllers, by name.
  using RealPsocControllerMap = Zix::HashMap<PsocControllerStatus, Zix::Name, PsocControllerStatus>;
  RealPsocControllerMap const& realPsocControllerMap() const {
    return zixRead(realPsocController_);
  }
  Zix::Ptr<PsocControllerStatus> realPsocController(Zix::Name const& name) const {
    return realPsocControllerMap()[name];
  }
  Zix::Ptr<PsocControllerStatus> realPsocControllerDel(Zix::Name name);
  Zix::Ptr<PsocControllerStatus> realPsocControllerDel(RealPsocControllerMap::Iterator& at);
  void realPsocControllerNotify(Zix::Name name);
  Zix::Ptr<PsocControllerStatus> realPsocControllerIs(Zix::Name name);
  Zix::Ptr<PsocControllerStatus> newRealPsocController(Zix::Name name);
  void realPsocControllerDelAll();

  /// References to controllers of any kind and of any owner, each under its own name. A null
  /// controller throws `Zix::RangeException`.
  using ZixController = Zix::ReferenceEntry<Zix::HashLink, ControllerStatus>;
  using ControllerMap = Zix::HashMap<ZixController, Zix::Name, ControllerStatus>;
  ControllerMap const& controllerMap() const { return zixRead(controller_); }
  Zix::Ptr<ControllerStatus> controller(Zix::Name const& name) const {
    return controllerMap()[name];
  }
  Zix::Ptr<ZixController> zixController(Zix::Name const& name) const {
    return controllerMap().find(name);
  }
  Zix::Ptr<ControllerStatus> controllerDel(Zix::Name name);
  Zix::Ptr<ControllerStatus> controllerDel(ControllerMap::Iterator& at);
  void controllerNotify(Zix::Name name);
  void controllerIs(Zix::Ptr<ControllerStatus> const& controller);
  Zix::Ptr<ZixController> newController(Zix::Ptr<ControllerStatus> const& controller);
  void controllerDelAll();

 protected:
  ~Status() override;

 private:
  RealUcd9012ControllerMap realUcd9012Controller_;
  RealUcd9032ControllerMap realUcd9032Controller_;
  RealPsocControllerMap realPsocController_;
  ControllerMap controller_;
};

class Status::NotifieeConst : public Facet::Reactor<Status> {
 public:
  virtual void onRealUcd9012Controller(Zix::Name /*name*/) {}
  virtual void onRealUcd9012ControllerzixImmediate() {}
  virtual void onRealUcd9012Controller() {}

  virtual void onRealUcd9032Controller(Zix::Name /*name*/) {}
  virtual void onRealUcd9032ControllerzixImmediate() {}
  virtual void onRealUcd9032Controller() {}

  virtual void onRealPsocController(Zix::Name /*name*/) {}
  virtual void onRealPsocControllerzixImmediate() {}
  virtual void onRealPsocController() {}

  virtual void onController(Zix::Name /*name*/) {}
  virtual void onControllerzixImmediate() {}
  virtual void onController() {}
};

/// A new, empty tree.
Zix::Ptr<Status> statusFactory(Zix::Name name);

}  // namespace Hardware::Ucd9012
