#pragma once

#include <utility>

namespace Zix {

/// Runs an action on every way out of a scope.
template <class Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) noexcept : action_(std::move(action)) {}
  ScopeExit(ScopeExit const&) = delete;
  ScopeExit& operator=(ScopeExit const&) = delete;
  ~ScopeExit() { action_(); }

 private:
  Action action_;
};

}  // namespace Zix
