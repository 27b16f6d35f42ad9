// What the glider meets in the air: the placement in passes, the layout of a group, the pool and the
// item components.

#include "engine/scene/engine.h"
#include "games/vehicles/glider/glider.h"
#include "minigame/game_sounds.h"

#include <cmath>

namespace corvane {

// ---- Layout
// -------------------------------------------------------------------------------------------------

void ItemLayoutController::Layout(ItemLayoutStyle style, Vec3 startPosition, Vec3 direction, float spacing) {
  // The arguments are stored as well as used, because a later Place from Update works from the
  // stored style, start and direction.
  _layoutStyle = style;
  _startPosition = startPosition;
  _direction = direction;
  _spacing = spacing;
  Place(spacing);
}

void ItemLayoutController::Update() {
  if (_updateEveryFrame) Place(18.5f);
}

void ItemLayoutController::Place(float spacing) {
  // The wave restarts from the same offset on each call, so placing the same group again with the
  // same spacing gives the same positions.
  float angle = _angularOffset;
  for (std::size_t i = 0; i < _gameObjects.size(); ++i) {
    Object* item = _gameObjects[i];
    // A missing or destroyed item leaves its slot along the line empty, since the index still
    // counts, but it does not advance the wave angle.
    if (!item || item->IsDestroyed()) continue;
    // With spacing 30 and direction (0, 0, 1), items 0, 1 and 2 land 0, 30 and 60 units beyond the
    // start; the sine styles then shift x or y on top.
    Vec3 p = _startPosition + static_cast<float>(i) * spacing * _direction;
    if (_layoutStyle == ItemLayoutStyle::SineWaveHorizontal) p.x += _amplitude * std::sin(angle);
    if (_layoutStyle == ItemLayoutStyle::SineWaveVertical) p.y += _amplitude * std::sin(angle);
    item->GetTransform().SetPosition(p);
    angle += glm::radians(_angularSpacing);
  }
}

// ---- Pool
// ---------------------------------------------------------------------------------------------------

void GliderGameObjectPoolManager::Awake() { Register(*this, false); }

void GliderGameObjectPoolManager::Init(std::vector<GliderPrefabItem> items) {
  _prefabItems = std::move(items);
  for (const GliderPrefabItem& item : _prefabItems) {
    // Indexing creates an empty list for the id. GetItems and AddItemToPool look ids up without
    // creating them, so an id that was not passed through here is refused by both.
    _poolList[item.ItemId];
    _itemsInstantiated[item.ItemId];
  }
}

// May return fewer than count items, or none for an unknown id or a failed instantiation, so
// callers must check the size. Returned copies are no longer listed as idle and come back through
// AddItemToPool.
std::vector<Object*> GliderGameObjectPoolManager::GetItems(const std::string& typeId, int count) {
  std::vector<Object*> out;
  auto idle = _poolList.find(typeId);
  if (idle == _poolList.end()) return out;
  for (int i = 0; i < count; ++i) {
    Object* item = nullptr;
    // Takes the copy that has waited longest and drops handles whose object is gone, until a live
    // one turns up or the list runs out.
    while (!item && !idle->second.empty()) {
      item = idle->second.front().Get();
      idle->second.erase(idle->second.begin());
    }
    if (!item) {
      auto prefab = std::find_if(_prefabItems.begin(), _prefabItems.end(),
                                 [&](const GliderPrefabItem& p) { return p.ItemId == typeId; });
      if (prefab == _prefabItems.end()) break;
      item = GetEngine().Instantiate(prefab->path, prefab->name, &GetObject());
      if (!item) break;
      // Each new copy is recorded here as well, so that Clear can reach it while it is in use and
      // absent from the idle list.
      _itemsInstantiated[typeId].push_back(item->GetHandle());
    }
    out.push_back(item);
  }
  return out;
}

Object* GliderGameObjectPoolManager::GetItem(const std::string& typeId) {
  std::vector<Object*> one = GetItems(typeId, 1);
  return one.empty() ? nullptr : one.front();
}

void GliderGameObjectPoolManager::AddItemToPool(Object& object, const std::string& typeId) {
  auto idle = _poolList.find(typeId);
  if (idle == _poolList.end()) return;
  // An item can be handed back twice, for instance once when hit and again when passed. Listed
  // twice, it would be given out to two groups at the same time.
  for (const Handle<Object>& h : idle->second)
    if (h.Get() == &object) return;  // a copy waits once, however often it is handed back
  idle->second.push_back(object.GetHandle());
}

void GliderGameObjectPoolManager::Clear() {
  // The lists are emptied but their ids stay, so the pool can be used again without another Init.
  // Copies still in the air are destroyed too, through the list of created ones.
  for (auto& [id, idle] : _poolList) idle.clear();
  for (auto& [id, made] : _itemsInstantiated) {
    for (const Handle<Object>& h : made)
      if (Object* o = h.Get()) o->Destroy();
    made.clear();
  }
}

// Counts handles, so a waiting copy that was destroyed elsewhere is still included until GetItems
// drops it or Clear empties the list.
int GliderGameObjectPoolManager::IdleCount(const std::string& typeId) const {
  auto it = _poolList.find(typeId);
  return it == _poolList.end() ? 0 : static_cast<int>(it->second.size());
}

int GliderGameObjectPoolManager::CreatedCount(const std::string& typeId) const {
  auto it = _itemsInstantiated.find(typeId);
  return it == _itemsInstantiated.end() ? 0 : static_cast<int>(it->second.size());
}

// ---- Item components
// ----------------------------------------------------------------------------------------

namespace {
// The match is on the exact object name, so renaming the player's object would stop pick-ups,
// power-ups and obstacles from reacting.
bool IsPlayer(const Collider& other) { return other.GetObject().Name() == "Player"; }
}  // namespace

void GliderPlayerItem::ActivateItem() {
  _isItemActive = true;
  GetObject().SetActive(true);
}

void GliderPlayerItem::DeactivateItem() {
  _isItemActive = false;
  GetObject().SetActive(false);
}

// Reports the item once its z falls behind the player's, which assumes flight towards growing z.
// The delegate set in PrepareItems deactivates the item, and the cleared flag keeps later updates
// from reporting it again.
void GliderPlayerItem::Update() {
  const Object* player = _playerTransform.Get();
  if (!_isItemActive || !player) return;
  if (GetTransform().Position().z < player->GetTransform().Position().z && ItemOccludedForPlayerDelegate)
    ItemOccludedForPlayerDelegate();
}

void GliderCollectibleItemController::Init() {
  if (animator) animator->Play("StrengthIdealAnimation", 0);
}

void GliderCollectibleItemController::StartCollidedAnimation() {
  if (animator) animator->SetBool("IsCollected", true);
  // The delegate is looked up when the delayed call runs, not when it is scheduled, so it reaches
  // whichever handler is set by then.
  Invoke("collected", 1, [this] {
    if (ItemCollectedDelegate) ItemCollectedDelegate(Type);
  });
}

void GliderCollectibleItemController::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other)) return;
  // The sound is started before the delegate is called, because the handler from PrepareItems
  // deactivates this object and puts it back in the pool.
  GameSounds::Play(*this,
                   Type == CollectibleType::CircleTube ? "GliderFlythroughCircle" : "GliderCollectStrength");
  if (ItemCollectedDelegate) ItemCollectedDelegate(Type);
}

void GliderPowerUpItemController::Init() {
  if (animator) animator->CrossFade("PowerUpIdealAnimation", 0);
}

void GliderPowerUpItemController::StartCollidedAnimation() {
  if (animator) animator->SetBool("IsCollected", true);
  Invoke("collected", 1, [this] {
    if (ItemCollectedDelegate) ItemCollectedDelegate();
  });
}

void GliderPowerUpItemController::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other)) return;
  GameSounds::Play(*this, "GliderPowerUp");
  if (ItemCollectedDelegate) ItemCollectedDelegate();
}

void GliderObstacleItemController::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other)) return;
  switch (Type) {
    case ObstacleType::BigBird:
      GameSounds::Play(*this, "GliderBigBirdObstacleHit");
      break;
    case ObstacleType::Balloon:
    case ObstacleType::CorvaneObstacles:
      GameSounds::Play(*this, "GliderSurroundingObstacle");
      break;
    case ObstacleType::Default:
      GameSounds::Play(*this, "GliderObstacleHit");
      break;
  }
  // Comes after the sound for the same reason as with the pick-ups: the handler returns this
  // object to the pool.
  if (ItemCollidedDelegate) ItemCollidedDelegate(Type);
}

void CameraFacingBillboard::LateUpdate() {
  // Copying the camera's rotation keeps the item parallel to the view plane instead of turning it
  // towards the camera's position.
  if (const Object* camera = _cameraTransform.Get())
    GetTransform().SetRotation(camera->GetTransform().Rotation());
}

// ---- Placement
// ----------------------------------------------------------------------------------------------

Vec3 GliderItemPlacementController::Forward() const {
  const Object* player = _playerTransform.Get();
  return player ? player->GetTransform().Forward() : Vec3{0, 0, 1};
}

void GliderItemPlacementController::StartPlacement() {
  const Object* player = _playerTransform.Get();
  // Without a player there is no start point, so nothing is reset and no pass begins.
  if (!player) return;
  // The badge timer goes on from run to run.
  _badgeCounter = 0;
  _totalPlacementTimeElapsed = _obstacleBirdTimeElapsed = _powerUpTimeElapsed = 0;
  _playerPositionOnLastPlacement = player->GetTransform().Position().z;
  _lastPlacementStartPoint = player->GetTransform().Position();
  // Index 0 matches the front entries chosen below, so the first colour change tries to move away
  // from them.
  _lastColorIndex = 0;
  if (!StrengthSprites.empty()) _selectedCollectibleSprite = StrengthSprites.front();
  if (!TubeTextures.empty()) _selectedCollectibleCircleTexture = TubeTextures.front();
  if (!BalloonTextures.empty()) _selectedCollectibleBalloonTexture = BalloonTextures.front();
  _placementEnabled = true;
  StartPass(true);
}

void GliderItemPlacementController::StopPlacement() {
  _placementEnabled = false;
  // Ends a pass that may be waiting between frames. Items already placed stay in the air with
  // their delegates and still return to the pool when hit or passed.
  StopTask(pass_);
}

// Picks one index for all three lists so that pick-ups, circles and balloons change together. The
// shortest list sets the limit: with sizes 4, 3 and 5 the index runs from 0 to 2.
void GliderItemPlacementController::ChangeItemColors() {
  const int count =
      static_cast<int>(std::min({StrengthSprites.size(), TubeTextures.size(), BalloonTextures.size()}));
  if (count == 0) return;
  Random& random = GetEngine().GetRandom();
  int index = random.Range(0, count);
  // The number of redraws is capped because with a single colour set the index can't change; the
  // old colour may then stay.
  for (int i = 0; i < kColorRedraws && index == _lastColorIndex; ++i) index = random.Range(0, count);
  _lastColorIndex = index;
  _selectedCollectibleSprite = StrengthSprites[static_cast<std::size_t>(index)];
  _selectedCollectibleCircleTexture = TubeTextures[static_cast<std::size_t>(index)];
  _selectedCollectibleBalloonTexture = BalloonTextures[static_cast<std::size_t>(index)];
}

void GliderItemPlacementController::Update() {
  if (!_placementEnabled) return;
  const float dt = GetEngine().DeltaTime();
  _totalPlacementTimeElapsed += dt;
  _obstacleBirdTimeElapsed += dt;
  _powerUpTimeElapsed += dt;
  _corvaneBadgePlacementTimeElapsed += dt;
  const Object* player = _playerTransform.Get();
  // One pass runs at a time, and the distance counts from where the player was when the last pass
  // began, not when it ended.
  if (!_isItemPlacementInProgress && player &&
      player->GetTransform().Position().z - _playerPositionOnLastPlacement >= kItemPlacementDistance)
    StartPass(false);
}

void GliderItemPlacementController::StartPass(bool first) {
  // Pass clears this flag in its last statement; until then Update starts no other pass, even
  // though the work spans several frames.
  _isItemPlacementInProgress = true;
  ++passes_;
  pass_ = StartTask(Pass(first), "pass");
}

void GliderItemPlacementController::PrepareItems(const std::vector<Object*>& items,
                                                 const std::string& itemType) {
  for (Object* item : items) {
    // The delegates outlive this call, so they hold a handle and look the object up again; an item
    // destroyed in the meantime is skipped. The type id is captured by copy for the same reason.
    Handle<Object> handle = item->GetHandle();
    auto giveBack = [this, handle, itemType] {
      Object* o = handle.Get();
      if (!o) return;
      if (auto* placed = o->Get<GliderPlayerItem>())
        placed->DeactivateItem();
      else
        o->SetActive(false);
      if (_pool) _pool->AddItemToPool(*o, itemType);
    };
    for (auto* billboard : item->GetAllInChildren<CameraFacingBillboard>(true))
      billboard->_cameraTransform = _mainCameraTransform;
    if (auto* placed = item->Get<GliderPlayerItem>()) {
      placed->_playerTransform = _playerTransform;
      placed->ActivateItem();
      // Assigned anew on each placement, so a reused copy drops the closures from its previous
      // flight.
      placed->ItemOccludedForPlayerDelegate = giveBack;
    } else {
      item->SetActive(true);
    }
    if (auto* collectible = item->Get<GliderCollectibleItemController>()) {
      collectible->Init();
      // The game hears of the pick-up first, and then the item is deactivated and returned.
      // Obstacles and power-ups follow the same order.
      collectible->ItemCollectedDelegate = [this, giveBack](CollectibleType type) {
        if (CollectibleObtainedDelegate) CollectibleObtainedDelegate(type);
        giveBack();
      };
    }
    if (auto* obstacle = item->Get<GliderObstacleItemController>()) {
      obstacle->Init();
      obstacle->ItemCollidedDelegate = [this, giveBack](ObstacleType type) {
        if (ObstacleCollidedDelegate) ObstacleCollidedDelegate(type);
        giveBack();
      };
    }
    if (auto* powerUp = item->Get<GliderPowerUpItemController>()) {
      powerUp->Init();
      powerUp->ItemCollectedDelegate = [this, giveBack] {
        if (PowerUpObtainedDelegate) PowerUpObtainedDelegate();
        giveBack();
      };
    }
  }
}

bool GliderItemPlacementController::PlaceGroup(const std::string& itemType, Vec3 position,
                                               ItemLayoutStyle style, float spacing,
                                               const std::function<void(Object&)>& dress) {
  if (!_pool) return false;
  // A group is a single copy here, so the layout puts it at the given position, plus the sine
  // shift for the wave styles, and the spacing has no effect.
  std::vector<Object*> items = _pool->GetItems(itemType, 1);
  if (items.empty()) return false;
  // Reused copies still carry the colour of their last use, so they are dressed again before
  // PrepareItems activates them.
  if (dress)
    for (Object* item : items) dress(*item);
  PrepareItems(items, itemType);
  if (_layoutController) {
    // The controller's list is replaced, so it keeps hold of the latest group alone and earlier
    // items stay where they were put.
    _layoutController->_gameObjects = items;
    _layoutController->Layout(style, position, Forward(), spacing);
  } else {
    items.front()->GetTransform().SetPosition(position);
  }
  return true;
}

// Removes the entry it returns, so later groups in the pass can't draw the same one. With no
// entries left it falls back to the start point of the pass.
Vec3 GliderItemPlacementController::TakeSpawn(std::vector<Vec3>& spawns) {
  if (spawns.empty()) return _lastPlacementStartPoint;
  const int index = GetEngine().GetRandom().Range(0, static_cast<int>(spawns.size()));
  const Vec3 spawn = spawns[static_cast<std::size_t>(index)];
  spawns.erase(spawns.begin() + index);
  return spawn;
}

// One chance in three each for the given height, the lowest and the highest.
float GliderItemPlacementController::HeightVariant(float height) {
  switch (GetEngine().GetRandom().Range(0, 3)) {
    case 1:
      return kMinPlacementHeight;
    case 2:
      return kMaxPlacementHeight;
    default:
      return height;
  }
}

namespace {

/// The colour of an item's dressed parts: its tinted meshes and sprites.
void Tint(Object& item, Color color) {
  for (auto* mesh : item.GetAllInChildren<MeshRenderer>(true))
    if (mesh->GetObject().HasTag("Dressed")) mesh->color = color;
  // Sprites take red, green and blue but keep their own alpha, while meshes above take the whole
  // colour.
  for (auto* sprite : item.GetAllInChildren<SpriteRenderer>(true))
    if (sprite->GetObject().HasTag("Dressed"))
      sprite->tint = Color{color.r, color.g, color.b, sprite->tint.a};
}

}  // namespace

// Builds a list of spawn points, then lets each kind of item draw from it. Waiting a frame after
// each group spreads the instantiation and setup over several frames.
Task GliderItemPlacementController::Pass(bool first) {
  Random& random = GetEngine().GetRandom();
  const Object* player = _playerTransform.Get();
  _playerPositionOnLastPlacement = player ? player->GetTransform().Position().z : 0;
  // Moves on from the previous start point rather than from the player, so the spacing between
  // passes does not depend on how late a pass begins.
  _lastPlacementStartPoint += Vec3{0, 0, first ? kFirstPlacementDistance : kItemPlacementDistance};
  std::vector<Vec3> spawns;
  for (int i = 0; i < kSpawnEntries; ++i) {
    float x = kDefaultPlacementSide;
    // Entries cycle through the default side, the drawn offset and its negative. Entries 1, 5 and
    // 7 have remainders 1, 2 and 1, so the strength groups alternate between the two sides.
    if (i % 3 == 1) x = random.Range(kMinPlacementSideOffset, kMaxPlacementSideOffset);
    if (i % 3 == 2) x = -random.Range(kMinPlacementSideOffset, kMaxPlacementSideOffset);
    spawns.push_back(
        {x, kDefaultPlacementHeight, _lastPlacementStartPoint.z + kSpawnSpacing * static_cast<float>(i)});
  }

  // Strength pick-ups, one pass in four: three groups along entries 1, 5 and 7.
  _strenghtFactor = random.Range(0, 100);
  if (_strenghtFactor < _strenghtProbablity) {
    // Copied before the first wait, so the three groups share a colour even if ChangeItemColors
    // runs between frames.
    const Color sprite = _selectedCollectibleSprite;
    for (int entry : {1, 5, 7}) {
      Vec3 p = spawns[static_cast<std::size_t>(entry)];
      const auto style = static_cast<ItemLayoutStyle>(random.Range(0, 3));
      p.y = HeightVariant(p.y);
      PlaceGroup(kItemTypeCollectible, p, style, 30, [sprite](Object& o) { Tint(o, sprite); });
      co_await NextFrame();
    }
    // Erased from the back so the remaining indexes still hold: removing entry 1 first would move
    // entry 5 to place 4. This needs at least eight spawn entries.
    for (int entry : {7, 5, 1}) spawns.erase(spawns.begin() + entry);
  }

  // The pass does not reset this timer, so once the start time is reached, later passes place a
  // badge too.
  if (_corvaneBadgePlacementTimeElapsed >= KCorvaneBadgeObstacleStartTime) {
    const char* id = _badgeCounter == 0   ? KItemTypeObstacleCorvaneCircleBadge
                     : _badgeCounter == 1 ? KItemTypeObstacleCorvaneSquareBadge
                                          : KItemTypeObstacleCorvaneTriangleBadge;
    // Works with the increment below: after the triangle, 2 becomes -1 and then 0, so the next
    // badge is the circle again.
    if (_badgeCounter >= 2) _badgeCounter = -1;
    Vec3 p = TakeSpawn(spawns);
    // The drawn entry supplies the distance alone. Badges stand far out, at -155 to -140 or 180 to
    // 189, since the integer range leaves out its upper end.
    p.x = random.Chance(0.5f) ? static_cast<float>(random.Range(-155, -139))
                              : static_cast<float>(random.Range(180, 190));
    p.y = random.Range(50.0f, 100.0f);
    PlaceGroup(id, p, ItemLayoutStyle::SineWaveVertical, 70);
    ++_badgeCounter;
    co_await NextFrame();
  }

  if (_totalPlacementTimeElapsed >= kCirclePlacementStartTime) {
    const Color texture = _selectedCollectibleCircleTexture;
    Vec3 p = TakeSpawn(spawns);
    p.y = HeightVariant(p.y);
    PlaceGroup(kItemTypeCollectibleCircle, p, ItemLayoutStyle::SineWaveVertical, 70,
               [texture](Object& o) { Tint(o, texture); });
    co_await NextFrame();
  }

  for (int i = 0; i < 4; ++i) {
    Vec3 p = TakeSpawn(spawns);
    // Half of the obstacles are spread wide and high; the others stay near the middle at height
    // 50.
    if (random.Chance(0.5f)) {
      p.x = static_cast<float>(random.Range(-155, 190));
      p.y = random.Range(80.0f, 100.0f);
    } else {
      p.x = static_cast<float>(random.Range(-40, 70));
      p.y = 50;
    }
    PlaceGroup(kItemTypeObstacle, p, ItemLayoutStyle::Linear, 20);
    co_await NextFrame();
  }

  if (_obstacleBirdTimeElapsed >= kObstacleBirdPlacementInterval) {
    _obstacleBirdTimeElapsed = 0;
    // Read without being removed, so a later group may share this distance. Up to nine entries are
    // gone by now (3 strength, 1 badge, 1 circle, 4 obstacles), so kSpawnEntries must stay above
    // nine.
    const Vec3 entry = spawns[static_cast<std::size_t>(random.Range(0, static_cast<int>(spawns.size())))];
    // Birds fly close to the centre line; the entry decides the side, and an x of 0 counts as the
    // positive one.
    const Vec3 p{entry.x >= 0 ? 15.0f : -15.0f, HeightVariant(entry.y), entry.z};
    PlaceGroup(kItemTypeObstacleBird, p, ItemLayoutStyle::Linear, 20);
    co_await NextFrame();
  }

  if (_powerUpTimeElapsed >= kPowerUpPlacementInterval) {
    _powerUpTimeElapsed = 0;
    Vec3 p = TakeSpawn(spawns);
    p.y = HeightVariant(p.y);
    PlaceGroup(kItemTypePowerUp, p, ItemLayoutStyle::Linear, 20);
    co_await NextFrame();
  }

  if (_totalPlacementTimeElapsed >= kBalloonPlacementStartTime) {
    const Color texture = _selectedCollectibleBalloonTexture;
    for (int i = 0; i < 2; ++i) {
      Vec3 p = TakeSpawn(spawns);
      // A third of the balloons hang at 80, a third anywhere from 10 to 100, and the rest from 40
      // to 100.
      switch (random.Range(0, 3)) {
        case 0:
          p.y = 80;
          break;
        case 1:
          p.y = random.Range(10.0f, 100.0f);
          break;
        default:
          p.y = random.Range(40.0f, 100.0f);
          break;
      }
      p.x = static_cast<float>(random.Range(-90, 180));
      PlaceGroup(kItemTypeCollectibleBalloon, p, ItemLayoutStyle::SineWaveVertical, 70,
                 [texture](Object& o) { Tint(o, texture); });
      co_await NextFrame();
    }
  }
  // Must stay the last step, after the final wait, or Update could start a second pass while this
  // one is still placing items.
  _isItemPlacementInProgress = false;
}

}  // namespace corvane
