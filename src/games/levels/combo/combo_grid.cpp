/*
 * Turns grid files into playing fields and takes them down again. ItemPlacementController loads
 * the grids through LevelLoader, orders them into a shuffled cycle, and hands the next one to
 * IS2DRenderer. The renderer copies that grid, creates a root object for a copy of it, and fills
 * the root with objects from the pool by way of IS2DAssetLoader. The placement code keeps pointers
 * into the loader's own list, so the IsPlayed marks live there and last from one cycle to the
 * next. Call Reset between two Inits: the renderer's Init adds to its queue and roots without
 * emptying them.
 */
#include "games/levels/combo/combo_grid.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/levels/combo/combo.h"
#include "minigame/hud_band.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace corvane {

// ---- Grid records ----------------------------------------------------------------------------------------

IS2DPatchGrid::IS2DPatchGrid(int rows, int cols, std::string name, IS2DGameType type, int pairCode)
    : Name(std::move(name)), GameType(static_cast<int>(type)), PairCode(pairCode) {
  // A negative size counts as 0, because a cast to size_t would turn -1 into a huge row count.
  Cells.assign(static_cast<size_t>(std::max(rows, 0)),
               std::vector<IS2DPatchCell>(static_cast<size_t>(std::max(cols, 0))));
}

int IS2DPatchGrid::NumCols() const {
  if (Cells.empty()) throw std::out_of_range("a grid without rows has no columns");
  return static_cast<int>(Cells.front().size());
}

// Uses at() on both levels, so an index outside the grid throws std::out_of_range. A negative
// index does too, since it becomes a very large size_t.
IS2DPatchCell& IS2DPatchGrid::operator()(int row, int col) {
  return Cells.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
}

// Gives nullopt for text that is no JSON object, for a field of the wrong type and for rows of
// unequal length. Missing fields take their defaults, so an object without Cells is a valid grid
// with no rows.
std::optional<IS2DPatchGrid> IS2DPatchGrid::Parse(const std::string& text) {
  // With exceptions off, broken text yields a discarded value, which the is_object test below
  // turns away.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  IS2DPatchGrid grid;
  try {
    // value() falls back only when the key is missing. A key with the wrong type, such as
    // "GameType": "2", throws, and the catch below refuses the whole grid.
    grid.Name = j.value("Name", std::string("UntitledGrid"));
    grid.GameType = j.value("GameType", 0);
    grid.PairCode = j.value("PairCode", 0);
    grid.IsPlayed = j.value("IsPlayed", false);
    grid.GroupCode = j.value("GroupCode", 0);
    if (grid.GameType < 0 || grid.GameType > 5) return std::nullopt;
    if (auto rows = j.find("Cells"); rows != j.end() && rows->is_array()) {
      for (const auto& row : *rows) {
        if (!row.is_array()) return std::nullopt;
        auto& cells = grid.Cells.emplace_back();
        for (const auto& cell : row) {
          IS2DPatchCell out;
          // A cell that is null or has no LevelObjects array stays as an empty cell, so its column
          // still counts towards the row's length.
          if (auto objects = cell.find("LevelObjects"); objects != cell.end() && objects->is_array())
            for (const auto& o : *objects) {
              IS2DLevelObject level;
              level.AssetId = o.value("AssetId", std::string());
              if (auto props = o.find("CustomProperties"); props != o.end() && props->is_object())
                for (const auto& [key, value] : props->items())
                  if (value.is_number()) level.CustomProperties[key] = value.get<double>();
              out.LevelObjects.push_back(std::move(level));
            }
          cells.push_back(std::move(out));
        }
      }
    }
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  // Every row as long as the first.
  for (const auto& row : grid.Cells)
    if (row.size() != grid.Cells.front().size()) return std::nullopt;
  return grid;
}

// Ordered JSON keeps the keys in the order they are written here. Parse reads the result back.
std::string IS2DPatchGrid::ToJson() const {
  nlohmann::ordered_json j;
  j["Name"] = Name;
  j["GameType"] = GameType;
  j["PairCode"] = PairCode;
  j["IsPlayed"] = IsPlayed;
  j["GroupCode"] = GroupCode;
  auto& rows = j["Cells"] = nlohmann::ordered_json::array();
  for (const auto& row : Cells) {
    auto& r = rows.emplace_back(nlohmann::ordered_json::array());
    for (const auto& cell : row) {
      nlohmann::ordered_json c;
      c["LevelObjects"] = nlohmann::ordered_json::array();
      for (const auto& o : cell.LevelObjects)
        c["LevelObjects"].push_back({{"AssetId", o.AssetId}, {"CustomProperties", o.CustomProperties}});
      r.push_back(std::move(c));
    }
  }
  // Both sizes are derived from Cells, and Parse does not read them. They are added after the loop
  // because a new key may move the values already in an ordered_json, and rows refers to one of
  // them.
  j["NumRows"] = NumRows();
  // NumCols throws on a grid without rows, so that case is written as 0.
  j["NumCols"] = Cells.empty() ? 0 : NumCols();
  return j.dump(1);
}

// ---- Pool ------------------------------------------------------------------------------------------------

void GameObjectPoolManager::Awake() { EnsureLists(); }

void GameObjectPoolManager::EnsureLists() {
  // One list for each template id, also for templates the scene added after the pool was made.
  for (const PrefabItem& item : templates) _poolList.try_emplace(item.ItemId);
}

// Takes the object that has waited longest, or makes one from the template when the list is empty.
// Either way it comes back inactive and in no list, and the caller has to return it with
// AddItemToPool. Null means an unknown id, a template without a Prefab function or a pooled object
// that has been destroyed.
Object* GameObjectPoolManager::GetItem(const std::string& typeId) {
  EnsureLists();
  auto list = _poolList.find(typeId);
  if (list == _poolList.end()) return nullptr;
  if (!list->second.empty()) {
    Handle<Object> first = list->second.front();
    // The entry leaves the list before it is checked, so a destroyed object costs one call and
    // does not block the next.
    list->second.erase(list->second.begin());
    Object* o = first.Get();
    if (!o || o->IsDestroyed()) {
      Log("Got null from pool : {}", typeId);
      return nullptr;
    }
    return o;
  }
  for (const PrefabItem& item : templates) {
    if (item.ItemId != typeId || !item.Prefab) continue;
    Object& made = item.Prefab(GetScene(), &GetObject());
    made.SetActive(false);
    ++made_;
    return &made;
  }
  Log("Got null from instantiate : {}", typeId);
  return nullptr;
}

std::vector<Object*> GameObjectPoolManager::GetItems(const std::string& typeId, int count) {
  std::vector<Object*> out;
  if (!_poolList.count(typeId)) return out;
  for (int i = 0; i < count; ++i)
    if (Object* o = GetItem(typeId)) out.push_back(o);
  return out;
}

// Hides the object and moves it under the pool's own object, away from the grid root that held it.
// An object must be handed in only once per use, as the list is not searched for duplicates.
void GameObjectPoolManager::AddItemToPool(Object* obj, const std::string& typeId) {
  EnsureLists();
  auto list = _poolList.find(typeId);
  if (list == _poolList.end()) return;
  if (!obj || obj->IsDestroyed()) {
    Log("you are pushing null object in to pool");
    return;
  }
  obj->SetActive(false);
  obj->SetParent(&GetObject(), false);
  list->second.push_back(obj->GetHandle());
}

// Destroys only the objects waiting in the list; those out in a grid are untouched.
void GameObjectPoolManager::Clear(const std::string& typeId) {
  auto list = _poolList.find(typeId);
  if (list == _poolList.end()) return;
  for (auto& h : list->second)
    if (Object* o = h.Get()) o->Destroy();
  list->second.clear();
}

void GameObjectPoolManager::Clear() {
  // Clear(id) empties a list but keeps its key, so the map can be walked meanwhile.
  for (auto& [id, list] : _poolList) Clear(id);
}

int GameObjectPoolManager::Pooled(const std::string& typeId) const {
  auto list = _poolList.find(typeId);
  return list == _poolList.end() ? 0 : static_cast<int>(list->second.size());
}

Object* IS2DAssetLoader::GetAsset(const std::string& assetId) {
  if (!_pool) return nullptr;
  Object* o = _pool->GetItem(assetId);
  if (!o) return nullptr;
  // A reused object still carries the state of its last grid, so it is reset before the renderer
  // applies the new grid's properties.
  if (auto* obstacle = o->Get<Obstacle>()) obstacle->Reset();
  auto* tag = o->Get<IS2DAssetTag>();
  if (!tag) tag = &o->Add<IS2DAssetTag>();
  // The id is noted on the object itself, which is how RecycleGrid later finds the list it belongs
  // to.
  tag->AssetId = assetId;
  return o;
}

void IS2DAssetLoader::UnloadAsset(Object* asset, const std::string& assetId) {
  if (_pool) _pool->AddItemToPool(asset, assetId);
}

// ---- Renderer --------------------------------------------------------------------------------------------

Vec2 IS2DRenderer::GetVirtualScreenSize() const {
  const Vec2 screen = GetEngine().Input().screenSize;
  return {screen.x * static_cast<float>(_screenWidthMultiplier),
          screen.y * static_cast<float>(_screenHeightMultiplier)};
}

// Measures the world distance between two neighbouring pixels at the depth GridSpaceToWorldSpace
// uses, so that grid offsets and cell positions share one scale. Without a camera a pixel counts
// as one unit, which matches the raw pixels returned there.
float IS2DRenderer::UnitsPerPixel() const {
  if (!_targetCamera) return 1;
  const Vec2 screen = GetEngine().Input().screenSize;
  const Vec3 a = _targetCamera->ScreenToWorld({0, 0}, 10, screen);
  const Vec3 b = _targetCamera->ScreenToWorld({1, 0}, 10, screen);
  return glm::length(b - a);
}

Vec3 IS2DRenderer::GridSpaceToWorldSpace(int row, int col, int numRows, int numCols,
                                         IS2DGameType type) const {
  const Vec2 size = GetVirtualScreenSize();
  // The rows share the height under the HUD's band, so that the top row stands clear of the score and
  // the clock (the play keeps at least half the screen). The ring's planets keep the whole screen: they
  // are placed on its blades' sweep about the centre, and the angles to them are the twists asked for.
  const float band = type == IS2DGameType::RotateObject ? 0 : hud_band::Pixels(GetEngine());
  const float play = std::max(size.y - band, size.y / 2);
  const float cw = size.x / static_cast<float>(numCols), ch = play / static_cast<float>(numRows);
  // Gives the centre of the cell, with row 0 at the top. On a 1080 x 1920 screen with a band of
  // 240, play is 1680; three columns and four rows make cells of 360 x 420, so row 0, column 0
  // lies at (180, 1470) and row 3 at height 210.
  const Vec2 pixel{cw * static_cast<float>(col) + cw / 2, play - (ch * static_cast<float>(row) + ch / 2)};
  if (!_targetCamera) return {pixel, 0};
  const Vec3 world = _targetCamera->ScreenToWorld(pixel, 10, GetEngine().Input().screenSize);
  return {world.x, world.y, 0};
}

void IS2DRenderer::Init() {
  if (!GetGridDelegate) return;
  if (_targetCamera && _levelRoot)
    _distanceFromCam =
        glm::length(_levelRoot->GetTransform().Position() - _targetCamera->GetTransform().Position());
  const IS2DPatchGrid* grid = GetGridDelegate();
  if (!grid) return;
  // Keeps its own copy, because the source list is shuffled in place for the next cycle while
  // UpdateMovement goes on queuing this grid.
  _currentGrid = *grid;
  // A scrolling grid is laid out three times in a row, so that further copies follow while one
  // leaves the screen.
  const int copies = _scrollMode == IS2DRendererScrollMode::NoScroll ? 1 : 3;
  for (int i = 0; i < copies; ++i) _renderQueue.push_back(*_currentGrid);
  StartRendering();
}

void IS2DRenderer::StartRendering() {
  _isRendering = true;
  RenderGridsInQueue();
}

// Returns the objects to the pool and drops the roots. A scroll still under way ends without its
// callback.
void IS2DRenderer::Reset() {
  _isRendering = false;
  for (auto& h : roots_)
    if (Object* root = h.Get()) {
      // Has to come before Destroy: pooling moves the children out from under the root.
      RecycleGrid(*root);
      root->Destroy();
    }
  roots_.clear();
  _renderQueue.clear();
  ObstacleList.clear();
  scrolling_ = false;
}

void IS2DRenderer::RecycleGrid(Object& gridRoot) {
  if (!_assetLoader) return;
  // Copy first: returning a child re-parents it.
  std::vector<Object*> children;
  for (Object* child : gridRoot.GetTransform().Children()) children.push_back(child);
  for (Object* child : children)
    if (auto* tag = child->Get<IS2DAssetTag>()) _assetLoader->UnloadAsset(child, tag->AssetId);
}

// Starts a scroll that UpdateMovement carries out frame by frame; a call during a running scroll
// is ignored. The amount is a positive distance along _moveDirection, so {0, 5, 0} with direction
// {0, -1, 0} moves the grids 5 units down.
void IS2DRenderer::ScrollBy(Vec3 amount, std::function<void()> onComplete) {
  if (scrolling_) return;
  scrolling_ = true;
  scrollAmount_ = Vec3{0};
  scrollTarget_ = amount;
  scrollDone_ = std::move(onComplete);
}

// Places the next copy one virtual screen beyond the newest living root, on the axes that move.
// With a height of 1920 pixels at 0.005 units each, that is 9.6 units above it. With no root or no
// movement the offset is 0.
Vec2 IS2DRenderer::NextOffset() const {
  const Vec2 size = GetVirtualScreenSize();
  const float u = UnitsPerPixel();
  Object* newest = nullptr;
  for (auto it = roots_.rbegin(); it != roots_.rend() && !newest; ++it) newest = it->Get();
  Vec2 offset{0};
  if (_moveDirection.x != 0 && newest) offset.x = newest->GetTransform().LocalPosition().x + size.x * u;
  if (_moveDirection.y != 0 && newest) offset.y = newest->GetTransform().LocalPosition().y + size.y * u;
  return offset;
}

void IS2DRenderer::RenderGridsInQueue() {
  bool first = true;
  for (const IS2DPatchGrid& grid : _renderQueue) {
    Vec2 offset = NextOffset();
    // Only the first copy is shifted, and the others follow because each is measured from the one
    // before. With a spacing of 9.6 and an _initialOffset of 2 the copies stand at -2, 7.6 and
    // 17.2.
    if (first) {
      if (_moveDirection.x != 0) offset.x -= _initialOffset;
      if (_moveDirection.y != 0) offset.y -= _initialOffset;
      first = false;
    }
    RenderPatchGrid(grid, offset.x, offset.y);
  }
}

void IS2DRenderer::RenderTailGrid() {
  if (_renderQueue.empty()) return;
  const Vec2 offset = NextOffset();
  RenderPatchGrid(_renderQueue.back(), offset.x, offset.y);
}

void IS2DRenderer::RenderPatchGrid(const IS2DPatchGrid& grid, float offsetX, float offsetY) {
  GridName = grid.Name;
  GameType = grid.Type();
  // The count starts again for each copy while ObstacleList goes on growing: three copies of a
  // grid with four objects leave a count of 4 and a list of 12.
  GridObstacleCount = 0;
  Object& root = GetScene().Create(grid.Name, _levelRoot);
  root.GetTransform().SetLocalPosition({offsetX, offsetY, 0});
  // Recorded even for a grid without cells, so that NextOffset and Reset can find the root.
  roots_.push_back(root.GetHandle());
  if (grid.Cells.empty()) return;
  const int rows = grid.NumRows(), cols = grid.NumCols();
  // Objects of these types start inactive and wait for their sub-game to show them; the others are
  // visible at once.
  const bool hidden = GameType == IS2DGameType::HideAndShow || GameType == IS2DGameType::RotateObject ||
                      GameType == IS2DGameType::Random;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const Vec3 at = GridSpaceToWorldSpace(r, c, rows, cols, GameType);
      for (const IS2DLevelObject& level :
           grid.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)].LevelObjects) {
        Object* o = _assetLoader ? _assetLoader->GetAsset(level.AssetId) : nullptr;
        if (!o) {
          // An id the pool has no template for: the grid plays without it.
          LogWarning("grid {}: no level object \"{}\"", grid.Name, level.AssetId);
          continue;
        }
        ++GridObstacleCount;
        ObstacleList.push_back(o);
        for (const auto& [key, value] : level.CustomProperties) {
          // Splits at the first dot, so "Obstacle.StayDuration" gives the component "Obstacle" and
          // the field "StayDuration". A key without a dot has an empty field name.
          const auto dot = key.find('.');
          const std::string component = key.substr(0, dot);
          const std::string field = dot == std::string::npos ? std::string() : key.substr(dot + 1);
          auto* obstacle = o->Get<Obstacle>();
          if (component != "Obstacle" || !obstacle || !obstacle->SetField(field, value))
            LogWarning("grid {}: no settable field \"{}\"", grid.Name, key);
        }
        o->SetParent(&root, false);
        // The position is relative to the root, so it is set after the parent. Activation comes
        // last, once fields and place are right.
        o->GetTransform().SetLocalPosition(at);
        o->SetActive(!hidden);
      }
    }
}

void IS2DRenderer::Update() {
  if (_isRendering) UpdateMovement(GetEngine().DeltaTime());
}

void IS2DRenderer::UpdateMovement(float dt) {
  // In Discrete mode the grids move only during a ScrollBy.
  if (_scrollMode == IS2DRendererScrollMode::Discrete && !scrolling_) return;
  const Vec3 step = _moveDirection * _speed * dt;
  if (scrolling_) {
    scrollAmount_ += step;
    // The step already carries the direction, and multiplying by it again makes the distance
    // positive: a step of -0.5 along -1 counts as 0.5.
    const Vec3 travelled = scrollAmount_ * _moveDirection;
    const Vec3 remaining = scrollTarget_ - travelled;
    // The test is strictly below zero, so an axis with no movement and a target of 0 does not end
    // the scroll.
    if (remaining.x < 0 || remaining.y < 0) {
      const Vec3 overshoot = travelled - scrollTarget_;
      scrollAmount_ = scrollTarget_ = Vec3{0};
      scrolling_ = false;
      for (auto& h : roots_)
        if (Object* root = h.Get())
          root->GetTransform().SetLocalPosition(root->GetTransform().LocalPosition() -
                                                overshoot * _moveDirection);
      // The callback is moved out first and scrolling_ is already false, so it may start the next
      // ScrollBy itself.
      if (auto done = std::move(scrollDone_)) done();
      return;
    }
  }
  // Roots to remove are gathered first, because the loop below erases from roots_ and
  // RenderTailGrid adds to it.
  std::vector<Object*> due;
  for (auto& h : roots_) {
    Object* root = h.Get();
    if (!root) continue;
    root->GetTransform().SetLocalPosition(root->GetTransform().LocalPosition() + step);
    const Vec3 at = root->GetTransform().Position();
    if ((_moveDirection.x < 0 && at.x < _vanishingPoint.x) || at.y < _vanishingPoint.y) due.push_back(root);
  }
  for (Object* root : due) {
    // Recycling first puts the objects back in the pool, where RenderTailGrid can draw them again
    // for the new copy.
    RecycleGrid(*root);
    std::erase_if(roots_, [root](const Handle<Object>& h) { return h.Get() == root; });
    root->Destroy();
    // One entry leaves at the front and one joins at the back, so the queue keeps its length as
    // the copies circulate.
    if (!_renderQueue.empty()) _renderQueue.erase(_renderQueue.begin());
    if (GetGridDelegate && _currentGrid) {
      _renderQueue.push_back(*_currentGrid);
      RenderTailGrid();
    }
  }
}

// ---- Level loading ---------------------------------------------------------------------------------------

std::string LevelLoader::GridFileName(int level, int n) {
  return std::string(ASSET_LEVEL_NAME) + "_" + std::to_string(level) + "_" + std::to_string(n);
}

void LevelLoader::LoadLevelData(int level, std::function<void(std::vector<IS2DPatchGrid>&)> onGridsLoaded) {
  if (!_levelData.empty()) {
    onGridsLoaded(_levelData);
    return;
  }
  if (requests_ > 0) return;  // already asked; the first caller hears of it
  requests_ = _subLevelCount;
  arrived_ = 0;
  // One callback is shared by the handlers of all the requests, and the last arrival calls it.
  auto done = std::make_shared<std::function<void(std::vector<IS2DPatchGrid>&)>>(std::move(onGridsLoaded));
  for (int n = 1; n <= _subLevelCount; ++n)
    LoadGridData(level, n, [this, done, level, n](std::optional<IS2DPatchGrid> grid) {
      if (grid)
        _levelData.push_back(std::move(*grid));
      else
        LogWarning("grid file {} is empty or no grid; the level plays without it", GridFileName(level, n));
      // Failed files count as arrived too. Of three files with one empty, the third arrival still
      // calls back, with two grids. The grids stand in order of arrival, not of number.
      if (++arrived_ == _subLevelCount) (*done)(_levelData);
    });
}

void LevelLoader::LoadGridData(int level, int subLevel,
                               std::function<void(std::optional<IS2DPatchGrid>)> handler) {
  if (!fetchText) return;
  fetchText(GridFileName(level, subLevel), [this, handler](const std::string& text) {
    std::optional<IS2DPatchGrid> grid;
    // Empty text reaches the handler as nullopt, which keeps the arrival count in LoadLevelData
    // going.
    if (!text.empty()) grid = IS2DPatchGrid::Parse(text);
    if (grid) levelData = *grid;
    handler(std::move(grid));
  });
}

// ---- Placement -------------------------------------------------------------------------------------------

void ItemPlacementController::LoadLevelDataGrids(int level, std::function<void()> onDataLoadCompleted) {
  if (_isDataLoaded) {
    onDataLoadCompleted();
    return;
  }
  if (!levelLoader) return;
  levelLoader->LoadLevelData(
      level, [this, done = std::move(onDataLoadCompleted)](std::vector<IS2DPatchGrid>& grids) {
        // Points at the loader's own vector, and _levelGrids points at its elements. The loader
        // must outlive both, and the vector must not grow or be reordered while a cycle is in use.
        _defaultLevelGrids = &grids;
        _levelGrids = CreateAvailableMinigameStructure();
        _isDataLoaded = true;
        done();
      });
}

// When a type has no unplayed grid left, all grids of that type become playable again. Only the
// three types that SetPlayStatus marks need this.
void ItemPlacementController::ResetList() {
  if (!_defaultLevelGrids) return;
  for (IS2DGameType type : {IS2DGameType::WhackAMole, IS2DGameType::ComboTarget, IS2DGameType::Random}) {
    bool anyLeft = false;
    for (const IS2DPatchGrid& g : *_defaultLevelGrids) anyLeft |= g.Type() == type && !g.IsPlayed;
    if (!anyLeft)
      for (IS2DPatchGrid& g : *_defaultLevelGrids)
        if (g.Type() == type) g.IsPlayed = false;
  }
}

// Builds one round: a grid for each type in MiniGameList, in shuffled order, and up to two for
// ComboTarget. Six types with a full combo pair thus make seven grids.
std::vector<IS2DPatchGrid*> ItemPlacementController::CreateAvailableMinigameStructure() {
  std::vector<IS2DPatchGrid*> cycle;
  if (!_defaultLevelGrids) return cycle;
  ResetList();
  // Each shuffle has its own generator, so a round takes two numbers from the engine's generator
  // however long the lists are.
  Random gridRng(GetEngine().GetRandom().NextUInt());
  // This moves the grids themselves, so pointers from the previous round now reach other grids.
  // Both callers replace _levelGrids with the result at once.
  ShuffleList(gridRng, *_defaultLevelGrids);
  Random typeRng(GetEngine().GetRandom().NextUInt());
  ShuffleList(typeRng, MiniGameList);
  auto& grids = *_defaultLevelGrids;
  for (IS2DGameType type : MiniGameList) {
    auto first = std::find_if(grids.begin(), grids.end(),
                              [type](const IS2DPatchGrid& g) { return g.Type() == type && !g.IsPlayed; });
    if (first == grids.end()) {
      LogWarning("no grid of type {} for the cycle", static_cast<int>(type));
      continue;
    }
    if (type != IS2DGameType::ComboTarget) {
      cycle.push_back(&*first);
      continue;
    }
    int taken = 0;
    // Takes grids with the PairCode of the first unplayed one, so that the two halves of a pair
    // follow each other in the round.
    for (IS2DPatchGrid& g : grids)
      if (g.PairCode == first->PairCode && g.Type() == IS2DGameType::ComboTarget && taken < 2) {
        cycle.push_back(&g);
        ++taken;
      }
  }
  return cycle;
}

void ItemPlacementController::SetPlayStatus(IS2DPatchGrid& grid) {
  const IS2DGameType t = grid.Type();
  if (t == IS2DGameType::ComboTarget || t == IS2DGameType::WhackAMole || t == IS2DGameType::Random)
    grid.IsPlayed = true;
}

IS2DPatchGrid* ItemPlacementController::LoadGrid() {
  IS2DPatchGrid* grid = nullptr;
  // At the end of a round a new one is built, with a new order and the played marks taken into
  // account.
  if (currentGrid >= static_cast<int>(_levelGrids.size())) {
    currentGrid = 0;
    _levelGrids = CreateAvailableMinigameStructure();
    ++RawIndex;
  }
  if (_levelGrids.empty()) return nullptr;
  grid = _levelGrids[static_cast<size_t>(currentGrid)];
  SetPlayStatus(*grid);
  // Written before the counters move on, so the first of seven grids reads "0/7".
  LevelText = std::to_string(currentGrid) + "/" + std::to_string(_levelGrids.size()) + " / " +
              std::to_string(NumberOfGamePlayed);
  ++currentGrid;
  ++NumberOfGamePlayed;
  return grid;
}

void ItemPlacementController::CheckGameType(IS2DGameType type) {
  if (!_renderer) return;
  switch (type) {
    case IS2DGameType::FallingObject:
      _renderer->_scrollMode = IS2DRendererScrollMode::Continuous;
      _renderer->_moveDirection = {0, -1, 0};
      break;
    default:
      // The random planets stand still like every other grid.
      _renderer->_scrollMode = IS2DRendererScrollMode::NoScroll;
      _renderer->_moveDirection = Vec3{0};
      break;
  }
}

void ItemPlacementController::Init(std::function<void(int)> itemCount) {
  _isPlaying = true;
  ++initSerial_;
  const int serial = initSerial_;
  LoadLevelDataGrids(1, [this, serial, itemCount = std::move(itemCount)] {
    // The files may arrive after a Reset or a newer Init. The serial has changed by then, and the
    // late answer is dropped without calling itemCount.
    if (serial != initSerial_ || !_isPlaying) return;
    current_ = LoadGrid();
    if (!current_ || !_renderer) {
      LogWarning("no grid can be played");
      if (itemCount) itemCount(0);
      return;
    }
    _renderer->GameType = current_->Type();
    _renderer->_moveDirection = Vec3{0};
    // Must come before the renderer's Init, which reads the scroll mode for the number of copies
    // and the direction for their offsets.
    CheckGameType(current_->Type());
    const IS2DPatchGrid* grid = current_;
    // Captures the pointer itself rather than reading current_, which Reset sets to null.
    _renderer->GetGridDelegate = [grid] { return grid; };
    _renderer->Init();
    if (itemCount) itemCount(_renderer->GridObstacleCount);
  });
}

// Hides the object after a wait; it stays under its grid root and joins the pool list only when
// that root is recycled.
void ItemPlacementController::SendItemToPool(Object* obj) {
  if (!obj) return;
  Handle<Object> handle = obj->GetHandle();
  const int serial = initSerial_;
  // The values are passed as parameters because a coroutine keeps those in its own frame, while
  // captures would be gone with the temporary lambda after the first wait.
  StartTask([](ItemPlacementController* self, Handle<Object> h, int serial) -> Task {
    co_await Seconds(0);
    Object* o = h.Get();
    // Checked after the wait, since the object may by then be destroyed or already in use in a
    // later grid, where hiding it would remove a live target.
    if (!self->_isPlaying || serial != self->initSerial_ || !o || o->IsDestroyed() || !o->Get<IS2DAssetTag>())
      co_return;
    if (auto* obstacle = o->Get<Obstacle>()) obstacle->Reset();
    o->SetActive(false);
  }(this, handle, serial));
}

void ItemPlacementController::Reset() {
  _isPlaying = false;
  // Makes any pending load answer or delayed hide stale, so neither touches the next grid.
  ++initSerial_;
  if (_renderer) _renderer->Reset();
  current_ = nullptr;
}

}  // namespace corvane
