#include <facets/registration/Descriptors.h>
#include <ucd9012/registration/Registration.h>

#define UCD9012_DEFINE(Sort, Scope, Name) FACET_DEFINE_##Sort(Scope, Name, zixInitMorvane)
UCD9012_TYPES(UCD9012_DEFINE)
