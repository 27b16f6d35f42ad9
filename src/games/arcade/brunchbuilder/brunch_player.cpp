#include "games/arcade/brunchbuilder/brunch_player.h"

#include "engine/scene/engine.h"
#include "games/arcade/brunchbuilder/brunch_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

/// Half the width of the plate and a pancake side by side: nearer than this, they meet.
constexpr float kMeetDistance = 2.3f;
/// How long before a burned pancake comes down the player starts to step aside.
constexpr float kDodgeSeconds = 1.8f;

float SecondsToReach(const BrunchBuilderCakeController& cake, float height) {
  const float y = cake.GetTransform().Position().y;
  return (y - height) / std::max(0.5f, cake._speed);
}

}  // namespace

BoardMove BrunchPlayer::Play(Engine& engine) {
  ++frames_;
  auto* run = engine.FindComponent<OwnRunController>();
  if (const std::optional<float> twist = twist_.Next(run && run->IsTwisteActive())) {
    // Left, then right, each held inside the band that completes a side.
    late_.Clear();
    return {{0.001f, 0}, *twist};
  }
  const float late = late_.Pass(Aim(engine));
  return {{late == 0 ? 0.001f : late, 0}, 0};
}

float BrunchPlayer::Aim(Engine& engine) {
  auto* game = engine.FindComponent<BrunchBuilderGameController>();
  if (!game || !game->SpawnController || !game->PlateController || !game->PlateController->IsMoving())
    return 0;
  BrunchBuilderSpawnController& spawn = *game->SpawnController;
  BrunchBuilderPlateController& plate = *game->PlateController;

  // Move through the stages as each thing has been shown.
  switch (stage_) {
    case Stage::Build:
      if ((spawn.StackCompletedCount() >= 1 && game->Dressed() >= 1 && dodged_ >= 1) ||
          frames_ > kBuildFrames) {
        stage_ = Stage::CatchBurned;
        twistsAtStage_ = game->Twists();
      }
      break;
    case Stage::CatchBurned:
    case Stage::DropThree:
      if (game->Twists() > twistsAtStage_) {
        stage_ = stage_ == Stage::CatchBurned ? Stage::DropThree : Stage::PlayOn;
        twistsAtStage_ = game->Twists();
      }
      break;
    case Stage::PlayOn:
      break;
  }

  const float plateX = plate.CurrentX();
  float stackTop = plate.plateParent ? plate.plateParent->GetTransform().Position().y + 0.2f : -3.5f;
  // What a new pancake lands on is the top of the stack, which may sit to one side of the plate.
  float topOffset = 0;
  for (BrunchBuilderCakeController* c : spawn.Stack()) {
    const Vec3 p = c->GetTransform().Position();
    if (p.y + 0.25f > stackTop) {
      stackTop = p.y + 0.25f;
      topOffset = p.x - plateX;
    }
  }

  std::vector<BrunchBuilderCakeController*> falling;
  for (BrunchBuilderCakeController* c : spawn.Cakes())
    if (c->IsMoving() && !c->IsCollided()) falling.push_back(c);

  float target = plateX;
  if (stage_ == Stage::DropThree) {
    // Keep the plate where no pancake is coming down.
    float best = -1;
    for (float x = -8; x <= 8; x += 2) {
      float nearest = std::numeric_limits<float>::max();
      for (BrunchBuilderCakeController* c : falling)
        nearest = std::min(nearest, std::fabs(c->GetTransform().Position().x - x));
      if (nearest > best) {
        best = nearest;
        target = x;
      }
    }
  } else {
    // The burned pancake that is wanted, or else the pancake or topping that comes down first.
    float soonest = std::numeric_limits<float>::max();
    bool found = false;
    if (stage_ == Stage::CatchBurned)
      for (BrunchBuilderCakeController* c : falling)
        if (c->Kind() == PanCake::BurnedCake && SecondsToReach(*c, stackTop) > -0.1f) {
          target = c->GetTransform().Position().x;
          found = true;
        }
    for (BrunchBuilderCakeController* c : falling) {
      if (found && stage_ == Stage::CatchBurned) break;
      if (c->Kind() == PanCake::BurnedCake) continue;
      const float t = SecondsToReach(*c, stackTop);
      if (t > -0.1f && t < soonest) {
        soonest = t;
        target = c->GetTransform().Position().x;
        found = true;
      }
    }
    if (stage_ != Stage::CatchBurned && !spawn.Stack().empty()) {
      // A topping is worth a detour only when the next pancake is still far off or close by.
      for (BrunchBuilderCollectableController* topping : spawn.Toppings()) {
        const Vec3 p = topping->GetTransform().Position();
        const float t = (p.y - stackTop) / std::max(0.5f, topping->_speed);
        if (t > 0 && t < soonest && (soonest - t > 1.5f || std::fabs(p.x - target) < 2)) {
          soonest = t;
          target = p.x;
          found = true;
        }
      }
    }
    if (!found && game->PanController) target = game->PanController->GetPanPosition().x;
    if (stage_ != Stage::CatchBurned) {
      // Step aside from a burned pancake that is about to come down where the stack will be: losing
      // one pancake costs less than the whole stack.
      for (BrunchBuilderCakeController* c : falling) {
        if (c->Kind() != PanCake::BurnedCake) continue;
        const float x = c->GetTransform().Position().x;
        const float t = SecondsToReach(*c, stackTop);
        if (t < -0.2f) {
          if (lastDodgeId_ != c->GetObject().Id()) {
            lastDodgeId_ = c->GetObject().Id();
            ++dodged_;
          }
          continue;
        }
        if (t > kDodgeSeconds || std::fabs(x - target) > kMeetDistance) continue;
        const float left = x - kMeetDistance - 0.3f, right = x + kMeetDistance + 0.3f;
        target = std::fabs(left - target) < std::fabs(right - target) ? left : right;
        if (target - topOffset < -8.5f) target = right;
        if (target - topOffset > 8.5f) target = left;
      }
    }
  }
  if (stage_ != Stage::DropThree) target -= topOffset;
  // Hold the board where the plate comes to rest on the target, leaning only a little past it: the
  // plate is slow to follow and the board a moment late, so a harder lean overshoots.
  const float wanted = target + (target - plateX) * 0.2f;
  return std::clamp(wanted / plate.TargetXFor(1), -kMaxTilt, kMaxTilt);
}

}  // namespace corvane
