#include <facets/attrlog/Encoding.h>
#include <facets/model/TextForm.h>
#include <ucd9012/model/Schema.h>
#include <ucd9012/model/Values.h>

#include <ostream>

#define UCD9012_DEFINE_VALUE(V)                                                             \
  V::V(Facet::In* in, Zix::StreamBogon) : V(Facet::takeValue<V>(in)) {}                     \
  V::V(Facet::TextPosition& position, Facet::TextPosition const& end)                       \
      : V(Facet::parse<V>(position, end)) {}                                                \
  Zix::String8 valueToStrep(V const& value) { return Facet::toText(value); }                \
  std::ostream& operator<<(std::ostream& stream, V const& value) {                          \
    return stream << valueToStrep(value);                                                   \
  }                                                                                         \
  Zix::Ptr<Facet::Out> const& operator<<(Zix::Ptr<Facet::Out> const& out, V const& value) { \
    Facet::putFields(out, value);                                                           \
    return out;                                                                             \
  }

namespace Hardware::Ucd9012 {

UCD9012_DEFINE_VALUE(UcdCause)
UCD9012_DEFINE_VALUE(PsocCause)
UCD9012_DEFINE_VALUE(PageFaultCause)
UCD9012_DEFINE_VALUE(ExternalVoltageRail)

}  // namespace Hardware::Ucd9012
