#pragma once

#include <zix/core/AttributeId.h>
#include <zix/core/Exception.h>
#include <zix/core/Notifiee.h>
#include <zix/core/Ptr.h>
#include <zix/types/Builtin.h>
#include <zix/types/ZixType.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace Zix {

/// A handle through which code that does not know a type reads and changes an entity or a value of
/// it, by attribute id. Descriptors make them (`ZixType::genericIf`).
class GenericIf : public PtrInterface::NotifieeConst {
 public:
  class List;
  class List_;
  class Position;
  class AttributeIteratorConst;

  struct AttributeOp {
    enum OpId : std::int32_t {
      opGet = 0,          ///< The value, child or target; of a collection, the one under `index`.
      opCount = 1,        ///< How many members a collection has.
      opChangeCount = 2,  ///< A number that moves with every insertion and removal.
      opContains = 3,     ///< Whether a collection has a member under `index`.
      opEqual = 100,      ///< With attribute id 0: whether a value equals `index`.
      opSet = 128,        ///< Sets to `value`. A child is made from a `List` of its arguments.
      opDel = 129,        ///< Removes a single child, or the member under `index`.
    };

    AttributeId attributeId;
    OpId opId;

    bool mutates() const noexcept { return opId >= opSet; }
  };

  /// A const interface refuses every change, and hands out const interfaces.
  bool isConst() const noexcept { return isConst_; }

  virtual ZixType* type() const = 0;

  /// The value or entity as an object of `type`; `TypeException` if it is not one.
  virtual void* voidPtrIs(Ptr<ZixType const> const& type) const = 0;

  /// The same for a caller who knows the class: a copy of a value, or a `Ptr` to an entity.
  template <class T>
  T as() const {
    if constexpr (isPtr<T>) {
      return static_cast<typename T::element_type*>(voidPtrIs(typeOf<T>()));
    } else {
      return *static_cast<T const*>(voidPtrIs(typeOf<T>()));
    }
  }

  /// Both throw `UnknownAttrException` for an attribute that the type does not have.
  virtual String8 attributeString(AttributeId attribute) const;
  virtual AttributeId attributeId(String8 name) const;

  /// Carries out one operation. The result is null where there is nothing to return, or no entity.
  /// A refused operation changes nothing.
  virtual Ptr<GenericIf> attributeOp(AttributeOp const& op, Ptr<GenericIf const> const& index,
                                     Ptr<GenericIf> const& value);

  /// The text form, which the descriptor's `genericIf` reads back.
  virtual String8 strRep() const = 0;

  /// An iterator at the first member of a collection.
  virtual AttributeIteratorConst attributeIteratorConst(AttributeId attribute) const;
  /// An iterator at the member of that key, or at the end if there is none.
  virtual AttributeIteratorConst attributeIteratorKeyConst(AttributeId attribute,
                                                           Ptr<GenericIf const> const& index) const;

  /// @name What an iterator asks of its owner
  /// @{
  virtual Ptr<GenericIf> attributeIterator_iterObj(AttributeIteratorConst const& iterator);
  /// Asks the form that is not const.
  virtual Ptr<GenericIf> attributeIterator_iterObj(AttributeIteratorConst const& iterator) const;
  virtual void attributeIterator_iterInc(AttributeIteratorConst const& iterator) const;
  virtual Ptr<GenericIf const> attributeIterator_iterKey(
      AttributeIteratorConst const& iterator) const;
  virtual std::unique_ptr<Position> attributeIterator_iterClone(
      AttributeIteratorConst const& iterator) const;
  virtual bool attributeIterator_nonNull(AttributeIteratorConst const& iterator) const;
  virtual void attributeIterator_iterDel(AttributeIteratorConst const& iterator) const;
  /// @}

  /// Another interface over the same entity, or over a copy of the value.
  virtual Ptr<GenericIf> clone() = 0;
  Ptr<GenericIf const> clone() const { return const_cast<GenericIf*>(this)->clone(); }

  /// @name Refusals
  /// @{

  /// `subject()` is the attribute, argument or type that the text names.
  class Refusal : public Exception {
   public:
    Refusal(String8 text, String8 subject) noexcept
        : Exception(std::move(text)), subject_(std::move(subject)) {}
    String8 const& subject() const noexcept { return subject_; }

   private:
    String8 subject_;
  };

  // clang-format off
  struct ConstException : Refusal { using Refusal::Refusal; };
  struct BadIndexAttrException : Refusal { using Refusal::Refusal; };
  struct TypeException : Refusal { using Refusal::Refusal; };
  struct OpNotSupportedException : Refusal { using Refusal::Refusal; };
  struct UnknownArgException : Refusal { using Refusal::Refusal; };
  struct UnknownAttrException : Refusal { using Refusal::Refusal; };
  struct NoEntityException : Refusal { using Refusal::Refusal; };
  // clang-format on

  [[noreturn]] static void throwConstException(String8 const& text);
  [[noreturn]] static void throwBadIndexAttrException(String8 const& attribute);
  /// `detail` says what was wrong with the subject.
  [[noreturn]] static void throwTypeException(String8 const& subject,
                                              String8 const& detail = "none was given");
  [[noreturn]] static void throwOpNotSupportedException(String8 const& attribute, int opId);
  [[noreturn]] static void throwUnknownArgException(String8 const& subject);
  [[noreturn]] static void throwUnknownAttrException(String8 const& type, String8 const& attribute);

  /// @}

 protected:
  explicit GenericIf(bool isConst) noexcept : NotifieeConst(Role::other), isConst_(isConst) {}

  void refuseChangeIfConst(AttributeOp const& op) const {
    if (isConst_ && op.mutates()) throwConstException("attempting to modify a const instance");
  }
  [[noreturn]] void refuseType(ZixType const* wanted) const;
  [[noreturn]] void refuseAttribute(AttributeId attribute) const;

 private:
  bool const isConst_;
};

/// Where an iterator stands in a collection.
class GenericIf::Position {
 public:
  virtual ~Position() = default;

  virtual bool atMember() const = 0;
  virtual Ptr<GenericIf> member(bool isConst) const = 0;
  virtual Ptr<GenericIf const> key() const = 0;
  virtual void advance() = 0;
  virtual std::unique_ptr<Position> clone() const = 0;
};

/// Walks a collection, which may change meanwhile: a step goes to the first member behind the key
/// of the present one. At the end, `key` and `member` are null. It keeps the entity alive; one that
/// is made while the entity's destructor runs is at the end once the entity is gone.
class GenericIf::AttributeIteratorConst {
 public:
  AttributeIteratorConst(Ptr<GenericIf const> owner, AttributeId attribute,
                         std::unique_ptr<Position> position) noexcept
      : owner_(std::move(owner)), attribute_(attribute), position_(std::move(position)) {}
  AttributeIteratorConst(AttributeIteratorConst const& other)
      : AttributeIteratorConst(other.owner_, other.attribute_,
                               other.owner_->attributeIterator_iterClone(other)) {}
  AttributeIteratorConst& operator=(AttributeIteratorConst other) noexcept {
    std::swap(owner_, other.owner_);
    std::swap(attribute_, other.attribute_);
    std::swap(position_, other.position_);
    return *this;
  }
  ~AttributeIteratorConst() { owner_->attributeIterator_iterDel(*this); }

  AttributeId attributeId() const noexcept { return attribute_; }

  explicit operator bool() const { return owner_->attributeIterator_nonNull(*this); }
  Ptr<GenericIf const> key() const { return owner_->attributeIterator_iterKey(*this); }
  Ptr<GenericIf> member() const { return owner_->attributeIterator_iterObj(*this); }
  AttributeIteratorConst& operator++() {
    owner_->attributeIterator_iterInc(*this);
    return *this;
  }

 private:
  friend class GenericIf;

  Ptr<GenericIf const> owner_;
  AttributeId attribute_;
  mutable std::unique_ptr<Position> position_;
};

/// An interface over anything that an attribute can hold: over a copy of a value, or over the
/// entity of a `Ptr`. No entity gives null, and a const one a const interface.
template <class T>
Ptr<GenericIf> genericValue(T const& value, bool isConst = false) {
  if constexpr (isPtr<T>) {
    using Object = typename T::element_type;
    PtrInterface* const object = const_cast<std::remove_const_t<Object>*>(value.get());
    return ZixType::genericIf(object, isConst || std::is_const_v<Object>);
  } else {
    return typeOf<T>()->genericIf(static_cast<void const*>(&value), isConst);
  }
}

}  // namespace Zix
