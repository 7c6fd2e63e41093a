/*
 * Instantiates the reflection code for the types in the imported list.
 */
#include <facets/reflection/GenericFactory.h>
#include <imported/Schema.h>

IMPORTED_TYPES(FACET_INSTANTIATE_GENERIC)
