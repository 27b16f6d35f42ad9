#include "core/asset_loader.h"
#include "core/corvane_helper.h"
#include "engine/effects/particles.h"
#include "engine/math/maths.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/pointer/lettergame/lettergame.h"
#include "games/pointer/lettergame/lettergame_player.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/hud_band.h"
#include "minigame/look.h"

#include <cmath>

namespace corvane {
namespace {

// The world: a pirate ship on a bright tropical sea. The captured soldier walks the plank that juts from
// its deck to the right; the pirate shakes his cutlass behind him, a shark circles in from the right, and
// a rescue boat comes for him when the word is won. Far off, an island, gulls and drifting clouds.

constexpr const char* kArt = "plankwalker/plankwalkerart";
constexpr const char* kSounds = "plankwalker/plankwalkersounds";
constexpr float kViewHalfHeight = 5;
constexpr float kHalfWidth = kViewHalfHeight * 844.0f / 390.0f;

/// The characters' stage: their positions are local to it.
constexpr Vec3 kStage{-3, 2.16f, 0};
constexpr float kPlankTop = -0.9f;  // world y of the plank's walking surface
constexpr float kFrontSea = -2.3f;  // world y of the nearest wave crest
constexpr Vec3 kRowRest{0.5f, 2.85f, 0};
constexpr Vec3 kRowTop{0.5f, 3.6f, 0};
constexpr Vec3 kBin{-5.2f, -0.2f, 0};

// Drawing orders, back to front; tiles draw at 11/12 and 19/20 while held.
constexpr int kSkyOrder = -100;
constexpr int kFarSeaOrder = -80;
constexpr int kShipOrder = -40;
constexpr int kMidSeaOrder = -30;
constexpr int kSharkOrder = -20;
constexpr int kFrontSeaOrder = 0;
constexpr int kCharacterOrder = 4;
constexpr int kRowOrder = 8;
constexpr int kPointerOrder = 30;
constexpr int kEffectOrder = 40;

constexpr Color kSeaFar = Color::Hex(0x5FC3D8);
constexpr Color kSeaMid = Color::Hex(0x2FA6C0);
constexpr Color kSeaNear = Color::Hex(0x17849E);
constexpr Color kGold = Color::Hex(0xFFD34E);
constexpr Color kInk = Color::Hex(0x3A2212);

std::string Picture(std::string_view name) {
  std::string texture(kArt);
  texture += ':';
  texture += name;
  return texture;
}

SpriteRenderer& Pictured(Object& parent, std::string name, const char* picture, Vec3 at, Vec2 size, int order,
                         Color tint = {1, 1, 1}) {
  Object& o = look::Shape(parent, std::move(name), at, size, tint, order);
  auto* sprite = o.Get<SpriteRenderer>();
  sprite->texture = Picture(picture);
  return *sprite;
}

// ---- Motion at rest ------------------------------------------------------------------------------------

/// A row of sea: the crest rolls sideways and the row heaves a little.
class SeaSwell : public Copyable<SeaSwell> {
 public:
  float scroll = 0.02f, heave = 0.06f, rate = 0.7f, phase = 0;
  void Update() override {
    auto* sprite = GetObject().Get<SpriteRenderer>();
    const float t = static_cast<float>(GetEngine().Time());
    if (sprite) sprite->uvOffset.x = std::fmod(t * scroll, 1.0f);
    if (!started_) base_ = GetTransform().LocalPosition(), started_ = true;
    GetTransform().SetLocalPosition(base_ + Vec3{0, std::sin(t * rate + phase) * heave, 0});
  }

 private:
  Vec3 base_{0};
  bool started_ = false;
};

/// Drifts its object sideways and wraps it round the view.
class Drift : public Copyable<Drift> {
 public:
  float speed = 0.2f, wrap = kHalfWidth + 3;
  void Update() override {
    Vec3 p = GetTransform().LocalPosition();
    p.x += speed * GetEngine().DeltaTime();
    if (p.x > wrap) p.x = -wrap;
    GetTransform().SetLocalPosition(p);
  }
};

/// A gull gliding in a slow loop, tipping its wings.
class Gull : public Copyable<Gull> {
 public:
  Vec2 centre{0}, radius{3, 0.6f};
  float rate = 0.25f, phase = 0;
  void Update() override {
    const float t = static_cast<float>(GetEngine().Time()) * rate + phase;
    GetTransform().SetLocalPosition(
        {centre.x + std::cos(t) * radius.x, centre.y + std::sin(2 * t) * radius.y, 0});
    GetTransform().SetLocalEuler({0, 0, std::sin(t * 3) * 12});
    if (auto* s = GetObject().Get<SpriteRenderer>()) s->flipX = std::sin(t) > 0;
  }
};

/// The soldier's poses from his animator: a wobbling step, a tumble into the sea, a nervous sway at rest.
class SoldierPose : public Copyable<SoldierPose> {
 public:
  Animator* animator = nullptr;
  SpriteRenderer* body = nullptr;
  void Update() override {
    if (!animator || !body) return;
    const float t = static_cast<float>(GetEngine().Time());
    const bool jump = animator->GetBool("Jump");
    const float y = GetTransform().Position().y;
    const bool inSea = y < kPlankTop - 0.5f;
    body->texture = Picture(jump ? "SoldierStep" : "Soldier");
    // Under the front sea once he drops below the plank.
    body->sortingOrder = inSea ? kFrontSeaOrder - 1 : kCharacterOrder + 1;
    Transform& pose = body->GetObject().GetTransform();
    const float sway = inSea  ? std::sin(t * 2.2f) * 10
                       : jump ? std::sin(t * 9) * 9
                              : std::sin(t * 1.6f) * 2.5f;
    pose.SetLocalEuler({0, 0, sway});
    pose.SetLocalPosition({0, jump && !inSea ? std::fabs(std::sin(t * 9)) * 0.12f : 0, 0});
    const float breathe = 1 + std::sin(t * 2.4f) * 0.015f;
    pose.SetLocalScale({1, breathe, 1});
  }
};

/// The pirate: breathes and taps his foot, and rages with his cutlass up when a wrong letter comes.
class PiratePose : public Copyable<PiratePose> {
 public:
  Animator* animator = nullptr;
  SpriteRenderer* body = nullptr;
  void Update() override {
    if (!animator || !body) return;
    const float t = static_cast<float>(GetEngine().Time());
    const bool angry = animator->GetBool("angry");
    body->texture = Picture(angry ? "PirateAngry" : "Pirate");
    Transform& pose = body->GetObject().GetTransform();
    pose.SetLocalPosition(
        {angry ? std::sin(t * 40) * 0.05f : 0, angry ? std::fabs(std::sin(t * 12)) * 0.1f : 0, 0});
    pose.SetLocalEuler({0, 0, angry ? std::sin(t * 20) * 3 : std::sin(t * 1.2f) * 1.5f});
    pose.SetLocalScale({1, 1 + std::sin(t * 2) * 0.02f, 1});
  }
};

/// The shark: glides with its tail beating, opens its jaws near the plank and leaps when it gets him.
class SharkPose : public Copyable<SharkPose> {
 public:
  Animator* animator = nullptr;
  SpriteRenderer* body = nullptr;
  float rise = 2.0f;
  void Update() override {
    if (!animator || !body) return;
    const float dt = GetEngine().DeltaTime();
    const float t = static_cast<float>(GetEngine().Time());
    const bool jump = animator->GetBool("jump");
    const bool open = animator->GetBool("open") || jump;
    leap_ = jump ? std::min(1.0f, leap_ + dt * 2.2f) : std::max(0.0f, leap_ - dt * 1.5f);
    body->texture = Picture(open ? "SharkOpen" : "Shark");
    const float arc = std::sin(leap_ * math::kPi * 0.5f) * 1.6f;
    Transform& pose = body->GetObject().GetTransform();
    pose.SetLocalPosition({0, rise + std::sin(t * 1.8f) * 0.08f + arc, 0});
    pose.SetLocalEuler({0, 0, std::sin(t * 4) * 2.5f - leap_ * 18});
  }

 private:
  float leap_ = 0;
};

/// A light that swells and fades on a held tile.
class Pulse : public Copyable<Pulse> {
 public:
  float rate = 5, low = 0.85f, high = 1.15f;
  void Update() override {
    const float t = static_cast<float>(GetEngine().Time());
    const float s = low + (high - low) * (0.5f + 0.5f * std::sin(t * rate));
    GetTransform().SetLocalScale({s, s, 1});
  }
};

/// Keeps its object a set distance in from the view's left edge, so that a sign laid out for a wide
/// phone still shows whole on a narrower screen or a tablet.
class KeepToLeftEdge : public Copyable<KeepToLeftEdge> {
 public:
  float inset = 1.4f;
  void LateUpdate() override {
    if (GetEngine().Input().screenSize.y <= 0) return;
    const Vec3 at = GetTransform().Position();
    GetTransform().SetPosition({CorvaneHelper::GetWorldPosition(GetEngine(), 0, 0).x + inset, at.y, at.z});
  }
};

/// A falling tile fades in once it is under the top of the play, the band's lower edge, over its own
/// height: while any of it is above that edge, under the score and the clock, it is not drawn.
class ComesInUnderBand : public Copyable<ComesInUnderBand> {
 public:
  float top = 5;
  float size = 1.05f;
  SpriteRenderer* token = nullptr;
  WorldText* letter = nullptr;
  // A tile taken from the pool is put at its spawn point after it wakes, and may be drawn before the
  // next late update: it wakes unseen.
  void OnEnable() override { Show(0); }
  void LateUpdate() override { Show(math::Clamp01((top - GetTransform().Position().y) / size - 0.5f)); }

 private:
  void Show(float alpha) {
    if (token) token->tint.a = alpha;
    if (letter) letter->color.a = alpha;
  }
};

/// Shows its object only while the tile it belongs to is held.
class HeldGlow : public Copyable<HeldGlow> {
 public:
  HangmanLetterController* tile = nullptr;
  void Update() override {
    if (!tile) return;
    auto* sprite = GetObject().Get<SpriteRenderer>();
    if (sprite) sprite->tint.a = !tile->IsMoving() && !tile->IsFlying() ? 0.9f : 0.0f;
  }
};

// ---- The world
// -----------------------------------------------------------------------------------------------

/// Returns the sky, which grows to go on behind the HUD's band.
Object& BuildBackdrop(Scene& scene) {
  Object& back = scene.Create("Backdrop");
  back.GetTransform().SetPosition({0, 0, 8});
  Object& sky =
      Pictured(back, "Sky", "Sky", {0, 0, 0}, {kHalfWidth * 2.6f, kViewHalfHeight * 2.4f}, kSkyOrder)
          .GetObject();
  SpriteRenderer& sun = Pictured(back, "Sun", "Sun", {7.4f, 3.4f, -0.01f}, {4.4f, 4.4f}, kSkyOrder + 1);
  sun.GetObject().Add<Bob>().amplitude = 0.04f;
  const struct {
    Vec3 at;
    float w, speed;
  } clouds[] = {{{-7, 3.9f, -0.02f}, 4.2f, 0.18f},
                {{-1, 2.6f, -0.02f}, 3.0f, 0.12f},
                {{5, 4.2f, -0.02f}, 3.6f, 0.22f},
                {{10, 2.2f, -0.02f}, 2.4f, 0.1f}};
  for (const auto& c : clouds)
    Pictured(back, "Cloud", "Cloud", c.at, {c.w, c.w / 2}, kSkyOrder + 3).GetObject().Add<Drift>().speed =
        c.speed;
  Pictured(back, "Island", "Island", {6.2f, -0.55f, -0.03f}, {7.5f, 2.35f}, kSkyOrder + 5,
           Color::Hex(0xC9E6E2));
  Pictured(back, "IslandSmall", "Island", {-1.5f, -0.75f, -0.03f}, {3.4f, 1.05f}, kSkyOrder + 5,
           Color::Hex(0xB9DCE0))
      .flipX = true;
  for (int i = 0; i < 3; ++i) {
    Object& gull = Pictured(back, "Gull", "Gull", {0, 0, -0.04f}, {0.55f, 0.28f}, kSkyOrder + 6).GetObject();
    auto& g = gull.Add<Gull>();
    g.centre = {2.0f + 3.0f * static_cast<float>(i), 2.2f + 0.5f * static_cast<float>(i % 2)};
    g.radius = {2.6f + static_cast<float>(i) * 0.6f, 0.35f};
    g.rate = 0.22f + 0.05f * static_cast<float>(i);
    g.phase = 2.1f * static_cast<float>(i);
  }
  // Three rows of sea, the nearer darker and livelier, wide enough for the wider view of a phone's play
  // under the band.
  auto sea = [&](const char* name, float top, float height, Color tint, int order, float scroll,
                 float phase) {
    const float w = kHalfWidth * 3.2f;
    SpriteRenderer& s = Pictured(back, name, "Waves", {0, top - height * (0.5f - 40.0f / 256.0f), -0.05f},
                                 {w, height}, order, tint);
    s.uvScale = {3.3f, 1};
    auto& swell = s.GetObject().Add<SeaSwell>();
    swell.scroll = scroll;
    swell.phase = phase;
    return &s;
  };
  sea("FarSea", -0.95f, 4.5f, kSeaFar, kFarSeaOrder, 0.004f, 0);
  sea("MidSea", -1.55f, 4.2f, kSeaMid, kMidSeaOrder, -0.008f, 1.3f);
  sea("NearSea", kFrontSea, 3.4f, kSeaNear, kFrontSeaOrder, 0.014f, 2.6f);
  // Glints of sun on the water.
  for (int i = 0; i < 6; ++i) {
    SpriteRenderer& glint =
        Pictured(back, "Glint", "Glow",
                 {3.5f + static_cast<float>(i % 3) * 1.8f, -1.2f - 0.15f * static_cast<float>(i), -0.06f},
                 {0.9f, 0.12f}, kMidSeaOrder + 1, Color::Hex(0xFFFFFF, 0.7f));
    auto& bob = glint.GetObject().Add<Bob>();
    bob.amplitude = 0.04f;
    bob.speed = 1.5f + 0.4f * static_cast<float>(i);
    bob.phase = static_cast<float>(i);
  }
  return sky;
}

/// The ship's stern, the plank, the barrel and the level sign.
void BuildShip(Scene& scene, HangmanGameController& game) {
  Object& ship = scene.Create("Ship");
  ship.GetTransform().SetPosition({-6.75f, kPlankTop - 0.2f + 1.37f, 0});
  SpriteRenderer& hull = Pictured(ship, "Hull", "Ship", {0, 0, 0}, {9.5f, 9.5f}, kShipOrder);
  auto& roll = hull.GetObject().Add<Bob>();
  roll.amplitude = 0.03f;
  roll.speed = 1.1f;
  Object& plank = scene.Create("Plank");
  plank.GetTransform().SetPosition({1.0f, kPlankTop - 0.27f, 0});
  Pictured(plank, "Board", "Plank", {0, 0, 0}, {6.2f, 0.78f}, kCharacterOrder);
  // The barrel that wrong letters land in, with the count on it.
  Object& barrel = scene.Create("Bin");
  barrel.GetTransform().SetPosition({kBin.x, kPlankTop - 0.2f + 0.62f, 0});
  Pictured(barrel, "Barrel", "Barrel", {0, 0, 0}, {1.15f, 1.45f}, kCharacterOrder);
  Object& count = scene.Create("WrongCounter", &barrel);
  count.GetTransform().SetLocalPosition({0, -0.12f, 0});
  WorldText& countText =
      look::Words(count, "Count", {0, 0, 0}, "", 0.34f, Color::Hex(0xFFF3D0), kCharacterOrder + 2);
  auto& counter = count.Add<HangmanScrollTextController>();
  counter.ScrollText = &countText;
  game.ScrollTextController = &counter;
  // The level on a sign nailed to the stern.
  Object& sign = scene.Create("LevelSign");
  sign.GetTransform().SetPosition({-8.7f, -3.55f, 0});
  sign.Add<KeepToLeftEdge>();
  look::Shape(sign, "Board", {0, 0, 0}, {2.4f, 0.95f}, Color::Hex(0x8E5A2E), kFrontSeaOrder + 1, 0.14f);
  look::Words(sign, "Caption", {0, 0.2f, 0}, "LEVEL", 0.22f, Color::Hex(0xF2C14E), kFrontSeaOrder + 2);
  auto& levelLabel = sign.Add<HangmanAdditionalUI>();
  game.AdditionalUI = &levelLabel;
  levelLabel.Level =
      &look::Words(sign, "Level", {0, -0.16f, 0}, "1", 0.4f, Color::Hex(0xFFF3D0), kFrontSeaOrder + 2);
}

/// The four characters on their stage.
HangmanAnimationController& BuildCharacters(Scene& scene) {
  Object& stage = scene.Create("HangmanAnimation");
  stage.GetTransform().SetPosition(kStage);
  auto& anim = stage.Add<HangmanAnimationController>();

  Object& soldier = scene.Create("Solider", &stage);
  soldier.GetTransform().SetLocalPosition(anim.SoliderPosition);
  anim.SoliderController = &soldier.Add<Animator>();
  SpriteRenderer& soldierBody =
      Pictured(soldier, "Body", "Soldier", {0, 0, 0}, {0.9f, 1.8f}, kCharacterOrder + 1);
  soldierBody.pivot = {0.5f, 0};
  auto& soldierPose = soldier.Add<SoldierPose>();
  soldierPose.animator = anim.SoliderController;
  soldierPose.body = &soldierBody;
  anim.Solider = &soldier;

  Object& pirate = scene.Create("Pirate", &stage);
  pirate.GetTransform().SetLocalPosition({-0.2f, kPlankTop - 0.2f - kStage.y, -5});
  anim.PirateController = &pirate.Add<Animator>();
  SpriteRenderer& pirateBody = Pictured(pirate, "Body", "Pirate", {0, 0, 0}, {1.75f, 2.2f}, kCharacterOrder);
  pirateBody.pivot = {0.5f, 0};
  auto& piratePose = pirate.Add<PiratePose>();
  piratePose.animator = anim.PirateController;
  piratePose.body = &pirateBody;

  Object& shark = scene.Create("Shark", &stage);
  anim.SharkController = &shark.Add<Animator>();
  SpriteRenderer& sharkBody = Pictured(shark, "Body", "Shark", {0, 2.0f, 0}, {3.3f, 1.65f}, kSharkOrder);
  auto& sharkPose = shark.Add<SharkPose>();
  sharkPose.animator = anim.SharkController;
  sharkPose.body = &sharkBody;
  anim.Shark = &shark;
  Object& end = scene.Create("SharkEndPoint", &stage);
  end.GetTransform().SetLocalPosition({7.2f, -6.4f, -1.87f});
  anim.SharkEndPoint = &end;

  // The rescue boat, placed under the plank's end; it starts hidden there.
  Object& boat = scene.Create("Boat", &stage);
  const Vec3 boatAt{7.4f, kFrontSea - 0.25f - kStage.y, -3};
  boat.GetTransform().SetLocalPosition(boatAt);
  anim.InitialBoatPosition = boatAt;
  anim.TakingBoatPosition = boatAt;
  Pictured(boat, "Hull", "Boat", {0, 0, 0}, {3.0f, 1.5f}, kCharacterOrder + 3);
  boat.Add<FloatController>().amplitude = 0.08f;
  Object& rider = scene.Create("BoatCharacter", &boat);
  rider.GetTransform().SetLocalPosition(anim.BoatSoliderPosition);
  SpriteRenderer& riderBody =
      Pictured(rider, "Body", "SoldierStep", {0, 0, 0}, {0.9f, 1.8f}, kCharacterOrder + 2);
  riderBody.pivot = {0.5f, 0};
  rider.SetActive(false);
  anim.Boat = &boat;
  anim.BoatCharacter = &rider;
  return anim;
}

/// A tile of the pool: the token, its letter, the light while held, a trigger and a body.
Object* BuildTile(Scene& scene, Object* parent) {
  Object& tile = scene.Create("Letter", parent);
  tile.SetTag(letter_tags::kTile);
  auto& body = tile.Add<Rigidbody2D>();
  body.SetKinematic(true);
  auto& box = tile.Add<BoxCollider2D>();
  box.size = {0.9f, 0.9f};
  box.SetTrigger(true);
  SpriteRenderer& token = look::Paint(tile, {1.05f, 1.05f}, {1, 1, 1}, 11);
  token.texture = Picture("Tile");
  auto& controller = tile.Add<HangmanLetterController>();
  controller._letterBoxSprite = &token;
  controller.BoxSprites[0] = Picture("Tile");
  controller.BoxSprites[1] = Picture("TileHeld");
  WorldText& letter = look::Words(tile, "LetterText", {0, 0.02f, -0.01f}, "", 0.52f, kInk, 12);
  letter.outline = Color::Hex(0xFFFFFF, 0);
  controller.LetterText = &letter;
  Object& glow =
      Pictured(tile, "Held", "Glow", {0, 0, 0.01f}, {1.9f, 1.9f}, 10, kGold.WithAlpha(0)).GetObject();
  glow.Add<HeldGlow>().tile = &controller;
  glow.Add<Pulse>();
  auto& entry = tile.Add<ComesInUnderBand>();
  entry.top = kViewHalfHeight;
  entry.token = &token;
  entry.letter = &letter;
  return &tile;
}

void BuildPointer(Object& pointer, HangmanTargetController& target) {
  auto& body = pointer.Add<Rigidbody2D>();
  body.SetKinematic(true);
  auto& circle = pointer.Add<CircleCollider2D>();
  circle.radius = 0.3f;
  circle.SetTrigger(true);
  target.aim = &pointer.Add<TiltAim>();
  target._targetCollider = &circle;
  Pictured(pointer, "Halo", "Glow", {0, 0, 0.02f}, {1.7f, 1.7f}, kPointerOrder - 2,
           Color::Hex(0xFFFFFF, 0.35f));
  look::Shape(pointer, "Lens", {0, 0, 0.01f}, {0.5f, 0.5f}, Color::Hex(0xFFFFFF, 0.25f), kPointerOrder - 1,
              0.25f);
  look::Shape(pointer, "CrossH", {0, 0, 0}, {0.42f, 0.06f}, Color::Hex(0xFFFFFF, 0.9f), kPointerOrder, 0.03f);
  look::Shape(pointer, "CrossV", {0, 0, 0}, {0.06f, 0.42f}, Color::Hex(0xFFFFFF, 0.9f), kPointerOrder, 0.03f);
  target.ProgressBar =
      &FillRing::Create(pointer, 0.62f, 18, 0.16f, kGold, Color::Hex(0xFFFFFF, 0.45f), kPointerOrder + 1);
  target.ProgressBar->SetFill(0);
}

void BuildWordRow(Scene& scene, HangmanWordOnScreenController*& out) {
  Object& row = scene.Create("WordRow");
  auto& words = row.Add<HangmanWordOnScreenController>();
  words.AnimationResetPosition = kRowRest;
  words.AnimationTopPosition = kRowTop;
  words.AnimationSpeed = 1.6f;
  words.BinPoision = kBin;
  row.GetTransform().SetPosition(kRowRest);
  words.dressBox = [](Object& box) {
    Pictured(box, "Box", "Box", {0, 0, 0}, {0.95f, 0.95f}, kRowOrder);
    WorldText& t = look::Words(box, "LetterText", {0, 0.04f, -0.01f}, "", 0.55f, kInk, kRowOrder + 1);
    t.outline = Color::Hex(0xFFFFFF, 0);
  };
  words.dressBlank = [](Object& blank) {
    look::Shape(blank, "Gap", {0, -0.38f, 0}, {0.3f, 0.08f}, Color::Hex(0xFFFFFF, 0.6f), kRowOrder, 0.04f);
  };
  words.onShown = [](Object& box) { Pop::On(box); };
  Object& hint = scene.Create("WordType", &row);
  hint.GetTransform().SetLocalPosition({0, -0.85f, 0});
  look::Shape(hint, "Ribbon", {0, 0, 0.01f}, {7.0f, 0.56f}, Color::Hex(0x3A2212, 0.55f), kRowOrder - 1,
              0.28f);
  words.Type = &look::Words(hint, "Hint", {0, 0, 0}, "", 0.32f, Color::Hex(0xFFF3D0), kRowOrder + 1);
  words.WordTypeObj = &hint;
  out = &words;
}

/// The soldier drops into the sea: spray and a flash of foam where he goes in.
void Splash(Scene& scene, Vec3 at) {
  SparkStyle drops;
  drops.gravity = 7;
  drops.lift = 4;
  drops.life = 1.1f;
  drops.scatter = {0.4f, 0.1f};
  const Vec3 sea{at.x + 2.5f, kFrontSea + 0.1f, -1};
  SparkBurst::Spawn(scene, sea, {Color::Hex(0xFFFFFF), Color::Hex(0xBFEFFF), kSeaMid}, 26, 2.6f, drops);
  GlowFlash::Spawn(scene, sea, Color::Hex(0xDFF7FF), 0.6f, 2.6f, 0.6f, Picture("Glow"), kEffectOrder);
}

void OnEvent(Scene& scene, const std::string& event, Vec3 at) {
  auto play = [&](const char* name) {
    if (auto* sounds = scene.FindComponent<GameSounds>()) sounds->Play(name);
  };
  if (event == "hold") {
    GlowFlash::Spawn(scene, at, kGold, 0.6f, 1.8f, 0.35f, Picture("Glow"), kEffectOrder);
  } else if (event == "right") {
    play("Step");
  } else if (event == "box") {
    SparkBurst::Spawn(scene, at, {kGold, Color::Hex(0xFFFFFF), Color::Hex(0xFF9F43)}, 14, 3.2f);
    GlowFlash::Spawn(scene, at, Color::Hex(0xFFF3B8), 0.5f, 1.6f, 0.4f, Picture("Glow"), kEffectOrder);
  } else if (event == "wrong") {
    play("Chomp");
  } else if (event == "bin") {
    SparkStyle puff;
    puff.gravity = 1;
    puff.lift = 0.8f;
    SparkBurst::Spawn(scene, at, {Color::Hex(0x8E5A2E), Color::Hex(0xC9B28C)}, 10, 2.0f, puff);
    if (auto* shake = scene.FindComponent<CameraShake>()) shake->Shake(0.08f, 0.25f);
  } else if (event == "lost") {
    play("Splash");
    Splash(scene, at);
  } else if (event == "won") {
    play("Win");
    SparkStyle confetti;
    confetti.life = 1.6f;
    confetti.gravity = 2;
    confetti.tumble = true;
    confetti.scatter = {3, 0.2f};
    SparkBurst::Spawn(scene, at + Vec3{0, 0.4f, 0},
                      {kGold, Color::Hex(0xFF5A5A), Color::Hex(0x5AD1FF), Color::Hex(0x7CE07C)}, 40, 4.5f,
                      confetti);
  } else if (event == "score") {
    if (auto* game = scene.FindComponent<HangmanGameController>()) {
      WorldText& plus =
          look::Words(scene, "Points", at + Vec3{0, 0.3f, -1},
                      "+" + std::to_string(game->WordLength * HangmanGameController::kPointsPerLetter), 0.7f,
                      kGold, kEffectOrder + 2);
      auto& rise = plus.GetObject().Add<FloatingText>();
      rise.riseSpeed = 1.2f;
      rise.lifetime = 1.6f;
    }
  } else if (event == "level") {
    play("Level");
    if (auto* run = scene.FindComponent<MiniGameController>())
      if (run->MiniGameHudController) run->MiniGameHudController->ShowLevelUp();
  }
}

}  // namespace

void BuildLetterGameScene(Scene& scene) {
  Object& view = BuildFlatView(scene, kViewHalfHeight, Color::Hex(0x7CCBF0));
  view.Add<CameraShake>();
  MiniGameController& run = BuildRunFrame(scene, "PlankWalkerHud", [](Scene& s) -> TwistGauge& {
    // The game asks for no twist; the run controller still wants a gauge to hold.
    return FillTwistGauge::Create(*s.Find("UIRoot"));
  });
  Object& root = scene.Create("PlankWalkerScene");
  root.Add<GameSounds>().Load(kSounds, {"PlankWalkerProgress", "PlankWalkerRight", "PlankWalkerWrong",
                                        "Splash", "Chomp", "Win", "Step", "Level"});
  auto& game = root.Add<HangmanGameController>();
  game.miniGameController = &run;
  game.LevelData = LetterLevels();
  game.ChallengeLevelData = LetterChallengeLevel();

  Object& sky = BuildBackdrop(scene);
  // The play lies under the HUD's band, so that falling letters and the ship's flag stay clear of the
  // score and the clock; the sky grows from the bottom edge to go on behind the band, the sea stays.
  auto& fit = view.Add<HudBandFit>();
  fit.playHalfHeight = kViewHalfHeight;
  fit.backdrop = &sky;
  fit.pivotY = -kViewHalfHeight;
  BuildShip(scene, game);
  HangmanAnimationController& anim = BuildCharacters(scene);
  anim.hangmanGameController = &game;
  game.hangmanAnimationController = &anim;
  BuildWordRow(scene, game.WordOnScrennController);

  Object& logic = scene.Create("HangmanLogic");
  auto& words = logic.Add<HangmanWordController>();
  words.TextAssets = LetterWordLists();
  words.ChallengeTextAsset = LetterChallengeWords();
  game.WordController = &words;
  game.WordCheckerController = &logic.Add<HangmanWordCheckerController>();
  game.TestPanelController = &logic.Add<HangmanTestPanelController>();
  auto& spawner = logic.Add<HangmanLetterSpawnController>();
  spawner.SpawnPoints = {{-6.5f, 5.8f}, {-2.2f, 5.8f}, {2.2f, 5.8f}, {6.5f, 5.8f}};
  spawner.PoolLength = 10;
  spawner.LetterSpawnParent = &scene.Create("Letters");
  spawner.makeTile = [&scene](Object* parent) { return BuildTile(scene, parent); };
  game.SpawnController = &spawner;
  Object& floor = scene.Create("BottomBoundary");
  floor.GetTransform().SetPosition({0, -kViewHalfHeight - 1.4f, 0});
  auto& strip = floor.Add<BoxCollider2D>();
  strip.size = {kHalfWidth * 3, 1};
  strip.SetTrigger(true);
  floor.Add<HangmanBottomBoundaryController>();

  Object& pointer = scene.Create("Target");
  pointer.GetTransform().SetPosition({0, -0.5f, 0});
  auto& target = pointer.Add<HangmanTargetController>();
  target.ProgressTimeInterval = 0.7f;
  BuildPointer(pointer, target);
  game.TargetController = &target;

  Handle<Object> rootHandle = root.GetHandle();
  LetterEvent relay = [rootHandle](const std::string& event, Vec3 at) {
    if (Object* o = rootHandle.Get()) OnEvent(o->GetScene(), event, at);
  };
  game.onEvent = relay;
  target.onEvent = relay;
  if (AssetLoader* loader = AssetLoader::Find())
    // The pictures come in their bundle; play does not wait for it.
    loader->LoadAsset(
        kArt, "Sky", AssetKind::Texture, [](const AssetRef&) {},
        Lifetime(game.GetHandle<HangmanGameController>().Weak()));
}

void RegisterLetterGame(Engine&, GameRegistry& registry) {
  GameEntry entry;
  entry.id = 26;
  entry.enumName = "PlankWalker";
  entry.title = "ZIDOV ARERUD";
  entry.scene = "PlankWalkerScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildLetterGameScene;
  entry.instructions =
      "Tilt the board to move the spyglass over the falling letters.\nHold it on a letter of the hidden word "
      "to pick it; every right letter walks the soldier along the plank.\nWrong letters bring the shark "
      "closer: finish the word and the boat rescues him.";
  entry.player = [] { return std::make_unique<LetterPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
