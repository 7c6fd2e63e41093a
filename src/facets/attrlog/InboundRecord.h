#pragma once

#include <facets/attrlog/Encoding.h>
#include <facets/attrlog/Gates.h>
#include <zix/attrlog/In.h>

#include <cstddef>

namespace Facet {

/// One record on its way in. It is read whole and checked before anything is changed.
class InboundRecord {
 public:
  /// A record that is to be answered is not applied: the adapter sends its own state in reply.
  InboundRecord(Adapter& adapter, In& in, std::size_t payloadLength, bool isToBeAnswered)
      : adapter_(adapter),
        in_(in),
        bounds_(in, payloadLength),
        payloadLength_(payloadLength),
        isToBeAnswered_(isToBeAnswered) {}

  Adapter& adapter() const noexcept { return adapter_; }
  In& in() const noexcept { return in_; }
  bool isToBeAnswered() const noexcept { return isToBeAnswered_; }

  /// Call it when all has been read. Returns false if the record has been answered, and true if the
  /// caller is to apply it.
  template <class A>
  bool answerOrApply(auto const&... key) const {
    if (isToBeAnswered_) {
      runHandler<A>(adapter_, key...);
      return false;
    }
    in_.needEnd();
    return true;
  }

  /// Reads the head of a wrapped child record, and returns the first of the ids that it lists for
  /// which `isChildAttribute` holds, or else `attribute`.
  Zix::AttributeId unwrap(Zix::AttributeId attribute, auto isChildAttribute) {
    std::size_t const idListEnd = in_.nextU16();
    entityIdOffset_ = in_.nextU16();
    if (idListEnd < position() || idListEnd > payloadLength_ ||
        idListEnd % sizeof(Zix::AttributeId) != 0) {
      Zix::throwRangeException("idListEnd is not the end of a list of ids in the payload");
    }
    if (entityIdOffset_ != 0) checkEntityIdOffset(idListEnd);
    while (position() < idListEnd) {
      Zix::AttributeId const candidate = in_.nextint();
      if (!isChildAttribute(candidate)) continue;
      attribute = candidate;
      in_.nextBytes(idListEnd - position());
    }
    if (attribute > 0) in_.nextU32();
    return attribute;
  }

  /// Moves from behind a child's arguments to its id.
  void skipToEntityId() const {
    if (entityIdOffset_ == 0) return;
    checkEntityIdOffset(position());
    in_.nextBytes(entityIdOffset_ - position());
  }

 private:
  std::size_t position() const noexcept { return payloadLength_ - in_.bytesAvailable(); }

  void checkEntityIdOffset(std::size_t earliest) const {
    if (entityIdOffset_ < earliest || entityIdOffset_ > payloadLength_) {
      Zix::throwRangeException("entityIdOffset points backwards or past the payload");
    }
  }

  Adapter& adapter_;
  In& in_;
  Zix::ConnectionInSizeAnchor const bounds_;
  std::size_t const payloadLength_;
  std::size_t entityIdOffset_ = 0;
  bool const isToBeAnswered_;
};

}  // namespace Facet
