/*
 * Expands IMPORTED_TYPES twice: into a type list that is bound when the binary is loaded, and into
 * one definition per type, each handed registerImportedTypes.
 */
#include <facets/registration/Descriptors.h>
#include <facets/registration/Library.h>
#include <imported/Schema.h>

namespace {

using Types = Facet::ListAfter<void IMPORTED_TYPES(FACET_TYPE_IN_LIST)>;

void registerImportedTypes() {
  static bool isRegistered = false;
  Facet::registerTypes<Types>(isRegistered);
}

[[gnu::constructor]] void load() { Facet::bindTypes<Types>(); }

}  // namespace

#define IMPORTED_DEFINE(Sort, Scope, Name) FACET_DEFINE_##Sort(Scope, Name, registerImportedTypes)
IMPORTED_TYPES(IMPORTED_DEFINE)
