#pragma once

#include "engine/render/components.h"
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

/// Keeps the hearts at the bottom left corner of the view, whatever the screen's shape.
class JoustHeartsAnchor : public Component {
 public:
  void Start() override;
  bool WantsSteps() const override { return false; }
};

/// Fits scenery to the view once it is known: the ground's top edge on the floor line two units above
/// the bottom of the view, and a painted sky grown to the whole height.
class JoustFitToView : public Component {
 public:
  float floorOffset = 0;  // the object's height below the floor line, when it follows the floor
  bool followFloor = false;
  SpriteRenderer* stretch = nullptr;
  void Start() override;
  bool WantsSteps() const override { return false; }
};

/// The view of the game: 5 units above and below the middle, taller where the screen is too narrow to
/// show 9.6 units to each side, so that the side ledges never reach the rocks in the middle.
void FitJoustView(Engine& engine);

}  // namespace corvane
