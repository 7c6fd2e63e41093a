#pragma once

// Loads a model library. `Types` lists its types in the order of their registration.

#include <facets/registration/AttrCache.h>
#include <facets/registration/Declaration.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Facet {

/// Opens and closes the reactor's namespaces as the types go by.
class Namespaces {
 public:
  explicit Namespaces(Zix::IntrospectionReactor& reactor) noexcept : reactor_(reactor) {}

  /// Afterwards exactly the namespaces in front of the last name of `fullName` are open.
  void enter(std::string_view fullName) {
    while (!open_.empty() && !fullName.starts_with(open_.back())) {
      reactor_.handleScopeExit();
      open_.pop_back();
    }
    std::size_t start = open_.empty() ? 0 : open_.back().size();
    for (std::size_t end = 0; (end = fullName.find("::", start)) != std::string_view::npos;) {
      reactor_.handleNameSpace(std::string(fullName.substr(start, end - start)).c_str());
      start = end + 2;
      open_.push_back(fullName.substr(0, start));
    }
  }

 private:
  Zix::IntrospectionReactor& reactor_;
  /// Each with the ones around it: "Hardware::", "Hardware::Gpio::".
  std::vector<std::string_view> open_;
};

/// Asks for the descriptor, and for an entity keeps the operators of its `Ptr` for debuggers.
template <class T>
void request() {
  typeOf<T>();
  if constexpr (EntityClass<T>) {
    auto const dereference = &Zix::Ptr<T>::operator*;
    auto const access = &Zix::Ptr<T>::operator->;
    Zix::forcePointerAccessH(&dereference);
    Zix::forcePointerAccessH(&access);
  }
}

/// Bases from other libraries first, then the library's own types in alphabetical order.
template <class Types>
void requestAll() {
  std::vector<std::pair<std::string_view, void (*)()>> own;
  Types::forEach([&]<class T>() {
    own.emplace_back(fullNameOf<T>, request<T>);
    if constexpr (EntityClass<T>) {
      if (isDerived<T> && !Types::template contains<BaseOf<T>>) request<BaseOf<T>>();
    }
  });
  std::ranges::sort(own, {}, [](auto const& each) { return each.first; });
  for (auto const& each : own) each.second();
  request<Zix::Entity>();
}

/// Declares every type, once. While the reactor is inactive it does nothing, and may be called
/// again.
template <class Types>
void registerTypes(bool& isRegistered) {
  if (isRegistered) return;
  Zix::Ptr<Zix::IntrospectionReactor> const reactor = Zix::IntrospectionReactor::global();
  if (!reactor->hasNotificationActive()) return;
  isRegistered = true;  // first, as each request below comes back here

  requestAll<Types>();
  Namespaces namespaces(*reactor);
  Types::forEach([&]<class T>() {
    namespaces.enter(fullNameOf<T>);
    declareType<T>(*reactor);
  });
  namespaces.enter("");
}

/// Binds each descriptor to its full name, and fills the cache of attribute descriptors.
template <class Types>
void bindTypes() {
  Types::forEach([]<class T>() {
    Zix::ZixType::typeNodeIs(typeOf<T>(), fullNameOf<T>);
    if constexpr (EntityClass<T>) {
      Filter<OwnRows<T>, canChange>::forEach(
          []<class A>() { AttrCache<A>::entry = lookUpAttr<A>(); });
    }
  });
}

}  // namespace Facet

/// For `Facet::ListAfter`, over a list of X(Sort, Scope, Name).
#define FACET_TYPE_IN_LIST(Sort, Scope, Name) , Scope::Name
