/*
 * Implements the two kinds of `Hardware::QuilDesc`, one for I2C and one for SMBus. Both pass their
 * name to that base and keep the address details themselves. The I2C kind never changes after
 * construction, so mutators exist only for SMBus, where each forwards to `Facet::assign` with its
 * row.
 */
#include <facets/model/Mutators.h>
#include <imported/QuilDescs.h>
#include <imported/Schema.h>

#include <utility>

namespace I2cQuil {

QuilDesc::QuilDesc(Zix::Name name, std::uint8_t busId, std::uint8_t device)
    : Hardware::QuilDesc(std::move(name)), busId_(busId), device_(device) {}

// Runs before the destructor of `Hardware::QuilDesc`, while this class's part of the object is
// intact.
QuilDesc::~QuilDesc() { Facet::tearDown(*this); }

}  // namespace I2cQuil

namespace SmbusQuil {

// Fills the fields directly, without going through the mutators. `writeDelay` and `readDelay`
// share a type and stand side by side, so swapping them would still compile.
QuilDesc::QuilDesc(Zix::Name name, Zix::Ptr<Hardware::SmbusDevice> const& device,
                   Hardware::PelixAccelId pelixAccelId, Hardware::SmbusId busId,
                   Hardware::SmbusDeviceId deviceId, Hardware::SmbusAddrSize addrSize,
                   bool writeNoStopReadCurrent, Hardware::SmbusDelay writeDelay,
                   Hardware::SmbusDelay readDelay, bool bug30005ExtraDelays,
                   Hardware::SmbusTimeout busTimeout, Hardware::PelixAgentId smbusAgentId)
    : Hardware::QuilDesc(std::move(name)),
      device_(device),
      pelixAccelId_(pelixAccelId),
      busId_(busId),
      deviceId_(deviceId),
      addrSize_(addrSize),
      writeNoStopReadCurrent_(writeNoStopReadCurrent),
      writeDelay_(writeDelay),
      readDelay_(readDelay),
      bug30005ExtraDelays_(bug30005ExtraDelays),
      busTimeout_(busTimeout),
      smbusAgentId_(smbusAgentId) {}

QuilDesc::~QuilDesc() { Facet::tearDown(*this); }

// The `Attr` row selects the attribute to assign, so each mutator must name the row of its own
// field. `device` has no mutator, as its field is const.
void QuilDesc::pelixAccelIdIs(Hardware::PelixAccelId value) {
  Facet::assign<Attr::PelixAccelId>(*this, value);
}
void QuilDesc::busIdIs(Hardware::SmbusId value) { Facet::assign<Attr::BusId>(*this, value); }
void QuilDesc::deviceIdIs(Hardware::SmbusDeviceId value) {
  Facet::assign<Attr::DeviceId>(*this, value);
}
void QuilDesc::addrSizeIs(Hardware::SmbusAddrSize value) {
  Facet::assign<Attr::AddrSize>(*this, value);
}
void QuilDesc::writeNoStopReadCurrentIs(bool value) {
  Facet::assign<Attr::WriteNoStopReadCurrent>(*this, value);
}
void QuilDesc::writeDelayIs(Hardware::SmbusDelay value) {
  Facet::assign<Attr::WriteDelay>(*this, value);
}
void QuilDesc::readDelayIs(Hardware::SmbusDelay value) {
  Facet::assign<Attr::ReadDelay>(*this, value);
}
void QuilDesc::bug30005ExtraDelaysIs(bool value) {
  Facet::assign<Attr::Bug30005ExtraDelays>(*this, value);
}
void QuilDesc::busTimeoutIs(Hardware::SmbusTimeout value) {
  Facet::assign<Attr::BusTimeout>(*this, value);
}
void QuilDesc::smbusAgentIdIs(Hardware::PelixAgentId value) {
  Facet::assign<Attr::SmbusAgentId>(*this, value);
}

}  // namespace SmbusQuil
