#pragma once

#include <zix/attrlog/AttrLogException.h>
#include <zix/attrlog/Demuxer.h>
#include <zix/attrlog/Limits.h>
#include <zix/core/Entity.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Zix::NboAttrLog {

/// Who decides that a change is not written at once but left to `Endpoint::flush`.
enum class FlowControl : std::uint8_t {
  stream,       ///< Left when the output is full, or earlier changes of the entity wait for room.
  adapter,      ///< Left only when the output is full.
  alwaysDefer,  ///< Left always, texts apart, so that a burst of changes goes out as one record.
};

struct EndpointOptions {
  /// Names the other end in errors.
  String8 peerName{};
  FlowControl flowControl = FlowControl::stream;
  Limits limits{};
};

/// One end of a connection that carries any number of mirrors, in either direction.
///
/// It does no I/O. In each turn of its loop the owner passes what has arrived to `receive`, calls
/// `flush`, sends as much of `output` as it can, and says how much with `consume`.
///
/// Bad input, or a change that cannot be sent, stops the stream for good: nothing more is applied
/// or written, and from then on `receive` and `flush` throw the `StreamException` that says why.
/// The trees keep what they hold, and a new endpoint on a new connection mends the replicas.
class Endpoint {
 public:
  explicit Endpoint(Side side, EndpointOptions const& options = {});
  Endpoint(Endpoint const&) = delete;
  Endpoint& operator=(Endpoint const&) = delete;
  ~Endpoint();

  /// @name Mirrors
  /// @{

  /// Mirrors `root` and everything below it to the peer, beginning with the next `flush`. A
  /// reference goes out once its target is on the stream, so offer such targets too. A replica that
  /// is still arriving here, or whose connection was cut before it had all come, goes out as it
  /// comes, and the peer's `take` gives it only once a connection has brought all of it here.
  ///
  /// Throws `RangeException`, and leaves the stream as it was, if `root` is on this stream already
  /// or stands as a child in a tree: that goes out with its tree, so offer the tree. A child that
  /// has been taken out of its tree may be offered.
  void offer(Ptr<Entity> const& root, Access access);

  /// Has the peer's root of the same type, name and arguments mirrored into `replica` rather than
  /// into a new one. What has not changed in it stays the same object, within the limits that the
  /// README gives, and what the source does not hold any more is deleted. Call it before `receive`.
  void attach(Ptr<Entity> const& replica);

  /// The replica of the root that the peer has offered under `name`, or null until its first mirror
  /// on this connection is complete. What is written to a replica before that may be lost.
  template <class T>
  Ptr<T> take(Name const& name) const {
    for (auto [at, end] = demuxer_->replicas().ready().equal_range(name); at != end; ++at) {
      if (Ptr<T> typed = ptrCast<T>(at->second)) return typed;
    }
    return nullptr;
  }

  /// The replicas of all roots that the peer has offered, each from the moment of its arrival.
  std::vector<Ptr<Entity>> const& roots() const noexcept { return demuxer_->replicas().roots(); }

  /// What to attach to the next endpoint: those, and what is attached here and has neither come nor
  /// been replaced by a root that was built from other arguments.
  std::vector<Ptr<Entity>> replicas() const { return demuxer_->replicas().all(); }

  /// @}
  /// @name Bytes
  /// @{

  /// Takes all of `bytes`, however they are cut and however full the output is.
  void receive(std::span<std::byte const> bytes);

  /// Says that the peer has closed. Throws if that has cut a record or a text short.
  void endOfInput();

  /// Writes what is owed while the output has room. Called by a listener under `receive`, it leaves
  /// that to the next call.
  void flush();

  /// What is to be sent. The bytes stay valid until `consume`.
  std::span<std::byte const> output() const noexcept { return demuxer_->out()->pending(); }
  void consume(std::size_t bytes) { demuxer_->out()->consume(bytes); }

  /// @}
  /// @name State
  /// @{

  /// Whether there is output, or `flush` has something to try.
  bool owes() const noexcept;

  /// Whether a reference is held back because its target is not on the stream.
  bool waits() const noexcept { return !demuxer_->scheduler().waitList().empty(); }

  /// Set once the stream has stopped.
  std::optional<StreamException> const& failure() const noexcept { return demuxer_->failure(); }

  /// Records for an unknown attribute, or for an entity that has left the stream.
  std::uint64_t skippedRecords() const noexcept { return demuxer_->skippedRecords(); }
  /// Numbers received that no enumerator has. They are applied as they came.
  std::uint64_t unknownEnums() const noexcept { return demuxer_->unknownEnums(); }

  /// How many entities are on the stream.
  std::size_t entityCount() const noexcept { return demuxer_->reactors().size(); }

  /// What an entity's hooks take to find its adapter on this stream.
  Ptr<Out> const& out() const noexcept { return demuxer_->out(); }

  /// Lets go of every entity. Replicas that the owner holds stay as they are. From then on `offer`,
  /// `attach`, `receive`, `endOfInput` and `flush` throw.
  void close() noexcept;

  /// @}

 private:
  Ptr<Demuxer> const demuxer_;
};

}  // namespace Zix::NboAttrLog
