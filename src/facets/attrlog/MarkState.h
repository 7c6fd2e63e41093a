#pragma once

// What the receiving end knows of the marks on one collection: which members a begin marker has
// marked and which have lost their mark since. A marker then costs what has changed since the one
// before, not the whole collection, however many markers the peer sends.
//
// It is known only for as long as no member has come that the state did not see come: a member
// that is added meanwhile, by this end or by a listener, is not marked, and only a walk finds it.
// A member that takes the place of another under the same key is such a member too. So the state
// notes the collection's count of insertions with all that it knows, and a marker that finds
// another count walks the collection, as every marker would without this state. Removals change
// nothing that it claims.

#include <facets/model/Schema.h>
#include <zix/attrlog/StreamAdapter.h>

#include <cstdint>
#include <vector>

namespace Facet {

/// For row `A` of one adapter.
template <class A>
class MarkState {
  using Key = typename A::Key;

 public:
  /// A begin marker: marks every member with `markAll`, or with `markKey` those that have lost
  /// their mark since the last begin marker, if that is all that can have.
  void begin(typename A::Field const& members, auto markAll, auto markKey) {
    if (phase_ == Phase::marked && count_ == members.insertionCount()) {
      for (Key const& key : unmarked_) markKey(key);
    } else {
      markAll();
    }
    known(Phase::marked, members);
  }

  /// Whether an end marker has something to look for.
  bool mayHoldMarks(typename A::Field const& members) const noexcept {
    return phase_ != Phase::clean || count_ != members.insertionCount();
  }

  /// After a sweep that has deleted every marked member.
  void swept(typename A::Field const& members) { known(Phase::clean, members); }

  /// An adapter of the entity, on this stream or another, has marked the entries of the
  /// collection. A child bears its mark on its adapter on each stream: this is for entries only.
  void markedElsewhere() noexcept {
    if (phase_ == Phase::clean) phase_ = Phase::unknown;
  }

  /// The member of `key` has lost its mark, if it had one. The keys that are kept for the next
  /// begin marker are never more than the members: a walk costs no more.
  void unmarked(typename A::Field const& members, Key const& key) {
    if (phase_ != Phase::marked) return;
    if (unmarked_.size() >= members.size()) return forget();
    unmarked_.push_back(key);
  }

  /// After a received record has stored the member of `key`, which has no mark now. `before` is the
  /// count of insertions before the record, and `inserted` whether the member that holds the key
  /// now is another than before. That member is then the one insertion that the record may have
  /// made, and without it there may be none: any other, made by a listener, leaves the state
  /// unknown.
  void stored(typename A::Field const& members, Key const& key, std::uint32_t before,
              bool inserted) {
    if (count_ != before || members.insertionCount() - before != (inserted ? 1U : 0U)) {
      forget();
      return;
    }
    count_ = members.insertionCount();
    unmarked(members, key);
  }

  /// Nothing is known: the next marker walks the collection.
  void forget() noexcept {
    phase_ = Phase::unknown;
    unmarked_.clear();
  }

 private:
  enum class Phase : std::uint8_t {
    unknown,
    marked,  ///< Every member is marked but those whose keys are in `unmarked_`.
    clean,   ///< No member is marked.
  };

  void known(Phase phase, typename A::Field const& members) {
    phase_ = phase;
    count_ = members.insertionCount();
    unmarked_.clear();
  }

  Phase phase_ = Phase::unknown;
  /// The count of insertions with which the phase holds.
  std::uint32_t count_ = 0;
  /// Keys in the order in which they lost their mark; some may be there twice, or gone.
  std::vector<Key> unmarked_;
};

/// The state of the adapter for row `A`, made at the first marker.
template <class A>
MarkState<A>& marksOf(Zix::StreamAdapter& adapter) {
  return static_cast<typename A::Owner::ZixNboAttrLogSa&>(adapter).template marks<A>();
}

/// Null until the adapter has taken a marker for row `A`: nothing is known of the marks then.
template <class A>
MarkState<A>* knownMarksOf(Zix::StreamAdapter const& adapter) noexcept {
  return static_cast<typename A::Owner::ZixNboAttrLogSa const&>(adapter).template knownMarks<A>();
}

}  // namespace Facet
