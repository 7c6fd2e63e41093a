#include <facets/reflection/GenericFactory.h>
#include <ucd9012/model/Schema.h>

UCD9012_TYPES(FACET_INSTANTIATE_GENERIC)
