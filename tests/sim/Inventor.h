#pragma once

#include <ucd9012/model/Schema.h>

#include <sim/Census.h>
#include <sim/Random.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <tuple>

namespace Sim {

/// Keeps the runs apart: one with few keys has many collisions, and one without long texts is not
/// spent waiting for them.
struct Habits {
  unsigned keys = 3;
  unsigned longestText = 300;
};

/// Makes up values, keys and constructor arguments for one tree.
class Inventor {
 public:
  /// How the name of a descriptor begins that never was a child.
  static constexpr char const* loose = "loose";

  Inventor(Random& random, Habits habits) : random_(random), habits_(habits) {}

  /// Whether a controller without a parent may be built on a member of the tree. Only the tree's
  /// source does that: from another end, its offer could cross the member's deletion.
  bool ownsTree = true;

  /// From now on an argument or a reference may name `entity`, whatever becomes of it.
  void remember(Ptr<Zix::Entity> const& entity) { random_.among(known_) = entity; }
  void forgetAll() { known_.fill(nullptr); }

  /// One of the remembered entities of that type, or null.
  template <class X>
  Ptr<X> recall() {
    std::size_t const start = random_.below(known_.size());
    for (std::size_t i = 0; i < known_.size(); ++i) {
      if (Ptr<X> found = Zix::ptrCast<X>(known_[(start + i) % known_.size()])) return found;
    }
    return nullptr;
  }

  template <class Key>
  Key key() {
    unsigned const number = random_.below(habits_.keys);
    if constexpr (std::same_as<Key, Zix::Name>) {
      return number == 0 ? "ucd9012" : std::string(number - 1, 'k');
    } else {
      return static_cast<Key>(number % 2 == 0 ? number : 0 - number);
    }
  }

  /// One that `key` never gives, and that this has not given before.
  template <class Key>
  Key freshKey() {
    ++freshKeys_;
    if constexpr (std::same_as<Key, Zix::Name>) {
      return "fresh" + std::to_string(freshKeys_);
    } else {
      return static_cast<Key>(habits_.keys + freshKeys_);
    }
  }

  template <class T>
  T value() {
    if constexpr (Facet::Enumeration<T>) {
      return static_cast<T>(random_.below(Facet::EnumSchema<T>::names.size()));
    } else if constexpr (Facet::ValueClass<T>) {
      return std::make_from_tuple<T>(arguments<T>());
    } else if constexpr (Zix::isPtr<T>) {
      return random_.oneIn(4) ? nullptr : entity<std::remove_const_t<typename T::element_type>>();
    } else if constexpr (std::same_as<T, Zix::Name>) {
      return key<Zix::Name>();
    } else if constexpr (std::same_as<T, Zix::String8>) {
      return text();
    } else if constexpr (std::same_as<T, double>) {
      return random_.oneIn(4) ? Units::unset : random_.below(1000) / 8.0 - 50;
    } else if constexpr (std::same_as<T, std::uint8_t>) {
      return random_.among<T>({0, 0, 1, 0x7f});
    } else {
      return static_cast<T>(random_.oneIn(2) ? 0 : random_.next());
    }
  }

  template <class T>
  Facet::Arguments<T> arguments() {
    return Facet::makeArguments<T>([&]<class A>() { return value<typename A::Value>(); });
  }

  /// A remembered entity, or a new one without a parent. Never null.
  template <class X>
  Ptr<X> entity() {
    Ptr<X> found = random_.oneIn(3) ? nullptr : recall<X>();
    if (found) return found;
    auto const name = key<Zix::Name>();
    if constexpr (std::same_as<X, Hardware::QuilDesc>) {
      auto made = arguments<SmbusQuil::QuilDesc>();
      std::get<0>(made) = loose + name;
      found = std::apply([](auto&... each) { return new SmbusQuil::QuilDesc(each...); }, made);
    } else if constexpr (std::same_as<X, Model::ControllerConfig>) {
      found = loneController(random_.oneIn(4) ? name : "lone" + std::to_string(random_.next()));
    } else {
      found = Zix::make<X>(name);
    }
    if (random_.oneIn(2)) remember(found);
    return found;
  }

 private:
  Ptr<Model::ControllerConfig> loneController(Zix::Name const& name) {
    auto made = arguments<Model::ControllerConfig>();
    auto& [unused, customer, descriptor, pinConfig, pinStatus] = made;
    if (auto const model = random_.oneIn(3) ? recall<Model::ControllerConfig>() : nullptr) {
      descriptor = model->quilDesc();
    }
    if (descriptor && descriptor->parentAttrId() != 0 && !ownsTree) descriptor = nullptr;
    return Zix::make<Model::ControllerConfig>(name, customer, descriptor, pinConfig, pinStatus);
  }

  /// Repeats with a period of its own, so a piece that is lost, doubled or from another text shows.
  Zix::String8 text() {
    std::size_t const size =
        random_.below(random_.among({1U, 10U, 100U, habits_.longestText, habits_.longestText}));
    std::string text = std::to_string(random_.next()) + std::string("\0\xff", 2);
    text.reserve(2 * size);
    while (text.size() < size) text += text;
    return std::string_view(text).substr(0, size);
  }

  Random& random_;
  Habits const habits_;
  std::array<Ptr<Zix::Entity>, 16> known_;
  unsigned freshKeys_ = 0;
};

}  // namespace Sim
