#pragma once

#include <zix/core/Dir.h>

#include <utility>
#include <vector>

namespace Support {

/// Keeps roots in `Zix::Dir::root()`, where paths find them, for as long as it lives.
class Published {
 public:
  explicit Published(std::vector<Zix::Ptr<Zix::Entity>> roots) : roots_(std::move(roots)) {
    for (auto const& root : roots_) Zix::Dir::root()->entityIs(root);
  }
  Published(Published const&) = delete;
  Published& operator=(Published const&) = delete;
  ~Published() {
    for (auto const& root : roots_) Zix::Dir::root()->entityDel(root->name());
  }

 private:
  std::vector<Zix::Ptr<Zix::Entity>> roots_;
};

}  // namespace Support
