/*
 * Keeps two indexes in step: each entry of `byFlow_` holds the iterator of its twin in
 * `byTarget_`, so both go together.
 */
#include <zix/attrlog/WaitList.h>

namespace Zix::NboAttrLog {

void WaitList::insert(Reference const& reference, Entity const* target) {
  // `emplace` would keep an old entry and leave the new `byTarget_` node without one.
  remove(reference);
  byFlow_.emplace(reference, byTarget_.emplace(target, reference));
}

bool WaitList::remove(Reference const& reference) {
  if (byFlow_.empty()) return false;  // as for nearly every reference that is sent
  auto const node = byFlow_.extract(reference);
  if (node) byTarget_.erase(node.mapped());
  return !node.empty();
}

void WaitList::removeAllOf(FlowOut& flow) noexcept {
  // The lowest attribute and an empty key put the bound at the flow's first reference.
  for (auto at = byFlow_.lower_bound({&flow}); at != byFlow_.end() && at->first.flow == &flow;) {
    byTarget_.erase(at->second);
    at = byFlow_.erase(at);
  }
}

std::optional<WaitList::Reference> WaitList::removeOneFor(Entity const* target) {
  // Equal keys keep their order of insertion, so the lower bound is the oldest.
  auto const found = byTarget_.lower_bound(target);
  if (found == byTarget_.end() || found->first != target) return std::nullopt;
  Reference reference = found->second;
  remove(reference);
  return reference;
}

void WaitList::clear() noexcept {
  byFlow_.clear();
  byTarget_.clear();
}

}  // namespace Zix::NboAttrLog
