/*
 * Assembles the playable scene and registers the game. BuildPlankTimerScene creates the HUD and
 * run frame, the pond, the ring carrier with its trigger bands, and the pointer, then puts the
 * rule components on one root object and joins them by plain pointers. The parts must exist before
 * they are joined, so the root comes last. During play the pointer and the ring mover report
 * events by name, and OnEvent turns those names into effects and sounds without feeding anything
 * back to the rules.
 */
#include "core/asset_loader.h"
#include "core/audio.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/levels/planktimer/plank_timer.h"
#include "games/levels/planktimer/plank_timer_look.h"
#include "games/levels/planktimer/plank_timer_player.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"

namespace corvane {
namespace {

using namespace plank_look;

constexpr const char* kSoundBundle = "planktimer/planktimersounds";
constexpr float kViewHalfHeight = 5;

/// The bands: tag, inner and outer radius. The pointer (radius 0.35) spans less than a band, so it
/// touches at most two at a time and enters the next before it leaves the last.
struct Band {
  const char* tag;
  float inner, outer;
  RingType type;
};
// The centre has no band: it is what lies inside 0.9. With its radius of 0.35 the pointer touches
// Coin once its middle is 0.55 out, touches Obstacle at 1.35 and lets go of Coin at 2.05. Each
// outer radius must equal the next inner one, and the order matters because the scene wires the
// rings by index.
constexpr Band kBands[] = {
    {plank_tags::kCoin, kCentreRadius, 1.7f, RingType::yellow},
    {plank_tags::kObstacle, 1.7f, 2.5f, RingType::Red},
    {plank_tags::kHole, 2.5f, 3.3f, RingType::Outer1},
    {plank_tags::kGround, 3.3f, 4.1f, RingType::Outer2},
    // The dark water reaches past every corner of the view wherever the rings stand.
    {plank_tags::kRough, 4.1f, 18.0f, RingType::Outer2},
};

// Events are matched by their exact text, so the tag names here must agree with plank_tags. A name
// that matches nothing is ignored.
void OnEvent(Scene& scene, const std::string& event, Vec3 at) {
  auto play = [&](const char* name) {
    // Without a GameSounds component in the scene the effects still show and only the sound is
    // missing.
    if (auto* sounds = scene.FindComponent<GameSounds>()) sounds->Play(name);
  };
  if (event == "tick") {
    TickEffect(scene, at);
  } else if (event == "bonus") {
    BonusEffect(scene, at);
    play("Bonus");
  } else if (event == "enter Coin" || event == "enter Obstacle" || event == "enter Hole" ||
             event == "enter Ground") {
    BandEffect(scene, at, false);
    play("Slip");
  } else if (event == "enter Rough") {
    BandEffect(scene, at, false);
    play("Dark");
  } else if (event == "exit Coin") {
    // Tested before the general "exit " prefix below, which would otherwise catch it and play
    // "Climb" in place of "Home".
    BandEffect(scene, at, true);
    play("Home");
  } else if (event.rfind("exit ", 0) == 0) {
    BandEffect(scene, at, true);
    play("Climb");
  } else if (event == "move") {
    play("Drift");
  }
}

}  // namespace

void BuildPlankTimerScene(Scene& scene) {
  Object& view = BuildFlatView(scene, kViewHalfHeight, kPondDeep);
  (void)view;
  // The run frame, with the HUD that carries the multiplier and the bonus bar.
  Object& ui = scene.Create("UIRoot");
  auto& hud = scene.Create("PlankTimerHud", &ui).Add<PlankTimerHudController>();
  auto& run = scene.Create("MiniGameController").Add<MiniGameController>();
  run.MiniGameHudController = &hud;
  run.TwistIndicatorController = &FillTwistGauge::Create(ui);
  scene.Create("InGameAudio").Add<InGameAudioController>();

  // Half the width of an 844 by 390 view, about 10.8 units.
  const float halfWidth = kViewHalfHeight * 844.0f / 390.0f;
  Object& world = scene.Create("Pond");
  BuildPond(world, {halfWidth, kViewHalfHeight});

  // The rings, on a carrier that the dynamic mode moves.
  Object& carrier = scene.Create("RingParent", &world);
  BuildTarget(carrier);
  std::vector<Collider*> rings;
  for (const Band& band : kBands) {
    // The colliders hang on the same carrier as the painted bands, so both move together in the
    // dynamic mode.
    Object& o = scene.Create(std::string(band.tag) + "Ring", &carrier);
    o.SetTag(band.tag);
    auto& ring = o.Add<RingCollider2D>();
    ring.innerRadius = band.inner;
    ring.outerRadius = band.outer;
    // The widest band, with its outer radius of 18, gets more segments to keep its long edge
    // round.
    ring.segments = band.outer > 10 ? 64 : 48;
    ring.SetTrigger(true);
    o.Add<PlankTimerRingController>().ringType = band.type;
    rings.push_back(&ring);
  }

  Object& pointer = scene.Create("Pointer", &world);
  pointer.GetTransform().SetPosition({0, 0, -1});
  auto& body = pointer.Add<Rigidbody2D>();
  body.SetKinematic(true);
  auto& circle = pointer.Add<CircleCollider2D>();
  // Keep this below half a band's width of 0.8, or the pointer could touch three bands at once.
  circle.radius = kPointerRadius;
  circle.SetTrigger(true);
  auto& aim = pointer.Add<TiltAim>();
  aim.inset = Vec4{0.7f};
  auto& player = pointer.Add<PlankTimerPlayerController>();
  player.aim = &aim;
  // The field names do not match the painted colours: greenRing holds the yellow Coin band that
  // surrounds the centre.
  player.greenRing = rings[0];
  player.yellowRing = rings[1];
  player.RedringRing = rings[2];
  player.OuterRing1 = rings[3];
  // The pointer starts in the centre, so of the inner four only Coin is live at first. Rough, at
  // index 4, is left enabled, and the player holds no pointer to it.
  for (size_t i = 1; i < 4; ++i) rings[i]->SetEnabled(false);
  DressPointer(pointer);
  Object& textAt = scene.Create("TextPosition", &world);
  textAt.GetTransform().SetPosition({0, 4, -1});
  player.TextPosition = &textAt;

  Object& root = scene.Create("PlankTimerScene");
  root.Add<GameSounds>().Load(kSoundBundle, {"Slip", "Dark", "Home", "Climb", "Bonus", "Drift"});
  auto& bonus = root.Add<PlankTimerRingsManager>();
  // Copies the pointer as it stands now, so the HUD must have its bar already. With null, Fill
  // returns 0 and the bar is never drawn fuller.
  bonus.ProgressBar = hud.ProgressBar;
  auto& mover = root.Add<PlankTimerDynamicModeController>();
  mover.RingParent = &carrier;
  // The middle entry is the carrier's starting place and matches the mover's first _index of 1.
  // From either end the far corner of the view is about 15 units away, within the dark water's 18.
  mover.MovePositions = {{-3.2f, -0.4f, 0}, {0, 0, 0}, {3.2f, 0.4f, 0}};
  mover.TimeInterval = 3;
  mover.Speed = 1.2f;
  auto& controller = root.Add<PlankTimerGameControler>();
  controller.miniGameController = &run;
  controller.playerController = &player;
  controller.DynamicModeController = &mover;
  controller.RingsManager = &bonus;
  controller.hud = &hud;

  // The callbacks hold a handle instead of a reference, so an event that arrives after the root is
  // gone does nothing.
  Handle<Object> rootHandle = root.GetHandle();
  auto relay = [rootHandle](const std::string& event, Vec3 at) {
    if (Object* o = rootHandle.Get()) OnEvent(o->GetScene(), event, at);
  };
  player.onEvent = relay;
  if (AssetLoader* loader = AssetLoader::Find())
    // The pond's pictures come in their bundle; play does not wait for it.
    loader->LoadAsset(
        kBundle, "PondFloor", AssetKind::Texture, [](const AssetRef&) {},
        Lifetime(controller.GetHandle<PlankTimerGameControler>().Weak()));
  // The mover gives no position, so zero is passed; its "move" event only plays a sound.
  mover.onEvent = [rootHandle](const std::string& event) {
    if (Object* o = rootHandle.Get()) OnEvent(o->GetScene(), event, Vec3{0});
  };
}

void RegisterPlankTimerGame(Engine& /*engine*/, GameRegistry& registry) {
  GameEntry entry;
  entry.id = 20;
  entry.enumName = "PlankTimer";
  entry.title = "PLANK TIMER";
  entry.scene = "PlankTimerScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildPlankTimerScene;
  entry.instructions =
      "Tilt the board to steer the lantern boat over the lotus pond.\nThe nearer the glowing lotus, the "
      "faster the points come; rest on the lotus to fill the bonus bar.";
  // Each call makes a new player, so no delayed tilt is carried over from an earlier one.
  entry.player = [] { return std::make_unique<PlankTimerPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
