#pragma once

#include <cstddef>

namespace Zix::NboAttrLog {

/// Everything that bounds a stream.
struct Limits {
  /// How much output waits for the owner before changes are merely marked, so that a peer that
  /// reads nothing costs no backlog. The last record, or the last child's announcement with the
  /// entities that it introduces, may run over.
  std::size_t outputBufferSize = std::size_t{256} * 1024;

  /// The longest text that is sent or joined, so that a peer cannot grow one without end. Give both
  /// ends the same.
  std::size_t maxTextSize = std::size_t{16} * 1024 * 1024;

  /// Below this, a piece of text would carry next to nothing.
  static constexpr std::size_t minOutputBufferSize = 128;

  /// The longest record, and so the most that a peer's claim of a length can make us keep.
  static constexpr std::size_t maxRecordSize = 32768;

  /// How often a record may start again. Its arguments are introduced before it is written, so it
  /// starts again only should one still lack an id, once for each.
  static constexpr unsigned maxRecordAttempts = 16;

  /// How many forgotten arguments are kept for a peer that has not confirmed them, so that one that
  /// never does costs no more.
  static constexpr std::size_t maxDeparting = 4096;

  /// How often a sweep may start again, should a listener put back what it deletes.
  static constexpr unsigned maxSweepPasses = 64;
};

}  // namespace Zix::NboAttrLog
