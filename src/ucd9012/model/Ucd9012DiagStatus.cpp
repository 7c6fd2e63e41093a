#include <facets/model/Mutators.h>
#include <ucd9012/model/Schema.h>
#include <ucd9012/model/Ucd9012DiagStatus.h>

#include <utility>

namespace Hardware::Ucd9012 {

Ucd9012DiagStatus::Ucd9012DiagStatus(Zix::Name name) : Entity(std::move(name)) {}

Ucd9012DiagStatus::~Ucd9012DiagStatus() { Facet::tearDown(*this); }

void Ucd9012DiagStatus::resultIs(Ucd9012DiagResult result) {
  Facet::assign<Attr::Result>(*this, result);
}

void Ucd9012DiagStatus::dataIs(Zix::String8 data) {
  Facet::assign<Attr::Data>(*this, std::move(data));
}

void Ucd9012DiagStatus::epochIs(unsigned epoch) { Facet::assign<Attr::Epoch>(*this, epoch); }

}  // namespace Hardware::Ucd9012
