/*
 * Checks the numbers from which SMBus values and enumerations are made, so that one out of range
 * throws instead of being stored.
 */
#include <facets/model/TextForm.h>
#include <imported/Schema.h>
#include <imported/Smbus.h>

namespace Hardware {
namespace {

// 0x7f passes; 0x80 for SmbusId throws "SmbusId::value > 0x7f not allowed" before the base is
// built.
std::uint8_t sevenBits(std::uint8_t value, char const* type) {
  if (value > 0x7f) Zix::throwRangeException(Zix::String8(type) + "::value > 0x7f not allowed");
  return value;
}

}  // namespace

PelixAccelId::PelixAccelId(std::uint8_t value) : Wrapper(sevenBits(value, "PelixAccelId")) {}
SmbusId::SmbusId(std::uint8_t value) : Wrapper(sevenBits(value, "SmbusId")) {}

SmbusAddrSize SmbusAddrSizeInstance(unsigned number) {
  return Facet::enumOfNumber<SmbusAddrSize>(number);
}
SmbusDelay SmbusDelayInstance(unsigned number) { return Facet::enumOfNumber<SmbusDelay>(number); }
SmbusTimeout SmbusTimeoutInstance(unsigned number) {
  return Facet::enumOfNumber<SmbusTimeout>(number);
}

}  // namespace Hardware
