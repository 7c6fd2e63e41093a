#pragma once

// What a descriptor needs of the attribute log and of reflection. Only declared here, so that each
// is compiled once, beside the code that it belongs to.

#include <facets/model/Schema.h>
#include <zix/types/ZixType.h>

namespace Facet {

/// Defined in attrlog/StreamFactory.h.
template <class X>
struct StreamFactory {
  static Zix::Ptr<Zix::Entity> newEntity(Zix::NboAttrLog::In& in);
  static Zix::Ptr<Zix::StreamAdapter> newAdapter(Zix::Zix_BitSet flags, Zix::Entity& entity,
                                                 unsigned number,
                                                 Zix::Ptr<Zix::NboAttrLog::Out> const& out,
                                                 Zix::PtrInterface* entry);
  /// Returns false if `X` does not declare an attribute of that name that holds children.
  static bool announceChild(Zix::Name const& attribute, Zix::PtrInterface* object,
                            Zix::Ptr<Zix::NboAttrLog::Out> const& out);
};

/// Defined in reflection/GenericFactory.h. `T` is an entity, a value or an enumeration.
template <class T>
struct GenericFactory {
  /// `object` is null, or points to a `T`.
  static Zix::Ptr<Zix::GenericIf> over(void const* object, bool isConst);
  static Zix::Ptr<Zix::GenericIf> ofText(Zix::String8 const& text, bool isConst);
  /// Null if a `T` cannot be made from a list.
  static Zix::Ptr<Zix::GenericIf> ofList(Zix::GenericIf const* arguments);
};

/// Throws `RangeException` for an entity of another type.
template <class X, class Entity>
auto& asEntity(Entity& entity) {
  if (!entity.fwkType()->derivesFrom(X::_fwkType())) {
    Zix::throwRangeException(entity.fullName() + " is not a " + fullNameOf<X>);
  }
  return static_cast<std::conditional_t<std::is_const_v<Entity>, X const, X>&>(entity);
}

}  // namespace Facet
