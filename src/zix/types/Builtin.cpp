// The descriptors of the framework's own types.

#include <zix/core/Entity.h>
#include <zix/core/Strep.h>
#include <zix/types/Builtin.h>
#include <zix/types/GenericIfValue.h>
#include <zix/types/GenericList.h>
#include <zix/types/IntrospectionReactor.h>
#include <zix/types/ZixType.h>

#include <cstdint>
#include <type_traits>

namespace Zix {
namespace {

template <class T>
class BuiltinIf final : public GenericIfValue<BuiltinIf<T>, T> {
 public:
  using GenericIfValue<BuiltinIf, T>::GenericIfValue;

  ZixType* type() const override { return typeOf<T>(); }
  String8 strRep() const override { return valueToStrep(this->val()); }
};

class PlainType : public ZixType {
 public:
  PlainType(Name const& name, ZixType* base) : ZixType(name, base) {}
};

/// Describes a `T`, whose generic interface is `If`.
template <class T, class If>
class ValueType : public ZixType {
 public:
  explicit ValueType(Name const& name) : ZixType(name, nullptr) {
    sizeIs(sizeof(T));
    isValueIs(true);
    hasGenericIfSupportIs(true);
  }

  using ZixType::genericIf;
  Ptr<GenericIf> genericIf(void const* value, bool isConst) const override {
    return If::copyOf(value, isConst);
  }
};

/// The same for a value that can be read from its text form.
template <class T>
class BuiltinType final : public ValueType<T, BuiltinIf<T>> {
 public:
  using ValueType<T, BuiltinIf<T>>::ValueType;

  using ValueType<T, BuiltinIf<T>>::genericIf;
  Ptr<GenericIf> genericIf(String8 const& text, bool isConst) const override {
    using Token = std::conditional_t<std::is_same_v<T, Name>, String8, T>;
    return BuiltinIf<T>::GenericIf_Is(strepToValue<Token>(text), isConst);
  }
};

ZixType* permanent(ZixType* type, char const* scope) {
  type->referencesLeak();
  ZixType::typeNodeIs(type, scope + type->name());
  return type;
}

template <class T>
ZixType* builtin(char const* scope, char const* name) {
  static ZixType* const type = permanent(new BuiltinType<T>(name), scope);
  return type;
}

}  // namespace

// clang-format off
template <> ZixType* Builtin<bool>::_fwkType() { return builtin<bool>("", "bool"); }
template <> ZixType* Builtin<std::uint8_t>::_fwkType() { return builtin<std::uint8_t>("", "U8"); }
template <> ZixType* Builtin<std::uint16_t>::_fwkType() { return builtin<std::uint16_t>("", "U16"); }
template <> ZixType* Builtin<std::uint32_t>::_fwkType() { return builtin<std::uint32_t>("", "U32"); }
template <> ZixType* Builtin<double>::_fwkType() { return builtin<double>("", "double"); }
template <> ZixType* Builtin<String8>::_fwkType() { return builtin<String8>("Zix::", "String8"); }
// clang-format on

ZixType* Name::_fwkType() { return builtin<Name>("Zix::", "Name"); }

ZixType* GenericIf::List::_fwkType() {
  static ZixType* const type = permanent(new ValueType<List, List_>("List"), "Zix::GenericIf::");
  return type;
}

ZixType* PtrInterface::_fwkType() {
  static ZixType* const type = permanent(new PlainType("PtrInterface", nullptr), "Zix::");
  return type;
}

ZixType* Entity::_fwkType() {
  static ZixType* const type = [] {
    ZixType* const entity = permanent(new PlainType("Entity", PtrInterface::_fwkType()), "Zix::");
    entity->isEntityIs(true);
    IntrospectionReactor::defNoninstantiatingAttr(entity, "name", Name::_fwkType(), nullptr, {}, 0,
                                                  nameAttrId);
    return entity;
  }();
  return type;
}

ZixType* PtrInterface::fwkType() const { return _fwkType(); }
ZixType* Entity::fwkType() const { return _fwkType(); }

namespace {

/// Binds the names at load, so that they are found before anything has asked for the types.
[[gnu::constructor]] void bindBuiltins() {
  for (auto* const request :
       {typeOf<bool>, typeOf<std::uint8_t>, typeOf<std::uint16_t>, typeOf<std::uint32_t>,
        typeOf<double>, typeOf<String8>, typeOf<Name>, typeOf<GenericIf::List>, typeOf<Entity>}) {
    request();
  }
}

}  // namespace
}  // namespace Zix
