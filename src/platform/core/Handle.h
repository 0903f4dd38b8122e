#pragma once
// A weak reference to a scene object or component that may be destroyed. It reads as null once the
// destruction has taken effect at the end of the frame.
//
// The reference rule: a component may hold a raw pointer to an object or component of the same
// template instance (its own object, a child, its body, the wheel's model), since they are created
// and destroyed together. Anything found elsewhere in the scene (another car, the player, the
// level's skid marks, a road piece) is held by a Handle, because it may go while the holder lives.
#include <memory>

namespace rv {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  template <class U>
  Handle(const std::shared_ptr<U>& p) : ptr_(p), raw_(p.get()) {}
  // From an object that the scene owns (anything deriving from enable_shared_from_this).
  Handle(T* p) {
    if (p) {
      ptr_ = p->weak_from_this();
      raw_ = p;
    }
  }

  T* get() const { return ptr_.expired() ? nullptr : raw_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& other) const { return get() == other.get(); }

 private:
  std::weak_ptr<const void> ptr_;
  T* raw_ = nullptr;
};

}  // namespace rv
