#pragma once

#include "engine/scene/object.h"

#include <string>

namespace corvane {

/// Flickers its object's children: the shield of a rider that has just been hit.
class JoustBlink : public Component {
 public:
  float hertz = 8;
  void Update() override;
};

/// Shows its text while the recovery pointer is out.
class JoustRecoveryPrompt : public Component {
 public:
  Object* pointer = nullptr;
  void Update() override;
};

/// The name of a new arena, shown for a moment as it comes into play.
class JoustArenaBanner : public Component {
 public:
  static constexpr float kSeconds = 2;
  void Show(int arena);
  void Show(std::string words, float seconds = kSeconds);
  void Update() override;

 private:
  float left_ = 0, total_ = kSeconds;
  std::string name_;
};

/// Keeps the hearts at the bottom left corner of the view, whatever the screen's width.
class JoustHeartsAnchor : public Component {
 public:
  void Start() override;
  bool WantsSteps() const override { return false; }
};

}  // namespace corvane
