#include <zix/core/Strep.h>
#include <zix/types/GenericIf.h>

namespace Zix {

String8 GenericIf::attributeString(AttributeId attribute) const {
  // The queue of an enumeration lists its values, which are no attributes of an interface.
  if (type()->isEnumType()) {
    if (attribute == enumValueAttrId) return "value";
    refuseAttribute(attribute);
  }
  for (Ptr<ZixAttr> const& declared : type()->attributeQ()) {
    if (declared->id() == attribute) return declared->name();
  }
  refuseAttribute(attribute);
}

AttributeId GenericIf::attributeId(String8 name) const {
  Ptr<ZixAttr> const declared = type()->attrScope()->attr(name);
  if (!declared || type()->isEnumType()) {
    throwUnknownAttrException(type()->name(), valueToStrep(name));
  }
  return declared->id();
}

Ptr<GenericIf> GenericIf::attributeOp(AttributeOp const& op, Ptr<GenericIf const> const& /*index*/,
                                      Ptr<GenericIf> const& /*value*/) {
  refuseChangeIfConst(op);
  refuseAttribute(op.attributeId);
}

GenericIf::AttributeIteratorConst GenericIf::attributeIteratorConst(AttributeId attribute) const {
  String8 const name = attributeString(attribute);
  throw OpNotSupportedException("attribute " + name + " is not a collection", name);
}

GenericIf::AttributeIteratorConst GenericIf::attributeIteratorKeyConst(
    AttributeId attribute, Ptr<GenericIf const> const& /*index*/) const {
  return GenericIf::attributeIteratorConst(attribute);
}

Ptr<GenericIf> GenericIf::attributeIterator_iterObj(AttributeIteratorConst const& iterator) {
  return attributeIterator_nonNull(iterator) ? iterator.position_->member(isConst_) : nullptr;
}

Ptr<GenericIf> GenericIf::attributeIterator_iterObj(AttributeIteratorConst const& iterator) const {
  return const_cast<GenericIf*>(this)->attributeIterator_iterObj(iterator);
}

void GenericIf::attributeIterator_iterInc(AttributeIteratorConst const& iterator) const {
  if (attributeIterator_nonNull(iterator)) iterator.position_->advance();
}

Ptr<GenericIf const> GenericIf::attributeIterator_iterKey(
    AttributeIteratorConst const& iterator) const {
  return attributeIterator_nonNull(iterator) ? iterator.position_->key() : nullptr;
}

std::unique_ptr<GenericIf::Position> GenericIf::attributeIterator_iterClone(
    AttributeIteratorConst const& iterator) const {
  return iterator.position_ ? iterator.position_->clone() : nullptr;
}

bool GenericIf::attributeIterator_nonNull(AttributeIteratorConst const& iterator) const {
  return iterator.position_ && iterator.position_->atMember();
}

void GenericIf::attributeIterator_iterDel(AttributeIteratorConst const& iterator) const {
  iterator.position_.reset();
}

void GenericIf::refuseType(ZixType const* wanted) const {
  throwTypeException(type()->name(), "it was given in place of " +
                                         (wanted ? wanted->fullName() : "an unnamed type"));
}

void GenericIf::refuseAttribute(AttributeId attribute) const {
  throwUnknownAttrException(type()->name(), format("with id %d", attribute));
}

void GenericIf::throwConstException(String8 const& text) { throw ConstException(text, text); }

void GenericIf::throwBadIndexAttrException(String8 const& attribute) {
  throw BadIndexAttrException("this operation on attribute " + attribute + " takes no index",
                              attribute);
}

void GenericIf::throwTypeException(String8 const& subject, String8 const& detail) {
  throw TypeException("type error for " + subject + ": " + detail, subject);
}

void GenericIf::throwOpNotSupportedException(String8 const& attribute, int opId) {
  throw OpNotSupportedException(
      "attribute " + attribute + format(" does not support operation %d", opId), attribute);
}

void GenericIf::throwUnknownArgException(String8 const& subject) {
  throw UnknownArgException("too many constructor arguments for " + subject, subject);
}

void GenericIf::throwUnknownAttrException(String8 const& type, String8 const& attribute) {
  throw UnknownAttrException(type + " has no attribute " + attribute, type);
}

}  // namespace Zix
