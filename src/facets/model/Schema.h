#pragma once

// A type states its attributes once, as a list of rows:
//
//   #define SENSOR(X) X(Scalar, 258, epoch, Epoch, unsigned) X(Text, 259, data, Data, Zix::String8)
//   struct Sensor::Attr : Facet::EntityTraits { FACET_SCHEMA(Site::Sensor, SENSOR); };
//
// Each row becomes a type, `Attr::Epoch`, and every facet is a template over such types. The ids
// rise from each row to the next, which the compiler checks.

#include <facets/model/Declare.h>
#include <facets/model/TypeList.h>
#include <zix/core/Entity.h>
#include <zix/types/Builtin.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Facet {

using Zix::typeOf;

enum class Kind : std::uint8_t {
  Argument,    ///< Fixed by the constructor.
  Scalar,      ///< A number, flag, enumeration or value.
  Text,        ///< A scalar that may be longer than a record.
  Reference,   ///< An entity that somebody else owns, or null.
  Child,       ///< One owned entity, or null.
  Values,      ///< Values or texts by key.
  Children,    ///< Owned entities by their key.
  References,  ///< Entities that others own, by their name.
};

constexpr bool canChange(Kind kind) { return kind != Kind::Argument; }
constexpr bool isCollection(Kind kind) { return kind >= Kind::Values; }
constexpr bool ownsChildren(Kind kind) { return kind == Kind::Child || kind == Kind::Children; }
constexpr bool canBeDeleted(Kind kind) { return isCollection(kind) || kind == Kind::Child; }
constexpr bool holdsEntities(Kind kind) {
  return ownsChildren(kind) || kind == Kind::Reference || kind == Kind::References;
}

template <class Field>
struct KeyOf {
  using Type = void;
};
template <class Field>
  requires requires { typename Field::Key; }
struct KeyOf<Field> {
  using Type = typename Field::Key;
};

/// What a row says. `E` is the type of the value, or the class of the entities held.
template <Kind rowKind, Zix::AttributeId rowId, class O, class E, auto member>
struct Row {
  static constexpr Kind kind = rowKind;
  static constexpr Zix::AttributeId id = rowId;

  using Owner = O;
  using Element = E;
  /// What the accessor returns.
  using Value = std::conditional_t<holdsEntities(kind), Zix::Ptr<E>, E>;
  using Field = std::remove_cvref_t<decltype(std::declval<O&>().*member)>;
  using Key = typename KeyOf<Field>::Type;
  static_assert(isCollection(kind) || std::same_as<Field, Value>);

  /// The data member itself. Reading it is not counted.
  static auto& field(auto& owner) noexcept { return owner.*member; }
};

/// Fails to compile unless `after` is above `before`. The compiler's note names both ids.
template <Zix::AttributeId before, Zix::AttributeId after>
constexpr bool rowFollows() {
  static_assert(before < after,
                "each row of a type's list needs an id above that of the row before it: "
                "no id twice and none out of order, as the rows are walked and found by id");
  return true;
}

template <class... As>
inline constexpr std::array<Zix::AttributeId, sizeof...(As)> idsOf{As::id...};

/// Refuses, at compile time, a list of rows whose ids do not rise from each row to the next. A
/// flush resumes its walk at an id and a record finds its row by id, so a list out of order, or
/// with an id twice, would build and then fail where the records of its type are written and read.
template <class... As>
constexpr bool idsRise(List<As...> /*rows*/) {
  if constexpr (sizeof...(As) < 2) {
    return true;
  } else {
    return []<std::size_t... at>(std::index_sequence<at...>) {
      return (rowFollows<idsOf<As...>[at], idsOf<As...>[at + 1]>() && ...);
    }(std::make_index_sequence<sizeof...(As) - 1>());
  }
}

/// Whether the row is a text, or a collection of texts.
template <class A>
inline constexpr bool holdsText = std::same_as<typename A::Value, Zix::String8>;

/// Calls `visit(child)` for each child that row `A` holds.
template <class A>
  requires(ownsChildren(A::kind))
void forEachChild(typename A::Owner const& owner, auto visit) {
  if constexpr (A::kind == Kind::Child) {
    if (auto const& child = A::field(owner)) visit(*child);
  } else {
    for (auto& child : A::field(owner)) visit(child);
  }
}

/// Whether the attribute of row `A` has stored `child`.
template <class A>
bool holds(typename A::Owner const& parent, typename A::Element const& child) noexcept {
  if constexpr (isCollection(A::kind)) {
    return A::field(parent).find(child.fwkKey()) == &child;
  } else {
    return A::field(parent) == &child;
  }
}

/// The constructor argument that is the entity's name.
struct NameArgument {
  static constexpr Kind kind = Kind::Argument;
  static constexpr char const* name = "name";
  using Value = Zix::Name;
  static Zix::Name const& get(Zix::Entity const& entity) noexcept { return entity.name(); }
};

/// What an entity's `Attr` says unless it says otherwise.
struct EntityTraits {
  using Base = Zix::Entity;
  /// The rows of the constructor's arguments. The first is the key in a collection.
  using Constructor = List<NameArgument>;
  /// The type of the attribute "fwkKey", if there is one.
  using FwkKey = void;
  /// Whether it can be made from a name alone through its descriptor.
  static constexpr bool isRoot = false;
};

template <class E>
struct EnumSchema;

template <class T>
concept EntityClass = std::derived_from<T, Zix::Entity>;
template <class T>
concept ValueClass = !EntityClass<T> && requires { typename T::Attr; };
template <class T>
concept Enumeration = std::is_enum_v<T> && requires { EnumSchema<T>::names; };

template <class T>
inline constexpr std::string_view fullNameOf = T::Attr::fullName;
template <Enumeration E>
inline constexpr std::string_view fullNameOf<E> = EnumSchema<E>::fullName;
template <class T>
inline constexpr std::string_view shortNameOf = fullNameOf<T>.substr(fullNameOf<T>.rfind(':') + 1);

template <class X>
using BaseOf = typename X::Attr::Base;
template <class X>
using OwnRows = typename X::Attr::Rows;

/// Whether the entity type derives from another of a model, and not directly from `Zix::Entity`.
template <class X>
inline constexpr bool isDerived = !std::same_as<BaseOf<X>, Zix::Entity>;
/// Whether it only gives another name to its base.
template <class X>
inline constexpr bool isVariant = isDerived<X> && OwnRows<X>::size == 0;

template <class X>
struct AllRowsOf {
  using Type = decltype(typename AllRowsOf<BaseOf<X>>::Type() + OwnRows<X>());
  // A type's own ids stand above those that it inherits.
  static_assert(idsRise(Type()));
};
template <>
struct AllRowsOf<Zix::Entity> {
  using Type = List<>;
};
/// The rows of an entity type, the inherited ones first, and so in ascending order of id.
template <class X>
using AllRows = typename AllRowsOf<X>::Type;
template <class X>
using ChangingRows = Filter<AllRows<X>, canChange>;

/// The rows of the constructor's arguments. Those of a value are all its fields.
template <class T>
struct ConstructorOf {
  using Type = OwnRows<T>;
};
template <EntityClass X>
struct ConstructorOf<X> {
  using Type = typename X::Attr::Constructor;
};
template <class T>
using Constructor = typename ConstructorOf<T>::Type;

template <class... As>
using ValuesOfRows = std::tuple<typename As::Value...>;
/// The arguments of a constructor of `T`.
template <class T>
using Arguments = typename Constructor<T>::template Into<ValuesOfRows>;

/// The argument that row `A` stands for.
template <class T, class A>
auto& argument(auto& arguments) noexcept {
  return std::get<Constructor<T>::template indexOf<A>()>(arguments);
}

/// The arguments of a constructor of `T`, each made by `next<A>()`, in order.
template <class T>
Arguments<T> makeArguments(auto next) {
  return [&]<class... As>(List<As...>) {
    return Arguments<T> { next.template operator()<As>()... };
  }(Constructor<T>());
}

/// The arguments that would build `entity` as it is now, read through its accessors.
template <class X>
Arguments<X> presentArguments(X const& entity) {
  return makeArguments<X>([&]<class A>() { return A::get(entity); });
}

/// The argument that is the key of an `X` in a collection.
template <class X>
using KeyArgument = std::tuple_element_t<0, typename Constructor<X>::template Into<std::tuple>>;

/// Calls `visit<A>()` for the row with that id, and says whether there is one.
template <class Rows>
bool visitRow(Zix::AttributeId id, auto visit) {
  return Rows::any(
      [&]<class A>() { return id == A::id && (visit.template operator()<A>(), true); });
}

/// `Core` with one virtual function per handler of `X`, each calling `handle<A>(key...)`. Over a
/// reactor interface, they override its handlers.
template <class X, class Core>
struct HandlersOf {
  using Type = typename X::Attr::template Handlers<typename HandlersOf<BaseOf<X>, Core>::Type>;
};
template <class Core>
struct HandlersOf<Zix::Entity, Core> {
  using Type = Core;
};
template <class X, class Core>
using Handlers = typename HandlersOf<X, Core>::Type;

}  // namespace Facet

/// The body of `Class::Attr`. `Class` is the full name.
#define FACET_SCHEMA(Class, ROWS)                              \
  using Owner = Class;                                         \
  static constexpr std::string_view fullName = #Class;         \
  ROWS(FACET_ROW)                                              \
  template <class Core>                                        \
  struct Handlers : Core {                                     \
    using Core::Core;                                          \
    ROWS(FACET_HANDLERS)                                       \
  };                                                           \
  using Rows = Facet::ListAfter<void ROWS(FACET_ROW_IN_LIST)>; \
  static_assert(Facet::idsRise(Rows()))

/// All of `Class::Attr`, for a value, and for an entity with the default traits.
#define FACET_VALUE_SCHEMA(Class, ROWS) \
  struct Class::Attr {                  \
    FACET_SCHEMA(Class, ROWS);          \
  }
#define FACET_ENTITY_SCHEMA(Class, ROWS)     \
  struct Class::Attr : Facet::EntityTraits { \
    FACET_SCHEMA(Class, ROWS);               \
  }

/// The same for an entity that its descriptor can make from a name.
#define FACET_ROOT_SCHEMA(Class, ROWS)       \
  struct Class::Attr : Facet::EntityTraits { \
    FACET_SCHEMA(Class, ROWS);               \
    static constexpr bool isRoot = true;     \
  }

/// The same for an entity type that only gives another name to `BaseClass`.
#define FACET_VARIANT_SCHEMA(Class, BaseClass)   \
  struct Class::Attr : Facet::EntityTraits {     \
    FACET_SCHEMA(Class, FACET_NO_ROWS);          \
    using Base = BaseClass;                      \
    using Constructor = Base::Attr::Constructor; \
  }

/// The list of a type that has no attributes of its own.
#define FACET_NO_ROWS(X)

/// The names of `Scope::Name`, in the order of their numbers. Use it at global scope.
#define FACET_ENUM_SCHEMA(Scope, Name, ...)                         \
  template <>                                                       \
  struct Facet::EnumSchema<Scope::Name> {                           \
    static constexpr std::string_view fullName = #Scope "::" #Name; \
    static constexpr std::array names{__VA_ARGS__};                 \
  }

// The functions are templates, so that only those exist which the row's kind uses.
#define FACET_ROW(Sort, id, x, X, Type)                                                  \
  struct X : Facet::Row<Facet::Kind::Sort, id, Owner, Type, &Owner::x##_> {              \
    static constexpr char const* name = #x;                                              \
    static auto get(auto const& owner, auto const&... key) { return owner.x(key...); }   \
    static auto set(auto& owner, auto const&... with) { return owner.x##Is(with...); }   \
    static auto make(auto& owner, auto const&... with) { return owner.new##X(with...); } \
    static auto del(auto& owner, auto&... which) { return owner.x##Del(which...); }      \
    static void notify(auto& owner, auto const& key) { owner.x##Notify(key); }           \
    static void tell(auto& reactor, auto const&... key) { reactor.on##X(key...); }       \
  };

#define FACET_ROW_IN_LIST(Sort, id, x, X, Type) , X

#define FACET_HANDLERS(Sort, id, x, X, Type) FACET_HANDLERS_##Sort(X)
#define FACET_HANDLERS_Argument(X)
#define FACET_HANDLERS_Scalar(X) \
  virtual void on##X() { this->template handle<X>(); }
#define FACET_HANDLERS_Text FACET_HANDLERS_Scalar
#define FACET_HANDLERS_Reference FACET_HANDLERS_Scalar
#define FACET_HANDLERS_Child FACET_HANDLERS_Scalar
#define FACET_HANDLERS_Values(X)                                             \
  virtual void on##X(typename X::Key key) { this->template handle<X>(key); } \
  FACET_HANDLERS_Scalar(X)
#define FACET_HANDLERS_Children FACET_HANDLERS_Values
#define FACET_HANDLERS_References FACET_HANDLERS_Values
