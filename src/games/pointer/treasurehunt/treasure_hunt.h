#pragma once

#include "core/scene_controller_base.h"
#include "engine/render/components.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"
#include "minigame/tilt_aim.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace treasure {
/// The bundle that holds the rooms, their items, the pictures of the find panel and the effects.
inline constexpr const char* kBundle = "treasurehunt/items";
/// The layer of the items and of the room's backdrop collider; nothing stands on the first layer, so
/// every other cast of the alternating mask hits nothing.
inline constexpr int kItemLayer = 8;
inline constexpr int kRoomCount = 3;
inline constexpr int kLayoutsPerRoom = 10;
inline constexpr int kLayoutCount = kRoomCount * kLayoutsPerRoom;
}  // namespace treasure

/// Every item id, in the order of the ids.
enum class TreasureHuntImageType {
  CLOCK,
  FAN,
  FIRE,
  FRAME01,
  FRAME02,
  FRAME03,
  GUITAR,
  GUN,
  BAG,
  LADDER,
  SUITCASE,
  BAT,
  WEBNET,
  IRONBOX,
  FRAME04,
  COIN,
  CAP,
  CARK,
  BOARD,
  BOTTLE,
  ANIMALSKULL,
  AXE,
  CAVECAP,
  FOX,
  FOXSLEEP,
  CAVEGUN,
  HEADSKULL,
  SKULLS,
  SMOKING_PIPE,
  VULTURE,
  WEAPON,
  WEAPON1,
  WEAPON2,
  BONE,
  OWL,
  WOOD,
  BOXSOFA,
  CAT,
  CHAIR,
  CUP,
  CUPSET,
  DRESSSTAND,
  LAMP,
  LIGHT,
  OPENBOX,
  PACKERBOX,
  PAPERROLL,
  PHONE,
  PILLOW,
  RAT,
  RATCAP,
  RATCLOCK,
  SHOE,
  SOFABILLOW,
  TAPE,
  TEACUP1,
  TEDDYBEAR,
  WALLLAMP,
  Count
};
/// The item's object name, which is also the name of its id.
const std::string& TreasureItemName(TreasureHuntImageType id);

enum class TreasureHuntBG { Ghosthouse = 0, CAVELEVEL = 1, RatInARoomBg = 2 };

/// One item of a room's table: its id and the scale of its picture on the find panel.
struct TreasureRoomItem {
  TreasureHuntImageType id;
  float scale;
};

/// One row of the room table.
struct TreasureRoom {
  std::string name;
  TreasureHuntBG background;
  std::string backgroundName;
  float spotRange, spotIntensity, fieldOfView;
  /// The item table in its order, which is also the order of placement into a layout's slots.
  std::vector<TreasureRoomItem> items;
  /// Appended to the object name to name the item's picture ("" where the object is its own picture).
  std::string pictureSuffix;
  int firstLayout;
  /// How far the room's slots stand from the light.
  float depth;
};
const std::array<TreasureRoom, treasure::kRoomCount>& TreasureRooms();
/// The picture of an item in a room: the object's name and the room's suffix.
std::string TreasurePictureName(int room, TreasureHuntImageType id);

/// The scale of an item's picture on the find panel.
class TreasureInfo : public Copyable<TreasureInfo> {
 public:
  float ScaleValue = 1;
  bool WantsSteps() const override { return false; }
};

/// One layout of a room: its item slots, item i of the room standing in slot i.
class TreasureHuntLevelItemController : public Copyable<TreasureHuntLevelItemController> {
 public:
  std::vector<Object*> treasureItemPos;
  bool WantsSteps() const override { return false; }
};

class TreasureHuntItemController;

/// The spotlight: the tilt turns it over the room; a ray along its beam that rests on the wanted item
/// for two seconds finds it. It also keeps the item's 30-second timer and narrows the spot.
class TreasureHuntPlayerController : public Component {
 public:
  static constexpr float _speed = 0.46257f;
  static constexpr float Velocity = 1.2f;
  static constexpr int kItemScore = 50;
  static constexpr float kItemSeconds = 30;
  static constexpr float kWideSpotAngle = 150;
  static constexpr float kNarrowingPerSecond = 200;
  static constexpr double kLightStartSeconds = 2;
  static constexpr double kWonSeconds = 0.5;
  static constexpr float kMaxPitch = 30, kMaxYaw = 45;

  Object* lightObj = nullptr;
  Light* spotLight = nullptr;
  FillRing* progressImage = nullptr;
  Object* progressBarObj = nullptr;
  WorldText* timerText = nullptr;
  /// The mark placed over the wanted item when the light first reaches it, and the canvas it lies on.
  Object* UI_Element = nullptr;
  Vec2 CanvasRect{844, 390};
  Camera* Cam = nullptr;
  MiniGameController* miniGameController = nullptr;
  TreasureHuntItemController* itemController = nullptr;

  std::string treasureName;
  float gyroMax = 0.1f;
  float lightRotationHori = 60;
  float lightRotationVerti = 50;
  Vec2 normalizedRotation{0};
  float xValue = 0, yValue = 0;
  std::uint32_t layerMask = 1;
  bool _isPlaying = false;
  bool isChangeLight = false;
  bool isTreasureSelect = false;
  bool isTreasurehHit = false;
  bool isSoundEffectCall = false;
  bool isDoubleTap = false;
  float fillamount = 0;
  float timeCounter = kItemSeconds;
  int lightSize = 12;
  int countUpTime = 0;
  /// Where the mark lies on the canvas, from its centre.
  Vec2 anchoredPosition{0};
  /// Told of every event, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

  void FixedUpdate() override;

  void StartGame();
  void PauseGame();
  void LevelWonFn();
  /// From the fifth item on, once a run: the spot narrows to 8 after a minute and to 6 after two.
  void StartSpotSizeTimer();
  bool SpotSizeTimerStarted() const { return spotTimerStarted_; }
  /// Items found by the light and items whose time ran out, in this run.
  int Found() const { return found_; }
  int TimedOut() const { return timedOut_; }
  /// Holds that the light left before the item was found.
  int BrokenHolds() const { return brokenHolds_; }

 private:
  void TurnLight(float dt);
  void Fill(float dt);
  void PlaceElement(Object& item);
  void HideBar();
  void ShowTimer();
  void Done();
  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }
  Task ItemTimer();
  Task SpotSizeTimer();
  bool spotTimerStarted_ = false;
  int found_ = 0, timedOut_ = 0, brokenHolds_ = 0;
  Handle<Object> held_;
};

/// The rooms and the items: sets a room up, asks for its items one by one on the find panel, moves the
/// items to a fresh layout between items, and moves on to another room when all were asked.
class TreasureHuntItemController : public Component {
 public:
  static constexpr double kPanelSeconds = 3;
  static constexpr float kPictureSize = 0.55f;

  int roomType = 0;
  int currentRoom = 0;
  std::vector<TreasureHuntImageType> _imageType;
  int itemDisplayCount = 0;
  int totalItemCount = 10;
  int lightSizeCount = 0;
  std::vector<Handle<Object>> itemList;
  TreasureHuntLevelItemController* itemController = nullptr;
  Handle<Object> showItem;
  Handle<Object> tempBgObj;
  std::vector<Object*> levelList;
  std::vector<Object*> levelStartObj;
  Object* treasureImage = nullptr;
  Object* mainMenuObj = nullptr;
  Object* bgObj = nullptr;
  Camera* camObj = nullptr;
  TreasureHuntPlayerController* playerController = nullptr;
  bool isDoubleTap = false;
  /// Told of every event, for the look and the sound.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

  void Awake() override;
  void Start() override;

  void StartFn();
  void StartGame();
  void Init(TreasureHuntImageType item);
  void ShowTreasureHuntItemFn();
  void ShowNextItem();
  void ResetItemList();
  void PauseGame();
  void InitBg(TreasureHuntBG id);
  void SetTreasureHuntItem(TreasureHuntImageType item, int slot);

  /// The wanted item, or none between items.
  TreasureHuntImageType Wanted() const { return wanted_; }
  int ActiveLayout() const { return activeLayout_; }
  int RoomsVisited() const { return roomsVisited_; }

 private:
  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }
  int DrawLayout();
  void ShowLayout(int layout);
  void Place(Object& item, int slot) const;
  /// Hands over an object of the bundle in a later frame; a miss never answers.
  void Load(const std::string& name, std::function<void(Object&)> arrived);
  TreasureHuntImageType wanted_ = TreasureHuntImageType::Count;
  int activeLayout_ = -1;
  int roomsVisited_ = 0;
  /// Counts room set-ups, so that an object asked for by a room already left is dropped.
  int roomGeneration_ = 0;
};

/// The scene's root: starts the run through the framework and, half a second in, the first item.
class TreasureHuntGameController : public SceneControllerBase {
 public:
  static constexpr double kLeadInSeconds = 0.5;
  MiniGameController* miniGameController = nullptr;
  TreasureHuntItemController* itemController = nullptr;
  void OnSceneReady() override;

 private:
  Task StartAfterLeadIn();
};

/// Game 21: its scene, rooms, items and scripted player.
[[gnu::cold]] void RegisterTreasureHuntGame(Engine& engine, GameRegistry& registry);
void BuildTreasureHuntScene(Scene& scene);
/// Builds an item's model under `root`, facing +z, about one unit across.
void BuildTreasureItem(Object& root, TreasureHuntImageType id);
/// Builds a room's background under `root`.
void BuildTreasureRoom(Object& root, TreasureHuntBG room);

}  // namespace corvane
