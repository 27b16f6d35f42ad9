#pragma once

#include "engine/base/random.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace corvane {

/// Copies of a set of level templates (platforms, pick-ups, hazards), each of a kind, that wait hidden
/// and are placed when wanted: five copies of each template up front, more on demand. A copy taken
/// from the free list moves to the used list and is reset; one made on demand joins neither list.
/// `Node` is a component with a `Reset()`; the pool only hands out and takes back, it never shows
/// or hides.
template <class Node, class Kind>
class NodePool {
 public:
  static constexpr int kInitialCount = 5;

  struct Template {
    Kind kind{};
    std::function<Node&(Scene&)> make;
  };

  /// Makes the first copies. `prepare` runs once on every copy as it is made, with its template's kind.
  void Init(Scene& scene, Random& random, std::vector<Template> templates,
            std::function<void(Node&, Kind)> prepare) {
    scene_ = &scene;
    random_ = &random;
    templates_ = std::move(templates);
    prepare_ = std::move(prepare);
    free_.clear();
    used_.clear();
    all_.clear();
    for (const Template& t : templates_)
      for (int i = 0; i < kInitialCount; ++i) free_.push_back(Make(t));
  }

  /// A free copy of any kind, or a new copy of any template when none is free.
  Node* GetFreeNodeObject() {
    if (free_.empty()) return templates_.empty() ? nullptr : Make(templates_[Pick(templates_.size())]);
    return Take(free_[Pick(free_.size())]);
  }

  /// A free copy of one kind, or a new copy of a template of that kind; none when no template has it.
  Node* GetNodeOftype(Kind kind) {
    std::vector<Node*> of;
    for (Node* n : free_)
      if (KindOf(*n) == kind) of.push_back(n);
    if (!of.empty()) return Take(of[Pick(of.size())]);
    std::vector<const Template*> makers;
    for (const Template& t : templates_)
      if (t.kind == kind) makers.push_back(&t);
    return makers.empty() ? nullptr : Make(*makers[Pick(makers.size())]);
  }

  /// Back to the free list, once however often it is put back.
  void PutBackObject(Node* node) {
    if (std::find(free_.begin(), free_.end(), node) == free_.end()) free_.push_back(node);
    std::erase(used_, node);
  }

  /// Whether this pool made the copy: a copy goes back only to the pool that it came from.
  bool Owns(const Node* node) const { return kinds_.contains(node); }

  Kind KindOf(const Node& node) const {
    auto it = kinds_.find(&node);
    return it == kinds_.end() ? Kind{} : it->second;
  }

  const std::vector<Node*>& FreeNodes() const { return free_; }
  const std::vector<Node*>& UsedNodes() const { return used_; }
  const std::vector<Node*>& AllNodes() const { return all_; }

 private:
  size_t Pick(size_t count) { return static_cast<size_t>(random_->Range(0, static_cast<int>(count))); }

  Node* Make(const Template& t) {
    Node& node = t.make(*scene_);
    node.GetTransform().SetPosition(Vec3{0});
    node.GetTransform().SetRotation(Quat(1, 0, 0, 0));
    all_.push_back(&node);
    kinds_.emplace(&node, t.kind);
    if (prepare_) prepare_(node, t.kind);
    return &node;
  }

  Node* Take(Node* node) {
    std::erase(free_, node);
    used_.push_back(node);
    node->Reset();
    return node;
  }

  Scene* scene_ = nullptr;
  Random* random_ = nullptr;
  std::vector<Template> templates_;
  std::function<void(Node&, Kind)> prepare_;
  std::vector<Node*> free_, used_, all_;
  std::unordered_map<const Node*, Kind> kinds_;
};

}  // namespace corvane
