#pragma once

#include "core/screen.h"
#include "workouts/programmes/programme.h"

#include <string>
#include <utility>
#include <vector>

namespace corvane {

class Box;
class Button;
class Image;
class Slider;
class Text;
class VideoPort;

/// The micro-workout screen's player of bundle clips: it plays, pauses and stops one clip on the
/// app's video port, starting it again at its end while looping. Whether it plays is its own state, so
/// the screen's clock runs the same with or without a decoder; a paused or stopped clip leaves its
/// last picture showing.
class BundleClipPlayer {
 public:
  explicit BundleClipPlayer(Component& owner) : owner_(owner) {}
  ~BundleClipPlayer();
  BundleClipPlayer(const BundleClipPlayer&) = delete;
  BundleClipPlayer& operator=(const BundleClipPlayer&) = delete;

  void SetClip(std::string file);
  const std::string& Clip() const { return clip_; }
  void Play();
  void Pause();
  void Stop();
  /// Empties the port of this clip.
  void Release();
  bool IsPlaying() const { return playing_; }
  bool isLooping = true;

 private:
  VideoPort* Port() const;
  Component& owner_;
  std::string clip_;
  bool opened_ = false;  // the port holds this clip
  bool playing_ = false;
  VideoPort* subscribedTo_ = nullptr;
  int endedSubscription_ = 0;
};

/// The micro-workout screen: the week's workout of the programme, one exercise clip at a time, each
/// started by a 3-2-1 count-down and timed by a 60-second clock; a finished exercise adds 60 s of
/// strength time to today. The user can browse the exercises and the other workouts.
class BootcampMicrowrkoutScreenController : public ScreenControllerBase {
 public:
  static constexpr int kExerciseSeconds = 60;
  static constexpr double kPreviewSeconds = 0.3;
  static constexpr double kCelebrationSeconds = 0.5;

  BootcampMicrowrkoutScreenController() : _videoPlayer(*this) {}
  GameScreen GetScreenType() const override { return GameScreen::BootcampMicroworkoutScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void OnDestroy() override;

  void VideoPlaySelected();
  void VideoPreviousSelected();
  void VideoNextSelected();
  void PreviousSelected();
  void NextSelected();
  void CloseSelected();
  void DoneSelected();

  Text* VideoTitleText = nullptr;
  Text* CounterText = nullptr;
  Text* CountdownText = nullptr;
  Text* WorkoutTitleText = nullptr;
  Text* PlanText = nullptr;
  Box* CountdownObject = nullptr;
  Box* Overlay = nullptr;
  Image* TimerBg = nullptr;
  Image* VideoCompletedParticleSystem = nullptr;
  Button* PlayButton = nullptr;
  Button* DoneButton = nullptr;

  // Picture names of the play button and the clock.
  static constexpr const char* StartImage = "start";
  static constexpr const char* PlayImage = "play";
  static constexpr const char* PauseImage = "pause";
  static constexpr const char* TimerImage = "timer";
  static constexpr const char* TimerAlertImage = "timer-alert";

  const std::vector<std::pair<std::string, std::string>>& VideoList() const { return videoList; }
  int CurrentWeekCount() const { return currentWeekCount; }
  int VideoIndex() const { return videoIndex; }
  int CounterTime() const { return counterTime; }
  bool IsCountingDown() const { return countingDown_; }
  const BundleClipPlayer& Player() const { return _videoPlayer; }

 private:
  void GetVideoArray();
  void ShowData();
  void GetVideo(const std::string& path, const std::string& name);
  void StartCountdown(int from);
  void CountDown();
  void Tick();
  void ExerciseVideoCompleted();
  /// Stops every timed step of the screen: count-down, clock, preview, celebration.
  void StopScreenTasks();
  void SetPlayImage(const char* image);

  BundleClipPlayer _videoPlayer;
  ProgrammeWeek week_{*this, ProgrammePair::MicroWorkout};
  std::vector<std::pair<std::string, std::string>> videoList;
  int currentWeekCount = 0;
  int videoIndex = 0;
  bool isVideoStart = false;
  bool isVideoPlaying = false;
  bool countingDown_ = false;
  int counterTime = kExerciseSeconds;
  /// Each load asked for is numbered; a clip that arrives for an older one is dropped.
  int loadNumber_ = 0;
};

/// The health-hack screen: the week's tip, its picture (which carries its title) and its text, and
/// paging through all 18.
class BootcampHealthHackScreenController : public ScreenControllerBase {
 public:
  static constexpr float kLineHeight = 80;
  static constexpr float kDefaultHeight = 400;

  GameScreen GetScreenType() const override { return GameScreen::BootcampHealthHackScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void PreviousSelected();
  void NextSelected();
  void CloseSelected();

  Text* ContentText = nullptr;
  Image* WorkoutImages = nullptr;
  Button* PreviousButton = nullptr;
  Button* NextButton = nullptr;
  Box* ContentTextBox = nullptr;
  /// The body's scroll bar, 1 at the top.
  Slider* VerticalScroll = nullptr;

  int CurrentWeekCount() const { return currentWeekCount; }

 private:
  void ShowData();

  ProgrammeWeek week_{*this, ProgrammePair::HealthHack};
  int currentWeekCount = 0;
  int loadNumber_ = 0;
};

[[gnu::cold]] void RegisterProgrammeScreens(Engine& engine);

}  // namespace corvane
