#pragma once

#include <support/Reflect.h>

/// What `Support::SampleTrees` holds, built by code that knows no class of the model.
namespace ReflectedTrees {

/// Finds the entities of other models by their paths: "/smbus", "/wp", "/vout", and "core" and
/// "reset" in each of the directories "/wanted" and "/seen".
Support::Generic buildConfig();
Support::Generic buildStatus();

}  // namespace ReflectedTrees
