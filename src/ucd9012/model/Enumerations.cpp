#include <facets/model/TextForm.h>
#include <ucd9012/model/Enumerations.h>
#include <ucd9012/model/Schema.h>

#include <ostream>

#define UCD9012_DEFINE_ENUMERATION(E)                                                    \
  E E##Instance(unsigned number) { return Facet::enumOfNumber<E>(number); }              \
  E E##Instance(Zix::String8 name) { return Facet::enumOfName<E>(name); }                \
  Zix::String8 stringValue(E value) { return Facet::enumName(value); }                   \
  Zix::String8 valueToStrep(E const& value) { return Facet::toText(value); }             \
  std::ostream& operator<<(std::ostream& stream, E const& value) {                       \
    return stream << stringValue(value);                                                 \
  }                                                                                      \
  E sequenceToValue(Facet::TextPosition& position, Facet::TextPosition const& end, E*) { \
    return Facet::parse<E>(position, end);                                               \
  }

namespace Hardware::Ucd9012 {

UCD9012_DEFINE_ENUMERATION(ReloadCauses)
UCD9012_DEFINE_ENUMERATION(OperationalMode)
UCD9012_DEFINE_ENUMERATION(Ucd9012DiagCommand)
UCD9012_DEFINE_ENUMERATION(Ucd9012DiagResult)
UCD9012_DEFINE_ENUMERATION(CauseType)
UCD9012_DEFINE_ENUMERATION(KernelPanicEepromStatus)

}  // namespace Hardware::Ucd9012
