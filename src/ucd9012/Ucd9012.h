#pragma once

// Everything that a user needs: the model, mirroring (`Zix::NboAttrLog::Endpoint`) and reflection
// (`Zix::ZixType`, `Zix::GenericIf`). For the model alone, include model/Config.h or
// model/Status.h. The classes `X::GenericIf_`, `X::_Type` and `X::ZixNboAttrLogSa` are used through
// their `Zix` bases; to have them whole, include <ucd9012/NestedClasses.h>.
//
// Entities are held through `Zix::Ptr`. For an attribute `x`:
//
//   x()          Reads it; `x(key)` reads a member, and gives null or the zero value if there is
//                none. Raises `readCount()`.
//   xMap()       A collection, to count or to walk. The walk survives any change of it.
//   xIs(...)     Sets it. The value that it already has changes nothing and tells nobody; any other
//                raises `modificationCount()` and calls `onX` of every reactor.
//                For a child, takes its constructor's arguments and returns it. A child built from
//                these is kept, which counts but tells nobody; a single child built from others is
//                replaced.
//   newX(...)    Makes a member in place of any under that key, counting nothing and telling
//                nobody. A single child is made but not stored.
//   xNotify(key) Calls `onX(key)` of every reactor.
//   xDel(...)    Removes a member or a single child and returns it; a child loses its parent. If
//                there is none, nothing happens. An iterator is not moved.
//   xDelAll()    Removes the members one by one.
//
// To hear changes, derive from `X::Notifiee`, override the handlers of interest, hold the reactor
// through a `Zix::Ptr`, and call `notifierIs(entity)` and `isRegisteredNotifieeIs(true)`. Of the
// three handlers of a collection, the mutators call only the one that takes the key. A destructor
// deletes the entity's children, which weak reactors hear; they must keep no `Ptr` to it then (see
// `isWeakReferenceIs`).

#include <ucd9012/model/Config.h>
#include <ucd9012/model/Status.h>
#include <zix/attrlog/Endpoint.h>
#include <zix/core/Dir.h>
#include <zix/core/Strep.h>
#include <zix/types/GenericIfEntity.h>
#include <zix/types/GenericList.h>
#include <zix/types/IntrospectionReactor.h>
#include <zix/types/ZixType.h>
