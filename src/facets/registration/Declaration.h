/*
 * Turns the compile-time rows of a type into calls on the introspection reactor and on the type's
 * descriptor. `declareType` opens the type's scope, the `declareMembers` overload for its sort
 * fills it, and `handleScopeExit` closes it. Rows pass through `declareRow`, which sends children
 * and references to `declareEntities`, where the attribute is put together step by step, and
 * leaves the others to the reactor's `defNoninstantiatingAttr`. Both paths take their flag words
 * from `flagsOf`.
 */
#pragma once

// Declares one type, and each of its rows, to the introspection reactor.

#include <facets/model/Schema.h>
#include <zix/types/IntrospectionReactor.h>

#include <cstdint>
#include <type_traits>

namespace Facet {

using AttrFlags = Zix::ZixAttr::AttrFlags;

/// The flag words with which the framework expects each sort of attribute.
struct RegistrationFlags {
  static constexpr AttrFlags enumerator{0x20001, 0x40200400};
  static constexpr AttrFlags hasAttrLogInterface{0x22001, 0x400};
  static constexpr AttrFlags fwkKey{0x200001, 0x400};
  static constexpr AttrFlags argument{0x220109, 0x40000400};
  static constexpr AttrFlags changing{0x220143, 0x1000400};

  /// Added to the first word.
  static constexpr std::uint32_t collection = AttrFlags::keyed | 0x800000;
  static constexpr std::uint32_t virtualMutator = 0x2000;

  /// Introspection flags.
  static constexpr std::uint32_t stored = 2;
  // Marks just `zixHasAttrLogInterface`; enumerators and `fwkKey` pass 0 instead.
  static constexpr std::uint32_t computed = 8;

  /// Container codes.
  static constexpr int singleChild = 2;
  static constexpr int keyedEntities = 0x22;
};

// Starts from the words for the row's kind and only ever adds bits. A changing row of a plain
// value gives {0x220143, 0x1000400}; if its owner is derived, `virtualMutator` makes the first
// word 0x222143.
template <class A>
constexpr AttrFlags flagsOf() {
  AttrFlags flags = RegistrationFlags::argument;
  if constexpr (canChange(A::kind)) {
    flags = RegistrationFlags::changing;
    if (isDerived<typename A::Owner>) flags.first |= RegistrationFlags::virtualMutator;
  }
  if (Zix::isPtr<typename A::Value>) flags.first |= AttrFlags::ofEntity;
  if (isCollection(A::kind)) flags.first |= RegistrationFlags::collection;
  if (ownsChildren(A::kind)) flags.second |= AttrFlags::instantiating;
  return flags;
}

/// `described` is a type, or an attribute that makes children of type `T`.
template <class T>
void declareArguments(auto& described) {
  // Name and type go into separate queues, so each pass must add one to both to keep them in step.
  Constructor<T>::forEach([&]<class A>() {
    described.constructorArgNameQEnq(A::name);
    described.constructorArgTypeQEnq(typeOf<typename A::Value>()->fullName());
  });
}

// For attributes that do not come from `defNoninstantiatingAttr`. Each context opened by
// `handleAttr` is closed here at once, so nothing nests inside it.
inline void report(Zix::IntrospectionReactor& reactor, Zix::ZixType& type,
                   Zix::Ptr<Zix::ZixAttr> const& attribute) {
  type.attributeQEnq(attribute);
  reactor.handleAttr(attribute);
  reactor.handleAttrContextExit();
}

/// A single child, or a collection of children or references.
template <class A>
void declareEntities(Zix::IntrospectionReactor& reactor, Zix::ZixType& type) {
  using Element = typename A::Element;
  char const* const keyName = KeyArgument<Element>::name;
  Zix::ZixAttr& scope = *type.attrScope();
  // Has to precede `attrIs`, which sets up the attribute anew under the same name.
  scope.attrDel(A::name);
  // A single child has no key, so `attrIs` then receives null.
  Zix::Ptr<Zix::ZixAttr> const key = isCollection(A::kind) ? scope.attr(keyName) : nullptr;
  Zix::Ptr<Zix::ZixAttr> const attribute =
      scope.attrIs(A::name, typeOf<Element>(), key.get(), flagsOf<A>(), A::id);

  // Needs `if constexpr`, unlike its neighbours, because it names `A::Key`, which is used only for
  // collections.
  if constexpr (isCollection(A::kind)) attribute->keyTypeIs(typeOf<typename A::Key>());
  // References are left out: they point to entities made elsewhere, so no constructor arguments
  // are needed.
  if (ownsChildren(A::kind)) declareArguments<Element>(*attribute);
  if (isCollection(A::kind)) attribute->keyAttrNameIs(keyName);
  if (A::kind == Kind::Children) attribute->replacesMembersIs(false);
  attribute->containerCodeIs(isCollection(A::kind) ? RegistrationFlags::keyedEntities
                                                   : RegistrationFlags::singleChild);
  report(reactor, type, attribute);
}

template <class A>
void declareRow(Zix::IntrospectionReactor& reactor, Zix::ZixType& type) {
  if constexpr (ownsChildren(A::kind) || A::kind == Kind::References) {
    declareEntities<A>(reactor, type);
  } else {
    // Stays null for a row that is not a collection.
    Zix::ZixType* keyType = nullptr;
    if constexpr (isCollection(A::kind)) keyType = typeOf<typename A::Key>();
    reactor.defNoninstantiatingAttr(&type, A::name, typeOf<typename A::Value>(), keyType,
                                    flagsOf<A>(), RegistrationFlags::stored, A::id);
  }
}

// An enumerator's id is its position in `names`: the first gets 0, the third 2. Reordering the
// names therefore changes the ids.
template <Enumeration E>
void declareMembers(Zix::IntrospectionReactor& reactor, Zix::ZixType& type) {
  type.isValueIs(true);
  type.isEnumTypeIs(true);
  Zix::AttributeId number = 0;
  for (char const* const name : EnumSchema<E>::names) {
    reactor.defNoninstantiatingAttr(&type, name, &type, nullptr, RegistrationFlags::enumerator, 0,
                                    number++);
  }
  type.valAttrIs(type.attrScope()->attr("value").get());
}

template <ValueClass V>
void declareMembers(Zix::IntrospectionReactor& reactor, Zix::ZixType& type) {
  type.isValueIs(true);
  declareArguments<V>(type);
  OwnRows<V>::forEach([&]<class A>() { declareRow<A>(reactor, type); });
}

// `base()` is dereferenced unchecked, so an entity's descriptor must have a base.
template <EntityClass X>
void declareMembers(Zix::IntrospectionReactor& reactor, Zix::ZixType& type) {
  type.isEntityIs(true);
  declareArguments<X>(type);
  // Copies what the base has queued so far. A base declared later than this type would contribute
  // nothing.
  for (Zix::Ptr<Zix::ZixAttr> const& inherited : type.base()->attributeQ()) {
    report(reactor, type, inherited->inheritedBy(type));
  }
  reactor.defNoninstantiatingAttr(&type, "zixHasAttrLogInterface", typeOf<bool>(), nullptr,
                                  RegistrationFlags::hasAttrLogInterface,
                                  RegistrationFlags::computed, Zix::hasAttrLogInterfaceAttrId);
  OwnRows<X>::forEach([&]<class A>() { declareRow<A>(reactor, type); });
  using Key = typename X::Attr::FwkKey;
  // A void `FwkKey` means that the entity has no key to declare.
  if constexpr (!std::is_void_v<Key>) {
    reactor.defNoninstantiatingAttr(&type, "fwkKey", typeOf<Key>(), nullptr,
                                    RegistrationFlags::fwkKey, 0, Zix::fwkKeyAttrId);
  }
}

/// The types of its arguments must have been declared before.
template <class T>
void declareType(Zix::IntrospectionReactor& reactor) {
  Zix::ZixType& type = *typeOf<T>();
  reactor.handleType(&type, type.base());
  type.sizeIs(sizeof(T));
  type.hasGenericIfSupportIs(true);
  declareMembers<T>(reactor, type);
  reactor.handleScopeExit();
}

}  // namespace Facet
