#pragma once

#include "engine/base/handle.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace corvane {

/// Copies of one template or prototype that wait hidden and are shown when wanted. A copy's steps for
/// becoming active run again at each showing. When every copy is out, the pool makes one more.
class Pool : public Component {
 public:
  /// Copies of the registered template, made hidden under parent (the pool's own object when none).
  void Fill(std::string path, std::string name, int count, Object* parent = nullptr);
  /// Copies of a live object, with its current values.
  void Fill(Object& prototype, int count, Object* parent = nullptr);

  /// Shows a hidden copy, placed first so that its steps see where it is; none only when the pool
  /// has nothing to copy.
  Object* Get();
  Object* Get(Vec3 position, Quat rotation = Quat(1, 0, 0, 0));
  /// Hides a copy again; copies from elsewhere are left alone.
  void Release(Object& copy);
  void ReleaseAll();

  int Size() const;
  int Available() const;
  bool Owns(const Object& object) const;
  const std::vector<Handle<Object>>& Copies() const { return copies_; }

  bool WantsSteps() const override { return false; }

 private:
  Object* Make();
  Object* Take(const Vec3* position, const Quat* rotation);

  std::string path_, name_;
  Handle<Object> prototype_;
  Object* parent_ = nullptr;
  Handle<Object> parentHandle_;
  std::vector<Handle<Object>> copies_;
};

}  // namespace corvane
