#pragma once

#include <facets/model/TextForm.h>
#include <facets/reflection/AttributeOp.h>
#include <zix/types/GenericIfValue.h>

#include <tuple>

namespace Facet {

/// `V::GenericIf_`: its fields can be read, and the whole compared with another.
template <class V>
class ValueIf final : public Zix::GenericIfValue<ValueIf<V>, V> {
 public:
  using Zix::GenericIfValue<ValueIf, V>::GenericIfValue;

  /// From a list of all fields in order. An empty list gives the default value.
  static Generic genericIfListConstructor(Zix::Ptr<GenericIf const> const& arguments) {
    GenericIf::List const list = listOf(arguments.get());
    return ValueIf::GenericIf_Is(
        list.empty() ? V() : std::make_from_tuple<V>(argumentsOf<V>(list, shortNameOf<V>)), false);
  }

  Zix::ZixType* type() const override { return typeOf<V>(); }
  Zix::String8 strRep() const override { return toText(this->val()); }

  Generic attributeOp(Op const& op, Zix::Ptr<GenericIf const> const& index,
                      Generic const& value) override {
    this->refuseChangeIfConst(op);
    V held = this->val();
    if (op.attributeId == 0 && op.opId == Op::opEqual) {
      return genericValue(held == fromGeneric<V>(index.get(), "zixOpArg"), this->isConst());
    }
    Request const request{op.opId, index.get(), value.get(), this->isConst()};
    Generic field;
    visitRow<OwnRows<V>>(op.attributeId, [&]<class A>() { field = operate<A>(held, request); });
    return field ? field : GenericIf::attributeOp(op, index, value);
  }
};

/// The generic interface of an enumeration. It can hold any number.
template <class E>
class EnumIf final : public Zix::GenericIfValue<EnumIf<E>, E> {
 public:
  using Zix::GenericIfValue<EnumIf, E>::GenericIfValue;

  Zix::ZixType* type() const override { return typeOf<E>(); }
  Zix::String8 strRep() const override { return toText(this->val()); }

  Zix::AttributeId attributeId(Zix::String8 name) const override {
    return name.view() == "value" ? Zix::enumValueAttrId : GenericIf::attributeId(name);
  }

  /// "value" answers every code with a copy that is not const, and changes nothing.
  Generic attributeOp(Op const& op, Zix::Ptr<GenericIf const> const& /*index*/,
                      Generic const& /*value*/) override {
    if (op.attributeId != Zix::enumValueAttrId) this->refuseAttribute(op.attributeId);
    return EnumIf::GenericIf_Is(this->val(), false);
  }
};

}  // namespace Facet
