#include <zix/core/Strep.h>
#include <zix/types/GenericIfEntity.h>

namespace Zix {

void GenericIfEntity::deferralIs(bool deferring) {
  deferring_ = deferring;
  if (!deferring) deliver();
}

void GenericIfEntity::deliver() {
  AttributeId const pending = pending_;
  if (pending == 0) return;
  Ptr const self = keepAlive(*this);
  try {
    handleNotification();
  } catch (...) {
    if (pending < 0) pendingAdd(pending);
    throw;
  }
}

void* GenericIfEntity::voidPtrIs(Ptr<ZixType const> const& wanted) const {
  if (!type()->derivesFrom(wanted.get())) refuseType(wanted.get());
  // `Entity` is the first base of every entity class, so all share its address.
  return const_cast<Entity*>(obj());
}

Ptr<GenericIf> GenericIfEntity::attributeOp(AttributeOp const& op,
                                            Ptr<GenericIf const> const& index,
                                            Ptr<GenericIf> const& /*value*/) {
  refuseChangeIfConst(op);
  Entity const& reflected = need(obj());
  Ptr<GenericIf> result;
  if (op.attributeId == fwkKeyAttrId) {
    result = fwkKey();
  } else if (op.attributeId == nameAttrId) {
    result = genericValue(reflected.name(), isConst());
  } else if (op.attributeId == hasAttrLogInterfaceAttrId) {
    result = genericValue(reflected.zixHasAttrLogInterface(), isConst());
  }
  if (!result) refuseAttribute(op.attributeId);
  if (index) throwBadIndexAttrException(reflected.attributeString(op.attributeId));
  if (op.opId != AttributeOp::opGet) {
    throwOpNotSupportedException(reflected.attributeString(op.attributeId), op.opId);
  }
  return result;
}

String8 GenericIfEntity::strRep() const { return valueToStrepOfRawPtr(obj()); }

void GenericIfEntity::refuseNoEntity() const {
  throw NoEntityException("this interface of " + type()->name() + " has no entity", type()->name());
}

}  // namespace Zix
