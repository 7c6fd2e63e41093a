// Follows the lists of the schema, so a new row or type is covered as soon as it is there.

#include <facets/model/TextForm.h>
#include <facets/reflection/Conversion.h>
#include <support/Reflect.h>
#include <ucd9012/registration/Registration.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <type_traits>

namespace {

using namespace Support;
using Facet::Kind;

using AllTypes =
    Facet::ListAfter<void IMPORTED_TYPES(FACET_TYPE_IN_LIST) UCD9012_TYPES(FACET_TYPE_IN_LIST)>;

// Declared ahead because the two templates call each other: an entity or a value is built from
// samples of its constructor arguments, which may be entities or values in turn. The recursion
// ends at enumerations, numbers and text.
template <class T>
Facet::Arguments<T> sampleArguments(unsigned seed);

/// Neighbouring seeds give different values.
template <class T>
T sample(unsigned seed) {
  // The pointer may be to a const entity, so the const is dropped to name the class that is made.
  // A call makes a new entity, so two samples of one seed are different objects.
  if constexpr (Zix::isPtr<T>) {
    using Entity = std::remove_const_t<typename T::element_type>;
    return std::apply([](auto const&... each) { return Zix::make<Entity>(each...); },
                      sampleArguments<Entity>(seed));
  } else if constexpr (Facet::ValueClass<T>) {
    return std::make_from_tuple<T>(sampleArguments<T>(seed));
  } else if constexpr (Facet::Enumeration<T>) {
    // The remainder keeps the seed within the names, so seed 7 with three names gives 1. The cast
    // relies on enumerators that count up from 0 without gaps.
    return static_cast<T>(seed % Facet::EnumSchema<T>::names.size());
  } else if constexpr (std::same_as<T, bool>) {
    // Seeds 0 and 1 give false and true, which `RowCheck::run` needs to see a change.
    return seed % 2 != 0;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return static_cast<T>(seed);
  } else {
    return Zix::format("sample%u", seed);
  }
}

template <class T>
Facet::Arguments<T> sampleArguments(unsigned seed) {
  // The seed goes up by one per argument, so neighbouring arguments of one type differ and a
  // mix-up of the two shows. The count is a local copy: the same start gives the same numbers and
  // texts again.
  return Facet::makeArguments<T>([&]<class A>() { return sample<typename A::Value>(seed++); });
}

Generic wrap(auto const& value) { return Zix::genericValue(value); }

// The braces keep the order of the arguments, which matters because the receiver matches them by
// position.
Zix::GenericIf::List wrapAll(auto const& arguments) {
  return std::apply([](auto const&... each) { return Zix::GenericIf::List{wrap(each)...}; },
                    arguments);
}

// The type of `expected` decides what the generic value is converted to, so a count must be passed
// as `unsigned` and a child as its pointer type.
template <class T>
bool holds(Generic const& generic, T const& expected) {
  return Facet::fromGeneric<T>(generic.get(), "result") == expected;
}

/// Under `Facet::Handlers`, a reactor that writes down the call of each typed handler.
template <class X>
struct TypedReactor : X::Notifiee {
  // `key` is empty for an attribute that is no collection. The line has the same form as those of
  // `Reports`, so one expected list serves for both.
  template <class A>
  void handle(auto const&... key) {
    lines->push_back(Reports::line(A::id, Facet::toText(key)...));
  }

  // Not owned. It must be set before the first change, as `handle` uses it unchecked.
  Texts* lines = nullptr;
};

/// An entity's interface, and what its listener and a typed reactor have heard.
struct Watch {
  /// Both have heard just that since the last call.
  void expectHeard(Texts const& expected) {
    // Taking the lines empties the list, so the next call sees only what came after this one.
    // Neither check is fatal, so both lists are emptied even if the first differs.
    EXPECT_EQ(std::exchange(typed, {}), expected);
    EXPECT_EQ(reports->take(), expected);
  }

  void forget() {
    typed.clear();
    reports->take();
  }

  // Must stay ahead of `reports`, whose initializer uses it.
  GenericEntity generic;
  Zix::Ptr<Reports> reports = Reports::of(generic);
  Texts typed{};
};

/// The checks of one row. `key` is empty unless that is a collection.
template <class A>
class RowCheck {
  using Value = typename A::Value;
  using Element = typename A::Element;

 public:
  RowCheck(typename A::Owner& owner, Watch& watch) : owner_(owner), watch_(watch) {}

  // The kind of the row picks the operations. An argument is fixed at construction and is only
  // read, children are created and deleted, and the rest are assigned through the generic
  // interface.
  void run() {
    if constexpr (A::kind == Kind::Argument) {
      expectValue(A::get(owner_));
    } else if constexpr (Facet::ownsChildren(A::kind)) {
      auto const arguments = sampleArguments<Element>(1);
      if constexpr (A::kind == Kind::Child) {
        createAndDelete(arguments);
      } else {
        // In a collection of children the first constructor argument is also the key.
        createAndDelete(arguments, std::get<0>(arguments));
      }
    } else if constexpr (A::kind == Kind::Values) {
      // The first assignment adds the member and the second replaces it under the same key. Both
      // must be reported, and `remove` then expects the second value.
      auto const key = sample<typename A::Key>(7);
      assign(sample<Value>(2), wrap(key), key);
      assign(sample<Value>(1), wrap(key), key);
      remove(sample<Value>(1), key);
    } else if constexpr (A::kind == Kind::References) {
      // No index is passed: the member's name is its key, and the report must carry it.
      auto const target = sample<Value>(1);
      assign(target, nullptr, target->name());
      remove(target, target->name());
    } else {
      // A known start value makes the next assignment a real change; without it the attribute
      // might already hold the sample and report nothing. What this step itself reports is thrown
      // away.
      A::set(owner_, sample<Value>(0));
      watch_.forget();
      assign(sample<Value>(1), nullptr);
      if constexpr (A::kind == Kind::Reference) assign(nullptr, nullptr);
    }
  }

 private:
  // `index` is what the generic call is given, `key` what the accessor and the report should show.
  // Setting the same value a second time must report nothing.
  void assign(Value const& value, Generic const& index, auto const&... key) {
    EXPECT_FALSE(set(watch_.generic, A::name, wrap(value), index));
    expectChangedTo(value, key...);
    set(watch_.generic, A::name, wrap(value), index);
    watch_.expectHeard({});
  }

  void createAndDelete(auto const& arguments, auto const&... key) {
    Generic const made = create(watch_.generic, A::name, wrapAll(arguments));
    // The checks below use the result, so a null one has to end this function here.
    ASSERT_TRUE(made);
    EXPECT_EQ(made->type(), Element::_fwkType());
    auto const child = made->as<Value>();
    Facet::Constructor<Element>::forEach([&]<class P>() {
      EXPECT_TRUE((P::get(*child) == Facet::argument<Element, P>(arguments))) << P::name;
    });
    expectChangedTo(child, key...);
    // Creating with the same arguments again gives back the child that is there, without a report.
    EXPECT_TRUE(holds(create(watch_.generic, A::name, wrapAll(arguments)), child));
    watch_.expectHeard({});
    remove(child, key...);
  }

  // The folds over `key` vanish for a single child, which has no members to count. The first
  // deletion returns what was removed; the second finds nothing, returns an empty value and stays
  // silent.
  void remove(Value const& value, auto const&... key) {
    (expectSoleMember(value, key), ...);
    EXPECT_TRUE(holds(del(watch_.generic, A::name, wrap(key)...), value));
    expectChangedTo(Value(), key...);
    (expectMembers(0, wrap(key)), ...);
    EXPECT_TRUE(holds(del(watch_.generic, A::name, wrap(key)...), Value()));
    watch_.expectHeard({});
  }

  void expectValue(Value const& value, auto const&... key) {
    EXPECT_TRUE(A::get(owner_, key...) == value);
    EXPECT_TRUE(holds(get(watch_.generic, A::name, wrap(key)...), value));
  }

  // After a removal `value` is the default one, so reading a missing key must give just that.
  void expectChangedTo(Value const& value, auto const&... key) {
    expectValue(value, key...);
    watch_.expectHeard({Reports::line(A::id, Facet::toText(key)...)});
  }

  // Holds only if no other member was added before, as the key list is compared whole.
  void expectSoleMember(Value const& value, auto const& key) {
    expectMembers(1, wrap(key));
    EXPECT_EQ(keysFrom(watch_.generic->attributeIteratorConst(A::id)),
              Texts{Facet::toText(key).str()});
    EXPECT_TRUE(holds(watch_.generic->attributeIteratorKeyConst(A::id, wrap(key)).member(), value));
  }

  // `count` is 0 or 1 here, and `opContains` must agree with it. The change count has no fixed
  // number and is compared with the field's own.
  void expectMembers(unsigned count, Generic const& key) {
    EXPECT_TRUE(holds(ask(watch_.generic, A::name, Op::opCount), count));
    EXPECT_TRUE(holds(ask(watch_.generic, A::name, Op::opContains, key), count != 0));
    EXPECT_TRUE(
        holds(ask(watch_.generic, A::name, Op::opChangeCount), A::field(owner_).changeCount()));
  }

  typename A::Owner& owner_;
  Watch& watch_;
};

template <class X>
void checkEntityType() {
  auto const entity = sample<Zix::Ptr<X>>(1);
  Watch watch{reflect(entity)};
  auto const reactor = Zix::make<Facet::Handlers<X, TypedReactor<X>>>();
  reactor->lines = &watch.typed;
  reactor->notifierIs(entity);
  reactor->isRegisteredNotifieeIs(true);

  std::set<Zix::AttributeId> checked;
  // The rows run one after another on the same entity and share `watch`, so each has to use up its
  // own reports.
  Facet::AllRows<X>::forEach([&]<class A>() {
    SCOPED_TRACE(A::name);
    RowCheck<A>(*entity, watch).run();
    checked.insert(A::id);
  });

  // What is registered beyond the rows is the framework's, and can be read.
  for (auto const& attribute : typeNamed(Facet::fullNameOf<X>).attributeQ()) {
    EXPECT_EQ(watch.generic->attributeString(attribute->id()), attribute->name());
    if (checked.contains(attribute->id())) continue;
    EXPECT_FALSE(attribute->isWritable()) << attribute->name();
    EXPECT_EQ(get(watch.generic, attribute->name().c_str())->type(), attribute->type());
  }
}

TEST(EveryAttribute, ChangedGenericallyReachesTheAccessorTheReactorAndTheListener) {
  AllTypes::forEach([]<class T>() {
    if constexpr (Facet::EntityClass<T>) {
      SCOPED_TRACE(Facet::fullNameOf<T>);
      checkEntityType<T>();
    }
  });
}

TEST(EveryAttribute, OfAValueIsTakenFromAListReadBackAndKeptByTheTextForm) {
  AllTypes::forEach([]<class T>() {
    if constexpr (Facet::ValueClass<T>) {
      SCOPED_TRACE(Facet::fullNameOf<T>);
      auto const fields = sampleArguments<T>(1);
      Generic const value = fromList(Facet::fullNameOf<T>, wrapAll(fields));
      Facet::OwnRows<T>::forEach([&]<class A>() {
        EXPECT_TRUE(holds(get(value, A::name), Facet::argument<T, A>(fields))) << A::name;
      });
      // `fields` came from seed 1 too, so the sample made here equals the value that was written
      // as text.
      EXPECT_TRUE(holds(fromText(Facet::fullNameOf<T>, value->strRep()), sample<T>(1)));
    }
  });
}

}  // namespace
