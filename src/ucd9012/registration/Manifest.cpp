#include <facets/registration/Manifest.h>
#include <ucd9012/registration/Registration.h>

namespace Hardware::Ucd9012 {
namespace {

// Nothing refers to it, so `retain` keeps it from the linker's garbage collection.
[[gnu::section(".zix.type"), gnu::aligned(Facet::manifestAlignment), gnu::used, gnu::retain]]
constinit auto manifest = Facet::manifest<Types>();

}  // namespace
}  // namespace Hardware::Ucd9012
