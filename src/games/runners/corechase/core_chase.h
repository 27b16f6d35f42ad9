#pragma once

#include "core/ids.h"
#include "core/scene_controller_base.h"
#include "core/twist_indicator.h"
#include "engine/effects/particles.h"
#include "engine/render/components.h"
#include "engine/track/riders.h"
#include "engine/track/track_place.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

class CoreChaseHudController;
class ColorChaseGameController;

namespace chase_tags {
inline constexpr const char* kGate = "barricade";
inline constexpr const char* kBlock = "Obstacle";
inline constexpr const char* kPickup = "Collactable";
}  // namespace chase_tags

/// The names of a core chase game's effects, as its sound bundle holds them.
struct ChaseSounds {
  std::string colorChange = "ColorChaseColorChange";
  std::string correctHit = "ColorChaseCorrectHit";
  std::string wrongHit = "ColorChaseWrongHit";
  std::string coinCollect = "ColorChaseCoinCollect";
};

/// A renderer with two colour slots: slot 0 is the base coat and slot 1 the part that carries the
/// game's colour (the ball's core, a gate's panel, the ground's strip). Colours are kept exactly as
/// set, so that the rules can compare them.
class ChasePaint : public Copyable<ChasePaint> {
 public:
  std::array<Color, 2> slots{Color{1, 1, 1}, Color{1, 1, 1}};
  /// The light each slot gives off, kept as set (black gives none).
  std::array<Color, 2> emissions{Color{0, 0, 0}, Color{0, 0, 0}};
  /// The slot whose colour the rules compare: the game's colour on this object.
  int colorSlot = 1;
  /// The meshes that show each slot.
  std::vector<Handle<MeshRenderer>> slotMeshes[2];
  /// Meshes that show their slot's colour see-through (a gate's panel, which the camera rolls through).
  std::vector<Handle<MeshRenderer>> translucent;

  Color Get(int slot) const { return slots[static_cast<std::size_t>(slot)]; }
  void Set(int slot, Color color);
  Color Emission(int slot) const { return emissions[static_cast<std::size_t>(slot)]; }
  /// Lets the slot's meshes glow in `color`.
  void SetEmission(int slot, Color color);
  Color Colour() const { return Get(colorSlot); }
  bool WantsSteps() const override { return false; }
};

/// One colour pair: the colour a ball or block takes and the background colour that goes with it.
struct ColorShades {
  Color BallColor;
  Color BGColor;
};

enum class CoreChaseSegmentType { Liner = 0, Random = 1, Single = 2 };
enum class ColorChaseCollectableType {
  Coin = 0,
  Arch = 1,
  RunningBall = 2,
  Ball = 3,
  RunningBallRegion = 4,
  Lamp = 5,  // a lamp whose glass carries the colour
};

/// The scene's shared state of the colour chase: the colour of the most recently built gate.
class ColorChaseCommonController : public Copyable<ColorChaseCommonController> {
 public:
  static constexpr int InitalSpeed = 20;
  static constexpr int SpeedStep = 20;
  Color BallColor{1, 1, 1};
  bool WantsSteps() const override { return false; }
};

/// A colour gate: the pair the ball takes when it rolls through.
class BarricadeController : public Copyable<BarricadeController> {
 public:
  ColorShades shades;
  bool WantsSteps() const override { return false; }
};

/// A block or pickup worth points; a running-ball region pays when the ball leaves it in a colour
/// other than its running ball's.
class ColorChaseCollectable : public Copyable<ColorChaseCollectable> {
 public:
  ColorChaseCollectableType collectable = ColorChaseCollectableType::Coin;
  int Points = 0;
  Handle<Object> RunningBall;
  /// The running ball's colour, or white without one.
  Color RunningBallColor() const;
  bool WantsSteps() const override { return false; }
};

/// Holders of the track's blocks and pickups: their colour is their renderer's.
class ColorChaseBlockController : public Copyable<ColorChaseBlockController> {
 public:
  void Explode() {}
  bool WantsSteps() const override { return false; }
};

/// Picks a segment's three colours when it is built, may turn one into its gate's, and paints its block
/// rows after one of three patterns.
class CoreChaseColorController : public Copyable<CoreChaseColorController> {
 public:
  std::vector<Color> colors;
  std::vector<Color> colorsShade;
  bool IsColorChange = false;
  Handle<Object> ColorBlock;
  Handle<ChasePaint> groundRender;
  std::vector<Handle<Object>> RowOne, RowTwo, RowThree, RowFour;
  CoreChaseSegmentType coreChasesegmentType = CoreChaseSegmentType::Random;
  /// Gates and the blocks of patterned rows glow in their colour; a coin in a liner's first row takes
  /// the latest gate's colour.
  bool emissive = false;

  const std::vector<ColorShades>& ActiveColors() const { return _activeColors; }
  /// The colouring, which the segment's start step runs.
  void Paint();
  void Start() override { Paint(); }
  bool WantsSteps() const override { return false; }

  /// The block's colour (its renderer's, or its paint's colour slot).
  static Color ColorOf(const Object& block);
  static void SetColorOf(Object& block, Color color, bool glow = false);

 private:
  void PaintRow(const std::vector<Handle<Object>>& row, Color color, bool glow = false);
  ColorChaseCommonController* commonController = nullptr;
  std::vector<ColorShades> _selectedColors, _activeColors;
};

/// Moves its object back and forth between two markers, turning towards the one it heads for.
class PingPongMotionController : public Copyable<PingPongMotionController> {
 public:
  float speed = 5, acceleration = 10, turn = 7, turnDistance = 1;
  Handle<Object> pointA, pointB;
  bool goingToB = true;
  float curSpeed = 0;
  Vec3 wanted{0};
  void Update() override;
};

/// Shows the ball's blob shadow and takes the ball's own shadow away.
class ColorChaseBallShadowController : public Copyable<ColorChaseBallShadowController> {
 public:
  Handle<Object> BlobShadowGO;
  Handle<MeshRenderer> BallRenderer;
  void Start() override;
  void LateUpdate() override;
};

/// The smash effect: its particle systems take the block's colour and play.
class ColorChaseExplosionController : public Copyable<ColorChaseExplosionController> {
 public:
  Handle<ParticleEmitter> MainParticleSystem;
  std::vector<Handle<ParticleEmitter>> ParticleSystems;
  void SetColorAndPlay(Color color);
};

/// The ball: steered by sideways tilt, sped up by forward tilt, recoloured by gates, smashing blocks
/// of its own colour and stopped by the others until the board is twisted both ways.
class ColorChasePlayerController : public Component {
 public:
  float gyroMax = 0.001f;
  float Velocity = 0.2f;
  float _speed = 0.05f;
  float _squatSpeed = 0.9f;
  float _rotationSpeed = 1000;
  float _kTwistFactor = 8;
  float explosionTime = 2;
  /// Points for a completed recovery twist.
  int twistPoints = 0;
  /// Forward tilt in degrees that maps onto the speed-up, and the speed-up at its top.
  float tiltRange = 10, tiltBoost = 5;
  static constexpr float kLateralLimit = 1.9f;
  static constexpr double kAutoResumeSeconds = 3;
  bool isSquatScene = false;
  float xMove = 0;

  TrackFollower* _laneRunner = nullptr;
  Collider* collider = nullptr;
  Handle<ChasePaint> _playerMeshRenderer;
  Handle<Camera> _mainCamera;
  Handle<Object> TrailObject;
  std::vector<Handle<ParticleEmitter>> TrailParticleSystems;
  std::string smashEffect = "ColorChaseExplosion";
  std::string effectBundle;
  ChaseSounds sounds;

  CoreChaseHudController* hudController = nullptr;
  ColorChaseGameController* gameController = nullptr;
  TwistIndicatorController* twistIndicatorController = nullptr;

  virtual void StartGame();
  virtual void PauseGame();
  virtual void ResetGame();
  void StopPlayer();
  void ResumePlayer();

  Color BallColor() const;
  bool IsPlaying() const { return _isPlaying; }
  bool IsTwistVisible() const { return _isTwistVisible; }
  int Score() const { return _score; }
  float Twist() const { return twist; }
  float TiltDown() const { return _tiltDown; }
  /// Blocks smashed, stops suffered, coins taken and gates passed since the start, for scripted play.
  int Smashed() const { return smashed_; }
  int Stops() const { return stops_; }
  int Coins() const { return coins_; }
  int Gates() const { return gates_; }

  /// The block that stopped the ball last, while it stands.
  Handle<Object> StoppedBy;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void TwistToRestartGame();
  void AddPoints(int points, Vec3 at);
  void Smash(Object& block);
  /// The ball stands at `block` and the recovery twist is asked for.
  void Stop(Object& block);
  Task AutoResume();
  Task SmashEffect(Vec3 at, Quat rotation, Color color);

  float _baseAngle = 0, _baseAngleY = 0, twist = 0, _tiltDown = 1;
  bool _twistLeft = false, _twistRight = false;
  bool _isTwistVisible = false, _isPlaying = false;
  int _score = 0;
  int smashed_ = 0, stops_ = 0, coins_ = 0, gates_ = 0;
};

/// The HUD: the older HUD's score and clock, the instruction line, and a score that floats up from
/// where it was won.
class CoreChaseHudController : public GameHUDController {
 public:
  CoreChaseHudController() { SetLayout("corechase/CoreChaseHud"); }
  /// Starts the clock; in a game mix the carried score shows before this game's first point.
  void StartTime(std::function<void()> gameOver);
  void ShowInformation(std::string text);
  void HideInformation();
  void DisableIndication() { InfoTextBox->SetVisible(false); }
  void ShowFlyingScore(Vec3 worldPosition, int points);

 protected:
  void Awake() override;
};

/// The run: starts the ball and the clock, and opens the restart menu at a double tap.
class ColorChaseGameController : public Component {
 public:
  CoreChaseHudController* hud = nullptr;
  ColorChasePlayerController* ball = nullptr;
  TrackGenerator* generator = nullptr;
  OwnRunController* run = nullptr;
  bool IsGamePlaying = false;

  /// Seconds from the start of play to the start of the clock (0: at once).
  double clockDelay = 0;

  void StartGame();
  void PauseGame();
  /// Clock, score and track back to their start; offered to the scene, not used by a run.
  void RestartGame();
  bool MenuShown() const { return _isShowRestartMenu; }

 private:
  void StartClock();
  void MenuOpened();
  bool _isShowRestartMenu = false;
};

/// Follows the ball from behind and above along the track, each physics step; drawn between steps.
class CoreChaseCamera : public Component {
 public:
  TrackFollower* runner = nullptr;
  float cameraDistance = 10;
  float cameraHeight = 5;
  float cameraAngle = 10;
  /// Added to the height over the track point.
  float lift = 1;
  float startHeight = 5;
  bool isdecreaseHeight = false, isIncreaseHeight = false;
  Quat rotationSmooth{1, 0, 0, 0};

 protected:
  void Awake() override { startHeight = cameraHeight; }
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  Vec3 prevPos_{0}, pos_{0};
  Quat prevRot_{1, 0, 0, 0}, rot_{1, 0, 0, 0};
  bool placed_ = false;
};

/// What the environment hands over: its generator and its ball.
class ColorChaseAssetController : public Copyable<ColorChaseAssetController> {
 public:
  Handle<TrackGenerator> LevelGenerator;
  Handle<corvane::ColorChasePlayerController> ColorChasePlayerController;
  bool WantsSteps() const override { return false; }
};

/// The scene: loads the environment, wires it and starts the run.
class ColorChaseGameSceneController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "colorchase/colorchaseenvironment";
  static constexpr const char* environmentNames = "ColorchaseEnvironment";
  static constexpr const char* kSoundBundle = "colorchase/colorchasesounds";
  static constexpr double kLoadTimeoutSeconds = 4;

  CoreChaseHudController* hudoController = nullptr;
  ColorChaseGameController* gameController = nullptr;
  TwistIndicatorController* twistIndicator = nullptr;
  CoreChaseCamera* camera = nullptr;
  Handle<Object> tempBgObj;

  // What the scene loads: its environment, its effects and its tune.
  std::string assetFolder = ASSET_FOLDER_PATH;
  std::string environmentName = environmentNames;
  std::string soundBundle = kSoundBundle;
  std::vector<std::string> soundNames = {"ColorChaseColorChange", "ColorChaseCorrectHit",
                                         "ColorChaseWrongHit", "ColorChaseCoinCollect"};
  GameSoundEfect musicEffect = GameSoundEfect::ColorChaseBGM;
  CorvaneMusic music = CorvaneMusic::CoreChase;
  std::string musicName = "ColorChaseBGM";

  void OnSceneReady() override;

 protected:
  /// The environment's ball has been wired to the scene; a form of the game wires what it adds.
  virtual void Wired(ColorChasePlayerController& ball) { (void)ball; }

 private:
  void EnvironmentReady(Object* environment);
  bool ready_ = false;
};

/// Plays by looking at the next row of blocks and steering for the one of the ball's colour, with
/// the board tipped forward; once it has smashed five it runs into a wrong block on purpose and
/// twists free.
class CoreChasePlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  /// Smashes before the one wrong block on purpose.
  int wrongAfter = 5;
  float forwardTilt = 0.2f;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<float> late_{kLatencyFrames};
  bool wrongDone_ = false;
  bool aiming_ = false;  // steering for a wrong block on purpose
  bool twistedLeft_ = false;
};

/// Game 5: its scene and scripted player.
[[gnu::cold]] void RegisterCoreChaseGame(Engine& engine, GameRegistry& registry);
void BuildCoreChaseScene(Scene& scene);
/// The lateral offset the ball heads for to meet the block of `color` in the next row ahead, if any.
bool NextRowTarget(const ColorChasePlayerController& ball, Color color, bool wanted, float& lateral,
                   double& distance);

}  // namespace corvane
