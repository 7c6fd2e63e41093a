#pragma once

// Ucd9012.h, and the classes that the model's headers only declare: `X::GenericIf_`, `X::_Type` and
// `X::ZixNboAttrLogSa`, and for an enumeration `E_GenericIf_` and `E__Type`. It is for code that
// names them or derives from them, and takes longer to compile.

#include <facets/reflection/EntityIf.h>
#include <facets/reflection/ValueIf.h>
#include <facets/registration/Descriptors.h>
#include <ucd9012/Ucd9012.h>
#include <ucd9012/attrlog/config/ConfigAdapter.h>
#include <ucd9012/attrlog/status/StatusAdapter.h>
#include <ucd9012/model/Schema.h>
