/*
 * Runs the twist prompt of the pointer games, from opening to score, and builds its picture.
 * Opening the indicator fills both sides and starts a close task; progress calls then drain the
 * fills. The result goes out from Update once both sides are done, or from the close task when the
 * delay ends first. While the prompt is open, the gauge copies the indicator's fills onto the
 * drawn bars. Dress links indicator, fills and sprites, so it has to run before any of this works.
 */
#include "games/pointer/twist/pointer_twist.h"

#include "core/corvane_helper.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace corvane {

bool PointerTwistIndicator::IsOpen() const {
  const Object* o = Indicator.Get();
  return o && o->ActiveSelf();
}

// The fills must return to 1 here: HideIndicator leaves them at 0, which Side would take for a
// finished twist at the first progress call. Clearing _isTimeReq makes Update answer this handler
// and not the timed one.
void PointerTwistIndicator::ShowIndicator(std::function<void(int)> completeHandler) {
  if (LeftActiveArrow) LeftActiveArrow->SetActive(false);
  if (RightActiveArrow) RightActiveArrow->SetActive(false);
  if (_leftIndicator) _leftIndicator->SetFillAmount(1);
  if (_rightIndicator) _rightIndicator->SetFillAmount(1);
  _completeHandler = std::move(completeHandler);
  _score = 0;
  _isTimeReq = false;
  if (Object* o = Indicator.Get()) o->SetActive(true);
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
  // Opening an open gauge stops its earlier close task, which would end this prompt early and report
  // a second time.
  if (_twistCourtine) StopTask(_twistCourtine);
  _twistCourtine = StartTask(CloseAfterDelay(), "CloseTwist");
}

// Maps a twist of 0 to `towards` onto a fill of 1 down to maxProgress: with the defaults, 4
// degrees to the side gives 0.55 and 8 gives 0.1. The test reads the fill stored by the previous
// call, not the new value, so completion comes one call after the fill got low enough. Once
// completed, a side ignores further twists until the flags are reset. Without a fill it can never
// complete.
void PointerTwistIndicator::Side(Image* fill, bool& completed, Object* arrow, float value, float towards) {
  if (completed || !fill) return;
  const float m = CorvaneHelper::NormalizedValue(value, 0, towards, 1, maxProgress);
  if (fill->FillAmount() > maxProgress) {
    fill->SetFillAmount(std::fabs(m));
    return;
  }
  completed = true;
  if (arrow) arrow->SetActive(true);
  fill->SetFillAmount(0);
}

// Left twists are negative degrees, hence the negated limit; the sign cancels in the mapping, so
// both sides drain alike.
void PointerTwistIndicator::LeftIndicatorProgress(float value) {
  Side(_leftIndicator, _isLeftTwistCompleted, LeftActiveArrow, value, -maxTwist);
}

void PointerTwistIndicator::RightIndicatorProgress(float value) {
  Side(_rightIndicator, _isRightTwistCompleted, RightActiveArrow, value, maxTwist);
}

// The close task is stopped before the handler runs, or it would later report a second score. Its
// handle is cleared first too, so that a handler which opens a new prompt keeps the new task's
// handle. The flags stay set here; HideIndicator or a new ShowIndicator clears them.
void PointerTwistIndicator::Update() {
  if (!_isLeftTwistCompleted || !_isRightTwistCompleted) return;
  if (_twistCourtine) StopTask(_twistCourtine);
  _twistCourtine = {};
  _score = kBothSides;
  if (_isTimeReq) {
    // Subtracting before the cast to float keeps the precision of a short interval late in a long
    // run.
    if (_completeHandlerForTime) _completeHandlerForTime(static_cast<float>(GetEngine().Time() - _timeReq));
  } else if (_completeHandler) {
    _completeHandler(kBothSides);
  }
}

Task PointerTwistIndicator::CloseAfterDelay() {
  co_await Seconds(CloseDelay());
  // This task is already ending, so its handle is dropped before the handler can reach code that
  // would stop it.
  _twistCourtine = {};
  if (_isRightTwistCompleted || _isLeftTwistCompleted) _score = kOneSide;
  if (_completeHandler) _completeHandler(_score);
  // Hiding comes last because it clears the side flags that the score above depends on.
  HideIndicator();
}

// Progress calls belong between ShowIndicator and this: with the fills at 0, a later one would
// mark its side as done.
void PointerTwistIndicator::HideIndicator() {
  if (_leftIndicator) _leftIndicator->SetFillAmount(0);
  if (_rightIndicator) _rightIndicator->SetFillAmount(0);
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
  if (Object* o = Indicator.Get()) o->SetActive(false);
}

// ---- Looks ----

const PointerTwistStyle& DotTwistStyle() {
  // Built on the first call and shared afterwards, so the reference stays valid. The values are
  // positional and must follow the field order of PointerTwistStyle.
  static const PointerTwistStyle style{4,
                                       Color::Hex(0x0B1230, 0.92f),
                                       Color::Hex(0x9FB7FF, 0.6f),
                                       Color::Hex(0x1C2650),
                                       Color::Hex(0xFFE08A),
                                       Color::Hex(0x8FF0FF),
                                       Color::Hex(0xF4F7FF),
                                       "TWIST LEFT AND RIGHT"};
  return style;
}

const PointerTwistStyle& SkeetTwistStyle() {
  static const PointerTwistStyle style{4,
                                       Color::Hex(0x1E1A14, 0.92f),
                                       Color::Hex(0xE0B070, 0.6f),
                                       Color::Hex(0x3A3024),
                                       Color::Hex(0xFF8A3D),
                                       Color::Hex(0x9BE36B),
                                       Color::Hex(0xFFF4E0),
                                       "TWIST TO RELOAD"};
  return style;
}

const PointerTwistStyle& FishTwistStyle() {
  static const PointerTwistStyle style{4,
                                       Color::Hex(0x06283A, 0.92f),
                                       Color::Hex(0x7FE0E8, 0.6f),
                                       Color::Hex(0x0F4258),
                                       Color::Hex(0x4FE3C1),
                                       Color::Hex(0xFFD35C),
                                       Color::Hex(0xEFFFFF),
                                       "TWIST TO REEL IN"};
  return style;
}

// ---- The drawn gauge ----

namespace {

SpriteRenderer& Plain(Object& parent, const char* name, Vec3 at, Vec2 size, Color tint, int order,
                      float radius) {
  Object& o = parent.GetScene().Create(name, &parent);
  o.GetTransform().SetLocalPosition(at);
  auto& s = o.Add<SpriteRenderer>();
  s.size = size;
  s.tint = tint;
  s.sortingOrder = order;
  s.cornerRadius = radius;
  return s;
}

/// A chevron pointing left (-1) or right (1).
void Chevron(Object& on, float way, Color tint, int order) {
  // For a right chevron the upper bar turns by 45 degrees and the lower by -45, so their inner
  // ends meet near x 0.17; a negative `way` mirrors both offset and angles.
  for (float upper : {1.0f, -1.0f}) {
    SpriteRenderer& bar =
        Plain(on, "Chevron", {way * 0.05f, upper * 0.11f, -0.01f}, {0.11f, 0.34f}, tint, order, 0.05f);
    bar.GetObject().GetTransform().SetLocalEuler({0, 0, 45 * upper * way});
  }
}

}  // namespace

Object& PointerTwistGauge::MakeRoot(Scene& scene, Vec3 at, float scale) {
  Object& root = scene.Create("TwistGauge");
  root.GetTransform().SetPosition(at);
  // Depth is left unscaled, so the small z steps between the sprites stay the same at every gauge
  // size.
  root.GetTransform().SetLocalScale({scale, scale, 1});
  return root;
}

PointerTwistGauge& PointerTwistGauge::Dress(Object& root, PointerTwistIndicator& indicator,
                                            const PointerTwistStyle& style) {
  Scene& scene = root.GetScene();
  auto& gauge = root.Add<PointerTwistGauge>();
  gauge.indicator_ = &indicator;
  indicator._leftIndicator = &gauge.fills_.Add<Image>("LeftIndicator");
  indicator._rightIndicator = &gauge.fills_.Add<Image>("RightIndicator");
  // Everything visible hangs below this child, so hiding it leaves the components on the root
  // running, the close task included.
  Object& drawn = scene.Create("Indicator", &root);
  Plain(drawn, "Rim", {0, 0, 0.005f}, {7.16f, 3.16f}, style.rim, 59, 0.66f);
  Plain(drawn, "Plate", {0, 0, 0}, {7.0f, 3.0f}, style.plate, 60, 0.6f);
  // Each bar runs from the middle outward and empties toward its own end; the right one is the left
  // one turned half round, so that both fill from the middle. The arrow of a side lights at its end.
  constexpr float kBar = 2.0f, kGap = 0.3f, kY = -0.3f;
  for (float way : {-1.0f, 1.0f}) {
    // The centre lies at 1.3 to either side, so a bar covers 0.3 to 2.3 and stops short of the
    // arrow slot, which begins at 2.55.
    const float x = way * (kGap + kBar / 2);
    Plain(drawn, way < 0 ? "LeftTrack" : "RightTrack", {x, kY, -0.005f}, {kBar + 0.12f, 0.62f}, style.track,
          61, 0.31f);
    SpriteRenderer& bar =
        Plain(drawn, way < 0 ? "LeftBar" : "RightBar", {x, kY, -0.01f}, {kBar, 0.5f}, style.fill, 62, 0.25f);
    (way < 0 ? gauge.leftBar_ : gauge.rightBar_) = &bar;
    SpriteRenderer& slot = Plain(drawn, way < 0 ? "LeftSlot" : "RightSlot", {way * 2.95f, kY, -0.005f},
                                 {0.8f, 0.8f}, style.track, 61, 0.4f);
    Chevron(slot.GetObject(), way, style.text.WithAlpha(0.5f), 62);
    // Lies exactly over the slot with a higher sorting order, so switching it on covers the dim
    // arrow; its own chevron is a child and appears with it.
    SpriteRenderer& lit = Plain(drawn, way < 0 ? "LeftArrow" : "RightArrow", {way * 2.95f, kY, -0.01f},
                                {0.8f, 0.8f}, style.done, 63, 0.4f);
    Chevron(lit.GetObject(), way, style.plate.WithAlpha(1), 64);
    lit.GetObject().SetActive(false);
    (way < 0 ? indicator.LeftActiveArrow : indicator.RightActiveArrow) = &lit.GetObject();
  }
  gauge.rightBar_->GetObject().GetTransform().SetLocalEuler({0, 0, 180});
  // The board at rest between the bars.
  Plain(drawn, "Hub", {0, kY, -0.012f}, {0.36f, 0.36f}, style.text, 63, 0.18f);
  auto& caption = drawn.Add<WorldText>();
  caption.text = style.caption;
  caption.size = 0.3f;
  caption.color = style.text;
  caption.sortingOrder = 65;
  // The caption shares the plate's own object, so the pivot, far outside 0 to 1, is what moves it
  // off the centre and away from the bars.
  caption.pivot = {0.5f, -1.6f};
  indicator.Indicator = drawn.GetHandle();
  drawn.SetActive(false);
  return gauge;
}

// Relies on the pointers that Dress sets. While closed the bars keep their last amounts, which
// nobody sees, and ShowIndicator refills them for the next prompt.
void PointerTwistGauge::LateUpdate() {
  if (!indicator_->IsOpen()) return;
  leftBar_->fillAmount = indicator_->_leftIndicator->FillAmount();
  rightBar_->fillAmount = indicator_->_rightIndicator->FillAmount();
}

}  // namespace corvane
