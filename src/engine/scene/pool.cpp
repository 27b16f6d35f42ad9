/*
 * Hands out copies of a template or a live object by switching them on and off. Both Fill
 * overloads record the source and parent, then make copies up front; Take reuses a hidden one or
 * makes another. No separate free list exists: a copy's own active flag tells whether it is
 * available, so hiding one by other means also returns it.
 */
#include "engine/scene/pool.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"

#include <algorithm>

namespace corvane {

void Pool::Fill(std::string path, std::string name, int count, Object* parent) {
  path_ = std::move(path);
  name_ = std::move(name);
  // A leftover prototype would win over the name in Make, so it is dropped here.
  prototype_.Reset();
  parent_ = parent ? parent : &GetObject();
  parentHandle_ = parent_->GetHandle();
  for (int i = 0; i < count; ++i) Make();
}

void Pool::Fill(Object& prototype, int count, Object* parent) {
  path_.clear();
  name_.clear();
  prototype_ = prototype.GetHandle();
  parent_ = parent ? parent : &GetObject();
  parentHandle_ = parent_->GetHandle();
  for (int i = 0; i < count; ++i) Make();
}

Object* Pool::Make() {
  // The raw parent pointer is used only while its handle still resolves; otherwise new copies go
  // under the pool's own object.
  Object* parent = parentHandle_ ? parent_ : &GetObject();
  Object* copy = nullptr;
  if (Object* prototype = prototype_.Get()) {
    copy = &GetEngine().Clone(*prototype, parent);
    copy->SetActive(false);
  } else if (!name_.empty()) {
    copy = GetEngine().Instantiate(path_, name_, parent, true);
  }
  if (!copy) {
    LogError("the pool on \"{}\" has nothing to copy", GetObject().Name());
    return nullptr;
  }
  copies_.push_back(copy->GetHandle());
  return copy;
}

Object* Pool::Take(const Vec3* position, const Quat* rotation) {
  // Copies can be destroyed from outside, so dead handles go first and the loop below can
  // dereference each one left.
  std::erase_if(copies_, [](const Handle<Object>& h) { return !h || h->IsDestroyed(); });
  Object* copy = nullptr;
  for (auto& h : copies_)
    if (!h->ActiveSelf()) {
      copy = h.Get();
      break;
    }
  if (!copy) copy = Make();
  if (!copy) return nullptr;
  if (position) copy->GetTransform().SetPosition(*position);
  if (rotation) copy->GetTransform().SetRotation(*rotation);
  copy->SetActive(true);
  return copy;
}

Object* Pool::Get() { return Take(nullptr, nullptr); }
Object* Pool::Get(Vec3 position, Quat rotation) { return Take(&position, &rotation); }

void Pool::Release(Object& copy) {
  if (Owns(copy)) copy.SetActive(false);
}

void Pool::ReleaseAll() {
  for (auto& h : copies_)
    if (h) h->SetActive(false);
}

int Pool::Size() const {
  return static_cast<int>(std::count_if(copies_.begin(), copies_.end(),
                                        [](const Handle<Object>& h) { return h && !h->IsDestroyed(); }));
}

int Pool::Available() const {
  return static_cast<int>(std::count_if(copies_.begin(), copies_.end(), [](const Handle<Object>& h) {
    return h && !h->IsDestroyed() && !h->ActiveSelf();
  }));
}

bool Pool::Owns(const Object& object) const {
  return std::any_of(copies_.begin(), copies_.end(),
                     [&](const Handle<Object>& h) { return h.Get() == &object; });
}

}  // namespace corvane
