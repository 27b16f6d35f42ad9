#include "workouts/howitworks/how_it_works.h"

#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "minigame/parts.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

using parts::Empty;
using parts::Flat;
using parts::Part;

// The app's own colours: the dark backdrop and cards, the accent and the pale text.
constexpr Color kInk = Color::Hex(0x0E1420), kCard = Color::Hex(0x1A2333), kSlate = Color::Hex(0x2B3950),
                kAccent = Color::Hex(0xB6F03C), kPale = Color::Hex(0xF4F7FB), kMuted = Color::Hex(0x93A1B8);

// The board, in leg lengths (about 90 cm): a deck across the body on a low dome, with a grip for each
// hand at its near and far ends and the phone lying between them.
constexpr float kDeckTop = 0.115f, kDeckLength = 0.66f, kDeckWidth = 0.36f, kGripSpan = 0.16f;
constexpr float kPhoneLength = 0.17f, kPhoneWidth = 0.08f, kPhoneThickness = 0.012f;
// Where the hand's centre rests on a grip.
constexpr float kHandRest = kDeckTop + 0.075f;
// How far the board leans for a movement: about a quarter of a g, a little past what every game needs.
constexpr float kTilt = 14, kTwist = 22;
// The edge that goes down lights up, so that a glance tells which way the board leans.
constexpr float kEdgeGlow = 0.15f;

// The film's moments, in seconds.
constexpr float kPhoneDrop = 0.9f, kPhoneDown = 2.9f, kScreenOn = 3.3f;
constexpr float kWalkOut = 6.6f, kPlank = 9.6f;
constexpr float kScreenShown = 12.2f, kScreenHidden = 21.2f;

// The screen's world, out of sight of the main camera, seen from above.
constexpr Vec3 kScreenOrigin{0, -100, 0};
constexpr float kScreenHalfWidth = 1.0f, kScreenHalfHeight = 0.44f, kBallRadius = 0.075f;
// How the ball answers: speed per degree of lean, and the pull back to the middle of a level screen.
constexpr float kRoll = 0.045f, kCentring = 1.4f;
constexpr int kTrailDots = 6;
// The screen's picture, width over height: the card and a margin of the backdrop round it.
constexpr float kInsetAspect = (kScreenHalfWidth + 0.06f) / (kScreenHalfHeight + 0.06f);
constexpr float kTrailGap = 0.07f;

float Rise(float from, float seconds, float t) { return std::clamp((t - from) / seconds, 0.0f, 1.0f); }

float EaseBetween(float from, float to, float t) {
  return math::SmoothStep(0, 1, math::InverseLerp(from, to, t));
}

/// A lean that rises, holds and falls back within [from, to].
float Pulse(float from, float to, float t) {
  const float ramp = std::min(0.45f, (to - from) / 3);
  return EaseBetween(from, from + ramp, t) * (1 - EaseBetween(to - ramp, to, t));
}

/// The walk-out into a plank: the first two moves of the burpee's loop (standing, hands down, plank).
FigurePose WalkOut(float progress) {
  const ExerciseMotion* burpee = FindExerciseMotion("Burpees");
  if (!burpee) return {};
  const float twoMoves = burpee->period * 2 / static_cast<float>(burpee->poses.size());
  return PoseAt(*burpee, std::clamp(progress, 0.0f, 1.0f) * twoMoves * 0.9999f);
}

const FigureSegment* Segment(const FigureFrame& frame, FigureBone bone, bool far) {
  for (const FigureSegment& s : frame.segments)
    if (s.bone == bone && s.far == far) return &s;
  return nullptr;
}

/// The camera's shots: where it stands and what it looks at, relative to the board, from a moment on.
struct Shot {
  float at;
  Vec3 position, target;
};
const Shot kShots[] = {
    {0.0f, {-0.5f, 0.95f, -1.1f}, {0.0f, 0.2f, -0.05f}},  // over the board, the phone coming down
    {4.6f, {-0.36f, 0.72f, -0.8f}, {0.0f, 0.1f, 0}},      // closer, on the phone in its place
    {7.0f, {-2.1f, 1.3f, -4.6f}, {-2.1f, 0.9f, 0}},       // the whole figure walking out
    {10.4f, {-0.8f, 1.0f, -3.9f}, {-0.65f, 0.45f, 0}},    // holding the plank
    {11.6f, {-0.8f, 1.0f, -3.9f}, {-0.65f, 0.45f, 0}},
    {12.6f, {0.1f, 1.85f, -3.7f}, {0.55f, 0.9f, 0}},  // the board and the body, the screen beside
    {20.8f, {0.15f, 1.8f, -3.6f}, {0.55f, 0.9f, 0}},
    {22.2f, {-1.5f, 1.3f, -3.9f}, {-0.1f, 0.4f, 0}},  // back out, the app's screens over it
    {kHowItWorksSeconds, {-1.6f, 1.35f, -4.1f}, {-0.1f, 0.4f, 0}},
};

}  // namespace

const std::vector<HowItWorksStep>& HowItWorksSteps() {
  static const std::vector<HowItWorksStep> steps{
      {0.0f, 1, "Lay the phone on the board", "Screen up, its long side across the board"},
      {6.0f, 2, "Hold a plank over it", "Hands on the grips, body straight"},
      {12.4f, 3, "Tilt right", "Right hand down: the game goes right"},
      {14.0f, 3, "Tilt left", "Left hand down: the game goes left"},
      {15.6f, 3, "Tilt forward", "Head end down: up the screen"},
      {17.2f, 3, "Tilt back", "Feet end down: down the screen"},
      {18.8f, 3, "Twist left", "Turn the board like a wheel"},
      {20.0f, 3, "Twist right", "Turn it back the other way"},
      {21.4f, 4, "Start your first game", "On the home screen, tap Games", 0},
      {23.0f, 4, "Start your first game", "Then tap All games", 1},
      {24.6f, 4, "Start your first game", "Pick a game from the list", 2},
      {26.2f, 4, "Start your first game", "Tap PLAY on its start screen", 3},
      {27.6f, 4, "Then get into your plank", "3-2-1 to get down; double tap to end"},
  };
  return steps;
}

const HowItWorksStep& HowItWorksStepAt(float seconds) {
  const std::vector<HowItWorksStep>& steps = HowItWorksSteps();
  size_t i = 0;
  while (i + 1 < steps.size() && steps[i + 1].start <= seconds) ++i;
  return steps[i];
}

BoardLean BoardLeanAt(float seconds) {
  // Each movement leans within its step and is level again before the next.
  const float t = seconds;
  BoardLean lean;
  lean.right = kTilt * (Pulse(12.5f, 13.9f, t) - Pulse(14.1f, 15.5f, t));
  lean.forward = kTilt * (Pulse(15.7f, 17.1f, t) - Pulse(17.3f, 18.7f, t));
  lean.twistLeft = kTwist * (Pulse(18.9f, 19.9f, t) - Pulse(20.1f, 21.1f, t));
  return lean;
}

Vec2 HowItWorksStage::BallAt(float seconds) {
  // The ball rolls the way the board leans and drifts back to the middle once it is level, worked out
  // from the start so that any moment can be shown alone.
  constexpr float kStep = 1.0f / 120;
  Vec2 at{0, 0};
  for (float t = 0; t < seconds; t += kStep) {
    const BoardLean lean = BoardLeanAt(t);
    const Vec2 push{lean.right * kRoll, lean.forward * kRoll};
    at += (push - at * kCentring) * kStep * 2.0f;
    at.x = std::clamp(at.x, -kScreenHalfWidth + 0.2f, kScreenHalfWidth - 0.2f);
    at.y = std::clamp(at.y, -kScreenHalfHeight + 0.1f, kScreenHalfHeight - 0.1f);
  }
  return at;
}

void HowItWorksStage::Seek(float seconds) {
  playing_ = false;
  time_ = seconds;
  Pose();
}

void HowItWorksStage::Update() {
  if (!playing_) return;
  time_ = math::Repeat(time_ + GetEngine().DeltaTime(), kHowItWorksSeconds);
  Pose();
}

void HowItWorksStage::Pose() {
  PlaceFigure();
  PoseCamera();
  PoseScreen();
}

void HowItWorksStage::PlaceFigure() {
  if (!rig.figure) return;
  const float t = time_;
  const float progress = EaseBetween(kWalkOut, kPlank, t);
  const FigureFrame frame = PoseFigure(WalkOut(progress), FigureView::Side);
  const FigureSegment* toe = Segment(frame, FigureBone::Foot, false);
  const FigureSegment* hand = Segment(frame, FigureBone::ForeArm, false);
  if (!toe || !hand) return;
  // The toes stay where they stand while the hands walk out; in the plank the body is turned about
  // them, so that the hands come to rest on the grips rather than on the floor.
  const FigureFrame plank = PoseFigure(WalkOut(1), FigureView::Side);
  const Vec2 plankReach =
      Segment(plank, FigureBone::ForeArm, false)->to - Segment(plank, FigureBone::Foot, false)->to;
  const Vec2 wanted{boardCentre.x - toeAnchor.x, kHandRest - toeAnchor.y};
  const float lift = std::atan2(wanted.y, wanted.x) - std::atan2(plankReach.y, plankReach.x);
  const Quat turn = glm::angleAxis(lift * progress, Vec3{0, 0, 1});
  Transform& body = rig.figure->GetTransform();
  body.SetLocalRotation(turn);
  body.SetLocalPosition(toeAnchor - turn * Vec3{toe->to, 0});
  rig.Pose(frame, FigureView::Side);

  // The phone comes down onto the board, turning into its place, and the screen lights once it lies.
  if (phone) {
    const float drop = EaseBetween(kPhoneDrop, kPhoneDown, t);
    Transform& p = phone->GetTransform();
    // It comes from the player's side, above the deck, and settles flat.
    const float away = 1 - drop;
    p.SetLocalPosition({-0.12f * away, kDeckTop + kPhoneThickness / 2 + away * 0.32f, -0.3f * away});
    p.SetLocalRotation(math::AngleAxis(away * 35, {0, 1, 0}) * math::AngleAxis(away * 30, {1, 0, 0}));
  }
  if (landing) {
    // The place on the deck glows while the phone comes, and flashes as it lands.
    const float flash = Pulse(kPhoneDown - 0.1f, kPhoneDown + 0.9f, t);
    const float waiting = 1 - EaseBetween(kPhoneDown - 0.3f, kPhoneDown, t);
    landing->SetActive(t < kPhoneDown + 1);
    if (auto* mesh = landing->Get<MeshRenderer>()) {
      mesh->emission = 0.35f + 0.5f * flash;
      mesh->color = Lerp(kSlate, kAccent, std::max(waiting * 0.6f, flash));
    }
    const float grow = 1 + 0.5f * EaseBetween(kPhoneDown, kPhoneDown + 0.9f, t);
    landing->GetTransform().SetLocalScale({kPhoneWidth * 1.5f * grow, 0.004f, kPhoneLength * 1.25f * grow});
  }

  // The board leans under the hands, and the edge that goes down lights up.
  if (board) {
    const BoardLean lean = BoardLeanAt(t);
    const float down[4] = {lean.right / kTilt, -lean.right / kTilt, lean.forward / kTilt,
                           -lean.forward / kTilt};
    for (int i = 0; i < 4; ++i) {
      auto* mesh = edges[i] ? edges[i]->Get<MeshRenderer>() : nullptr;
      if (!mesh) continue;
      const float lit = std::clamp(down[i], 0.0f, 1.0f);
      mesh->color = i < 2 ? kAccent : Lerp(kSlate, kAccent, lit);
      mesh->emission = kEdgeGlow + 0.75f * lit;
    }
    // The near side is the player's right; the head's end is +x.
    board->GetTransform().SetLocalRotation(math::AngleAxis(lean.twistLeft, {0, 1, 0}) *
                                           math::AngleAxis(-lean.forward, {0, 0, 1}) *
                                           math::AngleAxis(-lean.right, {1, 0, 0}));
  }
}

void HowItWorksStage::PoseCamera() {
  if (!camera) return;
  size_t i = 0;
  const size_t count = std::size(kShots);
  while (i + 1 < count && kShots[i + 1].at <= time_) ++i;
  const Shot& a = kShots[i];
  const Shot& b = kShots[std::min(i + 1, count - 1)];
  const float f = b.at > a.at ? EaseBetween(a.at, b.at, time_) : 1;
  const Vec3 position = boardCentre + math::Lerp(a.position, b.position, f);
  const Vec3 target = boardCentre + math::Lerp(a.target, b.target, f);
  Transform& t = camera->GetObject().GetTransform();
  t.SetPosition(position);
  t.SetRotation(math::LookRotation(target - position));
}

void HowItWorksStage::PoseScreen() {
  const float t = time_;
  const Vec2 at = BallAt(t);
  const bool lit = t >= kScreenOn;
  if (phoneScreen) {
    // Lit like the app's screens, and brighter once the game on it starts.
    if (auto* mesh = phoneScreen->Get<MeshRenderer>()) {
      const float on = Rise(kScreenOn, 0.4f, t);
      mesh->color = Lerp(Color::Hex(0x2E4670), Color::Hex(0x3A5C8E), on);
      mesh->emission = 0.55f + 0.25f * on;
    }
  }
  if (phoneDot) {
    // The phone's screen runs along the board: its right is the near side, its top the head's end.
    phoneDot->SetActive(lit);
    phoneDot->GetTransform().SetLocalPosition({at.y / kScreenHalfHeight * kPhoneWidth * 0.32f, 0.0075f,
                                               -at.x / kScreenHalfWidth * kPhoneLength * 0.38f});
  }
  if (screenCamera) screenCamera->GetObject().SetActive(t >= kScreenShown && t < kScreenHidden);
  if (ball) ball->GetTransform().SetLocalPosition({at.x, 0.06f, at.y});
  for (size_t i = 0; i < trail.size(); ++i) {
    const Vec2 was = BallAt(std::max(0.0f, t - kTrailGap * static_cast<float>(i + 1)));
    trail[i]->GetTransform().SetLocalPosition({was.x, 0.03f, was.y});
    const float moving = std::min(1.0f, glm::length(was - at) * 8);
    trail[i]->GetTransform().SetLocalScale(
        Vec3{kBallRadius * 2 * (0.8f - 0.1f * static_cast<float>(i)) * moving});
  }
  if (wheel) {
    const BoardLean lean = BoardLeanAt(t);
    wheel->SetActive(t >= 18.7f);
    wheel->GetTransform().SetLocalPosition({at.x, 0.02f, at.y});
    // A twist to the left turns the wheel the same way, anticlockwise as the player looks down.
    wheel->GetTransform().SetLocalRotation(math::AngleAxis(-lean.twistLeft * 3, {0, 1, 0}));
  }
}

void BuildHowItWorksScene(Scene& scene) {
  const StageRoom room = BuildStageRoom(scene);
  Object& root = scene.Create("HowItWorks");
  HowItWorksStage& stage = root.Add<HowItWorksStage>();
  stage.camera = room.camera;

  // The mat runs from the feet to beyond the board; the toes stand where the plank puts the hands on
  // the grips.
  const FigureFrame plank = PoseFigure(WalkOut(1), FigureView::Side);
  const float reach =
      Segment(plank, FigureBone::ForeArm, false)->to.x - Segment(plank, FigureBone::Foot, false)->to.x;
  stage.boardCentre = {0.55f, 0, 0};
  stage.toeAnchor = {stage.boardCentre.x - reach, Segment(plank, FigureBone::Foot, false)->to.y, 0};
  if (room.mat) {
    room.mat->GetTransform().SetLocalPosition({(stage.toeAnchor.x + stage.boardCentre.x) / 2, 0, 0});
    room.mat->GetTransform().SetLocalScale({reach + 1.1f, 1, 1});
  }

  // The board: a dome, the deck with lime edges, two grips and the phone's place between them.
  Object& board = Empty(root, "Board", stage.boardCentre);
  stage.board = &board;
  Part(board, "Dome", "sphere", {0, 0.02f, 0}, {0.3f, 0.17f, 0.34f}, kInk);
  Part(board, "Deck", "cube", {0, kDeckTop - 0.016f, 0}, {kDeckWidth, 0.032f, kDeckLength}, kSlate);
  for (float side : {-1.0f, 1.0f}) {
    // The four edges: the near (the player's right) and far ends, then the head's and the feet's sides.
    // A side's ends run into the ends' edges; its outer face stands a hair inside theirs, so that the
    // two never share a plane and the lime end shows whole.
    stage.edges[side < 0 ? 0 : 1] =
        &Part(board, "Edge", "cube", {0, kDeckTop - 0.016f, side * (kDeckLength / 2 - 0.01f)},
              {kDeckWidth + 0.01f, 0.036f, 0.025f}, kAccent, {0, 0, 0}, kEdgeGlow);
    stage.edges[side > 0 ? 2 : 3] =
        &Part(board, "Edge", "cube", {side * (kDeckWidth / 2 - 0.0055f), kDeckTop - 0.016f, 0},
              {0.019f, 0.034f, kDeckLength - 0.04f}, kSlate, {0, 0, 0}, 0);
    // A handle along the body on two low posts, with a lime band where the palm goes.
    Object& grip = Part(board, "Grip", "cylinder", {0, kDeckTop + 0.04f, side * kGripSpan},
                        {0.045f, 0.17f, 0.045f}, kInk, {0, 0, 90});
    Part(grip, "Band", "cylinder", {0, 0, 0}, {1.08f, 0.35f, 1.08f}, kAccent, {0, 0, 0}, 0.1f);
    for (float end : {-1.0f, 1.0f})
      Part(board, "Post", "cube", {end * 0.065f, kDeckTop + 0.015f, side * kGripSpan},
           {0.025f, 0.03f, 0.035f}, kCard);
  }
  stage.landing = &Flat(board, "Landing", "cube", {0, kDeckTop + 0.002f, 0}, Vec3{0.1f}, kSlate);

  // The phone: a dark body and its screen, which shows the ball the board rolls.
  Object& phone = Empty(board, "Phone", {0, 0, 0});
  stage.phone = &phone;
  Part(phone, "Body", "cube", {0, 0, 0}, {kPhoneWidth, kPhoneThickness, kPhoneLength}, kInk);
  stage.phoneScreen = &Flat(phone, "Screen", "cube", {0, kPhoneThickness / 2, 0},
                            {kPhoneWidth * 0.88f, 0.002f, kPhoneLength * 0.9f}, kSlate, {0, 0, 0}, 0.6f);
  stage.phoneDot =
      &Flat(phone, "Ball", "sphere", {0, 0.0075f, 0}, {0.018f, 0.004f, 0.018f}, kAccent, {0, 0, 0}, 0.9f);

  stage.rig.Build(root);
  stage.rig.Dress(FigureView::Side);

  // The screen's world: the card of a game screen, a grid of dots, the ball with its trail and the wheel.
  Object& screen = Empty(root, "Screen", kScreenOrigin);
  Object& lens = Empty(screen, "ScreenCamera", {0, 5, 0});
  Camera& view = lens.Add<Camera>();
  view.projection = Projection::Orthographic;
  view.orthographicSize = kScreenHalfHeight + 0.06f;
  view.nearClip = 0.5f;
  view.farClip = 10;
  view.depth = 1;
  view.background = kInk;
  // Beside the board, as wide as the screen's world is against its height on a turned phone.
  constexpr float kInsetWidth = 0.41f, kTurnedAspect = 844.0f / 390;
  view.viewport = {0.565f, 0.2f, kInsetWidth, kInsetWidth * kTurnedAspect / kInsetAspect};
  lens.GetTransform().SetRotation(math::LookRotation({0, -1, 0}, {0, 0, 1}));
  stage.screenCamera = &view;
  Object& light = Empty(screen, "Light", {0, 4, 0}, {90, 0, 0});
  Light& sun = light.Add<Light>();
  sun.intensity = 0.9f;
  sun.ambient = 0.7f;
  Flat(screen, "Card", "cube", {0, -0.02f, 0}, {kScreenHalfWidth * 2, 0.02f, kScreenHalfHeight * 2}, kCard);
  for (int x = -4; x <= 4; ++x)
    for (int y = -2; y <= 2; ++y)
      Flat(screen, "Dot", "sphere", {static_cast<float>(x) * 0.22f, 0, static_cast<float>(y) * 0.18f},
           {0.025f, 0.005f, 0.025f}, kSlate);
  for (int i = 0; i < kTrailDots; ++i)
    stage.trail.push_back(&Flat(screen, "Trail", "sphere", {0, 0.03f, 0}, Vec3{kBallRadius},
                                Lerp(kCard, kAccent, 0.55f - 0.08f * static_cast<float>(i)), {0, 0, 0},
                                0.3f));
  stage.ball =
      &Part(screen, "Ball", "sphere", {0, 0.06f, 0}, Vec3{kBallRadius * 2}, kAccent, {0, 0, 0}, 0.35f);
  Object& wheel = Empty(screen, "Wheel", {0, 0.02f, 0});
  stage.wheel = &wheel;
  Flat(wheel, "Rim", "cylinder", {0, 0, 0}, {0.36f, 0.004f, 0.36f}, kSlate);
  Flat(wheel, "Hub", "cylinder", {0, 0.002f, 0}, {0.28f, 0.004f, 0.28f}, kCard);
  for (int i = 0; i < 3; ++i)
    Flat(wheel, "Spoke", "cube", {0, 0.004f, 0}, {0.3f, 0.004f, 0.02f}, kMuted,
         {0, 60.0f * static_cast<float>(i), 0});
  Flat(wheel, "Mark", "cube", {0, 0.006f, 0.155f}, {0.05f, 0.006f, 0.05f}, kPale, {0, 0, 0}, 0.6f);

  stage.Seek(0);
  stage.Play();
}

void RegisterHowItWorksScene(Engine& engine) {
  engine.RegisterScene(std::string(kHowItWorksScene), BuildHowItWorksScene);
}

}  // namespace corvane
