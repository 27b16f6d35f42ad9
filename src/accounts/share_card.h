#pragma once

#include "core/ids.h"
#include "engine/math/maths.h"
#include "engine/ui/panel.h"
#include "records/run.h"

#include <map>
#include <optional>
#include <string>

namespace corvane {

/// The share card over a game's result: the game's picture and logo, the user's photo (or one just
/// taken), the exercise figure, the score, the best score or level, and the time. Share captures the
/// card without its buttons into "sharedimg.png" and hands it to the share sheet.
class FBShareController : public UiPanel {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "corvanecommon/bg";
  static constexpr const char* ASSET_FOLDER_PATH_LOGO = "corvanecommon/gamelogo";
  static constexpr const char* kSharedFile = "cache/sharedimg.png";
  /// The share sheet's message: its subject, and the app it is meant for.
  static constexpr const char* kShareSubject = "Subject goes here";
  static constexpr const char* kShareTarget = "com.facebook.katana";
  static constexpr const char* kDefaultPhoto = "accounts/share:defaultprofile";
  /// The card's size at the reference resolution, and the two reference resolutions.
  static constexpr Vec2 kCardSize{900, 1400};
  static constexpr Vec2 kPortraitReference{1125, 2436};
  static constexpr Vec2 kLandscapeReference{2436, 1125};

  GameOverInfo gameOverInfo;
  /// The canvas's scale from reference pixels to screen points; follows the display while the card is open.
  float canvasScaleFactor = 1;
  Vec2 referenceResolution = kPortraitReference;

  void Awake() override;
  void Start() override;
  void FbshareItemOn();
  void FbshareItemOFF();
  void ShowGameData();
  void FBShareButtonClick();
  void TakePhoto();
  bool IsOpen() const;
  /// Raised each time the card is put away, by its own Close, after sharing or by whoever opened it.
  Event<> Closed;

  /// "1 : 05" for 65.9 seconds.
  static std::string TimeText(float seconds);
  /// The canvas scale on a screen of this size (in layout points): the card fills the width or the
  /// height less the margins, whichever is tighter, and is at most 420 points wide. The layout draws the
  /// card at the size this gives (`fbSharePopUp`), and the capture takes the centred rectangle of it.
  static float CanvasScaleFor(Vec2 screen);

 protected:
  void Update() override;

 private:
  /// Sizes the card for the display as it is now.
  void FitToScreen();
  Task TakeScreenShot();
  void StartCapture();
  void Shared();
  PremiumGameType Game() const;
  /// Shows a picture of a bundle once the bundle is in.
  void ShowPicture(Image* image, const std::string& bundle, const std::string& name);
  /// Shows a picture that is already at hand (a file), in place of any still on its way.
  void ShowFile(Image* image, const std::string& source);
  void SetButtons(bool shown);

  Widget* fbBg = nullptr;
  Box* fbSharePopUp = nullptr;
  Button *cameraButton = nullptr, *shareButton = nullptr, *closebutton = nullptr;
  Text *scoreValueText = nullptr, *highScoreValueText = nullptr, *timeValueText = nullptr,
       *levelText = nullptr;
  Image *PhotoImage = nullptr, *GameImage = nullptr, *GameLogoImage = nullptr, *plank = nullptr,
        *Squat = nullptr;
  bool cameraPhoto_ = false;
  std::optional<std::string> captured_;
  /// The bundle picture each place waits for.
  std::map<const Image*, std::string> asked_;
};

}  // namespace corvane
