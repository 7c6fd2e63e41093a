// One header makes the classes whole that the model only declares, and they are the library's own.

#include <ucd9012/NestedClasses.h>

namespace {

template <class T>
bool is(auto const& object) {
  // `&*` turns a smart pointer and a plain one alike into a plain pointer, so the object must not
  // be null. The cast also needs `T` to be complete, so this compiles only if the header defines
  // the class.
  return dynamic_cast<T const*>(&*object) != nullptr;
}

}  // namespace

int main() {
  using namespace Hardware::Ucd9012;
  auto const config = configFactory("config");
  auto const status = statusFactory("status");
  auto const out = Zix::make<Zix::NboAttrLog::Out>();
  auto const* const type = dynamic_cast<Config::_Type const*>(Config::_fwkType());

  // `type` is null if the descriptor has another class, and is tested first because the next
  // operand calls through it.
  bool const allAre = type && is<Config::GenericIf_>(type->genericIf_(config.get(), false)) &&
                      is<UcdCause::_Type>(UcdCause::_fwkType()) &&
                      is<OperationalMode__Type>(_fwkType_OperationalMode()) &&
                      is<Config::ZixNboAttrLogSa>(config->zixNboAttrLogSaIs({}, 1, out, nullptr)) &&
                      is<Status::ZixNboAttrLogSa>(status->zixNboAttrLogSaIs({}, 1, out, nullptr));
  // Here the classes are constructed by name, where the checks above look at objects that the
  // library has made.
  bool const allWork = Zix::make<Config::GenericIf_>(config, true)->obj() == config.get() &&
                       UcdCause::GenericIf_::GenericIf_Is({}, false)->val() == UcdCause() &&
                       OperationalMode_GenericIf_::GenericIf_Is(diagMode, false)->val() == diagMode;
  return allAre && allWork ? 0 : 1;
}
