#include "accounts/share_card.h"

#include "accounts/account_settings.h"
#include "accounts/profile_photo.h"
#include "core/asset_loader.h"
#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/ports/phone.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace corvane {

namespace {
constexpr const char* kCardBundle = "accounts/share";
/// The exercise figures: [0] the plank for women, [1] the plank for men and everyone else, [2] squats.
constexpr const char* kFigures[] = {"plankwoman", "plankman", "squat"};
}  // namespace

void FBShareController::ShowPicture(Image* image, const std::string& bundle, const std::string& name) {
  // Named only once its bundle is in: a name the window cannot open yet is a failed load, logged each
  // time a card opens. Until then the place keeps what it shows; a later choice for the same place
  // (a photo just taken) wins over a load still on its way.
  asked_[image] = bundle + ":" + name;
  AssetLoader* loader = AssetLoader::Find();
  if (!loader) return;
  loader->LoadAsset(
      bundle, name, AssetKind::Texture,
      [this, image](const AssetRef& ref) {
        auto asked = asked_.find(image);
        if (asked == asked_.end() || asked->second != ref.Source()) return;
        asked_.erase(asked);
        image->SetSource(ref.Source());
      },
      Lifetime(std::weak_ptr<const void>(weak_from_this())));
}

void FBShareController::ShowFile(Image* image, const std::string& source) {
  asked_.erase(image);
  image->SetSource(source);
}

std::string FBShareController::TimeText(float seconds) {
  int whole = static_cast<int>(std::floor(std::max(0.0f, seconds)));
  return fmt::format("{} : {:02}", whole / 60, whole % 60);
}

float FBShareController::CanvasScaleFor(Vec2 screen) {
  constexpr float kMargin = 24, kWidest = 420;
  const float width =
      std::min({screen.x - 2 * kMargin, (screen.y - 2 * kMargin) * kCardSize.x / kCardSize.y, kWidest});
  return std::max(0.0f, width) / kCardSize.x;
}

PremiumGameType FBShareController::Game() const {
  auto* state = GameState::Find();
  return state ? state->CurrenPremiumGameType : PremiumGameType::GameMix;
}

void FBShareController::Awake() {
  SetLayout("accounts/ShareCard");
  auto& w = Widgets();
  fbBg = &w.Add<Widget>("fbBg");
  fbSharePopUp = &w.Add<Box>("fbSharePopUp");
  cameraButton = &w.Add<Button>("cameraButton");
  cameraButton->SetText("Take a photo");
  shareButton = &w.Add<Button>("shareButton");
  shareButton->SetText("Share");
  closebutton = &w.Add<Button>("closebutton");
  closebutton->SetText("Close");
  cameraButton->Clicked.Subscribe([this] { TakePhoto(); });
  shareButton->Clicked.Subscribe([this] { FBShareButtonClick(); });
  closebutton->Clicked.Subscribe([this] { FbshareItemOFF(); });
  scoreValueText = &w.Add<Text>("scoreValueText");
  highScoreValueText = &w.Add<Text>("highScoreValueText");
  timeValueText = &w.Add<Text>("timeValueText");
  levelText = &w.Add<Text>("levelText");
  levelText->SetText("Best");
  PhotoImage = &w.Add<Image>("PhotoImage");
  GameImage = &w.Add<Image>("GameImage");
  GameLogoImage = &w.Add<Image>("GameLogoImage");
  plank = &w.Add<Image>("plank");
  Squat = &w.Add<Image>("Squat");
  ShowPicture(&w.Add<Image>("brandMark"), kCardBundle, "app_icon_small");
  // The game's own picture and logo; a game mix shows the mix's logo.
  PremiumGameType game = Game();
  auto* state = GameState::Find();
  bool mix = state && state->CurrentChallegeType == ChallengeType::GameMixGame;
  std::string name(PremiumGameTypeName(game));
  ShowPicture(GameImage, ASSET_FOLDER_PATH, name);
  ShowPicture(GameLogoImage, ASSET_FOLDER_PATH_LOGO, mix ? std::string("GameMix") : name);
  FbshareItemOFF();
}

void FBShareController::Start() {
  bool squat = CorvaneHelper::Contains(CorvaneHelper::SquatGames, Game());
  Squat->SetVisible(squat);
  plank->SetVisible(!squat);
  if (squat) {
    ShowPicture(Squat, kCardBundle, kFigures[2]);
  } else {
    auto* state = GameState::Find();
    bool woman = state && state->SignUpInfo.GenderType == Gender::Female;
    ShowPicture(plank, kCardBundle, kFigures[woman ? 0 : 1]);
  }
  referenceResolution = kPortraitReference;
}

void FBShareController::FitToScreen() {
  if (auto* display = GetEngine().GetService<DisplayPort>())
    canvasScaleFactor = CanvasScaleFor(display->Size());
  fbSharePopUp->SetSize(kCardSize * canvasScaleFactor);
}

// The card follows the screen as it turns.
void FBShareController::Update() {
  if (IsOpen()) FitToScreen();
}

bool FBShareController::IsOpen() const { return fbSharePopUp->Visible(); }

void FBShareController::SetButtons(bool shown) {
  cameraButton->SetVisible(shown && !cameraPhoto_);
  shareButton->SetVisible(shown);
  closebutton->SetVisible(shown);
}

void FBShareController::FbshareItemOn() {
  if (CorvaneHelper::IsPortrait(Game())) referenceResolution = kPortraitReference;
  FitToScreen();
  // While open the card is modal: what lies under it takes no touch, and a dialog or result card
  // under it waits for it to close, so that one card shows at a time.
  blocksInput = true;
  fbBg->SetVisible(true);
  fbSharePopUp->SetVisible(true);
  SetButtons(true);
  ShowGameData();
}

void FBShareController::FbshareItemOFF() {
  if (CorvaneHelper::IsPortrait(Game())) referenceResolution = kLandscapeReference;
  blocksInput = false;
  fbBg->SetVisible(false);
  fbSharePopUp->SetVisible(false);
  closebutton->SetVisible(false);
  Closed();
}

void FBShareController::ShowGameData() {
  // A photo taken for this card stays; otherwise the cached profile photo, or the default one.
  if (!cameraPhoto_) {
    std::string photo = profile_photo::LocalSource(GetEngine());
    if (photo.empty()) {
      ShowPicture(PhotoImage, kCardBundle, "defaultprofile");
    } else {
      ShowFile(PhotoImage, photo);
    }
  }
  scoreValueText->SetText(std::to_string(gameOverInfo.Score));
  PremiumGameType game = Game();
  if (game == PremiumGameType::BaseLine || game == PremiumGameType::VovedUvazo) {
    levelText->SetText("Level");
    highScoreValueText->SetText(gameOverInfo.Level);
  } else {
    auto* state = GameState::Find();
    levelText->SetText("Best");
    highScoreValueText->SetText(std::to_string(std::max(gameOverInfo.Score, state ? state->BestScore : 0)));
  }
  timeValueText->SetText(TimeText(gameOverInfo.Time));
}

void FBShareController::TakePhoto() {
  auto* phone = GetEngine().GetService<PhonePort>();
  if (!phone) return;
  Handle<FBShareController> self = GetHandle<FBShareController>();
  phone->PickPicture(true, [self](std::optional<std::string> path) {
    if (!self || !path) return;
    auto* files = self->GetEngine().GetService<FilePort>();
    if (files && !files->Exists(*path)) {
      Log("Couldn't load texture from {}", *path);
      return;
    }
    self->ShowFile(self->PhotoImage, "file:" + *path);
    self->cameraPhoto_ = true;
    self->cameraButton->SetVisible(false);
  });
}

void FBShareController::FBShareButtonClick() { StartTask(TakeScreenShot()); }

Task FBShareController::TakeScreenShot() {
  // The buttons leave the picture: hide them and let a frame be drawn without them. No locals live
  // across the waits: the state is the card's own.
  cameraButton->SetVisible(false);
  shareButton->SetVisible(false);
  closebutton->SetVisible(false);
  co_await NextFrame();
  StartCapture();
  co_await Until([this] { return captured_.has_value(); });
  Shared();
}

void FBShareController::StartCapture() {
  captured_.reset();
  // The card is as large as the screen lets it be now (it may have turned since it opened).
  FitToScreen();
  auto* hooks = GetEngine().GetService<AccountHooks>();
  if (!hooks || !hooks->captureCentre) {
    captured_ = std::string();  // nothing can be drawn here
    return;
  }
  Handle<FBShareController> self = GetHandle<FBShareController>();
  hooks->captureCentre(static_cast<int>(std::lround(kCardSize.x * canvasScaleFactor)),
                       static_cast<int>(std::lround(kCardSize.y * canvasScaleFactor)),
                       [self](std::string png) {
                         if (self) self->captured_ = std::move(png);
                       });
}

void FBShareController::Shared() {
  auto* files = GetEngine().GetService<FilePort>();
  auto* phone = GetEngine().GetService<PhonePort>();
  if (captured_ && !captured_->empty() && files && files->Write(kSharedFile, *captured_) && phone) {
    phone->Share({files->AbsolutePath(kSharedFile), kShareSubject, "", kShareTarget});
  } else {
    LogWarning("the share card could not be captured");
  }
  // The share sheet's answer is not told apart: the card closes in every case.
  FbshareItemOFF();
}

}  // namespace corvane
