/*
 * Hands value() to the stream's own operator for doubles, with no unit and no test for unset, so
 * an unset quantity is passed on as minus infinity.
 */
#include <imported/Units.h>
#include <zix/attrlog/Out.h>

#include <ostream>

namespace Units {

using Zix::NboAttrLog::Out;

std::ostream& operator<<(std::ostream& stream, Volts const& volts) {
  return stream << volts.value();
}
std::ostream& operator<<(std::ostream& stream, Celsius const& degrees) {
  return stream << degrees.value();
}

Zix::Ptr<Out> const& operator<<(Zix::Ptr<Out> const& out, Volts const& volts) {
  return out << volts.value();
}
Zix::Ptr<Out> const& operator<<(Zix::Ptr<Out> const& out, Celsius const& degrees) {
  return out << degrees.value();
}

}  // namespace Units
