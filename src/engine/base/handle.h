#pragma once

#include <memory>

namespace corvane {

/// A reference to an engine-owned thing that reads as empty once the thing is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(std::weak_ptr<T> ptr) : ptr_(std::move(ptr)) {}
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.Weak()) {}

  T* Get() const { return ptr_.expired() ? nullptr : ptr_.lock().get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return !ptr_.expired(); }
  bool Expired() const { return ptr_.expired(); }
  void Reset() { ptr_.reset(); }

  const std::weak_ptr<T>& Weak() const { return ptr_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

 private:
  std::weak_ptr<T> ptr_;
};

/// A handle to something that is not necessarily engine-owned: tests whether its owner still lives.
class Lifetime {
 public:
  Lifetime() = default;
  explicit Lifetime(std::weak_ptr<const void> owner) : owner_(std::move(owner)) {}
  template <class T>
  Lifetime(const std::shared_ptr<T>& owner) : owner_(std::static_pointer_cast<const void>(owner)) {}
  bool Alive() const { return !owner_.expired(); }

 private:
  std::weak_ptr<const void> owner_;
};

}  // namespace corvane
