#pragma once

#include <zix/core/Ptr.h>
#include <zix/types/ZixAttr.h>
#include <zix/types/ZixType.h>

#include <vector>

namespace Zix {

/// Receives the schema of each model library while that is loaded. A library that is loaded while
/// it is inactive is never registered; its types still work, but describe no attributes.
class IntrospectionReactor : public PtrInterface {
 public:
  /// Active until somebody calls `hasNotificationActiveIs(false)` on it.
  static Ptr<IntrospectionReactor> global();

  /// Every registered type, in the order of registration.
  std::vector<Ptr<ZixType>> const& types() const noexcept { return types_; }

  /// Each opens a scope, which `handleScopeExit` closes.
  void handleNameSpace(char const* name);
  void handleType(Ptr<ZixType const> const& type, Ptr<ZixType const> const& base);
  void handleScopeExit();

  /// Declares an attribute that holds no children, and appends it to the owner's queue.
  static Ptr<ZixAttr> defNoninstantiatingAttr(Ptr<ZixType> const& owner, Name const& name,
                                              Ptr<ZixType> const& type, Ptr<ZixType> const& keyType,
                                              ZixAttr::AttrFlags const& flags,
                                              ZixAttr::ZixAttrIntrospectionFlags introspectionFlags,
                                              AttributeId id);

  /// Reports an attribute that the open type has made or inherited by itself. Refuses one that the
  /// type's scope does not hold.
  void handleAttr(Ptr<ZixAttr> const& attribute);
  void handleAttrContextExit() { handleScopeExit(); }

 private:
  std::vector<String8> scopes_;
  std::vector<Ptr<ZixType>> types_;
};

/// Makes the compiler emit the function that `memberPointer` names, so that a debugger can call it.
void forcePointerAccessH(void const* memberPointer);

}  // namespace Zix
