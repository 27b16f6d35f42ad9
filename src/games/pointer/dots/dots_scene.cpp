/*
 * Holds the outlines of the shapes as lists of points and builds the game's scene from them in
 * code. RegisterDotGame ties each builder to a template name, BuildDotGameScene makes the frame,
 * and BuildEnvironment wires line, pointer, band and sky together when its template is
 * instantiated. The shape names in the lists serve both as template names and as the entries the
 * line chooses from, so the two must agree. During play the line and the pointer report moments as
 * named events, and a relay hands them to OnEvent, which answers with effects and sounds.
 */
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/pointer/dots/dots.h"
#include "games/pointer/dots/dots_look.h"
#include "games/pointer/dots/dots_player.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"

#include <algorithm>

namespace corvane {
namespace {

using namespace dots_look;

constexpr const char* kSoundBundle = "dotgameenvironment/dotgamesounds";
constexpr const char* kPointerTemplate = "DotPointer";
/// Half the height of the view; at 844 x 390 the view is about 21.6 units wide.
constexpr float kViewHalfHeight = 5;
// Side of a dot's square trigger, so it reaches 0.35 from the centre. The spacing test in
// dots_test.cpp counts on that half size; a larger box needs the shapes checked again.
constexpr float kDotBox = 0.7f;
constexpr float kPointerRadius = 0.12f;

}  // namespace

// Points run in joining order and the first is not repeated at the end, since BuildShape adds the
// closing dot itself. The name does three jobs: template name, entry in the line's list and stem
// of the picture names, as in "StarDotted" and "StarFilled". The list is a function static, so
// references to its elements stay valid for the rest of the program.
const std::vector<DotShapeData>& DotForms() {
  static const std::vector<DotShapeData> forms = {
      {"Star",
       {{0.00f, 3.50f},
        {0.91f, 1.25f},
        {3.33f, 1.08f},
        {1.47f, -0.48f},
        {2.06f, -2.83f},
        {0.00f, -1.55f},
        {-2.06f, -2.83f},
        {-1.47f, -0.48f},
        {-3.33f, 1.08f},
        {-0.91f, 1.25f}},
       0.28f,
       Color::Hex(0xFFE08A)},
      {"Diamond",
       {{0.00f, 3.50f}, {2.80f, 0.30f}, {0.00f, -3.50f}, {-2.80f, 0.30f}},
       0.34f,
       Color::Hex(0x8FF0FF)},
      {"House",
       {{-2.60f, -3.00f}, {2.60f, -3.00f}, {2.60f, 0.60f}, {0.00f, 3.30f}, {-2.60f, 0.60f}},
       0.32f,
       Color::Hex(0xFFB38A)},
      {"Heart",
       {{0.00f, 1.90f},
        {1.80f, 3.30f},
        {3.60f, 1.80f},
        {2.90f, -0.70f},
        {0.00f, -3.40f},
        {-2.90f, -0.70f},
        {-3.60f, 1.80f},
        {-1.80f, 3.30f}},
       0.3f,
       Color::Hex(0xFF8AB8)},
  };
  return forms;
}

// Same layout and rules as DotForms, kept apart because the line controller takes the two sets as
// separate lists.
const std::vector<DotShapeData>& DotCharacters() {
  static const std::vector<DotShapeData> characters = {
      {"Fish",
       {{4.40f, 0.20f},
        {2.20f, 2.30f},
        {-0.80f, 2.10f},
        {-2.40f, 0.80f},
        {-4.60f, 2.30f},
        {-4.00f, 0.00f},
        {-4.60f, -2.30f},
        {-2.40f, -0.80f},
        {-0.80f, -2.10f},
        {2.20f, -2.30f}},
       0.26f,
       Color::Hex(0x7FE6FF)},
      {"Rocket",
       {{0.00f, 3.60f},
        {1.30f, 1.80f},
        {1.30f, -1.20f},
        {3.00f, -3.20f},
        {0.90f, -2.80f},
        {-0.90f, -2.80f},
        {-3.00f, -3.20f},
        {-1.30f, -1.20f},
        {-1.30f, 1.80f}},
       0.26f,
       Color::Hex(0xE8EEFF)},
      {"Moon",
       {{1.53f, 3.10f},
        {-1.49f, 2.70f},
        {-2.90f, 0.00f},
        {-1.49f, -2.70f},
        {1.53f, -3.10f},
        {0.61f, -1.84f},
        {-0.10f, 0.00f},
        {0.61f, 1.84f}},
       0.3f,
       Color::Hex(0xFFF2B0)},
      {"Sailboat",
       {{-4.20f, -1.20f},
        {-0.20f, -1.20f},
        {-0.20f, 3.60f},
        {3.80f, -1.20f},
        {2.60f, -3.30f},
        {-2.60f, -3.30f}},
       0.28f,
       Color::Hex(0xFFFFFF)},
      {"Cat",
       {{-2.80f, -3.00f},
        {2.80f, -3.00f},
        {3.40f, 0.40f},
        {2.90f, 3.50f},
        {1.10f, 1.90f},
        {-1.10f, 1.90f},
        {-2.90f, 3.50f},
        {-3.40f, 0.40f}},
       0.3f,
       Color::Hex(0xFFC98A)},
      {"Pine",
       {{0.00f, 3.60f},
        {2.30f, 1.20f},
        {0.80f, 1.20f},
        {3.10f, -1.10f},
        {1.30f, -1.10f},
        {3.50f, -3.00f},
        {-3.50f, -3.00f},
        {-1.30f, -1.10f},
        {-3.10f, -1.10f},
        {-0.80f, 1.20f},
        {-2.30f, 1.20f}},
       0.26f,
       Color::Hex(0x9CF59C)},
      {"Crown",
       {{-3.40f, -2.60f},
        {3.40f, -2.60f},
        {3.90f, 2.50f},
        {1.90f, 0.30f},
        {0.00f, 3.40f},
        {-1.90f, 0.30f},
        {-3.90f, 2.50f}},
       0.3f,
       Color::Hex(0xFFE27A)},
      {"Bolt",
       {{-0.40f, 3.60f},
        {2.60f, 3.60f},
        {0.80f, 0.50f},
        {3.00f, 0.50f},
        {-1.80f, -3.60f},
        {-0.40f, -0.60f},
        {-2.60f, -0.60f}},
       0.28f,
       Color::Hex(0xFFF47A)},
  };
  return characters;
}

namespace {

// Searches the forms first, then the characters, by exact name. The pointer leads into the static
// lists, so callers may keep it; an unknown name gives null.
const DotShapeData* FindShape(std::string_view name) {
  for (const auto* list : {&DotForms(), &DotCharacters()})
    for (const DotShapeData& shape : *list)
      if (shape.name == name) return &shape;
  return nullptr;
}

/// A numbered star with its trigger; its collider starts on, as a constellation's do.
void BuildDot(Object& dot) {
  dot.SetTag(dots_tags::kDot);
  auto& box = dot.Add<BoxCollider2D>();
  box.size = {kDotBox, kDotBox};
  box.SetTrigger(true);
  auto& controller = dot.Add<DotController>();
  controller.indexNo = &DressDot(dot);
  // Gives the dot a defined state from the start; BuildShape calls this again with the dot's real
  // index.
  controller.ResetValues(0, 0, 0);
}

// The parent template needs a builder to be registered, but has nothing to add to the bare object.
void BuildDotParent(Object&) {}

/// A shape of the lists: its dots in order, the last one hidden on the first to close the outline,
/// only the first one's collider on; the dotted picture shows, the filled one waits.
void BuildShape(Object& root, const DotShapeData& data) {
  Scene& scene = root.GetScene();
  auto& shape = root.Add<DotShapeController>();
  shape.lineWidth = data.lineWidth;
  // The bounds start inside out, so the first point replaces both corners whatever its values are.
  Vec2 low{1e9f}, high{-1e9f};
  for (Vec2 d : data.dots) low = glm::min(low, d), high = glm::max(high, d);
  low -= Vec2{0.8f}, high += Vec2{0.8f};
  // The pictures are square about the middle of the dots.
  const Vec3 centre{(low + high) * 0.5f, 0.05f};
  // The longer side wins. For the Diamond the points span 5.6 by 7.0, the margin of 0.8 on each
  // side makes that 7.2 by 8.6, and the pictures become 8.6 square.
  const float side = std::max(high.x - low.x, high.y - low.y);
  const Vec2 size{side, side};
  Object& dotted = look::Shape(root, "DotImage", centre, size, {1, 1, 1}, kPictureOrder);
  dotted.Get<SpriteRenderer>()->texture = Picture(data.name + "Dotted");
  Object& filled = look::Shape(root, "FillImage", centre, size, {1, 1, 1}, kPictureOrder + 1);
  filled.Get<SpriteRenderer>()->texture = Picture(data.name + "Filled");
  filled.Add<FadeIn>();
  // FadeIn works from OnEnable, so the filled picture has to begin switched off for its fade to
  // run when the outline is closed.
  filled.SetActive(false);
  shape.dotImage = &dotted;
  shape.fillImage = &filled;
  const int n = static_cast<int>(data.dots.size());
  // The loop runs to n inclusive and makes one dot more than there are points: the Diamond's 4
  // points give Dot0 to Dot4, with Dot4 on top of Dot0.
  for (int i = 0; i <= n; ++i) {
    Object& dot = scene.Create("Dot" + std::to_string(i), &root);
    BuildDot(dot);
    // The remainder brings the closing dot back to point 0. The list must hold at least one point,
    // because the count is the divisor.
    const Vec2 at = data.dots[static_cast<size_t>(i % n)];
    dot.GetTransform().SetLocalPosition({at.x, at.y, 0});
    dot.Get<DotController>()->ResetValues(i, 0, 0);
    // The closing dot lies exactly on the first, so it carries the same number and the place does
    // not seem to change its label.
    if (i == n) dot.Get<DotController>()->indexNo->text = "1";
    // BuildDot leaves the collider on. Here all but the first go off, so that resting on a later
    // star cannot join it out of turn.
    if (i > 0) dot.Get<BoxCollider2D>()->SetEnabled(false);
    if (i == n) dot.SetActive(false);
    // The order of Points is the joining order, closing dot last, so its size is one more than the
    // number of points in the data.
    shape.Points.push_back(&dot);
  }
}

// Puts body, trigger, aim and controller on one object. The aim is added before the controller
// because the controller keeps a pointer to it.
void BuildPointer(Object& pointer) {
  auto& body = pointer.Add<Rigidbody2D>();
  body.SetKinematic(true);
  auto& circle = pointer.Add<CircleCollider2D>();
  circle.radius = kPointerRadius;
  circle.SetTrigger(true);
  auto& aim = pointer.Add<TiltAim>();
  auto& player = pointer.Add<DotPlayerController>();
  player.aim = &aim;
  player.fillImage = &DressPointer(pointer);
}

// Turns an event name into its effect and sound. A name that matches no branch does nothing, so a
// new event has to be added here before it can be seen or heard.
void OnEvent(Scene& scene, const std::string& event, Vec3 at) {
  auto play = [&](const char* name) {
    // The sounds are looked up at each call, and a scene without them simply stays silent.
    if (auto* sounds = scene.FindComponent<GameSounds>()) sounds->Play(name);
  };
  if (event == "connect") {
    ConnectEffect(scene, at);
    play("Connect");
  } else if (event == "hover") {
    HoverEffect(scene, at);
    play("Hover");
  } else if (event == "complete") {
    auto* line = scene.FindComponent<DotLineController>();
    // Gold is the fallback when there is no line, no shape or no matching name. The name is cut at
    // the first bracket, so "Heart(Clone)" is looked up as "Heart"; a name without a bracket is
    // used whole.
    Color glow = kStarGold;
    if (line)
      if (Object* shape = line->shapeObj.Get())
        if (const DotShapeData* data = FindShape(shape->Name().substr(0, shape->Name().find('('))))
          glow = data->glow;
    CompleteEffect(scene, at, glow);
    play("Complete");
  } else if (event == "constellation") {
    if (auto* line = scene.FindComponent<DotLineController>())
      if (Object* dots = line->dotParentObj.Get()) ConstellationEffect(scene, *dots);
    play("Complete");
  } else if (event == "appear") {
    if (auto* line = scene.FindComponent<DotLineController>()) {
      // The flag tells which of the two objects is the current one: a shape from the lists, or the
      // parent of a constellation's dots.
      Object* shape = line->isShapeGenerator ? line->shapeObj.Get() : line->dotParentObj.Get();
      if (shape) AppearEffect(*shape);
    }
    play("Appear");
  } else if (event == "background") {
    SkyChangeEffect(scene);
    play("Chime");
  }
}

void BuildEnvironment(Object& environment) {
  Scene& scene = environment.GetScene();
  // With a half height of 5 this gives about 10.8, the half width the sky is laid out for.
  const float halfWidth = kViewHalfHeight * 844.0f / 390.0f;
  SpriteRenderer& sky = BuildSky(environment, {halfWidth, kViewHalfHeight});
  // Play begins on step 1 of the background colours, and the pointer's controller changes this
  // same tint later through bgSprite.
  sky.tint = DotPlayerController::kBackgroundSteps[1];

  Object& lines = scene.Create("Lines", &environment);
  auto& line = lines.Add<DotLineController>();
  auto& path = lines.Add<LineRenderer>();
  path.color = kLineGold;
  path.sortingOrder = kLineOrder;
  GlowUnder(lines, path, kLineGold.WithAlpha(0.2f), 2.2f);
  line.Line = &path;
  Object& shapes = scene.Create("Shapes", &environment);
  line.shapeRoot = &shapes;
  // These names are later used as template names, so they are copied from the same lists that
  // RegisterDotGame registers.
  for (const DotShapeData& form : DotForms()) line.formsList.push_back(form.name);
  for (const DotShapeData& character : DotCharacters()) line.CharacterList.push_back(character.name);
  Object& highlight = scene.Create("ActiveDotEffect", &environment);
  DressHighlight(highlight);
  highlight.SetActive(false);
  line.activeDotEffect = &highlight;

  // The result is used at once without a check, so the pointer template must be registered before
  // this builder runs.
  Object* pointer =
      scene.GetEngine().Instantiate(DotGameController::ASSET_FOLDER_PATH, kPointerTemplate, &environment);
  auto* player = pointer->Get<DotPlayerController>();
  // Line and pointer each hold the other: the pointer needs to know which dot is due, and the line
  // needs the pointer's state. Both live under the environment.
  player->lineScript = &line;
  player->bgSprite = &sky;
  line.playerScript = player;
  Object& band = scene.Create("Band", &environment);
  auto& bandLine = band.Add<LineRenderer>();
  bandLine.color = Color::Hex(0xCFF8FF, 0.55f);
  bandLine.sortingOrder = kLineOrder + 1;
  // The band is a second line one order above the joined path. Its far end is tied to the pointer
  // here.
  auto& render = band.Add<DotLineRender>();
  render.render = &bandLine;
  render.endObj = pointer;
  line.playerLine = &render;

  // The relay keeps a handle instead of a reference, so an event that arrives after the
  // environment is gone finds null and is dropped.
  Handle<Object> root = environment.GetHandle();
  auto relay = [root](const std::string& event, Vec3 at) {
    if (Object* o = root.Get()) OnEvent(o->GetScene(), event, at);
  };
  line.onEvent = relay;
  player->onEvent = relay;
  environment.Add<DotAssetController>().playerController = player;
}

}  // namespace

// Builds what exists before the environment is loaded: view, run frame, sounds, controller and
// loading backdrop. The line and the pointer come later with BuildEnvironment.
void BuildDotGameScene(Scene& scene) {
  Object& view = BuildFlatView(scene, kViewHalfHeight, Color::Hex(0x0A0F2E));
  view.Add<CameraShake>();
  MiniGameController& run = BuildRunFrame(scene, "DotHud", [](Scene& s) -> TwistGauge& {
    return PointerTwistGauge::Build<DotTwistIndicator>(s, DotTwistStyle(), {0, 1, -2}, 1);
  });
  Object& root = scene.Create("DotGameScene");
  root.Add<GameSounds>().Load(kSoundBundle, {"Connect", "Hover", "Complete", "Appear", "Chime"});
  auto& controller = root.Add<DotGameController>();
  controller.miniGameController = &run;
  auto* gauge = scene.FindComponent<PointerTwistGauge>(true);
  // The cast gives null if the gauge carries another kind of indicator, and the same value stands
  // for no gauge at all.
  controller.twistController = gauge ? dynamic_cast<DotTwistIndicator*>(&gauge->Indicator()) : nullptr;
  Object& loading = scene.Create("LoadingBg");
  // At 40 by 20 the backdrop is larger than the view of about 21.6 by 10, and order -110 puts it
  // behind the sky at -100.
  look::Paint(loading, {40, 20}, Color::Hex(0x0A0F2E), kSkyOrder - 10);
  loading.GetTransform().SetPosition({0, 0, 9});
  controller.loadingBg = &loading;
}

void RegisterDotGame(Engine& engine, GameRegistry& registry) {
  const char* path = DotGameController::ASSET_FOLDER_PATH;
  engine.RegisterTemplate(path, DotGameController::environmentNames, BuildEnvironment);
  engine.RegisterTemplate(path, DotLineController::kDotTemplate, BuildDot);
  engine.RegisterTemplate(path, DotLineController::kDotParentTemplate, BuildDotParent);
  engine.RegisterTemplate(path, kPointerTemplate, BuildPointer);
  // The lambda keeps a reference to the list element. That holds because both lists are statics; a
  // list built on the stack here would leave the builders with dangling references.
  for (const auto* list : {&DotForms(), &DotCharacters()})
    for (const DotShapeData& shape : *list)
      engine.RegisterTemplate(path, shape.name, [&shape](Object& root) { BuildShape(root, shape); });
  GameEntry entry;
  // The test fixture starts the game by this same number.
  entry.id = 31;
  entry.enumName = "DotGame";
  entry.title = "DAZI VIVEVOZ";
  entry.scene = "DotGameScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildDotGameScene;
  entry.instructions =
      "Tilt the board to move the ring of light over the stars.\nRest on the next star in number order "
      "until the ring runs out to join it; close the outline to light up the picture.";
  // Makes a new player for each call, so delayed moves held by one do not carry over into the next
  // run.
  entry.player = [] { return std::make_unique<DotPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
