#pragma once

#include <zix/core/Ptr.h>

#include <cstdint>
#include <iterator>

namespace Zix {

/// A position in an `RbTreeMap` or a `HashMap` that survives any change of the map. It keeps the
/// member on which it stands alive; if the map has changed, the next step goes to the first member
/// behind that member's key. It must not outlive the map.
template <class Map>
class MapIterator {
 public:
  using Node = typename Map::Node;

  MapIterator(Map const& map, Node* node) noexcept
      : map_(&map), node_(node), changeCount_(map.changeCount()) {}

  explicit operator bool() const noexcept { return static_cast<bool>(node_); }
  bool operator==(std::default_sentinel_t /*end*/) const noexcept { return !node_; }

  Node& operator*() const noexcept { return *node_; }
  Node* operator->() const noexcept { return node_.get(); }
  typename Map::Key key() const noexcept { return node_->fwkKey(); }

  MapIterator& operator++() noexcept {
    if (!node_) return *this;
    bool const unchanged = changeCount_ == map_->changeCount();
    changeCount_ = map_->changeCount();
    node_ = unchanged ? map_->next(*node_) : map_->firstAfter(key());
    return *this;
  }

 private:
  Map const* map_;
  Ptr<Node> node_;
  std::uint32_t changeCount_;
};

}  // namespace Zix
