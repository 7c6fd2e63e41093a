#include <facets/model/Mutators.h>
#include <ucd9012/model/Schema.h>
#include <ucd9012/model/Status.h>

#include <utility>

namespace Hardware::Ucd9012 {

Status::Status(Zix::Name name) : Entity(std::move(name)) {}

Status::~Status() { Facet::tearDown(*this); }

Zix::Ptr<Ucd9012ControllerStatus> Status::realUcd9012ControllerDel(Zix::Name name) {
  return Facet::erase<Attr::RealUcd9012Controller>(*this, name);
}
Zix::Ptr<Ucd9012ControllerStatus> Status::realUcd9012ControllerDel(
    RealUcd9012ControllerMap::Iterator& at) {
  return Facet::erase<Attr::RealUcd9012Controller>(*this, at);
}
void Status::realUcd9012ControllerNotify(Zix::Name name) {
  Facet::notify<Attr::RealUcd9012Controller>(*this, name);
}
Zix::Ptr<Ucd9012ControllerStatus> Status::realUcd9012ControllerIs(Zix::Name name) {
  return Facet::instantiateMember<Attr::RealUcd9012Controller>(*this, name);
}
Zix::Ptr<Ucd9012ControllerStatus> Status::newRealUcd9012Controller(Zix::Name name) {
  return Facet::newChild<Attr::RealUcd9012Controller>(*this, name);
}
void Status::realUcd9012ControllerDelAll() { Facet::eraseAll<Attr::RealUcd9012Controller>(*this); }

Zix::Ptr<Ucd9032ControllerStatus> Status::realUcd9032ControllerDel(Zix::Name name) {
  return Facet::erase<Attr::RealUcd9032Controller>(*this, name);
}
Zix::Ptr<Ucd9032ControllerStatus> Status::realUcd9032ControllerDel(
    RealUcd9032ControllerMap::Iterator& at) {
  return Facet::erase<Attr::RealUcd9032Controller>(*this, at);
}
void Status::realUcd9032ControllerNotify(Zix::Name name) {
  Facet::notify<Attr::RealUcd9032Controller>(*this, name);
}
Zix::Ptr<Ucd9032ControllerStatus> Status::realUcd9032ControllerIs(Zix::Name name) {
  return Facet::instantiateMember<Attr::RealUcd9032Controller>(*this, name);
}
Zix::Ptr<Ucd9032ControllerStatus> Status::newRealUcd9032Controller(Zix::Name name) {
  return Facet::newChild<Attr::RealUcd9032Controller>(*this, name);
}
void Status::realUcd9032ControllerDelAll() { Facet::eraseAll<Attr::RealUcd9032Controller>(*this); }

Zix::Ptr<PsocControllerStatus> Status::realPsocControllerDel(Zix::Name name) {
  return Facet::erase<Attr::RealPsocController>(*this, name);
}
Zix::Ptr<PsocControllerStatus> Status::realPsocControllerDel(RealPsocControllerMap::Iterator& at) {
  return Facet::erase<Attr::RealPsocController>(*this, at);
}
void Status::realPsocControllerNotify(Zix::Name name) {
  Facet::notify<Attr::RealPsocController>(*this, name);
}
Zix::Ptr<PsocControllerStatus> Status::realPsocControllerIs(Zix::Name name) {
  return Facet::instantiateMember<Attr::RealPsocController>(*this, name);
}
Zix::Ptr<PsocControllerStatus> Status::newRealPsocController(Zix::Name name) {
  return Facet::newChild<Attr::RealPsocController>(*this, name);
}
void Status::realPsocControllerDelAll() { Facet::eraseAll<Attr::RealPsocController>(*this); }

Zix::Ptr<ControllerStatus> Status::controllerDel(Zix::Name name) {
  return Facet::erase<Attr::Controller>(*this, name);
}
Zix::Ptr<ControllerStatus> Status::controllerDel(ControllerMap::Iterator& at) {
  return Facet::erase<Attr::Controller>(*this, at);
}
void Status::controllerNotify(Zix::Name name) { Facet::notify<Attr::Controller>(*this, name); }
void Status::controllerIs(Zix::Ptr<ControllerStatus> const& controller) {
  Facet::assignTarget<Attr::Controller>(*this, controller);
}
Zix::Ptr<Status::ZixController> Status::newController(
    Zix::Ptr<ControllerStatus> const& controller) {
  return Facet::newEntry<Attr::Controller>(*this, controller);
}
void Status::controllerDelAll() { Facet::eraseAll<Attr::Controller>(*this); }

Zix::Ptr<Status> statusFactory(Zix::Name name) { return Zix::make<Status>(std::move(name)); }

}  // namespace Hardware::Ucd9012
