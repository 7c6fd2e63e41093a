#pragma once

// The records of a controller's value collections. Each is immutable, copied, and compared field by
// field; its default has every field zero. Each has two forms:
//
//   On a stream, its fields in order. Reading refuses a number that no enumerator has.
//
//   As a text: Value('Hardware::Ucd9012::ExternalVoltageRail', ** {'railNum': 7, 'faultType': 2})
//   Reading takes the fields in any order, and one that is left out is zero. It throws
//   `Zix::RangeException` for anything else, also for a number that does not fit its field.

#include <facets/model/Declare.h>
#include <ucd9012/model/Enumerations.h>
#include <zix/core/String8.h>

#include <cstdint>
#include <iosfwd>

namespace Hardware::Ucd9012 {

/// A reload cause that a UCD controller can report.
class UcdCause {
 public:
  FACET_VALUE(UcdCause);

  UcdCause() noexcept = default;
  UcdCause(ReloadCauses reloadCauseKey, CauseType type, unsigned id, bool isRemote) noexcept
      : reloadCauseKey_(reloadCauseKey), type_(type), id_(id), isRemote_(isRemote) {}
  UcdCause(Zix::NboAttrLog::In* in, Zix::StreamBogon);
  UcdCause(Zix::String8::IteratorConst& position, Zix::String8::IteratorConst const& end);

  ReloadCauses reloadCauseKey() const noexcept { return reloadCauseKey_; }
  CauseType type() const noexcept { return type_; }
  unsigned id() const noexcept { return id_; }
  bool isRemote() const noexcept { return isRemote_; }

  bool operator==(UcdCause const&) const = default;

 private:
  ReloadCauses reloadCauseKey_ = rc_unknown;
  CauseType type_ = other;
  unsigned id_ = 0;
  bool isRemote_ = false;
};

Zix::String8 valueToStrep(UcdCause const& value);
std::ostream& operator<<(std::ostream& stream, UcdCause const& value);
Zix::Ptr<Zix::NboAttrLog::Out> const& operator<<(Zix::Ptr<Zix::NboAttrLog::Out> const& out,
                                                 UcdCause const& value);

/// A reload cause that a PSoC controller reports in one bit.
class PsocCause {
 public:
  FACET_VALUE(PsocCause);

  PsocCause() noexcept = default;
  PsocCause(ReloadCauses reloadCauseKey, std::uint16_t bitNum, bool origin) noexcept
      : reloadCauseKey_(reloadCauseKey), bitNum_(bitNum), origin_(origin) {}
  PsocCause(Zix::NboAttrLog::In* in, Zix::StreamBogon);
  PsocCause(Zix::String8::IteratorConst& position, Zix::String8::IteratorConst const& end);

  ReloadCauses reloadCauseKey() const noexcept { return reloadCauseKey_; }
  std::uint16_t bitNum() const noexcept { return bitNum_; }
  bool origin() const noexcept { return origin_; }

  bool operator==(PsocCause const&) const = default;

 private:
  ReloadCauses reloadCauseKey_ = rc_unknown;
  std::uint16_t bitNum_ = 0;
  bool origin_ = false;
};

Zix::String8 valueToStrep(PsocCause const& value);
std::ostream& operator<<(std::ostream& stream, PsocCause const& value);
Zix::Ptr<Zix::NboAttrLog::Out> const& operator<<(Zix::Ptr<Zix::NboAttrLog::Out> const& out,
                                                 PsocCause const& value);

/// A reload cause that a controller reports as faults of one of its pages.
class PageFaultCause {
 public:
  FACET_VALUE(PageFaultCause);

  PageFaultCause() noexcept = default;
  PageFaultCause(ReloadCauses reloadCauseKey, unsigned id, unsigned faultMask) noexcept
      : reloadCauseKey_(reloadCauseKey), id_(id), faultMask_(faultMask) {}
  PageFaultCause(Zix::NboAttrLog::In* in, Zix::StreamBogon);
  PageFaultCause(Zix::String8::IteratorConst& position, Zix::String8::IteratorConst const& end);

  ReloadCauses reloadCauseKey() const noexcept { return reloadCauseKey_; }
  unsigned id() const noexcept { return id_; }
  unsigned faultMask() const noexcept { return faultMask_; }

  bool operator==(PageFaultCause const&) const = default;

 private:
  ReloadCauses reloadCauseKey_ = rc_unknown;
  unsigned id_ = 0;
  unsigned faultMask_ = 0;
};

Zix::String8 valueToStrep(PageFaultCause const& value);
std::ostream& operator<<(std::ostream& stream, PageFaultCause const& value);
Zix::Ptr<Zix::NboAttrLog::Out> const& operator<<(Zix::Ptr<Zix::NboAttrLog::Out> const& out,
                                                 PageFaultCause const& value);

/// A fault on an external rail.
class ExternalVoltageRail {
 public:
  FACET_VALUE(ExternalVoltageRail);

  ExternalVoltageRail() noexcept = default;
  ExternalVoltageRail(std::uint8_t railNum, std::uint8_t faultType) noexcept
      : railNum_(railNum), faultType_(faultType) {}
  ExternalVoltageRail(Zix::NboAttrLog::In* in, Zix::StreamBogon);
  ExternalVoltageRail(Zix::String8::IteratorConst& position,
                      Zix::String8::IteratorConst const& end);

  std::uint8_t railNum() const noexcept { return railNum_; }
  std::uint8_t faultType() const noexcept { return faultType_; }

  bool operator==(ExternalVoltageRail const&) const = default;

 private:
  std::uint8_t railNum_ = 0;
  std::uint8_t faultType_ = 0;
};

Zix::String8 valueToStrep(ExternalVoltageRail const& value);
std::ostream& operator<<(std::ostream& stream, ExternalVoltageRail const& value);
Zix::Ptr<Zix::NboAttrLog::Out> const& operator<<(Zix::Ptr<Zix::NboAttrLog::Out> const& out,
                                                 ExternalVoltageRail const& value);

}  // namespace Hardware::Ucd9012
