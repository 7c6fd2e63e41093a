#pragma once

#include <zix/core/Exception.h>
#include <zix/core/PtrInterface.h>

#include <concepts>
#include <cstddef>
#include <typeinfo>
#include <utility>

namespace Zix {

/// One counted reference, or null.
template <class T>
class Ptr {
 public:
  using element_type = T;

  Ptr() noexcept = default;
  Ptr(std::nullptr_t) noexcept {}
  Ptr(T* object) noexcept : object_(object) {
    if (object_) object_->referencesInc();
  }
  Ptr(Ptr const& other) noexcept : Ptr(other.object_) {}
  Ptr(Ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ptr(Ptr<U> other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

  ~Ptr() {
    if (object_) object_->referencesDec();
  }

  /// The old object is released last, so a destructor that calls back sees the new one.
  Ptr& operator=(Ptr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  T* get() const noexcept { return object_; }
  T& operator*() const noexcept { return *object_; }
  T* operator->() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }

  bool operator==(T const* other) const noexcept { return object_ == other; }
  template <class U>
  bool operator==(Ptr<U> const& other) const noexcept {
    return object_ == other.get();
  }

 private:
  template <class>
  friend class Ptr;
  template <class>
  friend class LentPtr;
  template <class U>
  friend Ptr<U> adopt(U* object) noexcept;

  T* object_ = nullptr;
};

/// A `Ptr` that refuses to be made from null.
template <class T>
class ValidPtr : public Ptr<T> {
 public:
  ValidPtr(Ptr<T> object) : Ptr<T>(std::move(object)) {
    if (!*this) throwRangeException("null ValidPtr");
  }
};

/// A `Ptr` to an object that may have no owner yet, as in its constructor. Dropping it never
/// destroys the object.
template <class T>
class LentPtr : public Ptr<T> {
 public:
  explicit LentPtr(Ptr<T> object) noexcept : Ptr<T>(std::move(object)) {}
  LentPtr(LentPtr const&) = delete;
  LentPtr& operator=(LentPtr const&) = delete;

  ~LentPtr() {
    if (PtrInterface const* object = std::exchange(this->object_, nullptr)) object->word_.dec();
  }
};

template <class T>
inline constexpr bool isPtr = false;
template <class T>
inline constexpr bool isPtr<Ptr<T>> = true;

template <class T, class... Arguments>
Ptr<T> make(Arguments&&... arguments) {
  return new T(std::forward<Arguments>(arguments)...);
}

/// Takes over a reference that was counted by hand.
template <class T>
Ptr<T> adopt(T* object) noexcept {
  Ptr<T> adopted;
  adopted.object_ = object;
  return adopted;
}

/// As `dynamic_cast<T*>`, but an object of class `T` itself, as most are where this is used, is
/// known without a search through its bases. `U` must not be a virtual base of `T`.
template <class T, class U>
T* downCast(U* object) noexcept {
  if (object && typeid(*object) == typeid(T)) return static_cast<T*>(object);
  return dynamic_cast<T*>(object);
}

/// The object as a `T`, or null if it is of another type.
template <class T, class U>
Ptr<T> ptrCast(Ptr<U> const& object) {
  return dynamic_cast<T*>(object.get());
}

/// Keeps an object alive across calls that may drop its other references. One that nobody holds
/// is being built or torn down, and is left alone.
template <class T>
Ptr<T> keepAlive(T& object) noexcept {
  return object.references() != 0 ? &object : nullptr;
}

}  // namespace Zix
