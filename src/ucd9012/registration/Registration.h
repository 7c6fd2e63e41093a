#pragma once

#include <facets/registration/Library.h>
#include <ucd9012/model/Schema.h>

namespace Hardware::Ucd9012 {

using Types = Facet::ListAfter<void UCD9012_TYPES(FACET_TYPE_IN_LIST)>;

/// Declares the whole schema to the introspection reactor at the first call that finds it active.
[[gnu::visibility("hidden")]] void zixInitMorvane();

}  // namespace Hardware::Ucd9012
