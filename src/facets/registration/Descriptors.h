/*
 * Supplies the runtime descriptor behind each type's `_fwkType()` and creates it on first request.
 * The framework calls the descriptor's virtual methods to make, compare, walk and log objects, and
 * `EntityType` answers by running over the compile-time rows of `X`. Work on streams and
 * reflection goes to `StreamFactory` and `GenericFactory`. Methods that read an entity's rows
 * first pass it through `asEntity`, which throws for one of another type. The macros at the end
 * tie all this to the declarations in a library's headers.
 */
#pragma once

#include <facets/model/Mutators.h>
#include <facets/model/Schema.h>
#include <facets/registration/Factories.h>
#include <zix/attrlog/In.h>
#include <zix/attrlog/StreamAdapter.h>
#include <zix/types/GenericIf.h>
#include <zix/types/ZixType.h>

#include <functional>
#include <type_traits>

namespace Facet {

/// What the descriptors of entities, values and enumerations share.
template <class T>
class Descriptor : public Zix::ZixType {
 public:
  using ZixType::genericIf;

  // `value` must be null or point to a `T` for values and enumerations, which are wrapped
  // directly. Entities take the framework's route; `genericIf_` in `EntityType` wraps those.
  Zix::Ptr<Zix::GenericIf> genericIf(void const* value, bool isConst) const override {
    return EntityClass<T> ? ZixType::genericIf(value, isConst)
                          : GenericFactory<T>::over(value, isConst);
  }

  // A null from `ofList` means that no `T` can be made from a list, and the framework's version
  // gets its turn.
  Zix::Ptr<Zix::GenericIf> genericIf(Zix::GenericIf const* arguments, bool isConst) const override {
    Zix::Ptr<Zix::GenericIf> const made = GenericFactory<T>::ofList(arguments);
    return made ? made : ZixType::genericIf(arguments, isConst);
  }

  Zix::Ptr<Zix::GenericIf> genericIf(Zix::String8 const& text, bool isConst) const override {
    return GenericFactory<T>::ofText(text, isConst);
  }

 protected:
  // Sets only the short name. `bindTypes` attaches the full one later.
  explicit Descriptor(ZixType* base = nullptr) : ZixType(shortNameOf<T>, base) {}
};

template <class E>
class EnumType final : public Descriptor<E> {};

template <class V>
class ValueType final : public Descriptor<V> {};

template <class X>
class EntityType final : public Descriptor<X> {
  using Out = Zix::NboAttrLog::Out;

 public:
  // Asking for the base's descriptor here creates it, if need be, before this one.
  EntityType() : Descriptor<X>(BaseOf<X>::_fwkType()) {}

  // Only a root is made from its name alone, and `dir` then goes unused. The test must be `if
  // constexpr`, as other entities may lack such a constructor: `ControllerConfig`, for one, takes
  // five arguments.
  Zix::Ptr<Zix::Entity> newEntity(Zix::Name const& name, Zix::Dir* dir) const override {
    if constexpr (X::Attr::isRoot) {
      return Zix::make<X>(name);
    } else {
      return Zix::ZixType::newEntity(name, dir);
    }
  }

  Zix::Ptr<Zix::Entity> newEntity(Zix::Ptr<Zix::NboAttrLog::In> const& in,
                                  Zix::Zix_BitSet /*flags*/, unsigned /*number*/,
                                  Zix::PtrInterface* /*entry*/) const override {
    return StreamFactory<X>::newEntity(*Zix::ValidPtr(in));
  }

  // `b` serves as the model: its present arguments are collected and `a` is tested against them.
  bool builtAlike(Zix::Entity const& a, Zix::Entity const& b) const override {
    X const& model = asEntity<X>(b);
    return isBuiltFrom(asEntity<X>(a), presentArguments(model));
  }

  // The cast gives null when the child is not of a row's element type, and that row is passed
  // over. A matching type is not enough; `holds` must also find this very child.
  bool holdsChild(Zix::Entity const& parent, Zix::Entity const& child) const override {
    return Filter<AllRows<X>, ownsChildren>::any([&]<class A>() {
      auto const* const typed = dynamic_cast<typename A::Element const*>(&child);
      return typed && holds<A>(asEntity<X>(parent), *typed);
    });
  }

  // Finds the row as `holdsChild` does, then deletes through it. A child that no row holds leaves
  // the parent unchanged.
  void childDel(Zix::Entity& parent, Zix::Entity const& child) const override {
    X& owner = asEntity<X>(parent);
    Filter<AllRows<X>, ownsChildren>::any([&]<class A>() {
      auto const* const typed = dynamic_cast<typename A::Element const*>(&child);
      if (!typed || !holds<A>(owner, *typed)) return false;
      if constexpr (A::kind == Kind::Child) {
        A::del(owner);
      } else {
        // Copied out first, since the deletion may destroy `typed` while the key is still in use.
        typename A::Key const key = typed->fwkKey();
        A::del(owner, key);
      }
      return true;
    });
  }

  // `std::cref` lets all rows share the caller's visitor instead of copying it.
  void forEachChild(Zix::Entity const& entity, Zix::ZixType::Visitor const& visit) const override {
    X const& parent = asEntity<X>(entity);
    Filter<AllRows<X>, ownsChildren>::forEach(
        [&]<class A>() { Facet::forEachChild<A>(parent, std::cref(visit)); });
  }

  // Visits only arguments that are pointers, and skips null ones. Names, numbers and flags have no
  // entity to visit.
  void forEachArgument(Zix::Entity const& entity,
                       Zix::ZixType::Visitor const& visit) const override {
    X const& holder = asEntity<X>(entity);
    Constructor<X>::forEach([&]<class A>() {
      if constexpr (Zix::isPtr<typename A::Value>) {
        Zix::Entity const* const held = A::field(holder).get();
        // The visitor takes a mutable entity, while an argument may be held as a pointer to const.
        if (held) visit(const_cast<Zix::Entity&>(*held));
      }
    });
  }

  bool canChange() const noexcept override { return ChangingRows<X>::size != 0; }

  bool hasAttrLogSupport() const noexcept override { return true; }

  Zix::Ptr<Zix::StreamAdapter> newStreamAdapter(Zix::Zix_BitSet flags, Zix::Entity& entity,
                                                unsigned number, Zix::Ptr<Out> const& out,
                                                Zix::PtrInterface* entry) const override {
    return StreamFactory<X>::newAdapter(flags, entity, number, out, entry);
  }

  void childAttrLogIs(Zix::Ptr<Zix::ZixAttr const> const& attr,
                      Zix::Ptr<Zix::PtrInterface> const& child,
                      Zix::Ptr<Out> const& out) const override {
    // False means that `X` declares no such attribute for children, so the framework handles it.
    if (!StreamFactory<X>::announceChild(Zix::ValidPtr(attr)->name(), child.get(), out)) {
      Zix::ZixType::childAttrLogIs(attr, child, out);
    }
  }

  // An object that is not an `X` becomes null here, which `over` accepts.
  Zix::Ptr<Zix::GenericIf> genericIf_(Zix::PtrInterface* object, bool isConst) const override {
    return GenericFactory<X>::over(dynamic_cast<X*>(object), isConst);
  }
};

/// `_fwkType()`. The first request of any type lets `registerTypes` declare the whole library,
/// which requests every type again.
template <class T, void (*registerTypes)()>
Zix::ZixType* requestDescriptor() {
  using Type = std::conditional_t<Enumeration<T>, EnumType<T>,
                                  std::conditional_t<EntityClass<T>, EntityType<T>, ValueType<T>>>;
  // Starts as a constant null and is assigned below. Initialising it with the creating call would
  // re-enter its own initialisation, as `registerTypes` leads back here.
  static Zix::ZixType* descriptor = nullptr;
  if (descriptor) [[likely]] {
    return descriptor;
  }
  registerTypes();
  // Tested again because `registerTypes` may have filled it through a nested request. In that
  // nested call `registerTypes` returns at once and the descriptor is created here. With an
  // inactive reactor nothing is registered, and the outer call creates it.
  if (!descriptor) {
    descriptor = new Type;
    // The static is a raw pointer that holds no reference of its own.
    descriptor->referencesLeak();
    // Runs once per descriptor, so a base lists each derived type once. Values and enumerations
    // have no base.
    if (descriptor->base()) descriptor->base()->derivedTypeQEnq(descriptor);
  }
  return descriptor;
}

template <class X>
Zix::String8 attributeString(X const& entity, Zix::AttributeId attribute) {
  using Base [[maybe_unused]] = BaseOf<X>;  // clang overlooks its use below
  char const* name = nullptr;
  visitRow<OwnRows<X>>(attribute, [&]<class A>() { name = A::name; });
  // The qualified call climbs one class at a time. A virtual call would land in the most derived
  // override again and recurse without end.
  return name ? name : entity.Base::attributeString(attribute);
}

}  // namespace Facet

// A library lists its types as X(Sort, Scope, Name). These define what their headers declare.

#define FACET_DEFINE_Enum(Scope, Name, registerTypes)              \
  Zix::ZixType* Scope::_fwkType_##Name() {                         \
    return Facet::requestDescriptor<Scope::Name, registerTypes>(); \
  }
#define FACET_DEFINE_Value(Scope, Name, registerTypes)             \
  Zix::ZixType* Scope::Name::_fwkType() {                          \
    return Facet::requestDescriptor<Scope::Name, registerTypes>(); \
  }
// An entity needs all that a value does, and `attributeString` besides.
#define FACET_DEFINE_Entity(Scope, Name, registerTypes)                                     \
  FACET_DEFINE_Value(Scope, Name, registerTypes) Zix::String8 Scope::Name::attributeString( \
      Zix::AttributeId attribute) const {                                                   \
    return Facet::attributeString(*this, attribute);                                        \
  }
