#pragma once

// Entities of other models of which only the identity matters here. Each is made from a name:
// `Zix::make<Fru::Gpo>("eepromWp")`.

#include <facets/model/Declare.h>

#include <utility>

#define IMPORTED_NAMED_ENTITY(X)                                     \
  class X : public Zix::Entity {                                     \
   public:                                                           \
    FACET_ENTITY(X);                                                 \
    explicit X(Zix::Name name) noexcept : Entity(std::move(name)) {} \
                                                                     \
   protected:                                                        \
    ~X() override = default;                                         \
  };                                                                 \
  class X::NotifieeConst : public Facet::Reactor<X> {}

namespace EntityMib {
IMPORTED_NAMED_ENTITY(Sensor);
}

namespace Environment::Power {
IMPORTED_NAMED_ENTITY(VoltageRailConfig);
IMPORTED_NAMED_ENTITY(VoltageRailStatus);
}  // namespace Environment::Power

namespace Fru {
/// A general-purpose output.
IMPORTED_NAMED_ENTITY(Gpo);
}  // namespace Fru

namespace Hardware {
/// Says how a device is reached.
IMPORTED_NAMED_ENTITY(QuilDesc);
IMPORTED_NAMED_ENTITY(SmbusDevice);
}  // namespace Hardware

namespace Hardware::Gpio {
IMPORTED_NAMED_ENTITY(PinConfig);
IMPORTED_NAMED_ENTITY(PinStatus);
}  // namespace Hardware::Gpio

#undef IMPORTED_NAMED_ENTITY
