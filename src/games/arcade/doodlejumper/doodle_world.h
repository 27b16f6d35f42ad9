#pragma once

#include "engine/base/random.h"
#include "engine/render/components.h"
#include "games/arcade/doodlejumper/doodlejumper.h"

#include <vector>

namespace corvane {

/// The mine shaft that the miner climbs: its rock strata, the props and lamps along it, the miner, the
/// three kinds of ledge, the diamonds, and the small effects that answer each event. None of it holds
/// game state; it reads the run and the bodies and draws.
namespace doodle_world {

/// One band of rock in the shaft: the colour of its air, its walls and the crystals in them.
struct Stratum {
  Color skyTop, skyLow, rock, crystal;
};

/// The strata from the bottom up; the shaft goes on through them again and again.
const std::vector<Stratum>& Strata();
/// The height of one stratum in world units: about four chunks of ledges.
inline constexpr float kStratumHeight = 72;
/// The stratum's colours at a height, blended into the next one over the top of each band.
Stratum StratumAt(float height);

DoodleNodes& MakeLedge(Scene& scene);
DoodleNodes& MakeCart(Scene& scene);
DoodleNodes& MakeCrumble(Scene& scene);
DoodleNodes& MakeDiamond(Scene& scene);

/// The backdrop, carried by the camera: far cavern, shaft props with lamps, near walls with crystals,
/// drifting dust, and the rescue winch of the twist stage.
void BuildShaft(Scene& scene, Object& cameraObject);
/// Draws the miner on the jumper's object and animates it.
void BuildMiner(Scene& scene, DoodlePlayerController& player);

/// A one-off burst of particles of colours between `a` and `b`, soft dots or one of the shaft's pictures.
void Burst(Scene& scene, Vec3 at, Color a, Color b, int count, float speed, float gravity,
           const char* texture = nullptr, float size = 0.22f);
/// What a landing on this ledge looks like: the jumper's feet at `feet`.
void Landed(DoodleNodes& ledge, Vec3 feet);
/// A ledge that cracks apart.
void Crumbled(DoodleNodes& ledge);
/// A diamond that was picked up.
void DiamondTaken(Scene& scene, Vec3 at);

}  // namespace doodle_world

/// Colours the shaft for the camera's height and slides each layer at its own share of the climb.
class DoodleStrata : public Component {
 public:
  struct Layer {
    SpriteRenderer* sprite = nullptr;
    /// The share of the camera's climb that the layer moves on screen: 1 would be the ledges' own.
    float parallax = 0;
    /// World height of one repeat of its picture per world unit of the sprite's width.
    float tileAspect = 2;
    /// Where it sits across the view: 0 fills the view, -1 and 1 hug the column's left and right edges.
    int side = 0;
    float width = 0;
    /// How much of the stratum's rock or crystal colour it takes, and its own alpha.
    enum class Paint { Rock, Crystal, Fixed } paint = Paint::Fixed;
    float shade = 1;
    float alpha = 1;
    /// Fills the strip from the column's edge out to the view's edge on its side, where a screen is wider
    /// than the column.
    bool beyond = false;
  };
  Camera* camera = nullptr;
  std::vector<Layer> layers;
  std::vector<SpriteRenderer*> motes;
  float VisibleHalfWidth() const;

 protected:
  void LateUpdate() override;

 private:
  float lastY_ = 0;
  bool started_ = false;
};

/// The miner's body language: squashed on each bounce, stretched in a fast rise, arms up on the way up
/// and out on the way down, leaning into the steering, blinking when the jumper blinks.
class DoodleMinerLook : public Component {
 public:
  DoodlePlayerController* player = nullptr;
  Object* figure = nullptr;
  Object *armL = nullptr, *armR = nullptr, *bootL = nullptr, *bootR = nullptr;
  std::vector<Object*> eyes;
  void Bounced() { squash_ = 0.62f; }

 protected:
  void Update() override;

 private:
  float squash_ = 1;
};

/// A ledge's art dips under a landing and springs back; a cart's wheels roll with its travel.
class DoodleLedgeLook : public Component {
 public:
  static constexpr float kWheelRadius = 0.16f;
  Object* art = nullptr;
  std::vector<Object*> wheels;
  void Dip() { t_ = 0; }

 protected:
  void Update() override;

 private:
  float t_ = 10;
  float lastX_ = 0;
  bool placed_ = false;
};

/// A diamond that bobs, glows and glints.
class DoodleGemLook : public Component {
 public:
  Object* gem = nullptr;
  SpriteRenderer* glow = nullptr;
  std::vector<Object*> glints;

 protected:
  void Update() override;
};

/// Points that pop up over a catch, rise and shrink away.
class DoodleRisingText : public Component {
 public:
  static void Spawn(Scene& scene, Vec3 at, std::string text, Color color);

 protected:
  void Update() override;

 private:
  float t_ = 0;
  Vec3 base_{0};
};

/// The twist stage as the shaft shows it: dust where the miner dropped out of sight, the shaft dimmed,
/// the winch's hook let down to the middle while the board is twisted, and a burst of light as the miner
/// is hauled back up.
class DoodleRescueLook : public Component {
 public:
  DoodleGameController* game = nullptr;
  Object* camera = nullptr;
  Object* hook = nullptr;
  SpriteRenderer* rope = nullptr;
  SpriteRenderer* dim = nullptr;
  /// Just over the view's top edge, where the hook waits out of sight.
  float top = 9;
  /// Where the hook hangs while it waits: high over the middle, clear of the twist gauge.
  float restY = 4.4f;

 protected:
  void Update() override;

 private:
  bool wasActive_ = false;
  float drop_ = 0;  // 0 up out of sight, 1 let down
  float time_ = 0;
};

}  // namespace corvane
