#pragma once

#include "core/scene_controller_base.h"
#include "engine/render/components.h"
#include "games/pointer/twist/pointer_twist.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"
#include "minigame/tilt_aim.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace dots_tags {
inline constexpr const char* kDot = "Finish";
}

/// One shape of the picture lists: its dots in the order they are joined (the last lies on the first
/// and closes the outline), its two pictures and the width of its line.
class DotShapeController : public Component {
 public:
  std::vector<Object*> Points;
  Object* dotImage = nullptr;
  Object* fillImage = nullptr;
  float lineWidth = 0.3f;
  /// The outline is done: the dotted picture gives way to the filled one.
  void LevelCompleted();
  bool IsCompleted() const { return completed_; }
  bool WantsSteps() const override { return false; }

 private:
  bool completed_ = false;
};

/// One numbered dot. A touch on it, or the pointer resting on it, joins it when it is the next one.
class DotController : public Component {
 public:
  int Index = 0;
  WorldText* indexNo = nullptr;
  std::function<void(int)> HoverdMouseOver;
  bool _isOverMouse = false;
  float xValue = 0, yValue = 0;

  void ResetValues(int index, float x, float y);
  void Init(std::function<void(int)> callback) { HoverdMouseOver = std::move(callback); }
  void Update() override;
};

/// The band from the last joined dot to the pointer.
class DotLineRender : public Component {
 public:
  Handle<Object> startObj;
  Object* endObj = nullptr;
  LineRenderer* render = nullptr;
  bool isLineActive = false;
  /// Starts or stops the band; a stopped band has no positions.
  void SetActive(bool active);
  void SetWidth(float width);
  void LateUpdate() override;
};

class DotPlayerController;

/// The shapes and the line: places the picture shapes and builds the random constellations, joins the
/// dots and finishes each shape.
class DotLineController : public Component {
 public:
  static constexpr const char* kDotTemplate = "Dot";
  static constexpr const char* kDotParentTemplate = "DotParent";
  static constexpr int kDotScore = 15;
  static constexpr int kMaxPlacementTries = 400;

  std::vector<Object*> Points;
  LineRenderer* Line = nullptr;
  int IndexCount = 0;
  std::vector<std::string> formsList, CharacterList;
  int shapeCount = 1;
  bool isFirstTime = true;
  Handle<Object> shapeObj;
  float lineWidth = 0.3f;
  DotPlayerController* playerScript = nullptr;
  DotLineRender* playerLine = nullptr;
  Object* activeDotEffect = nullptr;
  Handle<Object> dotParentObj;
  Handle<Object> tempDotObj;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  std::vector<Handle<Object>> shapeChildList;
  int index = 0;
  Vec2 nePos{0};
  bool isGood = true;
  float distance = 2;
  bool isShapeGenerator = true;
  int randomShapeCount = 0;
  int randomShapeDotCount = 6;
  /// Where shapes and constellations hang.
  Object* shapeRoot = nullptr;
  /// Told of every event, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

  void Start() override;
  void setLine(int val);
  void CreateShape();
  void CallactiveDotEffectFn();
  void FillImageFn();
  void setupLineRenderer();
  void NextLevelgenerator();
  void ResetAll();
  void PlaceFirstTemplate();
  void PlaceTemplate(std::vector<std::string>& list, int position, bool remove);
  void ChooseNextTemplate();

  /// The dot to join next, or none (between shapes).
  Object* NextDot() const;
  /// The dots of the shape in play, in order.
  std::vector<Object*> CurrentDots() const;
  int ShapesPlaced() const { return shapesPlaced_; }
  int Relayouts() const { return relayouts_; }

 private:
  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }
  void Highlight(Object* dot);
  void SetCollider(Object* dot, bool on);
  bool LayOutConstellation();
  int shapesPlaced_ = 0;
  int relayouts_ = 0;
};

/// The pointer: tilting the board moves it over the picture; resting on the next dot empties its ring
/// and joins the dot. It also runs the order of shapes.
class DotPlayerController : public Component {
 public:
  static constexpr float kFillValue = 0.08f;
  static constexpr int kRandomShapeEvery = 3;
  static constexpr Color kBackgroundSteps[] = {
      {1, 1, 1},
      {0.9686f, 0.901f, 0.6823f},
      {0.956f, 0.764f, 0.686f},
      {0.956f, 0.6862f, 0.749f},
      {0.8941f, 0.6823f, 0.9764f},
      {0.6901f, 0.7098f, 0.9607f},
      {0.8392f, 0.9686f, 0.6901f},
      {0.9647f, 0.9764f, 0.6588f},
      {0.6745f, 0.9568f, 0.945f},
  };

  float currentXPos = 0, currentYPos = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  FillRing* fillImage = nullptr;
  float fillIndex = 1;
  float fillValue = kFillValue;
  DotLineController* lineScript = nullptr;
  MiniGameController* miniGameController = nullptr;
  SpriteRenderer* bgSprite = nullptr;
  int blockIndex = -1;
  int blockSelectIndex = 0;
  bool _isPlaying = false;
  bool isPause = false;
  int levelNo = 0;
  int bgColorCount = 1;
  bool isFirstTimeLevelUp = false;
  int randomShapeCount = kRandomShapeEvery;
  bool isCall = false;
  DotTwistIndicator* twistController = nullptr;
  Object* twistBg = nullptr;
  int twistCount = 0, twistTempCount = 0;
  bool isTwistHide = false;
  TiltAim* aim = nullptr;
  std::function<void(const std::string& event, Vec3 at)> onEvent;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void StartGame();
  void PauseGame();
  void AddScore(int score);
  void RestGamePlay();
  void LevelUpdateFn();
  void CallNextLevel();
  void ResetCall() { isCall = false; }
  /// Connects a dot: through the line, and the next one becomes due.
  void Connected(int dotIndex);
  Vec2 Position() const { return {currentXPos, currentYPos}; }

 private:
  void ShowFill();
  HoldToPick hold_;
};

/// The root of the environment: names its pointer.
class DotAssetController : public Component {
 public:
  DotPlayerController* playerController = nullptr;
  bool WantsSteps() const override { return false; }
};

/// The scene's root: starts the run through the framework, loads the environment and starts play.
class DotGameController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "dotgameenvironment/dotenvironment";
  static constexpr const char* environmentNames = "DotGameEnvironment";
  static constexpr double kLeadInSeconds = 0.5;
  static constexpr double kLoadTimeoutSeconds = 4;

  MiniGameController* miniGameController = nullptr;
  Object* loadingBg = nullptr;
  DotTwistIndicator* twistController = nullptr;
  Object* twistBg = nullptr;
  DotPlayerController* playerController = nullptr;
  Handle<Object> tempBgObj;

  void OnSceneReady() override;
  void NextItemCall();
  void BackItemCall();

 private:
  void EnvironmentReady(Object* environment);
  Task StartAfterLeadIn();
  bool ready_ = false;
};

/// A shape of the picture lists as data: its name, its dots (without the closing one) and its width.
struct DotShapeData {
  std::string name;
  std::vector<Vec2> dots;
  float lineWidth = 0.3f;
  Color glow;
};
/// The forms (the first two shapes come from them) and the characters.
const std::vector<DotShapeData>& DotForms();
const std::vector<DotShapeData>& DotCharacters();

/// Game 31: its scene, environment, shapes and scripted player.
[[gnu::cold]] void RegisterDotGame(Engine& engine, GameRegistry& registry);
void BuildDotGameScene(Scene& scene);

}  // namespace corvane
