#pragma once

// The values from which an SMBus device descriptor is built.

#include <facets/model/Declare.h>
#include <imported/Wrapper.h>

#include <cstdint>

namespace Hardware {

/// Throws `Zix::RangeException` above 0x7f.
class PelixAccelId : public Imported::Wrapper<PelixAccelId, std::uint8_t> {
 public:
  PelixAccelId(std::uint8_t value = 0);
  FACET_VALUE(PelixAccelId);
};

/// Throws `Zix::RangeException` above 0x7f.
class SmbusId : public Imported::Wrapper<SmbusId, std::uint8_t> {
 public:
  SmbusId(std::uint8_t value = 0);
  FACET_VALUE(SmbusId);
};

class SmbusDeviceId : public Imported::Wrapper<SmbusDeviceId, std::uint8_t> {
 public:
  using Wrapper::Wrapper;
  FACET_VALUE(SmbusDeviceId);
};

class PelixAgentId : public Imported::Wrapper<PelixAgentId, std::uint8_t> {
 public:
  using Wrapper::Wrapper;
  FACET_VALUE(PelixAgentId);
};

// Each instance function throws `Zix::RangeException` for a number that no enumerator has.

enum SmbusAddrSize : std::uint32_t { addrSizeNone, addrSizeOneByte, addrSizeTwoBytes };
SmbusAddrSize SmbusAddrSizeInstance(unsigned number);
Zix::ZixType* _fwkType_SmbusAddrSize();
inline Zix::ZixType* fwkTypeOf(SmbusAddrSize) { return _fwkType_SmbusAddrSize(); }

enum SmbusDelay : std::uint32_t { delayNone, delayShort, delayMedium, delayLong };
SmbusDelay SmbusDelayInstance(unsigned number);
Zix::ZixType* _fwkType_SmbusDelay();
inline Zix::ZixType* fwkTypeOf(SmbusDelay) { return _fwkType_SmbusDelay(); }

enum SmbusTimeout : std::uint32_t { timeoutDefault, timeoutShort, timeoutLong };
SmbusTimeout SmbusTimeoutInstance(unsigned number);
Zix::ZixType* _fwkType_SmbusTimeout();
inline Zix::ZixType* fwkTypeOf(SmbusTimeout) { return _fwkType_SmbusTimeout(); }

}  // namespace Hardware
