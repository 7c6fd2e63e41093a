/*
 * Describes how to reach a device on an I2C bus or an SMBus. Both classes derive from
 * `Hardware::QuilDesc`, so a holder such as `ControllerConfig` can keep either without knowing
 * which bus is used. The I2C class is immutable, whereas the SMBus class lets its settings change
 * and offers a handler for each one.
 */
#pragma once

#include <imported/NamedEntities.h>
#include <imported/Smbus.h>
#include <zix/core/HashMap.h>

#include <cstdint>

namespace I2cQuil {

/// A device on an I2C bus.
class QuilDesc : public Hardware::QuilDesc {
 public:
  FACET_ENTITY(QuilDesc);

  // Both numbers are `std::uint8_t`, so the compiler will not notice swapped arguments. Values
  // above 255 do not fit.
  QuilDesc(Zix::Name name, std::uint8_t busId, std::uint8_t device);

  std::uint8_t busId() const { return zixRead(busId_); }
  std::uint8_t device() const { return zixRead(device_); }

 protected:
  ~QuilDesc() override;

 private:
  // Const, like `device_`: a different address takes a new entity.
  std::uint8_t const busId_;
  std::uint8_t const device_;
};

// Adds no handlers, since this class has no attribute of its own that can change. It extends the
// base's reactor, as the class itself extends the base.
class QuilDesc::NotifieeConst : public Facet::Reactor<QuilDesc, Hardware::QuilDesc::NotifieeConst> {
};

}  // namespace I2cQuil

namespace SmbusQuil {

/// A device on an SMBus. Its name and its device are fixed; the other arguments can change.
class QuilDesc : public Hardware::QuilDesc, public Zix::HashLink {
 public:
  FACET_ENTITY(QuilDesc);

  // None of the arguments has a default, so callers must state every setting.
  QuilDesc(Zix::Name name, Zix::Ptr<Hardware::SmbusDevice> const& device,
           Hardware::PelixAccelId pelixAccelId, Hardware::SmbusId busId,
           Hardware::SmbusDeviceId deviceId, Hardware::SmbusAddrSize addrSize,
           bool writeNoStopReadCurrent, Hardware::SmbusDelay writeDelay,
           Hardware::SmbusDelay readDelay, bool bug30005ExtraDelays,
           Hardware::SmbusTimeout busTimeout, Hardware::PelixAgentId smbusAgentId);

  Zix::Ptr<Hardware::SmbusDevice> device() const { return zixRead(device_); }
  Hardware::PelixAccelId pelixAccelId() const { return zixRead(pelixAccelId_); }
  Hardware::SmbusId busId() const { return zixRead(busId_); }
  Hardware::SmbusDeviceId deviceId() const { return zixRead(deviceId_); }
  Hardware::SmbusAddrSize addrSize() const { return zixRead(addrSize_); }
  bool writeNoStopReadCurrent() const { return zixRead(writeNoStopReadCurrent_); }
  Hardware::SmbusDelay writeDelay() const { return zixRead(writeDelay_); }
  Hardware::SmbusDelay readDelay() const { return zixRead(readDelay_); }
  bool bug30005ExtraDelays() const { return zixRead(bug30005ExtraDelays_); }
  Hardware::SmbusTimeout busTimeout() const { return zixRead(busTimeout_); }
  Hardware::PelixAgentId smbusAgentId() const { return zixRead(smbusAgentId_); }

  // Each mutator from here on pairs with a getter above and a handler in `NotifieeConst`. All are
  // virtual, so a derived class can step in on a change.
  virtual void pelixAccelIdIs(Hardware::PelixAccelId value);
  virtual void busIdIs(Hardware::SmbusId value);
  virtual void deviceIdIs(Hardware::SmbusDeviceId value);
  virtual void addrSizeIs(Hardware::SmbusAddrSize value);
  virtual void writeNoStopReadCurrentIs(bool value);
  virtual void writeDelayIs(Hardware::SmbusDelay value);
  virtual void readDelayIs(Hardware::SmbusDelay value);
  virtual void bug30005ExtraDelaysIs(bool value);
  virtual void busTimeoutIs(Hardware::SmbusTimeout value);
  virtual void smbusAgentIdIs(Hardware::PelixAgentId value);

 protected:
  ~QuilDesc() override;

 private:
  // The const fixes which device is pointed to, not the device itself, which stays mutable through
  // the pointer.
  Zix::Ptr<Hardware::SmbusDevice> const device_;
  // From here on the fields have no initialisers and rely on the constructor. A field added
  // without an entry in its initialiser list could start with an indeterminate value.
  Hardware::PelixAccelId pelixAccelId_;
  Hardware::SmbusId busId_;
  Hardware::SmbusDeviceId deviceId_;
  Hardware::SmbusAddrSize addrSize_;
  bool writeNoStopReadCurrent_;
  Hardware::SmbusDelay writeDelay_;
  Hardware::SmbusDelay readDelay_;
  bool bug30005ExtraDelays_;
  Hardware::SmbusTimeout busTimeout_;
  Hardware::PelixAgentId smbusAgentId_;
};

// Covers the ten attributes that have mutators; `device` is absent because it cannot change. Empty
// bodies let a subclass override just the handlers it wants.
class QuilDesc::NotifieeConst : public Facet::Reactor<QuilDesc, Hardware::QuilDesc::NotifieeConst> {
 public:
  virtual void onPelixAccelId() {}
  virtual void onBusId() {}
  virtual void onDeviceId() {}
  virtual void onAddrSize() {}
  virtual void onWriteNoStopReadCurrent() {}
  virtual void onWriteDelay() {}
  virtual void onReadDelay() {}
  virtual void onBug30005ExtraDelays() {}
  virtual void onBusTimeout() {}
  virtual void onSmbusAgentId() {}
};

}  // namespace SmbusQuil
