#pragma once

#include <ucd9012/model/Schema.h>
#include <zix/core/Strep.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Support {

using Lines = std::vector<std::string>;

/// A line of a journal: "ready", or with a key "voltageRail 3" and "diagModeConfig 'a'".
std::string line(char const* attribute, auto const&... key) {
  return (Zix::String8(attribute) + ... + (" " + Zix::valueToStrep(key))).str();
}

template <class X>
class JournalCore : public X::Notifiee {
 public:
  /// What has been heard since the last call.
  Lines take() { return std::exchange(lines_, {}); }

  /// Runs in every handler, once the line is written.
  std::function<void()> then = [] {};

  void onZeroReferences() override { note("zeroReferences"); }
  void onNotificationException(Zix::AttributeId attribute) override {
    lines_.push_back("threw " + std::to_string(attribute));
  }

 protected:
  template <class A>
  void handle(auto const&... key) {
    note(line(A::name, key...));
  }

 private:
  void note(std::string text) {
    lines_.push_back(std::move(text));
    then();
  }

  Lines lines_;
};

/// A reactor that writes down every notification.
template <class X>
using Journal = Facet::Handlers<X, JournalCore<X>>;

/// Listens weakly, so that it hears the entity's end too.
template <class X>
Zix::Ptr<Journal<X>> listenTo(Zix::Ptr<X> const& entity) {
  auto journal = Zix::make<Journal<X>>();
  journal->isWeakReferenceIs(true);
  journal->notifierIs(entity);
  journal->isRegisteredNotifieeIs(true);
  return journal;
}

/// An entity whose constructor arguments do not matter.
template <class X>
Zix::Ptr<X> makeAny() {
  return std::apply([](auto const&... each) { return Zix::make<X>(each...); },
                    Facet::Arguments<X>());
}

}  // namespace Support
