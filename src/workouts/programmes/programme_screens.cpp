/*
 * Drives two weekly screens: a timed workout built from exercise clips, and a pageable tip with a
 * picture. On opening, each takes its count from `ProgrammeWeek`, folds it into a table index and
 * fills its widgets; browsing afterwards moves only that index. In the workout screen
 * `GetVideoArray` must run before `ShowData`, which resets the timed state and requests the clip
 * through `GetVideo`. Play then leads through `StartCountdown`, `CountDown` and `Tick` to
 * `ExerciseVideoCompleted`. Both screens number their asset requests, so that a late answer cannot
 * replace what is now shown.
 */
#include "workouts/programmes/programme_screens.h"

#include "core/asset_loader.h"
#include "core/asset_tables.h"
#include "core/clock.h"
#include "core/navigation.h"
#include "engine/base/log.h"
#include "engine/ports/video.h"
#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace corvane {

// --- the embedded clip player ---

BundleClipPlayer::~BundleClipPlayer() {
  // The handler registered in `Play` captures `this`, so it must leave the port before the player
  // goes. The port is held by plain pointer and has to be alive here.
  if (subscribedTo_) subscribedTo_->Ended.Unsubscribe(endedSubscription_);
}

// Once subscribed, the player stays with that same port and no longer asks the engine, which also
// works when the owner is already destroyed. Callers must accept null.
VideoPort* BundleClipPlayer::Port() const {
  if (subscribedTo_) return subscribedTo_;
  if (owner_.IsDestroyed()) return nullptr;
  return owner_.GetEngine().GetService<VideoPort>();
}

// A player that never reached a port has nothing to empty. The clip name and the subscription are
// kept, so a later `Play` opens the clip afresh.
void BundleClipPlayer::Release() {
  // Leaving the screen empties the player, so that the clip does not play on under the next one.
  if (subscribedTo_) subscribedTo_->Stop();
  playing_ = false;
  opened_ = false;
}

void BundleClipPlayer::SetClip(std::string file) {
  Stop();
  clip_ = std::move(file);
  // While this flag is set, `Play` may resume what the port holds; clearing it makes the new file
  // get opened instead of the old one resumed.
  opened_ = false;
}

void BundleClipPlayer::Play() {
  // Set before the early return on purpose: without a port or a clip the player still reports
  // playing, and the screen's clock and buttons depend on that.
  playing_ = true;
  VideoPort* port = Port();
  if (!port || clip_.empty()) return;
  // Subscribes on the first successful play only; doing so on each play would reopen the clip
  // several times at its end.
  if (!subscribedTo_) {
    subscribedTo_ = port;
    endedSubscription_ = port->Ended.Subscribe([this] {
      // At its end a looping clip starts again; the port rests on the last picture otherwise.
      if (playing_ && opened_ && isLooping)
        if (VideoPort* p = Port()) p->Open(clip_);
    });
  }
  // Resuming needs both conditions: this player opened its clip, and the port still has something
  // open. Otherwise the clip starts from its beginning.
  if (opened_ && port->IsOpen())
    port->Resume();
  else
    port->Open(clip_);
  opened_ = true;
}

// Unlike `Stop`, this leaves `opened_` set, so the next `Play` carries on from the paused picture.
void BundleClipPlayer::Pause() {
  playing_ = false;
  if (VideoPort* port = Port(); port && opened_) port->Pause();
}

void BundleClipPlayer::Stop() {
  // The picture stays; the next play starts the clip from its beginning.
  playing_ = false;
  if (VideoPort* port = Port(); port && opened_) port->Pause();
  opened_ = false;
}

// --- the micro-workout screen ---

void BootcampMicrowrkoutScreenController::Awake() {
  SetLayout("workouts/programmes/MicroWorkout");
  WidgetSet& w = Widgets();
  VideoTitleText = &w.Add<Text>("VideoTitleText");
  CounterText = &w.Add<Text>("CounterText");
  CountdownText = &w.Add<Text>("CountdownText");
  WorkoutTitleText = &w.Add<Text>("WorkoutTitleText");
  PlanText = &w.Add<Text>("PlanText");
  CountdownObject = &w.Add<Box>("CountdownObject");
  Overlay = &w.Add<Box>("Overlay");
  TimerBg = &w.Add<Image>("TimerBg");
  VideoCompletedParticleSystem = &w.Add<Image>("VideoCompletedParticleSystem");
  PlayButton = &w.Add<Button>("PlayButton");
  DoneButton = &w.Add<Button>("DoneButton");
  DoneButton->SetText("Done");
  // Wires a button by name. Play and Done already exist and are reused, while other names create
  // their widget here. An empty label leaves the text alone, since those two get theirs elsewhere.
  auto bind = [&](const char* name, const char* label, void (BootcampMicrowrkoutScreenController::*call)()) {
    Button& b = name == std::string("PlayButton")   ? *PlayButton
                : name == std::string("DoneButton") ? *DoneButton
                                                    : w.Add<Button>(name);
    if (*label) b.SetText(label);
    b.Clicked.Subscribe([this, call] { (this->*call)(); });
  };
  bind("PlayButton", "", &BootcampMicrowrkoutScreenController::VideoPlaySelected);
  bind("DoneButton", "", &BootcampMicrowrkoutScreenController::DoneSelected);
  bind("VideoPreviousButton", "Previous exercise",
       &BootcampMicrowrkoutScreenController::VideoPreviousSelected);
  bind("VideoNextButton", "Next exercise", &BootcampMicrowrkoutScreenController::VideoNextSelected);
  bind("PreviousButton", "Previous workout", &BootcampMicrowrkoutScreenController::PreviousSelected);
  bind("NextButton", "Next workout", &BootcampMicrowrkoutScreenController::NextSelected);
  bind("CloseButton", "Close", &BootcampMicrowrkoutScreenController::CloseSelected);
  CountdownObject->SetVisible(false);
  Overlay->SetVisible(false);
  VideoCompletedParticleSystem->SetVisible(false);
  counterTime = kExerciseSeconds;
  CounterText->SetText(std::to_string(counterTime));
}

void BootcampMicrowrkoutScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  int count = week_.Open();
  // The stored count may run past the table. With 26 workouts, a count of 27 gives index 1, shown
  // as "Workout 2".
  currentWeekCount = ProgrammeWeek::CheckDataArrayValue(
      count, static_cast<int>(MicroWorkoutDataController::microworkoutDatas().size()));
  GetVideoArray();
  ShowData();
}

// The timed steps capture `this`, so they are cancelled before the port is emptied.
void BootcampMicrowrkoutScreenController::OnDestroy() {
  StopScreenTasks();
  _videoPlayer.Release();
}

void BootcampMicrowrkoutScreenController::GetVideoArray() {
  const MicroworkoutData& workout =
      MicroWorkoutDataController::microworkoutDatas()[static_cast<size_t>(currentWeekCount)];
  // Seeded from the phone's clock, which a scripted run sets, so that a run repeats.
  std::mt19937 random(static_cast<unsigned>(std::llround(NowUtc(GetEngine()) * 1000)));
  // Shuffles by giving each clip a random key and sorting on it. Equal keys keep their stored
  // order, so the result depends only on the seed and the table.
  std::vector<std::pair<unsigned, std::pair<std::string, std::string>>> keyed;
  for (const auto& [path, name] : workout.VideoPathName)
    keyed.push_back({static_cast<unsigned>(random()), {path, name}});
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  videoList.clear();
  for (auto& [key, entry] : keyed) videoList.push_back(std::move(entry));
  // The new list may be shorter than the last one, so the index returns to the first clip;
  // `ShowData` relies on it being in range.
  videoIndex = 0;
  WorkoutTitleText->SetText("Workout " + std::to_string(currentWeekCount + 1));
  PlanText->SetText(workout.Content);
}

void BootcampMicrowrkoutScreenController::StopScreenTasks() {
  CancelInvoke();
  StopAllTasks();
}

// The label is chosen by comparing pointers, not characters, so pass the class's own image
// constants. Anything other than `PauseImage` or `PlayImage` reads "Start".
void BootcampMicrowrkoutScreenController::SetPlayImage(const char* image) {
  PlayButton->SetAnimationState(image);
  PlayButton->SetText(image == PauseImage ? "Pause" : image == PlayImage ? "Play" : "Start");
}

void BootcampMicrowrkoutScreenController::ShowData() {
  // Comes first because a leftover clock, preview or celebration would otherwise act on the
  // exercise about to be shown. It must also precede `GetVideo`, whose callback schedules a new
  // preview.
  StopScreenTasks();
  // A count-down that was running when the user browsed away ends with it.
  countingDown_ = false;
  isVideoPlaying = false;
  isVideoStart = false;
  CountdownObject->SetVisible(false);
  Overlay->SetVisible(false);
  VideoCompletedParticleSystem->SetVisible(false);
  VideoCompletedParticleSystem->SetAnimationState("");
  TimerBg->SetIcon(TimerImage);
  SetPlayImage(StartImage);
  counterTime = kExerciseSeconds;
  CounterText->SetText(std::to_string(counterTime));
  if (videoList.empty()) return;
  const auto& [path, name] = videoList[static_cast<size_t>(videoIndex)];
  GetVideo(path, name);
  VideoTitleText->SetText(ExerciseTitle(name));
}

void BootcampMicrowrkoutScreenController::GetVideo(const std::string& path, const std::string& name) {
  // Play stays locked until the clip arrives, so a count-down cannot start on the previous
  // exercise's clip. Without a loader it remains locked.
  PlayButton->SetInteractive(false);
  _videoPlayer.Stop();
  // If the user pages on while request 4 is pending, request 5 raises `loadNumber_` to 5, and the
  // answer carrying 4 is dropped.
  int number = ++loadNumber_;
  auto* loader = AssetLoader::Find();
  if (!loader) return;
  loader->LoadAsset(
      path, name, AssetKind::VideoClip,
      [this, number, loader](const AssetRef& asset) {
        if (number != loadNumber_) return;  // the user has moved on to another exercise
        _videoPlayer.SetClip(loader->Source() ? loader->Source()->VideoFile(asset.bundle, asset.name) : "");
        _videoPlayer.Play();
        // The clip runs for a moment only to put a picture on the screen, then rests until the
        // user starts it.
        Invoke("preview", kPreviewSeconds, [this] { _videoPlayer.Pause(); });
        PlayButton->SetInteractive(true);
        isVideoStart = true;
      },
      Lifetime(std::weak_ptr<const void>(weak_from_this())));
}

void BootcampMicrowrkoutScreenController::VideoPlaySelected() {
  if (countingDown_) return;  // the count-down starts the clock itself
  // The first press after a load starts the count-down; later presses switch between pause and
  // resume. The flag is cleared here so that this happens once per loaded clip.
  if (isVideoStart) {
    isVideoStart = false;
    CancelInvoke("preview");
    _videoPlayer.Pause();
    StartCountdown(3);
    return;
  }
  if (_videoPlayer.IsPlaying() || isVideoPlaying) {
    isVideoPlaying = false;
    _videoPlayer.Pause();
    SetPlayImage(PlayImage);
    // Stops the clock but leaves `counterTime` alone: paused at 42, the exercise resumes at 42.
    StopScreenTasks();
    return;
  }
  isVideoPlaying = true;
  _videoPlayer.Play();
  SetPlayImage(PauseImage);
  // Done stays locked while the exercise runs and is unlocked by `ExerciseVideoCompleted`.
  DoneButton->SetInteractive(false);
  CountDown();
}

// Each step schedules the next with a smaller number. From 3 the screen shows 3, 2 and 1 for a
// second each, then the clip and clock start together. `countingDown_` stays set throughout, so
// presses of Play are ignored.
void BootcampMicrowrkoutScreenController::StartCountdown(int from) {
  countingDown_ = true;
  CountdownObject->SetVisible(true);
  Overlay->SetVisible(true);
  CountdownText->SetText(std::to_string(from));
  Invoke("countdown", 1, [this, from] {
    if (from > 1) {
      StartCountdown(from - 1);
      return;
    }
    countingDown_ = false;
    Overlay->SetVisible(false);
    CountdownObject->SetVisible(false);
    isVideoPlaying = true;
    _videoPlayer.Play();
    DoneButton->SetInteractive(false);
    SetPlayImage(PauseImage);
    CountDown();
  });
}

void BootcampMicrowrkoutScreenController::CountDown() {
  if (!isVideoPlaying || counterTime <= 0) return;
  // Drops an earlier clock first, as two running at once would take two seconds off per second.
  CancelInvoke("clock");
  // The first tick comes after a full second, so 60 is shown for that long before 59.
  InvokeRepeating("clock", 1, 1, [this] { Tick(); });
}

void BootcampMicrowrkoutScreenController::Tick() {
  if (!isVideoPlaying) {
    CancelInvoke("clock");
    return;
  }
  counterTime -= 1;
  CounterText->SetText(std::to_string(counterTime));
  // The alert picture appears when the counter reaches 5 and stays until `ShowData` restores the
  // normal one.
  if (counterTime <= 5) TimerBg->SetIcon(TimerAlertImage);
  if (counterTime > 0) return;
  CancelInvoke("clock");
  _videoPlayer.Stop();
  isVideoPlaying = false;
  ExerciseVideoCompleted();
}

// Reached only when the clock runs out, so the full 60 seconds are reported however often the user
// paused. A hook that throws a standard exception is logged and the celebration still follows.
void BootcampMicrowrkoutScreenController::ExerciseVideoCompleted() {
  try {
    if (auto& save = ProgrammeHooks::Get().saveWorkoutTime) save(kExerciseSeconds);
  } catch (const std::exception& e) {
    LogWarning("the exercise time was not recorded: {}", e.what());
  }
  VideoCompletedParticleSystem->SetVisible(true);
  VideoCompletedParticleSystem->SetAnimationState("play");
  DoneButton->SetInteractive(true);
  // Scheduled under a name, so browsing away during the celebration cancels it through `ShowData`
  // and the screen does not move on a second time.
  Invoke("celebration", kCelebrationSeconds, [this] {
    VideoCompletedParticleSystem->SetVisible(false);
    VideoCompletedParticleSystem->SetAnimationState("");
    NextSelected();
  });
}

void BootcampMicrowrkoutScreenController::VideoPreviousSelected() {
  _videoPlayer.Stop();
  // Before the first clip, control passes to the previous workout, where `GetVideoArray` replaces
  // the index of -1 with 0 before it is used.
  if (--videoIndex < 0) {
    PreviousSelected();
    return;
  }
  ShowData();
}

void BootcampMicrowrkoutScreenController::VideoNextSelected() {
  _videoPlayer.Stop();
  // With five clips, going on from index 4 gives 5, which is outside the list, so the next workout
  // is opened.
  if (++videoIndex < static_cast<int>(videoList.size())) {
    ShowData();
    return;
  }
  NextSelected();
}

void BootcampMicrowrkoutScreenController::PreviousSelected() {
  int size = static_cast<int>(MicroWorkoutDataController::microworkoutDatas().size());
  // Wraps at the start: with 26 workouts, index 0 goes to 25. The stored weekly count is not
  // touched.
  currentWeekCount = currentWeekCount <= 0 ? size - 1 : currentWeekCount - 1;
  GetVideoArray();
  ShowData();
}

void BootcampMicrowrkoutScreenController::NextSelected() {
  int size = static_cast<int>(MicroWorkoutDataController::microworkoutDatas().size());
  currentWeekCount = currentWeekCount >= size - 1 ? 0 : currentWeekCount + 1;
  GetVideoArray();
  ShowData();
}

void BootcampMicrowrkoutScreenController::CloseSelected() {
  if (auto& clear = ProgrammeHooks::Get().clearSubScreen) clear();
  std::any arguments;
  // Without this hook the argument stays an empty `std::any`, and navigation still goes ahead.
  if (auto& make = ProgrammeHooks::Get().strengthCategoryArguments) arguments = make();
  if (auto* nav = ScreenNavigationController::Find())
    nav->Navigate(GameScreen::BootcampBasicsCategoryScreen, arguments);
}

void BootcampMicrowrkoutScreenController::DoneSelected() {
  if (auto& clear = ProgrammeHooks::Get().clearSubScreen) clear();
  Dismiss();
}

// --- the health-hack screen ---

void BootcampHealthHackScreenController::Awake() {
  SetLayout("workouts/programmes/HealthHack");
  WidgetSet& w = Widgets();
  ContentText = &w.Add<Text>("ContentText");
  WorkoutImages = &w.Add<Image>("WorkoutImages");
  PreviousButton = &w.Add<Button>("PreviousButton");
  NextButton = &w.Add<Button>("NextButton");
  ContentTextBox = &w.Add<Box>("ContentTextBox");
  VerticalScroll = &w.Add<Slider>("VerticalScroll");
  VerticalScroll->SetRange(0, 1);
  auto& close = w.Add<Button>("CloseButton");
  PreviousButton->SetText("Previous tip");
  NextButton->SetText("Next tip");
  close.SetText("Close");
  PreviousButton->Clicked.Subscribe([this] { PreviousSelected(); });
  NextButton->Clicked.Subscribe([this] { NextSelected(); });
  close.Clicked.Subscribe([this] { CloseSelected(); });
  // Hidden until a picture has loaded.
  WorkoutImages->SetVisible(false);
}

void BootcampHealthHackScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  int count = week_.Open();
  currentWeekCount = ProgrammeWeek::CheckDataArrayValue(
      count, static_cast<int>(HealthhackDataController::healthhackDatas().size()));
  ShowData();
}

void BootcampHealthHackScreenController::ShowData() {
  const HealthhackData& tip =
      HealthhackDataController::healthhackDatas()[static_cast<size_t>(currentWeekCount)];
  ContentText->SetText(tip.Content);
  // The new text appears at once, so the former tip's picture is hidden now and not left beside it
  // while the new one loads.
  WorkoutImages->SetVisible(false);
  int number = ++loadNumber_;
  if (auto* loader = AssetLoader::Find())
    loader->LoadAsset(
        HealthhackDataController::kBundle, tip.ImageName, AssetKind::Texture,
        [this, number](const AssetRef& asset) {
          if (number != loadNumber_) return;  // a picture of a tip paged past
          WorkoutImages->SetSource(asset.Source());
          WorkoutImages->SetVisible(true);
        },
        Lifetime(std::weak_ptr<const void>(weak_from_this())));
  PreviousButton->SetVisible(true);
  NextButton->SetVisible(true);
  VerticalScroll->SetValue(1);
  // Seven lines give 7 * 80 = 560. A line count of zero or less falls back to 400.
  float height = tip.NumberOfLines > 0 ? static_cast<float>(tip.NumberOfLines) * kLineHeight : kDefaultHeight;
  // Only the height follows the tip; the width is read back and kept.
  ContentTextBox->SetSize({ContentTextBox->Size().x, height});
}

void BootcampHealthHackScreenController::PreviousSelected() {
  int size = static_cast<int>(HealthhackDataController::healthhackDatas().size());
  currentWeekCount = currentWeekCount <= 0 ? size - 1 : currentWeekCount - 1;
  ShowData();
}

void BootcampHealthHackScreenController::NextSelected() {
  int size = static_cast<int>(HealthhackDataController::healthhackDatas().size());
  // Wraps at the end: with 18 tips, index 17 goes to 0.
  currentWeekCount = currentWeekCount >= size - 1 ? 0 : currentWeekCount + 1;
  ShowData();
}

void BootcampHealthHackScreenController::CloseSelected() {
  if (auto& clear = ProgrammeHooks::Get().clearSubScreen) clear();
  Dismiss();
}

// Ties each screen's identifier to a template that adds its controller to the object it is given.
void RegisterProgrammeScreens(Engine& engine) {
  RegisterScreenTemplate(engine, GameScreen::BootcampMicroworkoutScreen,
                         [](Object& o) { o.Add<BootcampMicrowrkoutScreenController>(); });
  RegisterScreenTemplate(engine, GameScreen::BootcampHealthHackScreen,
                         [](Object& o) { o.Add<BootcampHealthHackScreenController>(); });
}

}  // namespace corvane
