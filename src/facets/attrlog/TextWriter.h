#pragma once

// Texts go out in pieces, one text at a time per adapter. What does not fit is parked in the flow
// and resumed by the flush. A text that changes while it is parked is given up with an abort marker
// and starts again, so the newest value always arrives. Only a first mirror, which must come to an
// end, finishes the older value before that.

#include <facets/attrlog/Gates.h>
#include <facets/attrlog/Records.h>
#include <zix/core/ScopeExit.h>

#include <algorithm>
#include <cstddef>
#include <optional>

namespace Facet {

/// The free bytes that a text needs to start outside a flush.
struct TextRoom {
  static constexpr std::size_t firstPiece = 49152;
  static constexpr std::size_t keyedDeletion = firstPiece + 33;
  /// What a record adds to a keyed text, at most.
  static constexpr std::size_t keyedOverhead = 37;
  static constexpr std::size_t keyedPieceLimit = 32735;
};

/// Whether it is this text that the adapter has half sent.
template <class A>
bool isParked(Adapter const& adapter, auto const&... key) noexcept {
  if (!adapter.flowOut()) return false;
  auto const& parked = adapter.flowOut()->parkedText();
  return parked && parked->attribute == A::id &&
         parked->key == std::optional<std::uint32_t>(key...);
}

/// Gives up the text that is parked. A resynchronisation that has gone past such a member goes back
/// to it, or its end marker would have the peer delete the member.
template <class A>
void abandonText(Adapter const& adapter, auto const&... key) {
  auto& flow = *flowOf<A>(adapter);
  flow.parkedTextAbandon();
  if constexpr (isCollection(A::kind)) {
    constexpr auto skipFullResync = Zix::NboAttrLog::FlowOut::skipFullResync;
    auto& bookmark = flow.template debt<A>().bookmark;
    if (bookmark) bookmark = std::min(*bookmark, key...);
    if (flow.hasDataBit(skipFullResync)) bookmark.emplace(key...);
    flow.dataBitIs(skipFullResync, false);
  }
}

template <class A>
void writePiece(Adapter const& adapter, TextPosition& rest, auto const&... key) {
  writeRecord(adapter, {adapter.entityId(), A::id}, [&](Zix::Ptr<Out> const& out) {
    Zix::ScopeExit const restore([&, limit = out->pieceLimit()] { out->pieceLimitIs(limit); });
    if (isCollection(A::kind)) out->pieceLimitIs(TextRoom::keyedPieceLimit);
    (put(out, key), ...);
    out << rest;
  });
}

/// Whether a text may start, or a keyed one be deleted, outside a flush. `member` is the keyed
/// text, or null.
template <class A>
bool textMayStartNow(Adapter const& adapter, Zix::String8 const* member) noexcept {
  auto const& flow = adapter.flowOut();
  std::size_t const freeBytes = adapter.nboAttrLogOut()->freeBytes();
  bool const isDeletion = isCollection(A::kind) && !member;
  if (freeBytes < (isDeletion ? TextRoom::keyedDeletion : TextRoom::firstPiece)) return false;
  if (!flow) return true;
  if (flow->isFirst() || flow->parkedText() || !flow->pendingAborts().empty()) return false;
  if (adapter.zix_bitSet().any(Flags::ownFlowControl)) return true;
  if (!isCollection(A::kind) || !adapter.prepareImmediateTransmission(false)) return false;
  std::size_t const record = member ? member->size() + TextRoom::keyedOverhead : 0;
  return record <= Zix::NboAttrLog::Limits::maxRecordSize &&
         freeBytes >= TextRoom::firstPiece + record;
}

/// Writes pieces from `rest` on: outside a flush the first, inside as many as there is room for.
template <class A>
bool writePieces(Adapter& adapter, TextPosition rest, auto const&... key) {
  do {
    writePiece<A>(adapter, rest, key...);
    if (rest.rest().empty()) return true;
  } while (adapter.isFlushing() && adapter.continueFlowOut());
  defer<A>(adapter, key...).parkedText() = {A::id, std::optional<std::uint32_t>(key...), rest};
  return false;
}

/// Sends a text attribute, or with a key the text `member` of a collection, null if it is gone.
/// Returns false if some of it is still owed.
template <class A>
bool sendText(Adapter& adapter, Zix::String8 const* member, auto const&... key) {
  HandlerScope const scope(adapter);
  auto const& flow = adapter.flowOut();
  if (!adapter.isFlushing() && isParked<A>(adapter, key...) && !flow->isFirst()) {
    abandonText<A>(adapter, key...);
  }
  if (Gate const state = gate<A>(adapter); state != Gate::open) return state != Gate::held;

  bool const resumes = isParked<A>(adapter, key...);
  bool const now = adapter.isFlushing()
                       ? adapter.continueFlowOut() && (resumes || !flow || !flow->parkedText())
                       : textMayStartNow<A>(adapter, member);
  if (!now) {
    defer<A>(adapter, key...);
    return false;
  }
  if (resumes) {
    TextPosition const rest = std::exchange(flow->parkedText(), std::nullopt)->rest;
    if constexpr (!isCollection(A::kind)) member = &A::field(ownerOf<A>(adapter));
    return writePieces<A>(adapter, rest, key...) && member && *member == rest.text();
  }
  if constexpr (!isCollection(A::kind)) {
    return writePieces<A>(adapter, A::get(ownerOf<A>(adapter)).begin());
  } else if (member) {
    return writePieces<A>(adapter, member->begin(), key...);
  } else {
    writeValues(adapter, -A::id, key...);
    return true;
  }
}

}  // namespace Facet
