/*
 * Runs the hunt as a loop between two controllers. One draws a room, loads its background and
 * items and shows a picture of the wanted item; the other then narrows the spotlight, turns it by
 * tilt and casts a ray until a hold on the item is full. A find or a time-out adds the score and,
 * after a delay, asks for the next item, or for another room once this one is used up. Objects
 * arrive later than they are requested, so a generation counter tells arrivals for the current
 * room from those for a room already left.
 */
#include "games/pointer/treasurehunt/treasure_hunt.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "minigame/game_sounds.h"
#include "minigame/hud_band.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

using T = TreasureHuntImageType;

// Indexed by the enum's value, so the order must follow the enumerators; the assertion below
// checks the count, not the order. The names also serve as template names and as the text a ray
// hit is compared with.
constexpr const char* kItemNames[] = {
    "CLOCK",     "FAN",        "FIRE",      "FRAME01",  "FRAME02",      "FRAME03",    "GUITAR",    "GUN",
    "BAG",       "LADDER",     "SUITCASE",  "BAT",      "WEBNET",       "IRONBOX",    "FRAME04",   "COIN",
    "CAP",       "CARK",       "BOARD",     "BOTTLE",   "ANIMALSKULL",  "AXE",        "CAVECAP",   "FOX",
    "FOXSLEEP",  "CAVEGUN",    "HEADSKULL", "SKULLS",   "SMOKING_PIPE", "VULTURE",    "WEAPON",    "WEAPON1",
    "WEAPON2",   "BONE",       "OWL",       "WOOD",     "BOXSOFA",      "CAT",        "CHAIR",     "CUP",
    "CUPSET",    "DRESSSTAND", "LAMP",      "LIGHT",    "OPENBOX",      "PACKERBOX",  "PAPERROLL", "PHONE",
    "PILLOW",    "RAT",        "RATCAP",    "RATCLOCK", "SHOE",         "SOFABILLOW", "TAPE",      "TEACUP1",
    "TEDDYBEAR", "WALLLAMP"};
static_assert(std::size(kItemNames) == static_cast<size_t>(T::Count));

/// Wraps an angle read back in [0, 360) into (-180, 180].
float Signed(float degrees) {
  // 350 becomes -10 and 190 becomes -170. Without this, a light turned slightly below zero would
  // read as nearly 360 and be clamped to the wrong limit.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

}  // namespace

// The list is built on the first call and lives to the end of the program, so the reference stays
// valid. An id outside the table, Count included, throws from at().
const std::string& TreasureItemName(TreasureHuntImageType id) {
  static const std::vector<std::string> names(std::begin(kItemNames), std::end(kItemNames));
  return names.at(static_cast<size_t>(id));
}

// A row's position is its room number. InitBg also uses a row's background id as an index, so the
// values of TreasureHuntBG must match the row order. An item's scale applies to its picture on the
// panel; in the room, Place sets the scale to 1.
const std::array<TreasureRoom, treasure::kRoomCount>& TreasureRooms() {
  static const std::array<TreasureRoom, treasure::kRoomCount> rooms = {{
      {"ghost house",
       TreasureHuntBG::Ghosthouse,
       "GhosthousePrefab",
       10,
       8.81f,
       60,
       {{T::CLOCK, 1},       {T::FAN, 1},        {T::FIRE, 1.7f},    {T::FRAME01, 2.3f}, {T::FRAME02, 1.2f},
        {T::FRAME03, 2.3f},  {T::GUITAR, 0.5f},  {T::GUN, 0.33f},    {T::BAG, 1.2f},     {T::BAT, 0.23f},
        {T::SUITCASE, 0.6f}, {T::LADDER, 0.45f}, {T::WEBNET, 0.65f}, {T::BOTTLE, 1.1f},  {T::IRONBOX, 1.2f},
        {T::FRAME04, 2.3f},  {T::COIN, 0.95f},   {T::CAP, 1.2f},     {T::CARK, 1.2f},    {T::BOARD, 0.3f}},
       "",
       0,
       5.0f},
      {"cave",
       TreasureHuntBG::CAVELEVEL,
       "CAVELEVEL",
       40,
       8,
       60,
       {{T::ANIMALSKULL, 2},
        {T::AXE, 2},
        {T::CAVECAP, 2},
        {T::FOX, 2},
        {T::FOXSLEEP, 2},
        {T::CAVEGUN, 0.3f},
        {T::HEADSKULL, 2},
        {T::SKULLS, 2},
        {T::SMOKING_PIPE, 2},
        {T::VULTURE, 2},
        {T::WEAPON, 2},
        {T::WEAPON1, 0.5f},
        {T::WEAPON2, 2},
        {T::BONE, 2},
        {T::OWL, 2},
        {T::WOOD, 2}},
       "UI",
       10,
       6.0f},
      {"rat room",
       TreasureHuntBG::RatInARoomBg,
       "RatInARoomBg",
       15,
       4,
       68,
       {{T::BOXSOFA, 1.2f},
        {T::CAT, 1.2f},
        {T::TEDDYBEAR, 1.2f},
        {T::WALLLAMP, 2},
        {T::TEACUP1, 1.1f},
        {T::DRESSSTAND, 1.4f},
        {T::LAMP, 2},
        {T::LIGHT, 1.2f},
        {T::OPENBOX, 1.2f},
        {T::PACKERBOX, 1.2f},
        {T::PAPERROLL, 1.2f},
        {T::PHONE, 1.1f},
        {T::PILLOW, 2},
        {T::RAT, 1.2f},
        {T::RATCAP, 1.2f},
        {T::RATCLOCK, 1.2f},
        {T::SHOE, 1.2f},
        {T::SOFABILLOW, 2},
        {T::TAPE, 1.2f}},
       "UI",
       20,
       5.0f},
  }};
  return rooms;
}

// In the cave, AXE gives "AXEUI".
std::string TreasurePictureName(int room, TreasureHuntImageType id) {
  return TreasureItemName(id) + TreasureRooms().at(static_cast<size_t>(room)).pictureSuffix;
}

// ---- The spotlight --------------------------------------------------------------------------------------

void TreasureHuntPlayerController::StartGame() {
  // After a pause the light must stay off, even if a panel closes later.
  if (isDoubleTap) return;
  if (spotLight) spotLight->spotAngle = kWideSpotAngle;
  if (lightObj) lightObj->SetActive(true);
  Emit("light", Vec3{0});
  // The clock starts together with the narrowing, not with the aiming. The invoke has a name so
  // that PauseGame can cancel it.
  Invoke("LightStart", kLightStartSeconds, [this] {
    timeCounter = kItemSeconds;
    ShowTimer();
    isChangeLight = true;
    // A countdown left from the last item would take seconds off the same timeCounter.
    StopTask("ItemTimer");
    StartTask(ItemTimer(), "ItemTimer");
  });
}

// Each flag stops a different part: isDoubleTap blocks later starts, _isPlaying stops turning and
// casting, and isChangeLight stops the narrowing, which would otherwise switch _isPlaying on again
// when it ends.
void TreasureHuntPlayerController::PauseGame() {
  isDoubleTap = true;
  _isPlaying = false;
  isChangeLight = false;
  StopTask("ItemTimer");
  CancelInvoke("LightStart");
}

// Works in two phases: first the cone narrows, then the light is turned and its ray decides
// whether a hold starts, goes on or breaks.
void TreasureHuntPlayerController::FixedUpdate() {
  const float dt = GetEngine().FixedDeltaTime();
  if (isChangeLight && spotLight) {
    spotLight->spotAngle -= kNarrowingPerSecond * dt;
    if (spotLight->spotAngle <= static_cast<float>(lightSize)) {
      // Set to the exact size, since the last step may overshoot it. Aiming opens here, and the
      // rest of this same step already turns the light and casts.
      spotLight->spotAngle = static_cast<float>(lightSize);
      isChangeLight = false;
      _isPlaying = true;
    }
  }
  if (!_isPlaying || !lightObj) return;
  TurnLight(dt);
  // The mask flips on each step that gets this far, so two casts in a row look at opposite sets of
  // layers. A cast that meets nothing neither starts nor breaks a hold; only a hit on something
  // with another name breaks it.
  layerMask = ~layerMask;
  const Transform& light = lightObj->GetTransform();
  const Vec3 back = -light.Forward();
  const auto hit = Physics::Of(GetEngine()).Raycast(light.Position(), back, kInfinity, layerMask);
  if (hit && hit->GetObject().Name() != treasureName) {
    // Counts only holds whose bar had appeared; sweeping over the item for less than a second is
    // not a broken hold.
    if (isTreasurehHit) ++brokenHolds_;
    fillamount = -0.4f;
    isTreasurehHit = false;
    isTreasureSelect = false;
    HideBar();
    if (isSoundEffectCall) {
      if (AudioController* audio = AudioController::Find()) audio->StopSound();
      isSoundEffectCall = false;
    }
    return;
  }
  if (hit && !isTreasureSelect) {
    isTreasureSelect = true;
    if (progressImage) progressImage->SetFill(0);
    // Starting at -1 gives one second with no bar before the visible second of filling. It is set
    // afresh for each new hold, so nothing carries over from a broken one.
    fillamount = -1;
    isTreasurehHit = false;
    // Kept as a handle because the item may be gone by the time the hold is full.
    held_ = hit->GetObject().GetHandle();
    PlaceElement(hit->GetObject());
    Fill(dt);
    return;
  }
  // Reached on the item itself and also when the cast met nothing, so a hold keeps filling through
  // empty casts.
  if (isTreasureSelect) Fill(dt);
}

void TreasureHuntPlayerController::TurnLight(float dt) {
  const Vec3 acc = GetEngine().Input().acceleration;
  // Eases towards the tilt's target instead of jumping to it. Sideways tilt ends up as yaw and the
  // other axis as pitch, which is why x and y change places in SetLocalEuler.
  normalizedRotation.x = math::Lerp(normalizedRotation.x, acc.x * _speed / gyroMax, Velocity * dt);
  normalizedRotation.y = math::Lerp(normalizedRotation.y, acc.y * _speed / gyroMax, Velocity * dt);
  Transform& t = lightObj->GetTransform();
  t.SetLocalEuler({normalizedRotation.y * lightRotationVerti, normalizedRotation.x * lightRotationHori, 0});
  const Vec3 read = t.LocalEuler();
  // Limits the angle after it is read back. normalizedRotation itself is not limited, so beyond
  // the edge the light rests at the limit until the eased value returns.
  xValue = std::clamp(Signed(read.x), -kMaxPitch, kMaxPitch);
  yValue = std::clamp(Signed(read.y), -kMaxYaw, kMaxYaw);
  t.SetLocalEuler({xValue, yValue, read.z});
}

// Puts the hold's mark over the item by going from world to screen pixels to canvas units measured
// from the centre. With a canvas 800 wide, an item three quarters across gives 0.75 * 800 - 400 =
// 200.
void TreasureHuntPlayerController::PlaceElement(Object& item) {
  if (!Cam) return;
  const Vec2 screen = GetEngine().Input().screenSize;
  const Vec3 pixel = Cam->WorldToScreen(item.GetTransform().Position(), screen);
  const Vec2 viewport{pixel.x / screen.x, pixel.y / screen.y};
  const float w = CanvasRect.x, h = CanvasRect.y;
  anchoredPosition = {viewport.x * w - 0.5f * w, viewport.y * h - 0.5f * h};
  if (!UI_Element) return;
  // The canvas covers the screen: its point goes back to the world just before the camera, where the
  // mark is drawn over everything of the room.
  const Vec2 at{(anchoredPosition.x + 0.5f * w) / w * screen.x,
                (anchoredPosition.y + 0.5f * h) / h * screen.y};
  // Undoes the centring, (200 + 400) / 800 = 0.75 of the screen, and places the mark at depth 2.
  UI_Element->GetTransform().SetPosition(Cam->ScreenToWorld(at, 2.0f, screen));
}

// Advances the hold by one step. fillamount runs from -1 to 1, and the image shows only the part
// above zero.
void TreasureHuntPlayerController::Fill(float dt) {
  fillamount += dt;
  if (progressImage) progressImage->SetFill(std::clamp(fillamount, 0.0f, 1.0f));
  // isTreasurehHit makes this happen once per hold: the sound, the bar and the event come on the
  // first step above zero.
  if (fillamount > 0 && !isTreasurehHit) {
    GameSounds::Play(*this, "Progress");
    isSoundEffectCall = true;
    if (progressBarObj) progressBarObj->SetActive(true);
    isTreasurehHit = true;
    Emit("hold", UI_Element ? UI_Element->GetTransform().Position() : Vec3{0});
  }
  // The find is read from the image's fill, so a hold can only complete when progressImage is set.
  if (progressImage && progressImage->Fill() >= 1) {
    // The clock stops first, so an item that was found cannot time out as well and score twice.
    StopTask("ItemTimer");
    _isPlaying = false;
    isTreasureSelect = false;
    isTreasurehHit = false;
    HideBar();
    ++found_;
    if (miniGameController) miniGameController->AddScore(kItemScore);
    Object* item = held_.Get();
    Emit("found", item ? item->GetTransform().Position() : Vec3{0});
    Done();
  }
}

void TreasureHuntPlayerController::HideBar() {
  if (progressBarObj) progressBarObj->SetActive(false);
}

void TreasureHuntPlayerController::ShowTimer() {
  // The fraction is cut off, so 1.9 shows as 1, and a clock below zero shows 0.
  if (timerText) timerText->text = std::to_string(static_cast<int>(std::max(0.0f, timeCounter)));
}

// Both a find and a time-out end here. Cancelling first leaves at most one LevelWonFn waiting, so
// one item cannot move the hunt on twice.
void TreasureHuntPlayerController::Done() {
  CancelInvoke("LevelWonFn");
  Invoke("LevelWonFn", kWonSeconds, [this] { LevelWonFn(); });
}

// Counts in whole seconds and ticks at 3, 2 and 1. At zero it closes the item as a find would,
// with the same score, and the loop then ends by itself.
Task TreasureHuntPlayerController::ItemTimer() {
  while (timeCounter > 0) {
    co_await Seconds(1);
    timeCounter -= 1;
    ShowTimer();
    if (timeCounter <= 3 && timeCounter > 0) Emit("tick", Vec3{0});
    if (timeCounter <= 0) {
      ++timedOut_;
      if (miniGameController) miniGameController->AddScore(kItemScore);
      _isPlaying = false;
      isTreasureSelect = false;
      isTreasurehHit = false;
      HideBar();
      Emit("timeout", Vec3{0});
      Done();
    }
  }
}

// Clears up after an item and asks for the next one. The clock is refilled here so that the
// display shows the full time while the panel is up; it starts running only after StartGame.
void TreasureHuntPlayerController::LevelWonFn() {
  if (lightObj) {
    lightObj->SetActive(false);
    lightObj->GetTransform().SetLocalEuler({0, 0, 0});
  }
  HideBar();
  if (itemController) itemController->ShowNextItem();
  StopTask("ItemTimer");
  timeCounter = kItemSeconds;
  ShowTimer();
}

void TreasureHuntPlayerController::StartSpotSizeTimer() {
  // Lets the countdown of sizes start once only; a second task would advance countUpTime twice as
  // fast.
  if (spotTimerStarted_) return;
  spotTimerStarted_ = true;
  StartTask(SpotSizeTimer(), "SpotSizeTimer");
}

Task TreasureHuntPlayerController::SpotSizeTimer() {
  while (countUpTime < 180) {
    co_await Seconds(1);
    countUpTime += 1;
    // A new size reaches the cone at the next item, because FixedUpdate reads lightSize only while
    // narrowing.
    if (countUpTime == 60) lightSize = 8;
    if (countUpTime == 120) lightSize = 6;
  }
}

// ---- Rooms and items ------------------------------------------------------------------------------------

void TreasureHuntItemController::Awake() {
  // Drawn before Start, whose StartFn uses roomType as an index into the tables.
  roomType = GetEngine().GetRandom().Range(0, treasure::kRoomCount);
  currentRoom = roomType;
}

void TreasureHuntItemController::Start() { StartFn(); }

// Requests a template and hands the new object to the callback later. Callbacks may capture this,
// because the handle is checked first and they are not run once the controller is gone; they are
// also skipped when nothing could be created.
void TreasureHuntItemController::Load(const std::string& name, std::function<void(Object&)> arrived) {
  auto self = GetHandle<TreasureHuntItemController>();
  auto build = [self, name, arrived = std::move(arrived)] {
    auto* controller = self.Get();
    if (!controller) return;
    if (Object* object = controller->GetEngine().Instantiate(treasure::kBundle, name)) arrived(*object);
  };
  if (AssetLoader* loader = AssetLoader::Find()) {
    loader->LoadAsset(
        treasure::kBundle, name, AssetKind::Template, [build](const AssetRef&) { build(); },
        Lifetime(self.Weak()));
    return;
  }
  // Without the loader the templates are at hand; they still arrive later, as from a bundle, and in the
  // order they were asked for.
  if (!GetEngine().HasTemplate(treasure::kBundle, name)) return;
  // The closure is passed as a parameter so that the coroutine keeps its own copy; captures would
  // end with the temporary lambda before the next frame.
  StartTask([](auto call) -> Task {
    co_await NextFrame();
    call();
  }(build));
}

// Sets up the room in roomType: drops the old items, applies the light and view, shows a layout,
// requests the objects and shuffles the order of asking.
void TreasureHuntItemController::StartFn() {
  const TreasureRoom& room = TreasureRooms().at(static_cast<size_t>(roomType));
  // Must rise before any load is requested, since the loads copy the number to know their room.
  ++roomGeneration_;
  ++roomsVisited_;
  _imageType.clear();
  // The items of the room left go with it; kept, they would stand doubled in their slots on a return.
  for (const auto& item : itemList)
    if (Object* o = item.Get()) o->Destroy();
  itemList.clear();
  for (Object* o : levelStartObj)
    if (o) o->SetActive(false);
  if (Object* o = levelStartObj.size() > static_cast<size_t>(roomType) ? levelStartObj[roomType] : nullptr)
    o->SetActive(true);
  InitBg(room.background);
  if (playerController && playerController->spotLight) {
    playerController->spotLight->range = room.spotRange;
    playerController->spotLight->intensity = room.spotIntensity;
  }
  if (camObj) {
    // The view fitted under the HUD's band widens the room's own field as much as the band asks.
    if (auto* view = camObj->GetObject().Get<HudBandView>())
      view->fieldOfView = room.fieldOfView;
    else
      camObj->fieldOfView = room.fieldOfView;
  }
  for (const TreasureRoomItem& item : room.items) _imageType.push_back(item.id);
  // Holds the last index, not the count: 19 for the ghost house's 20 items.
  totalItemCount = static_cast<int>(_imageType.size()) - 1;
  // A layout must be chosen before the items arrive, because Place takes its slots from the layout
  // then shown.
  ShowLayout(DrawLayout());
  for (size_t i = 0; i < _imageType.size(); ++i) SetTreasureHuntItem(_imageType[i], static_cast<int>(i));
  // One number from the engine's generator seeds the shuffle, so the same engine seed gives the
  // same order. It comes after the loads were requested and so changes the order of asking, not
  // the slots.
  Random shuffler(static_cast<std::uint64_t>(GetEngine().GetRandom().Range(1, 1 << 30)));
  CorvaneHelper::ShuffleList(shuffler, _imageType);
  Emit("room", Vec3{0});
}

int TreasureHuntItemController::DrawLayout() {
  const int first = TreasureRooms().at(static_cast<size_t>(roomType)).firstLayout;
  // The upper bound is left out, so the draw stays within the room's own run of layouts.
  return GetEngine().GetRandom().Range(first, first + treasure::kLayoutsPerRoom);
}

void TreasureHuntItemController::ShowLayout(int layout) {
  for (Object* o : levelList)
    if (o) o->SetActive(false);
  activeLayout_ = layout;
  // Cleared first, so an index without a layout leaves no slots and Place then does nothing.
  itemController = nullptr;
  if (layout < 0 || layout >= static_cast<int>(levelList.size()) || !levelList[layout]) return;
  levelList[layout]->SetActive(true);
  itemController = levelList[layout]->Get<TreasureHuntLevelItemController>();
}

// The item takes over its slot's pose: it becomes the slot's child and its own transform is reset.
// Without a layout or a matching slot it stays where it was.
void TreasureHuntItemController::Place(Object& item, int slot) const {
  if (!itemController || slot < 0 || slot >= static_cast<int>(itemController->treasureItemPos.size())) return;
  item.SetParent(itemController->treasureItemPos[slot], false);
  Transform& t = item.GetTransform();
  t.SetLocalPosition(Vec3{0});
  t.SetLocalEuler(Vec3{0});
  t.SetLocalScale(Vec3{1});
}

void TreasureHuntItemController::InitBg(TreasureHuntBG id) {
  const std::string& name = TreasureRooms().at(static_cast<size_t>(id)).backgroundName;
  const int generation = roomGeneration_;
  Load(name, [this, generation](Object& background) {
    // The room changed while this was loading; keeping the object would put the old background
    // into tempBgObj.
    if (generation != roomGeneration_) {
      background.Destroy();
      return;
    }
    tempBgObj = background.GetHandle();
  });
}

void TreasureHuntItemController::SetTreasureHuntItem(TreasureHuntImageType item, int slot) {
  const int generation = roomGeneration_;
  const std::string name = TreasureItemName(item);
  Load(name, [this, generation, name](Object& object) {
    // An item of a room that was left meanwhile never joins the new one.
    if (generation != roomGeneration_) {
      object.Destroy();
      return;
    }
    object.SetName(name);
    object.SetLayer(treasure::kItemLayer);
    // The slot is the item's index in the list, taken before it is added. ResetItemList uses the
    // same index, so item k goes to slot k of whichever layout is shown.
    Place(object, static_cast<int>(itemList.size()));
    itemList.push_back(object.GetHandle());
  });
  (void)slot;
}

void TreasureHuntItemController::StartGame() {
  GameSounds::PlayMusic(GameSoundEfect::TreasureHuntBGM, CorvaneMusic::TreasureHunt, "TreasureHuntBGM");
  if (itemDisplayCount < static_cast<int>(_imageType.size()))
    Init(_imageType[static_cast<size_t>(itemDisplayCount)]);
  if (mainMenuObj) mainMenuObj->SetActive(true);
}

void TreasureHuntItemController::Init(TreasureHuntImageType item) {
  // Set at once, while the counters below move only when the picture arrives.
  if (playerController) playerController->treasureName = TreasureItemName(item);
  const int room = roomType;
  const TreasureRoom& table = TreasureRooms().at(static_cast<size_t>(room));
  float scale = 1;
  for (const TreasureRoomItem& entry : table.items)
    if (entry.id == item) scale = entry.scale;
  Load(TreasurePictureName(room, item), [this, item, scale](Object& picture) {
    if (Object* old = showItem.Get()) old->Destroy();
    // From here on itemDisplayCount is the index of the next item to ask for, which ShowNextItem
    // relies on.
    itemDisplayCount += 1;
    lightSizeCount += 1;
    wanted_ = item;
    picture.SetParent(treasureImage, false);
    // The room's own objects serve the ghost house as pictures: the panel fits them to its card.
    if (treasureImage)
      treasureImage->GetTransform().SetLocalScale(
          Vec3{TreasureRooms().at(static_cast<size_t>(roomType)).pictureSuffix.empty() ? kPictureSize / scale
                                                                                       : kPictureSize});
    Transform& t = picture.GetTransform();
    t.SetLocalPosition(Vec3{0});
    t.SetLocalEuler(Vec3{0});
    // Where the card was divided by scale, the two cancel out: a scale of 0.5 under kPictureSize /
    // 0.5 shows the picture at kPictureSize.
    t.SetLocalScale(Vec3{scale});
    // These three are turned half round, after the reset above, which would undo it.
    if (item == T::ANIMALSKULL || item == T::DRESSSTAND || item == T::RATCLOCK) t.SetLocalEuler({0, -180, 0});
    auto* info = picture.Get<TreasureInfo>();
    (info ? *info : picture.Add<TreasureInfo>()).ScaleValue = scale;
    // Where the room's own object serves as its picture, the panel's copy is never a target.
    for (Collider* collider : picture.GetAllInChildren<Collider>(true)) collider->SetEnabled(false);
    showItem = picture.GetHandle();
    Emit("panel", Vec3{0});
    // Only the newest picture may close the panel, so an earlier wait is dropped.
    CancelInvoke("ShowTreasureHuntItemFn");
    Invoke("ShowTreasureHuntItemFn", kPanelSeconds, [this] { ShowTreasureHuntItemFn(); });
  });
}

void TreasureHuntItemController::ShowTreasureHuntItemFn() {
  // A panel that was open when the game was paused stays open, and the light does not start.
  if (isDoubleTap) return;
  if (mainMenuObj) mainMenuObj->SetActive(false);
  if (playerController) playerController->StartGame();
  if (Object* picture = showItem.Get()) picture->SetActive(false);
  if (bgObj) bgObj->SetActive(false);
}

// Moves on after an item: to another room when all of this one's items were shown, else to the
// next item with the room's objects moved to a newly drawn layout.
void TreasureHuntItemController::ShowNextItem() {
  if (bgObj) bgObj->SetActive(true);
  // With 20 items totalItemCount is 19, so the room changes once itemDisplayCount is 20.
  if (itemDisplayCount > totalItemCount) {
    for (Object* o : levelList)
      if (o) o->SetActive(false);
    int next = GetEngine().GetRandom().Range(0, treasure::kRoomCount);
    // Drawing the current room again steps on to the next one, with the last wrapping round to 0,
    // so a room never follows itself.
    if (next == currentRoom) next = (next + 1) % treasure::kRoomCount;
    currentRoom = next;
    roomType = next;
    itemDisplayCount = 0;
    // Remembered before StartFn, because the new background's arrival overwrites tempBgObj and the
    // old one could then no longer be destroyed.
    Handle<Object> oldBackground = tempBgObj;
    StartFn();
    if (Object* old = oldBackground.Get()) old->Destroy();
    StartGame();
    return;
  }
  // True after the fifth picture. The count runs on across rooms, unlike itemDisplayCount, which
  // starts again at 0.
  if (lightSizeCount == 5 && playerController) {
    playerController->lightSize = 10;
    playerController->StartSpotSizeTimer();
  }
  Init(_imageType[static_cast<size_t>(itemDisplayCount)]);
  ResetItemList();
  if (mainMenuObj) mainMenuObj->SetActive(true);
}

// Moves the objects already in the room to the slots of a newly drawn layout, which may be the
// same one again; nothing is reloaded.
void TreasureHuntItemController::ResetItemList() {
  ShowLayout(DrawLayout());
  for (size_t k = 0; k < itemList.size(); ++k)
    if (Object* item = itemList[k].Get()) Place(*item, static_cast<int>(k));
  Emit("shuffle", Vec3{0});
}

void TreasureHuntItemController::PauseGame() {
  // Keeps a waiting panel from starting the light; the call below stops a hunt already under way.
  isDoubleTap = true;
  if (playerController) playerController->PauseGame();
}

// ---- The scene ----------------------------------------------------------------------------------------

void TreasureHuntGameController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  miniGameController->Init();
  // When the restart menu comes up, the freeze goes through the item controller, which passes it
  // on to the light.
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<TreasureHuntGameController>().Weak().lock(),
                                                     [this] {
                                                       if (itemController) itemController->PauseGame();
                                                     });
  StartTask(StartAfterLeadIn(), "start");
}

// The run starts before the first item is requested, so scoring is under way by the time an item
// can be found.
Task TreasureHuntGameController::StartAfterLeadIn() {
  co_await Seconds(kLeadInSeconds);
  miniGameController->StartMiniGame();
  if (itemController) itemController->StartGame();
}

}  // namespace corvane
