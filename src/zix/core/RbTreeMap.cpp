/*
 * Searches, walks and rebalances a red-black tree whose links carry their own pointers, so no
 * change allocates. `linkG` and `unlinkG` alter the shape first, then repair two rules by
 * recolouring and `rotate`: no red link has a red child, and all paths down from a link pass
 * equally many black ones. Both move `changeCount_`, by which an iterator sees that its stored
 * position may be stale.
 */
#include <zix/core/RbTreeMap.h>

// A side is a bool, false for the smaller keys, so each case of the balancing serves its mirror
// image too.

namespace Zix {

RbTreeLink* RbTreeMapGeneric::findG(std::uint32_t key) const noexcept {
  // Branches, not an index: the processor can then run ahead of the comparisons.
  for (RbTreeLink* link = root_; link;) {
    if (link->order_ < key) {
      link = link->down_[1];
    } else if (link->order_ > key) {
      link = link->down_[0];
    } else {
      return link;
    }
  }
  return nullptr;
}

// The key has 64 bits so that a step past 0xffffffff asks for 0x100000000 and finds null, instead
// of wrapping to 0 and starting again.
RbTreeLink* RbTreeMapGeneric::lowerBoundG(std::uint64_t key) const noexcept {
  RbTreeLink* bound = nullptr;
  for (RbTreeLink* link = root_; link; link = link->down_[link->order_ < key]) {
    if (link->order_ >= key) bound = link;
  }
  return bound;
}

RbTreeLink& RbTreeMapGeneric::leftmost(RbTreeLink& top) noexcept {
  RbTreeLink* link = &top;
  while (link->down_[0]) link = link->down_[0];
  return *link;
}

// Without a right subtree, the next link is the nearest ancestor with a greater key; from the
// greatest key the climb ends at null.
RbTreeLink* RbTreeMapGeneric::nextG(RbTreeLink const& link) noexcept {
  if (link.down_[1]) return &leftmost(*link.down_[1]);
  RbTreeLink* next = link.up_;
  while (next && next->order_ < link.order_) next = next->up_;
  return next;
}

RbTreeLink* RbTreeMapGeneric::linkG(RbTreeLink& link, std::uint32_t key) noexcept {
  ++changeCount_;
  ++insertionCount_;
  link.order_ = key;
  RbTreeLink* parent = nullptr;
  RbTreeLink** slot = &root_;
  while (RbTreeLink* const present = *slot) {
    if (present->order_ == key) {
      // The newcomer inherits place and colour, so size and balance stay as they are.
      substitute(*present, link);
      return present;
    }
    parent = present;
    slot = &present->down_[present->order_ < key];
  }
  link.up_ = parent;
  link.down_ = {};
  link.red_ = true;
  *slot = &link;
  ++size_;
  balanceAfterLink(&link);
  return nullptr;
}

void RbTreeMapGeneric::unlinkG(RbTreeLink& link) noexcept {
  ++changeCount_;
  --size_;
  // The place that goes has at most one child: the link's own, or else that of its successor.
  RbTreeLink& gone = link.down_[0] && link.down_[1] ? leftmost(*link.down_[1]) : link;
  RbTreeLink* const child = gone.down_[gone.down_[0] == nullptr];
  RbTreeLink* parent = gone.up_;
  bool const wasBlack = !gone.red_;
  // Must precede `substitute`, which copies the children: were `gone` a child of `link`, it would
  // become its own child. Removing 20 from above 10 and 30 empties the right slot, then puts 30 in
  // 20's place.
  slotOf(gone) = child;
  if (child) child->up_ = parent;
  if (&gone != &link) {
    substitute(link, gone);
    if (parent == &link) parent = &gone;
  }
  if (wasBlack) balanceAfterUnlink(child, parent);
}

RbTreeLink*& RbTreeMapGeneric::slotOf(RbTreeLink const& link) noexcept {
  return link.up_ ? link.up_->down_[link.up_->down_[1] == &link] : root_;
}

void RbTreeMapGeneric::substitute(RbTreeLink const& former, RbTreeLink& link) noexcept {
  slotOf(former) = &link;
  link.up_ = former.up_;
  link.down_ = former.down_;
  link.red_ = former.red_;
  for (RbTreeLink* const child : link.down_) {
    if (child) child->up_ = &link;
  }
}

// `top` needs a child on the side away from `towards`. Turning 10 to the left under 20 makes 10
// the left child of 20, and what lay between them the right subtree of 10.
void RbTreeMapGeneric::rotate(RbTreeLink& top, bool towards) noexcept {
  RbTreeLink& rising = *top.down_[!towards];
  RbTreeLink* const inner = rising.down_[towards];
  slotOf(top) = &rising;
  rising.up_ = top.up_;
  rising.down_[towards] = &top;
  top.up_ = &rising;
  top.down_[!towards] = inner;
  if (inner) inner->up_ = &top;
}

void RbTreeMapGeneric::balanceAfterLink(RbTreeLink* link) noexcept {
  while (isRed(link->up_)) {
    RbTreeLink* parent = link->up_;
    // Never null: a red parent is not the root, which is black.
    RbTreeLink& grandparent = *parent->up_;
    bool const side = grandparent.down_[1] == parent;
    grandparent.red_ = true;
    if (RbTreeLink* const uncle = grandparent.down_[!side]; isRed(uncle)) {
      parent->red_ = uncle->red_ = false;
      link = &grandparent;
      continue;
    }
    // An inner link is first turned outward, or the next rotation would only move the red pair
    // across.
    if (parent->down_[!side] == link) {
      rotate(*parent, side);
      parent = link;
    }
    parent->red_ = false;
    // Adding 10, 20, 30 ends here: 20 rises black over red 10 and 30.
    rotate(grandparent, !side);
    break;
  }
  root_->red_ = false;
}

/// The paths through `link`, which may be null, are one black link short.
void RbTreeMapGeneric::balanceAfterUnlink(RbTreeLink* link, RbTreeLink* parent) noexcept {
  while (parent && !isRed(link)) {
    bool const side = parent->down_[1] == link;
    RbTreeLink* sibling = parent->down_[!side];
    if (sibling->red_) {
      sibling->red_ = false;
      parent->red_ = true;
      rotate(*parent, side);
      sibling = parent->down_[!side];
    }
    if (!isRed(sibling->down_[0]) && !isRed(sibling->down_[1])) {
      // Now the sibling's side is one short too, so the shortage moves up to the parent.
      sibling->red_ = true;
      link = parent;
      parent = link->up_;
      continue;
    }
    if (!isRed(sibling->down_[!side])) {
      rotate(*sibling, !side);
      sibling = parent->down_[!side];
    }
    sibling->red_ = parent->red_;
    parent->red_ = sibling->down_[!side]->red_ = false;
    rotate(*parent, side);
    return;
  }
  if (link) link->red_ = false;
}

}  // namespace Zix
