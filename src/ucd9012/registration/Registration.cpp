#include <ucd9012/registration/Registration.h>

#include <ios>

namespace Hardware::Ucd9012 {

void zixInitMorvane() {
  static bool isRegistered = false;
  Facet::registerTypes<Types>(isRegistered);
}

namespace {

/// Afterwards every descriptor exists, so the types are registered during the load or not at all.
[[gnu::constructor]] void load() {
  static std::ios_base::Init const streams;
  Facet::bindTypes<Types>();
  zixInitMorvane();
}

}  // namespace
}  // namespace Hardware::Ucd9012
