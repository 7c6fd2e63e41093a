#include <facets/model/Mutators.h>
#include <ucd9012/model/Schema.h>
#include <ucd9012/model/Ucd9012DiagConfig.h>

#include <utility>

namespace Hardware::Ucd9012 {

Ucd9012DiagConfig::Ucd9012DiagConfig(Zix::Name name) : Entity(std::move(name)) {}

Ucd9012DiagConfig::~Ucd9012DiagConfig() { Facet::tearDown(*this); }

void Ucd9012DiagConfig::commandIs(Ucd9012DiagCommand command) {
  Facet::assign<Attr::Command>(*this, command);
}

Zix::String8 Ucd9012DiagConfig::parameterDel(unsigned key) {
  return Facet::erase<Attr::Parameter>(*this, key);
}
Zix::String8 Ucd9012DiagConfig::parameterDel(ParameterMap::Iterator& at) {
  return Facet::erase<Attr::Parameter>(*this, at);
}
void Ucd9012DiagConfig::parameterNotify(unsigned key) {
  Facet::notify<Attr::Parameter>(*this, key);
}
void Ucd9012DiagConfig::parameterIs(unsigned key, Zix::String8 text) {
  Facet::assignMember<Attr::Parameter>(*this, key, text);
}
Zix::Ptr<Ucd9012DiagConfig::ZixParameter> Ucd9012DiagConfig::newParameter(unsigned key,
                                                                          Zix::String8 text) {
  return Facet::newEntry<Attr::Parameter>(*this, key, text);
}
void Ucd9012DiagConfig::parameterDelAll() { Facet::eraseAll<Attr::Parameter>(*this); }

void Ucd9012DiagConfig::epochIs(unsigned epoch) { Facet::assign<Attr::Epoch>(*this, epoch); }

}  // namespace Hardware::Ucd9012
