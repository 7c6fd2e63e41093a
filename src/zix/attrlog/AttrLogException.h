#pragma once

#include <zix/core/Exception.h>

#include <utility>

namespace Zix {

/// A record names an entity that is unknown, taken or of the wrong type.
struct AttrLogEntityException : Exception {
  using Exception::Exception;
};

/// The record being written has been given up, and must start again from its header.
struct AttrLogRecordException : Exception {
  using Exception::Exception;
};

/// The peer does not know the target of a reference yet.
struct EntityIdUnavailableException : Exception {
  using Exception::Exception;
};

/// An entity that is read-only at this end has been changed.
struct ReadOnlyException : Exception {
  using Exception::Exception;
};

/// Why a stream has stopped.
class StreamException : public Exception {
 public:
  StreamException(String8 entity, String8 attribute, String8 reason)
      : Exception("attribute log stopped at " + entity + ", " + attribute + ": " + reason),
        entity_(std::move(entity)),
        attribute_(std::move(attribute)),
        reason_(std::move(reason)) {}

  /// The entity's full name, or "the stream" if the trouble concerns no entity.
  String8 const& entity() const noexcept { return entity_; }
  String8 const& attribute() const noexcept { return attribute_; }
  String8 const& reason() const noexcept { return reason_; }

 private:
  String8 entity_;
  String8 attribute_;
  String8 reason_;
};

}  // namespace Zix
