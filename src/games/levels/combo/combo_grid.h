#pragma once

#include "engine/base/random.h"
#include "engine/render/components.h"
#include "engine/scene/object.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// The sub-game of a grid, stored in the grid files as its number.
enum class IS2DGameType {
  ComboTarget = 0,
  HideAndShow = 1,
  FallingObject = 2,
  WhackAMole = 3,
  RotateObject = 4,
  Random = 5
};
enum class IS2DRendererScrollMode { NoScroll = 0, Continuous = 1, Discrete = 2 };

/// One level object of a cell: the pool id of its template and the fields a level sets on it
/// ("Obstacle.HilightOrder", "Obstacle.StayDuration").
struct IS2DLevelObject {
  std::string AssetId;
  std::map<std::string, double> CustomProperties;
};

struct IS2DPatchCell {
  std::vector<IS2DLevelObject> LevelObjects;
};

/// One screen-sized layout: rows of cells (row 0 at the top), each holding level objects.
class IS2DPatchGrid {
 public:
  IS2DPatchGrid() = default;
  IS2DPatchGrid(int rows, int cols, std::string name, IS2DGameType type, int pairCode);

  std::string Name = "UntitledGrid";
  int GameType = 0;
  int PairCode = 0;
  bool IsPlayed = false;
  int GroupCode = 0;
  std::vector<std::vector<IS2DPatchCell>> Cells;

  IS2DGameType Type() const { return static_cast<IS2DGameType>(GameType); }
  int NumRows() const { return static_cast<int>(Cells.size()); }
  /// The length of the first row; throws when there are no rows.
  int NumCols() const;
  /// Throws outside the table.
  IS2DPatchCell& operator()(int row, int col);
  friend bool operator<(const IS2DPatchGrid& a, const IS2DPatchGrid& b) { return a.PairCode < b.PairCode; }

  /// The grid of a grid file, or none when the text is not a grid.
  static std::optional<IS2DPatchGrid> Parse(const std::string& text);
  /// The grid file's text (with "NumRows" and "NumCols", which reading ignores).
  std::string ToJson() const;
};

/// A template of the pool: its id and how to make one.
struct PrefabItem {
  std::string ItemId;
  std::function<Object&(Scene&, Object* parent)> Prefab;
};

/// Keeps inactive level objects per template id and makes new ones when a list runs dry.
class GameObjectPoolManager : public Component {
 public:
  std::vector<PrefabItem> templates;

  void Awake() override;
  bool WantsSteps() const override { return false; }
  /// An object of that id, inactive and under the pool; none for an id without templates.
  Object* GetItem(const std::string& typeId);
  std::vector<Object*> GetItems(const std::string& typeId, int count);
  void AddItemToPool(Object* obj, const std::string& typeId);
  void Clear(const std::string& typeId);
  void Clear();
  /// Pooled objects of one id, for the tests and the budget checks.
  int Pooled(const std::string& typeId) const;
  int Made() const { return made_; }

 private:
  void EnsureLists();
  std::map<std::string, std::vector<Handle<Object>>> _poolList;
  int made_ = 0;
};

/// Records the pool id an object came from.
class IS2DAssetTag : public Component {
 public:
  std::string AssetId;
  bool WantsSteps() const override { return false; }
};

/// Hands out level objects from the pool, reset and tagged.
class IS2DAssetLoader : public Component {
 public:
  GameObjectPoolManager* _pool = nullptr;
  Object* GetAsset(const std::string& assetId);
  void UnloadAsset(Object* asset, const std::string& assetId);
  bool WantsSteps() const override { return false; }
};

/// Places grids on the screen under the level root and, for scrolling sub-games, moves them toward
/// the vanishing point and puts a fresh copy behind the last.
class IS2DRenderer : public Component {
 public:
  IS2DAssetLoader* _assetLoader = nullptr;
  const Camera* _targetCamera = nullptr;
  Vec3 _moveDirection{-1, 0, 0};
  Object* _levelRoot = nullptr;
  float _speed = 1;
  std::string GridName;
  IS2DGameType GameType = IS2DGameType::ComboTarget;
  int GridObstacleCount = 0;
  std::vector<Object*> ObstacleList;
  Vec3 _vanishingPoint{0};
  float _initialOffset = 0;
  IS2DRendererScrollMode _scrollMode = IS2DRendererScrollMode::NoScroll;
  std::function<const IS2DPatchGrid*()> GetGridDelegate;
  int _screenWidthMultiplier = 1, _screenHeightMultiplier = 1;

  void Init();
  void StartRendering();
  void Reset();
  void RecycleGrid(Object& gridRoot);
  void ScrollBy(Vec3 amount, std::function<void()> onComplete);
  void RenderPatchGrid(const IS2DPatchGrid& grid, float offsetX, float offsetY);
  Vec3 GridSpaceToWorldSpace(int row, int col, int numRows, int numCols, IS2DGameType type) const;
  Vec2 GetVirtualScreenSize() const;
  float UnitsPerPixel() const;
  float PixelsPerUnit() const { return 1 / UnitsPerPixel(); }
  const std::vector<Handle<Object>>& GridRoots() const { return roots_; }

  void Update() override;

 private:
  void RenderGridsInQueue();
  void RenderTailGrid();
  Vec2 NextOffset() const;
  void UpdateMovement(float dt);

  std::vector<IS2DPatchGrid> _renderQueue;
  std::vector<Handle<Object>> roots_;
  bool _isRendering = false;
  float _distanceFromCam = 0;
  Vec3 scrollAmount_{0}, scrollTarget_{0};
  bool scrolling_ = false;
  std::function<void()> scrollDone_;
  std::optional<IS2DPatchGrid> _currentGrid;
};

/// Loads the level's 20 grid files and keeps them for the scene's life.
class LevelLoader : public Component {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "gamedata/levels";
  static constexpr const char* ASSET_LEVEL_NAME = "Level";
  int _subLevelCount = 20;
  std::optional<IS2DPatchGrid> levelData;
  /// How a grid file's text is fetched: a miss never calls back. The scene sets the asset loader's.
  std::function<void(const std::string& name, std::function<void(const std::string&)> loaded)> fetchText;

  void LoadLevelData(int level, std::function<void(std::vector<IS2DPatchGrid>&)> onGridsLoaded);
  void LoadGridData(int level, int subLevel, std::function<void(std::optional<IS2DPatchGrid>)> handler);
  static std::string GridFileName(int level, int n);
  std::vector<IS2DPatchGrid>& Grids() { return _levelData; }
  bool WantsSteps() const override { return false; }

 private:
  std::vector<IS2DPatchGrid> _levelData;
  int arrived_ = 0;
  int requests_ = 0;
};

/// Chooses the next grid (cycles of one grid of each type, the combo target as a pair), sets the
/// renderer's scroll by its type and has it placed.
class ItemPlacementController : public Component {
 public:
  IS2DRenderer* _renderer = nullptr;
  LevelLoader* levelLoader = nullptr;
  bool _isPlaying = false;
  int currentGrid = 0;
  int RawIndex = 0;
  int NumberOfGamePlayed = 0;
  std::vector<IS2DGameType> MiniGameList{IS2DGameType::WhackAMole,    IS2DGameType::RotateObject,
                                         IS2DGameType::Random,        IS2DGameType::ComboTarget,
                                         IS2DGameType::FallingObject, IS2DGameType::HideAndShow};
  /// The progress label; kept hidden in play.
  std::string LevelText;

  void Init(std::function<void(int)> itemCount);
  void LoadLevelDataGrids(int level, std::function<void()> onDataLoadCompleted);
  /// The next grid; none when no cycle can be built.
  IS2DPatchGrid* LoadGrid();
  std::vector<IS2DPatchGrid*> CreateAvailableMinigameStructure();
  void ResetList();
  void SetPlayStatus(IS2DPatchGrid& grid);
  void CheckGameType(IS2DGameType type);
  void SendItemToPool(Object* obj);
  void Reset();
  const std::vector<IS2DPatchGrid*>& Cycle() const { return _levelGrids; }
  const IS2DPatchGrid* CurrentGrid() const { return current_; }

 private:
  std::vector<IS2DPatchGrid>* _defaultLevelGrids = nullptr;
  std::vector<IS2DPatchGrid*> _levelGrids;
  bool _isDataLoaded = false;
  IS2DPatchGrid* current_ = nullptr;
  int initSerial_ = 0;
};

/// Fisher-Yates from the end, each position swapped with one at or before it.
template <class T>
void ShuffleList(Random& rng, std::vector<T>& list) {
  int n = static_cast<int>(list.size());
  while (n > 1) {
    int k = rng.Range(0, n);
    --n;
    std::swap(list[static_cast<size_t>(n)], list[static_cast<size_t>(k)]);
  }
}

}  // namespace corvane
