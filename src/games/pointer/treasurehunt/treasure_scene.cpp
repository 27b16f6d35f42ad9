#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "games/pointer/treasurehunt/treasure_hunt.h"
#include "games/pointer/treasurehunt/treasure_player.h"
#include "games/pointer/twist/pointer_twist.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/hud_band.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>

namespace corvane {
namespace {

using T = TreasureHuntImageType;

const std::vector<std::string> kSounds = {"Progress", "Found", "TimeUp", "LightOn",
                                          "Shuffle",  "Door",  "Tick"};

/// The picture of a cave or rat-room item: the item itself on a lit plaque, drawn at the size its
/// scale table expects.
void BuildPicture(Object& root, T id, float scale) {
  Object& art = parts::Empty(root, "Art", {0, 0, 0});
  art.GetTransform().SetLocalScale(Vec3{1.0f / scale});
  BuildTreasureItem(art, id);
  if (auto* box = art.Get<BoxCollider>()) box->SetEnabled(false);
  parts::Part(art, "Plaque", "cylinder", {0, 0, -0.35f}, {1.25f, 0.05f, 1.25f}, Color::Hex(0xF2D38A),
              {90, 0, 0}, 0.35f, false);
}

/// A layout's slots: a jittered grid over the reach of the light, each slot turned to face it. The same
/// layout always comes out the same.
void BuildLayout(Object& layout, int index, const TreasureRoom& room) {
  auto& slots = layout.Add<TreasureHuntLevelItemController>();
  const int count = static_cast<int>(room.items.size());
  const int columns = 5, rows = count > 16 ? 4 : 4;
  const int cols = count == 16 ? 4 : columns;
  std::vector<int> cells;
  for (int i = 0; i < cols * rows; ++i) cells.push_back(i);
  parts::Scatter scatter(static_cast<std::uint32_t>(index) + 1, 23);
  for (size_t n = cells.size(); n > 1; --n)
    std::swap(cells[n - 1], cells[static_cast<size_t>(scatter.Next() * static_cast<float>(n)) % n]);
  const float yawSpan = 80, pitchSpan = 48;
  const float cellYaw = yawSpan / static_cast<float>(cols), cellPitch = pitchSpan / static_cast<float>(rows);
  for (int i = 0; i < count; ++i) {
    const int cell = cells[static_cast<size_t>(i)];
    const float yaw = -yawSpan / 2 + cellYaw * (static_cast<float>(cell % cols) + 0.5f) +
                      scatter.Range(-0.2f, 0.2f) * cellYaw;
    const float pitch = -pitchSpan / 2 + cellPitch * (static_cast<float>(cell / cols) + 0.5f) +
                        scatter.Range(-0.15f, 0.15f) * cellPitch - 2;
    const float depth = room.depth + scatter.Range(-0.3f, 0.3f);
    const float x = glm::radians(pitch), y = glm::radians(yaw);
    const Vec3 direction{-std::cos(x) * std::sin(y), std::sin(x), -std::cos(x) * std::cos(y)};
    Object& slot = parts::Empty(layout, "Slot", direction * depth, {pitch, yaw, 0});
    slots.treasureItemPos.push_back(&slot);
  }
}

Object& Panel(Object& parent, const char* name, Vec3 at, Vec3 size, std::uint32_t rgb, float glow) {
  return parts::Part(parent, name, "cube", at, size, Color::Hex(rgb), {0, 0, 0}, glow, false);
}

void OnEvent(Scene& scene, const std::string& event, Vec3 at) {
  auto play = [&](const char* name) {
    if (auto* sounds = scene.FindComponent<GameSounds>()) sounds->Play(name);
  };
  if (event == "found") {
    play("Found");
    SparkBurst::Spawn(scene, at, {Color::Hex(0xFFE27A), Color::Hex(0xFFFFFF), Color::Hex(0xFFB03A)}, 22,
                      3.2f);
    // One score text, shown again at each find, halfway to the light so that no shelf stands before it.
    Object* anchor = scene.Find("FoundScoreAnchor");
    if (!anchor) {
      anchor = &scene.Create("FoundScoreAnchor");
      Object* text = &scene.Create("FoundScore", anchor);
      auto& words = text->Add<WorldText>();
      words.size = 0.25f;
      words.faceCamera = true;
      words.color = Color::Hex(0xFFE27A);
      auto& floating = text->Add<FloatingText>();
      floating.riseSpeed = 1.2f;
      floating.destroyWhenDone = false;
    }
    anchor->GetTransform().SetPosition(at * 0.5f + Vec3{0, 0.3f, 0});
    if (auto* floating = anchor->GetInChildren<FloatingText>(true)) floating->Show("+50");
    if (auto* shake = scene.FindComponent<CameraShake>()) shake->Shake(0.04f, 0.2f);
  } else if (event == "timeout") {
    play("TimeUp");
    if (auto* shake = scene.FindComponent<CameraShake>()) shake->Shake(0.08f, 0.35f);
  } else if (event == "light") {
    play("LightOn");
  } else if (event == "shuffle") {
    play("Shuffle");
  } else if (event == "room") {
    play("Door");
  } else if (event == "tick") {
    play("Tick");
  } else if (event == "hold") {
    if (auto* player = scene.FindComponent<TreasureHuntPlayerController>())
      if (player->progressBarObj) Pop::On(*player->progressBarObj, 0.3f, 0.2f);
  } else if (event == "panel") {
    if (auto* items = scene.FindComponent<TreasureHuntItemController>())
      if (items->mainMenuObj) Pop::On(*items->mainMenuObj, 0.12f, 0.25f);
  }
}

/// The picture on the find panel turns slowly, so that it reads as a thing and not a flat sign.
class PanelTurn : public Component {
 public:
  void Update() override {
    t_ += GetEngine().DeltaTime();
    GetTransform().SetLocalEuler({-8, 180 + 25 * std::sin(t_ * 1.4f), 0});
  }

 private:
  float t_ = 0;
};

}  // namespace

void BuildTreasureHuntScene(Scene& scene) {
  // The light and the camera stand together; the room lies along -z.
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetEuler({0, 180, 0});
  auto& camera = cameraObject.Add<Camera>();
  camera.fieldOfView = 60;
  camera.nearClip = 0.1f;
  camera.background = Color::Hex(0x07060C);
  cameraObject.Add<CameraShake>();
  // The shelves fill the view under the HUD's band, never under the score or the clock.
  cameraObject.Add<HudBandView>().fieldOfView = camera.fieldOfView;
  Object& moon = scene.Create("Moonlight");
  moon.GetTransform().SetEuler({35, 200, 0});
  auto& moonLight = moon.Add<Light>();
  moonLight.color = Color::Hex(0x7A8CC8);
  moonLight.intensity = 0.16f;
  moonLight.ambient = 0.11f;
  moonLight.castShadows = false;

  MiniGameController& run = BuildRunFrame(scene, "TreasureHuntHud", [](Scene& s) -> TwistGauge& {
    // The hunt never asks for a twist; the run controller still holds a gauge.
    return PointerTwistGauge::Build<DotTwistIndicator>(s, DotTwistStyle(), {0, 1, -2}, 1);
  });
  Object& root = scene.Create("TreasureHuntScene");
  root.Add<GameSounds>().Load(treasure::kBundle, kSounds);
  auto& controller = root.Add<TreasureHuntGameController>();
  controller.miniGameController = &run;

  // The spotlight, with the torch that holds it in the corner of the view.
  Object& player = scene.Create("Player");
  auto& spot = player.Add<TreasureHuntPlayerController>();
  Object& lightObj = scene.Create("LightObj", &player);
  Object& beam = parts::Empty(lightObj, "Spot", {0, 0, 0}, {0, 180, 0});
  auto& light = beam.Add<Light>();
  light.kind = Light::Kind::Spot;
  light.color = Color::Hex(0xFFF1C8);
  light.castShadows = false;
  light.spotAngle = TreasureHuntPlayerController::kWideSpotAngle;
  Object& torch = parts::Empty(lightObj, "Torch", {-0.62f, -0.4f, -0.85f});
  parts::Part(torch, "Barrel", "cylinder", {0, 0, 0.2f}, {0.08f, 0.36f, 0.08f}, Color::Hex(0xC0392B),
              {90, 0, 0}, 0.1f, false);
  parts::Part(torch, "Head", "cylinder", {0, 0, -0.04f}, {0.12f, 0.08f, 0.12f}, Color::Hex(0xD9A441),
              {90, 0, 0}, 0.2f, false);
  parts::Part(torch, "Lens", "cylinder", {0, 0, -0.1f}, {0.1f, 0.02f, 0.1f}, Color::Hex(0xFFF6D0), {90, 0, 0},
              1, false);
  lightObj.SetActive(false);
  spot.lightObj = &lightObj;
  spot.spotLight = &light;
  spot.Cam = &camera;
  spot.miniGameController = &run;
  // The hold's ring, laid over the item on the screen.
  Object& mark = scene.Create("UI_Element");
  Object& bar = scene.Create("ProgressBar", &mark);
  spot.progressImage =
      &FillRing::Create(bar, 0.14f, 18, 0.045f, Color::Hex(0xFFD23A), Color::Hex(0xFFFFFF, 0.25f), 60);
  bar.SetActive(false);
  spot.UI_Element = &mark;
  spot.progressBarObj = &bar;
  Object& timer = parts::Empty(cameraObject, "ItemTimer", {0, 1.02f, 2.2f});
  auto& timerText = timer.Add<WorldText>();
  timerText.text = "30";
  timerText.size = 0.16f;
  timerText.faceCamera = true;
  timerText.color = Color::Hex(0xFFE9B0);
  spot.timerText = &timerText;

  // The items, the layouts and the rooms.
  Object& items = scene.Create("Items");
  auto& itemController = items.Add<TreasureHuntItemController>();
  itemController.camObj = &camera;
  itemController.playerController = &spot;
  spot.itemController = &itemController;
  controller.itemController = &itemController;
  for (int r = 0; r < treasure::kRoomCount; ++r) {
    const TreasureRoom& room = TreasureRooms()[static_cast<size_t>(r)];
    Object& start = scene.Create(room.name, &items);
    // One wall behind everything on the items' layer: a cast that misses the items meets it.
    Object& backdrop = parts::Empty(start, "Backdrop", {0, 0, -room.depth - 1.2f});
    backdrop.SetLayer(treasure::kItemLayer);
    backdrop.Add<BoxCollider>().size = {60, 40, 0.4f};
    start.SetActive(false);
    itemController.levelStartObj.push_back(&start);
    for (int l = 0; l < treasure::kLayoutsPerRoom; ++l) {
      Object& layout = scene.Create("Layout" + std::to_string(room.firstLayout + l), &items);
      BuildLayout(layout, room.firstLayout + l, room);
      layout.SetActive(false);
      itemController.levelList.push_back(&layout);
    }
  }
  // The find panel in front of the light, its picture lit from the front, and the veil behind it.
  Object& veil = Panel(cameraObject, "Veil", {0, 0, 3.4f}, {12, 6, 0.02f}, 0x120C1E, 0.9f);
  itemController.bgObj = &veil;
  Object& panel = parts::Empty(cameraObject, "FindPanel", {0, 0.02f, 2.6f});
  Panel(panel, "Card", {0, 0, 0.1f}, {2.5f, 1.55f, 0.03f}, 0x2A1E3A, 0.6f);
  Panel(panel, "Rim", {0, 0, 0.12f}, {2.62f, 1.67f, 0.02f}, 0xD9A441, 0.8f);
  look::Words(panel, "Find", {0, 0.55f, 0}, "FIND THIS", 0.17f, Color::Hex(0xFFE27A), 100).faceCamera = true;
  // A pale disc of light behind the picture, so that a dark treasure (a bat, a boot) reads on the card.
  parts::Part(panel, "Spot", "cylinder", {0, -0.1f, 0.07f}, {0.95f, 0.02f, 0.95f}, Color::Hex(0x9A86C2),
              {90, 0, 0}, 0.2f, false);
  Object& picture = parts::Empty(panel, "TreasureImage", {0, -0.08f, -0.1f});
  picture.GetTransform().SetLocalScale(Vec3{0.55f});
  picture.Add<PanelTurn>();
  Object& panelLamp = parts::Empty(panel, "PanelLamp", {0.3f, 0.4f, -1.2f});
  auto& lamp = panelLamp.Add<Light>();
  lamp.kind = Light::Kind::Point;
  lamp.intensity = 2.2f;
  lamp.range = 4;
  lamp.castShadows = false;
  panel.SetActive(false);
  itemController.mainMenuObj = &panel;
  itemController.treasureImage = &picture;

  Handle<Object> sceneRoot = root.GetHandle();
  auto relay = [sceneRoot](const std::string& event, Vec3 at) {
    if (Object* o = sceneRoot.Get()) OnEvent(o->GetScene(), event, at);
  };
  spot.onEvent = relay;
  itemController.onEvent = relay;
}

void RegisterTreasureHuntGame(Engine& engine, GameRegistry& registry) {
  const char* bundle = treasure::kBundle;
  // The items of the rooms (three ids belong to none); each stands on a little shelf of its own, which
  // moves with it between layouts.
  for (const TreasureRoom& room : TreasureRooms())
    for (const TreasureRoomItem& item : room.items)
      engine.RegisterTemplate(bundle, TreasureItemName(item.id), [id = item.id](Object& root) {
        BuildTreasureItem(root, id);
        parts::Part(root, "Shelf", "cube", {0, -0.52f, 0.05f}, {1.0f, 0.07f, 0.5f}, Color::Hex(0x4A3222),
                    {0, 0, 0}, 0, false);
      });
  for (int r = 0; r < treasure::kRoomCount; ++r) {
    const TreasureRoom& room = TreasureRooms()[static_cast<size_t>(r)];
    engine.RegisterTemplate(bundle, room.backgroundName,
                            [bg = room.background](Object& root) { BuildTreasureRoom(root, bg); });
    if (room.pictureSuffix.empty()) continue;
    for (const TreasureRoomItem& item : room.items)
      engine.RegisterTemplate(bundle, TreasurePictureName(r, item.id),
                              [item](Object& root) { BuildPicture(root, item.id, item.scale); });
  }
  GameEntry entry;
  entry.id = 21;
  entry.enumName = "TreasureHunt";
  entry.title = "TREASURE HUNT";
  entry.scene = "TreasureHuntScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildTreasureHuntScene;
  entry.instructions =
      "Look at the treasure on the card, then tilt the board to sweep the torch over the dark room.\n"
      "Hold the light on the treasure until the ring fills to find it.";
  entry.player = [] { return std::make_unique<TreasurePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
