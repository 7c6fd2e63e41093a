/*
 * Instantiates `StreamFactory` for the imported entities; the list's values and enumerations
 * expand to nothing.
 */
#include <facets/attrlog/StreamFactory.h>
#include <imported/Adapters.h>

#define IMPORTED_ADAPTER(Sort, Scope, Name) IMPORTED_ADAPTER_##Sort(Scope::Name)
#define IMPORTED_ADAPTER_Entity(X) template struct Facet::StreamFactory<X>;
#define IMPORTED_ADAPTER_Value(V)
#define IMPORTED_ADAPTER_Enum(E)

IMPORTED_TYPES(IMPORTED_ADAPTER)
