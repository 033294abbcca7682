#pragma once
#include <cassert>
#include <cstdint>
#include <cstddef>

/// Base of everything a handle can point at (scene objects and their components).
/// Each live object owns a slot in a global table; the slot's generation changes when the
/// object is destroyed, so handles kept across frames read as gone instead of dangling.
namespace eng {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] uint32_t SlotIndex() const { return slot_; }
  [[nodiscard]] uint32_t Generation() const { return generation_; }
  /// True once destruction was requested; handles already read as gone.
  [[nodiscard]] bool IsDestroyRequested() const { return destroyRequested_; }

  /// Live object of a slot, or null when the generation does not match (destroyed or reused).
  [[nodiscard]] static Object* Lookup(uint32_t slot, uint32_t generation);

 protected:
  /// Makes every existing handle read as gone; the memory lives on until the owner frees it.
  void Invalidate();

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  bool destroyRequested_ = false;
};

/// Non-owning reference to an object that reads as null once the object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) {  // NOLINT: implicit on purpose, a handle stands where a pointer would
    if (object && !object->IsDestroyRequested()) {
      slot_ = object->SlotIndex();
      generation_ = object->Generation();
    }
  }
  template <class U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  /// The object, or null once it is gone.
  [[nodiscard]] T* Get() const { return static_cast<T*>(Object::Lookup(slot_, generation_)); }
  [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "handle used after its object was destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  void Reset() { slot_ = generation_ = 0; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
