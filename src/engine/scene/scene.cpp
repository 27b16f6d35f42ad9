/*
 * Holds a scene's objects and handles their creation, lookup, transfer between scenes and
 * teardown. Searches walk the list in stored order, so the first match wins. Create, Adopt and
 * Release call Changed after altering the list, which marks the stepping components stale.
 */
#include "engine/scene/scene.h"

#include "engine/scene/engine.h"

#include <algorithm>

namespace corvane {

Scene::~Scene() { DestroyAllNow(); }

Object& Scene::Create(std::string name, Object* parent) {
  auto object = std::make_shared<Object>(*this, std::move(name));
  Object& ref = *object;
  objects_.push_back(std::move(object));
  Changed();
  if (parent) ref.SetParent(parent, false);
  return ref;
}

void Scene::Adopt(std::shared_ptr<Object> object) {
  object->scene_ = this;
  // Children still held by another scene are pulled over first, so they land in the list ahead of
  // their parent; those already here are skipped.
  for (Object* child : object->GetTransform().Children())
    if (&child->GetScene() != this) Adopt(child->GetScene().Release(*child));
  objects_.push_back(std::move(object));
  Changed();
}

std::shared_ptr<Object> Scene::Release(Object& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
  if (it == objects_.end()) return nullptr;
  auto owned = std::move(*it);
  objects_.erase(it);
  Changed();
  return owned;
}

Object* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->Name() == name && !o->IsDestroyed()) return o.get();
  return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->HasTag(tag) && !o->IsDestroyed() && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (o->HasTag(tag) && !o->IsDestroyed() && o->ActiveInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<Object*> Scene::Roots() const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (!o->Parent()) out.push_back(o.get());
  return out;
}

void Scene::DestroyAllNow() {
  // Roots first: destroying a root takes its children with it.
  while (!objects_.empty()) {
    // The list is read afresh on each turn, since destroying a root can remove several entries;
    // the loop ends only once the list is empty.
    Object* root = objects_.back().get();
    while (root->Parent()) root = root->Parent();
    engine_->DestroyNow(*root);
  }
}

}  // namespace corvane
