#include <facets/model/Mutators.h>
#include <ucd9012/model/Schema.h>
#include <ucd9012/model/Ucd9012DiagModeConfig.h>

#include <utility>

namespace Hardware::Ucd9012 {

Ucd9012DiagModeConfig::Ucd9012DiagModeConfig(Zix::Name name) : Entity(std::move(name)) {}

Ucd9012DiagModeConfig::~Ucd9012DiagModeConfig() { Facet::tearDown(*this); }

void Ucd9012DiagModeConfig::operationalModeIs(OperationalMode mode) {
  Facet::assign<Attr::OperationalMode>(*this, mode);
}

Zix::Ptr<Ucd9012DiagConfig> Ucd9012DiagModeConfig::diagCommandConfigDel() {
  return Facet::erase<Attr::DiagCommandConfig>(*this);
}
Zix::Ptr<Ucd9012DiagConfig> Ucd9012DiagModeConfig::diagCommandConfigIs(Zix::Name name) {
  return Facet::instantiate<Attr::DiagCommandConfig>(*this, name);
}
Zix::Ptr<Ucd9012DiagConfig> Ucd9012DiagModeConfig::newDiagCommandConfig(Zix::Name name) {
  return Facet::newChild<Attr::DiagCommandConfig>(*this, name);
}

}  // namespace Hardware::Ucd9012
