#pragma once

#include <zix/attrlog/AdapterTable.h>
#include <zix/attrlog/AttrLogException.h>
#include <zix/attrlog/FlowScheduler.h>
#include <zix/attrlog/In.h>
#include <zix/attrlog/Out.h>
#include <zix/attrlog/Replicas.h>
#include <zix/attrlog/Roster.h>
#include <zix/attrlog/StreamAdapter.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Zix::NboAttrLog {

/// The two ends of a connection must take different sides, as each side has its own entity ids.
enum class Side : std::uint8_t { first, second };

/// The state of one stream: it holds the adapters by entity id and hands each its records.
class Demuxer : public PtrInterface {
 public:
  /// `adapterFlags` are those that every adapter of the stream gets.
  Demuxer(Side side, Zix_BitSet adapterFlags, Limits const& limits, String8 const& peerName);

  Ptr<Out> const& out() const noexcept { return out_; }
  FlowScheduler& scheduler() noexcept { return scheduler_; }
  Roster& roster() noexcept { return roster_; }
  Replicas& replicas() noexcept { return replicas_; }

  /// @name Adapters
  /// @{
  AdapterTable const& reactors() const noexcept { return table_; }
  StreamAdapter* reactor(EntityId id) const noexcept { return table_.find(id); }

  /// For an entity that comes or goes without a parent. It has no id yet.
  Ptr<StreamAdapter> newOrphanAdapter(Entity& entity, Zix_BitSet flags) const;

  /// Holds `adapter` under `id`, which no other may have.
  void reactorIs(StreamAdapter& adapter, EntityId id);
  /// What the adapter still owed is dropped with it.
  Ptr<StreamAdapter> reactorDel(EntityId id) noexcept;

  EntityId nextEntityId() noexcept;
  bool isPeersId(EntityId id) const noexcept;
  /// Whether this end has assigned `id`, to an entity that is no longer on the stream.
  bool hasLeft(EntityId id) const noexcept;

  /// Throws unless the peer may give `id` to a new entity, or has given it to the child `present`.
  void checkBindable(EntityId id, Entity const* present) const;

  /// Whether the peer, by announcing `id` under the key of `present`, means another entity.
  bool checkEphemeralEntityDeletion(Entity const& present, EntityId id) const;

  /// @}
  /// @name Running
  /// @{

  /// Applies every record that `bytes` complete, until the stream stops.
  void receive(std::span<std::byte const> bytes);

  /// Stops the stream if the input has ended in the middle of a record or of a text.
  void endOfInput();

  /// Writes what is owed while there is room.
  void flush();

  /// Stops the stream for the exception being handled. The first reason is the one that is kept.
  void fail(Entity const* entity, AttributeId attribute);
  std::optional<StreamException> const& failure() const noexcept { return failure_; }

  void close() noexcept;

  /// @}

  std::uint64_t unknownEnums() const noexcept { return unknownEnums_; }
  void unknownEnumsInc(unsigned count) noexcept { unknownEnums_ += count; }
  std::uint64_t skippedRecords() const noexcept { return skippedRecords_; }
  void skippedRecordsInc(unsigned count) noexcept { skippedRecords_ += count; }

 protected:
  ~Demuxer() override;

 private:
  void stop(String8 const& entity, String8 const& attribute, String8 const& reason);
  std::size_t recordLength(std::span<std::byte const> bytes);
  void dispatch(std::span<std::byte const> record);
  void deliver(StreamAdapter& adapter, MsgHeader const& header);

  Ptr<In> const in_;
  Ptr<Out> const out_;
  Zix_BitSet const adapterFlags_;
  std::uint64_t nextId_;
  FlowScheduler scheduler_;
  Roster roster_{*this};
  Replicas replicas_{*this};
  AdapterTable table_;

  /// The beginning of a record whose end has not come yet.
  std::vector<std::byte> partial_;
  /// Set while records are applied or flushed.
  bool isBusy_ = false;
  std::optional<StreamException> failure_;
  std::uint64_t unknownEnums_ = 0;
  std::uint64_t skippedRecords_ = 0;
};

}  // namespace Zix::NboAttrLog
