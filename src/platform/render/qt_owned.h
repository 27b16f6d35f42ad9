#pragma once

#include <QObject>
#include <QPointer>

#include <utility>

namespace corvane {

/// Owns a Qt object that may also be destroyed by its Qt parent first: the pointer then reads as
/// empty. An object still alive is deleted with its owner, at once, so that owners can decide the order
/// in which objects that refer to each other go.
template <class T>
class QtOwned {
 public:
  QtOwned() = default;
  explicit QtOwned(T* object) : object_(object) {}
  QtOwned(QtOwned&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  QtOwned& operator=(QtOwned&& other) noexcept {
    if (this != &other) {
      Release();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  QtOwned(const QtOwned&) = delete;
  QtOwned& operator=(const QtOwned&) = delete;
  ~QtOwned() { Release(); }

  T* get() const { return object_.data(); }
  T* operator->() const { return object_.data(); }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return !object_.isNull(); }

 private:
  void Release() {
    T* object = object_.data();
    object_ = nullptr;
    delete object;
  }
  QPointer<T> object_;
};

}  // namespace corvane
