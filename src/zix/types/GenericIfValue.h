#pragma once

#include <zix/types/GenericIf.h>

#include <utility>

namespace Zix {

/// The base of `Self`, a generic interface that holds its own copy of a `T`.
template <class Self, class T>
class GenericIfValue : public GenericIf {
 public:
  GenericIfValue(T value, bool isConst) : GenericIf(isConst), val_(std::move(value)) {
    isRegisteredNotifieeIs(true);
  }

  static Ptr<Self> GenericIf_Is(T const& value, bool isConst) { return make<Self>(value, isConst); }

  /// Over the `T` at `value`, or over the default value for null.
  static Ptr<Self> copyOf(void const* value, bool isConst) {
    return GenericIf_Is(value ? *static_cast<T const*>(value) : T(), isConst);
  }

  T const& val() const noexcept { return val_; }
  /// Changes only this copy, const or not, and tells nobody.
  void valIs(T const& value) { val_ = value; }

  void* voidPtrIs(Ptr<ZixType const> const& wanted) const override {
    if (wanted != static_cast<Self const*>(this)->type()) refuseType(wanted.get());
    return const_cast<T*>(&val_);
  }

  using GenericIf::clone;
  Ptr<GenericIf> clone() override { return GenericIf_Is(val_, isConst()); }

 private:
  T val_;
};

}  // namespace Zix
