/*
 * Draws the snake, the court, the blocks, the food and the bombs as child objects layered by
 * sorting order, and spawns short effects that remove themselves. The dressing functions give the
 * children fixed names, and PaintPart and SnakeSkin find them again by those names, so a renamed
 * child silently stops being recoloured or animated. SnakeSkin caches the children of the parts
 * held by SnakeController and moves shadows, highlights, eyes and tongue each frame. FadeAway and
 * Flicker animate whatever object they are added to.
 */
#include "games/arcade/snake/snake_look.h"

#include "engine/scene/engine.h"
#include "games/arcade/snake/snake_body.h"
#include "minigame/look.h"

#include <cmath>

namespace corvane {
namespace snake_look {
namespace {

// Has the same text as SnakeGameSceneController::ASSET_FOLDER_PATH but is a separate constant, so
// a change of folder has to be made in both.
constexpr const char* kBundle = "snakegame/snakeenvironment";

// The snake's layers, back to front. The rims of all parts lie under all of their fills, so that the
// body reads as one tube with one outline; the head lies over the neck.
constexpr int kTongueOrder = 9;
constexpr int kRimOrder = 10;
constexpr int kSkinOrder = 11;
constexpr int kMarkOrder = 12;
constexpr int kShineOrder = 13;
constexpr int kHeadRimOrder = 14;
constexpr int kHeadOrder = 15;
constexpr int kFaceOrder = 16;
constexpr int kCrownOrder = 17;
constexpr int kEyesOrder = 18;

// The light comes from the upper left: shadows fall to the lower right, highlights sit upper left.
constexpr Vec3 kShadowOffset{0.14f, -0.2f, 0.05f};
constexpr Vec3 kShineOffset{-0.11f, 0.11f, -0.02f};

// Flagstones repeat every this many units; the sandstone of the blocks every this many.
constexpr float kFlagstoneRepeat = 4.2f;
constexpr float kSandstoneRepeat = 1.4f;
// The hedges' picture is a strip of 30 x 1.6 units along the top and the bottom of a court 14 high;
// where its lanterns stand.
constexpr Vec2 kBorderSize{30, 14};
constexpr Vec2 kHedgeSize{30, 1.6f};
constexpr Vec2 kLanterns[] = {{-11.25f, 6.65f}, {11.25f, 6.65f}, {-11.25f, -6.65f},
                              {11.25f, -6.65f}, {0, 6.65f},      {0, -6.65f}};

Object& Picture(Object& parent, std::string name, const char* picture, Vec3 at, Vec2 size, Color tint,
                int order) {
  Object& o = Shape(parent, std::move(name), at, size, tint, order);
  // The qualifier is needed: inside the unnamed namespace a plain Picture finds only this helper,
  // which hides the function that returns a texture name.
  o.Get<SpriteRenderer>()->texture = snake_look::Picture(picture);
  return o;
}

/// A diamond: the marking on the snake's back and crown.
Object& Diamond(Object& parent, std::string name, Vec3 at, float size, Color tint, int order) {
  // The square is turned by 45 degrees, so before rounding it measures about 1.41 times its size
  // from tip to tip: 0.21 for a size of 0.15.
  Object& o = Shape(parent, std::move(name), at, {size, size}, tint, order, size * 0.18f);
  o.GetTransform().SetLocalEuler({0, 0, 45});
  return o;
}

// A missing child or sprite is skipped without a word, which lets PaintPart use one list of names
// for parts that are built differently.
void Tint(Object& part, const char* child, Color tint) {
  if (Object* o = part.FindChild(child))
    if (auto* sprite = o->Get<SpriteRenderer>()) sprite->tint = tint;
}

void ShadowAndShine(Object& part, float size) {
  Picture(part, "Shadow", "shadow", kShadowOffset, {size * 1.3f, size * 1.3f}, Color(1, 1, 1, 0.9f),
          kShadowOrder);
  Picture(part, "Shine", "glow", kShineOffset, {size * 0.5f, size * 0.5f}, Color(1, 1, 1, 0.6f), kShineOrder);
}

/// A picture that fades away where something happened.
Object& Fading(Scene& scene, const char* picture, Vec3 at, float size, Color tint, int order, float seconds,
               float toScale) {
  // The effect is an object of the scene and not a child of what caused it, so it plays on when
  // that snake or bomb is gone.
  Object& o = scene.Create("Effect");
  o.GetTransform().SetPosition(at + Vec3{0, 0, -0.2f});
  SpriteRenderer& s = Paint(o, {size, size}, tint, order);
  s.texture = snake_look::Picture(picture);
  auto& fade = o.Add<FadeAway>();
  fade.seconds = seconds;
  fade.toScale = toScale;
  // FadeAway writes the sprite's alpha on each update, so the tint's own alpha has to be handed
  // over or it would be lost.
  fade.startAlpha = tint.a;
  return o;
}

void Points(Scene& scene, Vec3 at, int points) {
  auto& text = look::Words(scene, "Points", at + Vec3{0, 0.6f, -0.3f}, "+" + std::to_string(points), 0.42f,
                           kGold, kEffectOrder + 4);
  text.outline = Color::Hex(0x2A1608, 0.9f);
  text.passing = true;
  // In 0.8 s at 1.5 units a second the number climbs 1.2 units, from 0.6 above the spot to 1.8.
  auto& fade = text.GetObject().Add<FadeAway>();
  fade.seconds = 0.8f;
  fade.fromScale = 0.8f;
  fade.toScale = 1.15f;
  fade.velocity = {0, 1.5f, 0};
}

}  // namespace

// Joins bundle and picture with a colon: "egg" becomes "snakegame/snakeenvironment:egg".
std::string Picture(const char* name) {
  std::string texture = kBundle;
  texture.append(":").append(name);
  return texture;
}

// Levels 0 to 5 have fixed colours and ignore body. Any other level derives them: the outline is
// body taken 65% of the way to black, the marking halfway to white. An orange of (1, 0.5, 0) gives
// (0.35, 0.175, 0) and (1, 0.75, 0.5).
SnakeScheme SchemeFor(int level, Color body) {
  switch (level) {
    case 0:
    case 1:  // violet with gold diamonds
      return {Color::Hex(0x35104A), kGold};
    case 2:  // scarlet with cream
      return {Color::Hex(0x4A0A12), Color::Hex(0xFFE3B0)};
    case 3:  // amber with the brown saddles of a python
      return {Color::Hex(0x5A3210), Color::Hex(0x8A4418)};
    case 4:  // leaf green with deep teal
      return {Color::Hex(0x1C4414), Color::Hex(0x17705A)};
    case 5:  // lemon with red bands
      return {Color::Hex(0x5A4A0E), Color::Hex(0xE8493A)};
    default:
      return {Lerp(body, Color(0, 0, 0), 0.65f), Lerp(body, Color(1, 1, 1), 0.5f)};
  }
}

// Can be called again on a dressed part to change its scheme, since it only rewrites tints. The
// head has a "Face" and the other parts a "Skin"; the name that doesn't apply finds no child.
void PaintPart(Object& part, Color body, int level) {
  const SnakeScheme scheme = SchemeFor(level, body);
  Tint(part, "Skin", body);
  Tint(part, "Face", body);
  Tint(part, "Rim", scheme.outline);
  Tint(part, "Marking", scheme.marking);
}

// The head must already have a SpriteRenderer. Rim and marking are created with an empty tint here
// and in the other two snake dressers, because the closing PaintPart call sets it; level 0 is the
// scheme they start with.
void DressHead(Object& head, Color body) {
  auto* sprite = head.Get<SpriteRenderer>();
  sprite->sortingOrder = kHeadOrder;
  const Vec3 ahead{0, 0.06f, 0};
  Picture(head, "Rim", "head", ahead + Vec3{0, 0, 0.01f}, {1.02f, 1.16f}, {}, kHeadRimOrder);
  // Smaller than the rim by 0.12 across and 0.14 along, which leaves an outline 0.06 wide at the
  // sides and 0.07 at front and back.
  Picture(head, "Face", "head", ahead, {0.9f, 1.02f}, body, kFaceOrder);
  Diamond(head, "Marking", {0, -0.3f, -0.01f}, 0.15f, {}, kCrownOrder);
  Picture(head, "Eyes", "eyes", {0, 0.16f, -0.02f}, {0.86f, 0.43f}, Color(1, 1, 1), kEyesOrder);
  Object& tongue =
      Picture(head, "Tongue", "tongue", {0, 0.48f, 0.02f}, {0.16f, 0.36f}, {1, 1, 1}, kTongueOrder);
  // With the pivot at the root, SnakeSkin's vertical scaling pushes the tongue out of the mouth
  // instead of stretching it both ways from its middle.
  tongue.Get<SpriteRenderer>()->pivot = {0.5f, 0};
  ShadowAndShine(head, 0.8f);
  PaintPart(head, body, 0);
}

void DressBodyPart(Object& part, Color body) {
  // All layers scale with the width of the part's own sprite. A width of 0.5 gives a rim of 0.71 x
  // 0.95 and a skin of 0.6 x 0.84, each with a corner radius of half its width, so that the ends
  // are round.
  const float size = part.Get<SpriteRenderer>()->size.x;
  part.Get<SpriteRenderer>()->sortingOrder = kSkinOrder;
  // Long along the body and overlapping the parts ahead and behind, so that the sides run straight.
  Shape(part, "Rim", {0, 0, 0.01f}, {size * 1.42f, size * 1.9f}, {}, kRimOrder, size * 0.71f);
  Shape(part, "Skin", {0, 0, 0.005f}, {size * 1.2f, size * 1.68f}, body, kSkinOrder, size * 0.6f);
  Diamond(part, "Marking", {0, 0, -0.01f}, size * 0.44f, {}, kMarkOrder);
  ShadowAndShine(part, size);
  PaintPart(part, body, 0);
}

void DressTail(Object& tail, Color body) {
  // Under the tail's own tip: the part's sprite only keeps the spacing of the body.
  tail.Get<SpriteRenderer>()->sortingOrder = kRimOrder;
  Picture(tail, "Rim", "tail", {0, -0.3f, 0.01f}, {0.76f, 1.16f}, {}, kRimOrder);
  Picture(tail, "Skin", "tail", {0, -0.28f, 0.005f}, {0.64f, 1.0f}, body, kSkinOrder);
  Diamond(tail, "Marking", {0, -0.08f, -0.01f}, 0.17f, {}, kMarkOrder);
  ShadowAndShine(tail, 0.5f);
  PaintPart(tail, body, 0);
}

// Builds the layers from the back forward and returns the renderer of the evening light, which
// lies over stones and mosaic but under the hedges, so that the caller can change its tint.
SpriteRenderer& BuildCourt(Object& environment, Vec2 field) {
  const Vec2 cover = field + Vec2{2, 2};
  Object& floor = Picture(environment, "Flagstones", "floor", {0, 0, 5}, cover, {1, 1, 1}, kFloorOrder);
  // One repeat per kFlagstoneRepeat units keeps the stones the same size on any field: a cover 21
  // wide shows the picture five times across.
  floor.Get<SpriteRenderer>()->uvScale = cover / kFlagstoneRepeat;
  // The sun mosaic in the middle of the court, a little sunk into the flagstones.
  Picture(environment, "Mosaic", "mosaic", {0, 0, 4.95f}, {6.4f, 6.4f}, Color(1, 1, 1, 0.85f),
          kFloorOrder + 1);
  SpriteRenderer& light =
      *Picture(environment, "EveningLight", "wash", {0, 0, 4.9f}, cover, {1, 1, 1}, kFloorOrder + 2)
           .Get<SpriteRenderer>();
  for (float side : {-1.0f, 1.0f}) {
    // The centre lies at (14 - 1.6) / 2 = 6.2, so the strip runs from 5.4 to the court's edge at
    // 7. The lower one is flipped to mirror it.
    Object& hedge =
        Picture(environment, "Hedge", "hedge", {0, side * (kBorderSize.y - kHedgeSize.y) / 2, 4.8f},
                kHedgeSize, {1, 1, 1}, kFloorOrder + 3);
    hedge.Get<SpriteRenderer>()->flipY = side < 0;
  }
  // Beyond the hedges' picture, more hedge, for screens that show more than the field.
  for (float side : {-1.0f, 1.0f}) {
    // Centred at 7 + 2.9 = 9.9 and 6 high, this starts at 6.9 and so overlaps the hedge by 0.1,
    // leaving no gap. The side pieces do the same at 14.9, and their height of 26 also fills the
    // corners.
    Shape(environment, "DeepHedge", {0, side * (kBorderSize.y / 2 + 2.9f), 4.8f}, {kBorderSize.x + 4, 6},
          Color::Hex(0x0F2A16), kFloorOrder + 3);
    Shape(environment, "DeepHedge", {side * (kBorderSize.x / 2 + 2.9f), 0, 4.8f}, {6, kBorderSize.y + 12},
          Color::Hex(0x0F2A16), kFloorOrder + 3);
  }
  // Leaves blown onto the stones, in a fixed scatter so that every run's court is the same.
  constexpr Color kFallen[] = {Color::Hex(0xC8782E), Color::Hex(0xA8502A), Color::Hex(0xD9A441)};
  for (int leaf = 0; leaf < 12; ++leaf) {
    const float x = std::fmod(leaf * 9.7f + 3.1f, field.x) - field.x / 2;
    // Taking the remainder over field.y - 1.6 and then adding 0.8 keeps leaves 0.8 away from the
    // top and bottom edges. On a field 14 high, leaf 3 gets 15.4 mod 12.4 = 3, which lands at
    // -3.2. The field has to be higher than 1.6 for this.
    const float y = std::fmod(leaf * 4.7f + 1.3f, field.y - 1.6f) - field.y / 2 + 0.8f;
    Object& o = Shape(environment, "FallenLeaf", {x, y, 4.85f}, {0.44f, 0.2f},
                      kFallen[leaf % 3].WithAlpha(0.75f), kFloorOrder + 3, 0.08f);
    o.GetTransform().SetLocalEuler({0, 0, leaf * 47.0f});
  }
  int i = 0;
  for (Vec2 at : kLanterns) {
    Object& glow =
        Picture(environment, "LanternLight", "glow", {at, 4.7f}, {5.6f, 5.6f}, kLantern.WithAlpha(0.3f), -95);
    // Flicker replaces the alpha of 0.3 given above at its first update; from then on it swings
    // between 0.29 and 0.39. Phases 1.7 apart keep the lanterns from pulsing together.
    auto& flicker = glow.Add<Flicker>();
    flicker.base = 0.34f;
    flicker.amount = 0.05f;
    flicker.speed = 7;
    flicker.phase = 1.7f * static_cast<float>(i++);
  }
  // Spread evenly from x = -12 to 11.4, with the sine scattering the heights within 5 units of the
  // middle.
  for (int f = 0; f < 14; ++f) {
    Object& fly = Picture(environment, "Firefly", "glow", {-12.0f + f * 1.8f, std::sin(f * 2.1f) * 5, 4},
                          {0.34f, 0.34f}, Color::Hex(0xEFFF9A, 0.5f), -80);
    fly.Add<Firefly>();
  }
  return light;
}

void DressBlock(Object& block, Vec2 size) {
  Shape(block, "Shadow", {0.18f, -0.26f, 0.03f}, size + Vec2{0.14f, 0.14f}, Color(0.05f, 0.02f, 0, 0.38f),
        kShadowOrder, 0.2f);
  // Shifted down by 0.15 and drawn under the top, the side shows only as a strip along the lower
  // edge, which gives the block its height. The strip is 0.22 high, as the top ends 0.07 above the
  // block's lower edge.
  Shape(block, "Side", {0, -0.15f, 0.02f}, size, Color::Hex(0x7E5A3C), 4, 0.12f);
  Object& top = Picture(block, "Top", "stone", {0, 0.03f, 0}, size - Vec2{0, 0.08f}, {1, 1, 1}, 5);
  top.Get<SpriteRenderer>()->uvScale = size / kSandstoneRepeat;
  // For a block 1 high lip is 0.48, which puts the lit strip on the upper edge and the worn one at
  // -0.41, just inside the top's lower edge at -0.43.
  const float lip = size.y / 2 - 0.02f;
  Shape(block, "Lit", {0, lip, -0.01f}, {size.x - 0.04f, 0.07f}, Color::Hex(0xF6DFB8, 0.9f), 6);
  Shape(block, "Worn", {0, -lip + 0.07f, -0.01f}, {size.x - 0.04f, 0.05f}, Color::Hex(0xA07E58), 6);
  // A sunk panel carved into the top, lit on its lower edge.
  const Vec2 panel = glm::max(size - Vec2{0.3f, 0.32f}, Vec2{0.1f, 0.1f});
  // The minimum of 0.1 keeps the panel from vanishing or turning negative on thin blocks: one of
  // 0.3 x 2 gets a panel of 0.1 x 1.68.
  Shape(block, "Carving", {0, 0.03f, -0.005f}, panel, Color::Hex(0x8A6440, 0.35f), 6, 0.06f);
  Shape(block, "CarvingLit", {0, 0.03f - panel.y / 2 + 0.02f, -0.006f}, {panel.x, 0.04f},
        Color::Hex(0xF6DFB8, 0.6f), 6);
  // Moss in the upper left corner, where the rain runs off.
  const Vec3 corner{-size.x / 2 + 0.18f, size.y / 2 - 0.12f, -0.02f};
  Shape(block, "Moss", corner, {0.34f, 0.2f}, Color::Hex(0x5E8A34), 6, 0.1f);
  Shape(block, "Moss", corner + Vec3{0.14f, -0.02f, -0.005f}, {0.2f, 0.14f}, Color::Hex(0x86B04A), 6, 0.07f);
}

void DressFood(Object& food, int kind) {
  Picture(food, "Shadow", "shadow", {0.05f, -0.32f, 0.02f}, {0.8f, 0.34f}, {1, 1, 1}, kShadowOrder);
  Object& item = Picture(food, kind == 0 ? "Egg" : "Fruit", kind == 0 ? "egg" : "fruit", {0, 0, 0},
                         {0.95f, 0.95f}, {1, 1, 1}, kItemOrder);
  auto& bob = item.Add<Bob>();
  // The phase comes from the position, so items in different places bob out of step. The food must
  // therefore be placed before it is dressed; the same holds for the bomb's pulse.
  bob.phase = food.GetTransform().Position().x;
  bob.amplitude = 0.05f;
  Pop::On(item, 0.5f, 0.3f);
}

void DressBomb(Object& bomb) {
  Object& warning = Picture(bomb, "Warning", "glow", {0, 0, 0.03f}, {2.0f, 2.0f}, kDanger.WithAlpha(0.6f), 3);
  auto& pulse = warning.Add<Flicker>();
  // The alpha swings between 0.40 and 0.84 and the glow swells with it, one beat taking about 1.26
  // s at speed 5. The spark, at speed 19, beats about every 0.33 s.
  pulse.base = 0.62f;
  pulse.amount = 0.22f;
  pulse.speed = 5;
  pulse.scale = true;
  pulse.phase = bomb.GetTransform().Position().x;
  Picture(bomb, "Shadow", "shadow", {0.05f, -0.34f, 0.02f}, {0.84f, 0.32f}, {1, 1, 1}, kShadowOrder);
  Picture(bomb, "Shell", "bomb", {0, 0, 0}, {0.9f, 0.9f}, {1, 1, 1}, kItemOrder);
  Object& spark =
      Picture(bomb, "Spark", "glow", {0.22f, 0.36f, -0.02f}, {0.36f, 0.36f}, kSpark, kItemOrder + 1);
  auto& flicker = spark.Add<Flicker>();
  flicker.base = 0.85f;
  flicker.amount = 0.15f;
  flicker.speed = 19;
  flicker.scale = true;
}

void EatEffect(Scene& scene, Vec3 at, int points) {
  SparkBurst::Spawn(scene, at, {kEgg, kFruit, kLeafGreen, kGold}, 10, 4);
  Fading(scene, "ring", at, 0.5f, Color::Hex(0xFFF3C4, 0.9f), kEffectOrder, 0.35f, 3.6f);
  Points(scene, at, points);
}

// The layers end one after another: white flash 0.25 s, fire 0.4 s, ring 0.5 s, smoke 1.2 s. The
// scorch mark stays longest, 2.5 s, and has order 1 so that it lies beneath blocks and items.
void BlastEffect(Scene& scene, Vec3 at) {
  SparkBurst::Spawn(scene, at, {kSpark, kFire, kDanger, kBomb}, 22, 7);
  Fading(scene, "shadow", at, 2.2f, Color(0.1f, 0.04f, 0, 0.85f), 1, 2.5f, 1.1f);
  Fading(scene, "glow", at, 2.6f, kFire.WithAlpha(0.95f), kEffectOrder + 1, 0.4f, 2.4f);
  Fading(scene, "glow", at, 1.4f, Color::Hex(0xFFF6D0), kEffectOrder + 2, 0.25f, 2.0f);
  Fading(scene, "ring", at, 1.0f, Color::Hex(0xFFB25A, 0.95f), kEffectOrder, 0.5f, 5.5f);
  // Smoke that rolls up and away from the blast.
  constexpr Vec2 kPuffs[] = {{-0.5f, 0.3f}, {0.45f, 0.4f}, {0, 0.65f}, {-0.2f, -0.3f}, {0.4f, -0.2f}};
  for (Vec2 puff : kPuffs) {
    Object& smoke = Fading(scene, "glow", at + Vec3{puff * 0.5f, 0}, 1.1f, Color::Hex(0x3A3430, 0.75f),
                           kEffectOrder - 1, 1.2f, 2.2f);
    // Each puff drifts the way it is offset, plus 0.5 upwards. That lift outweighs the downward
    // share of the lowest puff, -0.3 * 1.6 + 0.5 = 0.02, so no smoke sinks.
    smoke.Get<FadeAway>()->velocity = Vec3{puff * 1.6f, 0} + Vec3{0, 0.5f, 0};
  }
}

void CrashEffect(Scene& scene, Vec3 at, Color body) {
  Fading(scene, "glow", at, 0.8f, Color(1, 1, 1, 0.9f), kEffectOrder + 1, 0.25f, 2.6f);
  Fading(scene, "ring", at, 0.5f, body.WithAlpha(0.9f), kEffectOrder, 0.4f, 5.0f);
}

void EntryEffect(Scene& scene, Vec3 at, Color body) {
  Fading(scene, "glow", at, 1.0f, body.WithAlpha(0.8f), kEffectOrder, 0.5f, 2.4f);
  Fading(scene, "ring", at, 0.4f, body.WithAlpha(0.9f), kEffectOrder, 0.5f, 5.0f);
}

// The ring is sized by the longer side, so it fits wide and tall blocks alike: for one of 3 x 1 it
// ends 4.05 across.
void RiseEffect(Scene& scene, Vec3 at, Vec2 size) {
  Fading(scene, "ring", at, std::max(size.x, size.y), Color::Hex(0xE6CBA4, 0.7f), kEffectOrder, 0.45f, 1.35f);
}

}  // namespace snake_look

using namespace snake_look;

// Rebuilds the cached children and sets scales by place in the body, where index 0 is the head and
// the last is the tail. Parts that are no longer near the tail get their full width back here.
// With 8 parts, part 6 has taper 0.84 and a marking of 0.7 * 0.84 = 0.588, part 5 has 0.92 for
// both.
void SnakeSkin::Gather() {
  parts_.clear();
  auto* body = GetObject().Get<SnakeController>();
  if (!body) return;
  const size_t n = body->_snakeParts.size();
  for (size_t i = 0; i < n; ++i) {
    Object* part = body->_snakeParts[i];
    parts_.push_back({part, part->FindChild("Shadow"), part->FindChild("Shine")});
    // The last two parts before the tail narrow down to it, and every other marking is smaller, so
    // that the pattern has a beat.
    if (i == 0 || i + 1 == n) continue;
    const size_t fromTail = n - 1 - i;
    const float taper = fromTail == 1 ? 0.84f : fromTail == 2 ? 0.92f : 1.0f;
    for (const char* layer : {"Rim", "Skin"})
      if (Object* o = part->FindChild(layer)) o->GetTransform().SetLocalScale({taper, taper, 1});
    if (Object* mark = part->FindChild("Marking")) {
      const float beat = (i % 2 == 0 ? 0.7f : 1.0f) * taper;
      mark->GetTransform().SetLocalScale({beat, beat, 1});
    }
  }
  Object* head = n > 0 ? body->_snakeParts.front() : nullptr;
  eyes_ = head ? head->FindChild("Eyes") : nullptr;
  tongue_ = head ? head->FindChild("Tongue") : nullptr;
  gathered_ = n;
}

void SnakeSkin::LateUpdate() {
  auto* body = GetObject().Get<SnakeController>();
  if (!body) return;
  // The number of parts is the only change looked for, so the cached pointers rely on parts being
  // replaced only together with a change in that number.
  if (body->_snakeParts.size() != gathered_) Gather();
  for (const Dressed& d : parts_) {
    const Vec3 at = d.part->GetTransform().Position();
    // Set as a world position, because a local offset would turn with the part and the shadow
    // would no longer fall to the lower right.
    if (d.shadow) d.shadow->GetTransform().SetPosition(at + kShadowOffset);
    if (d.shine) d.shine->GetTransform().SetPosition(at + kShineOffset);
  }
  t_ += GetEngine().DeltaTime();
  // A blink every few seconds, and a flick of the tongue twice as often.
  if (eyes_) {
    // For the first 0.12 s of every 3.3 s the eyes are squashed to 15% of their height; at t =
    // 6.65 the remainder is 0.05, so they are shut.
    const float blink = std::fmod(t_, 3.3f) < 0.12f ? 0.15f : 1.0f;
    eyes_->GetTransform().SetLocalScale({1, blink, 1});
  }
  if (tongue_) {
    // k runs from 0 to 4 in each 1.6 s, and the tongue shows only while k is below 1: fully out at
    // 0.2 s, back in at 0.4 s. The floor of 0.001 avoids a scale of zero, which can't be inverted.
    const float k = std::fmod(t_, 1.6f) / 0.4f;
    const float out = k < 1 ? std::sin(k * math::kPi) : 0.0f;
    tongue_->GetTransform().SetLocalScale({1, std::max(out, 0.001f), 1});
  }
}

void FadeAway::Update() {
  const float dt = GetEngine().DeltaTime();
  t_ += dt;
  const float k = math::Clamp01(t_ / seconds);
  const float s = fromScale + (toScale - fromScale) * (1 - (1 - k) * (1 - k));
  Transform& t = GetTransform();
  t.SetLocalScale({s, s, 1});
  t.SetPosition(t.Position() + velocity * dt);
  const float alpha = startAlpha * math::Clamp01(2 * (1 - k));
  if (auto* sprite = GetObject().Get<SpriteRenderer>()) sprite->tint.a = alpha;
  if (auto* text = GetObject().Get<WorldText>()) {
    text->color.a = alpha;
    // The factor matches the outline alpha of 0.9 that Points sets, so the outline fades in
    // proportion to the text.
    text->outline.a = 0.9f * alpha;
  }
  if (k >= 1) GetObject().Destroy();
}

void Flicker::Update() {
  // Uses the engine's clock and not a timer of its own, so objects with equal speed and phase stay
  // in step whenever they were created.
  const float wave = std::sin(static_cast<float>(GetEngine().Time()) * speed + phase);
  if (auto* sprite = GetObject().Get<SpriteRenderer>()) sprite->tint.a = math::Clamp01(base + amount * wave);
  if (!scale) return;
  Transform& t = GetTransform();
  // The scale is taken at the first update, so one set after the component was added still counts.
  // Every later swell, 0.88 to 1.12, is worked out from this stored value and doesn't build up
  // from frame to frame.
  if (!started_) {
    base_ = t.LocalScale();
    started_ = true;
  }
  const float swell = 1 + 0.12f * wave;
  t.SetLocalScale(base_ * Vec3{swell, swell, 1});
}

}  // namespace corvane
