#pragma once

#include "core/scene_controller_base.h"
#include "engine/ui/panel.h"
#include "records/run.h"

#include <functional>

namespace corvane {

/// The result of a run: title, time held, the score counting up, the best score with a celebration
/// when it is beaten, Play Again and the way back. Opening it posts the run when its count-down ran out.
class KRVGameOverScreen : public UiPanel {
 public:
  static constexpr float kCountUpSeconds = 1;
  static constexpr double kCongratsDelaySeconds = 1.5;
  static constexpr double kEffectSeconds = 1;

  KRVGameOverScreen();
  void Show(const GameOverInfo& info);
  void PlayAgainSelected();
  void BackToButton();
  const GameOverInfo& Info() const { return info_; }
  bool Celebrating() const { return CongratsPop->Visible() || BestScoreEffect->Visible(); }

  /// Opens (true) or closes (false) the share card over this screen; the app connects it, since the card
  /// belongs to the accounts. Unset, the Share button stays hidden.
  static inline std::function<void(KRVGameOverScreen& screen, bool open)> shareCard;

  Text* gameName = nullptr;
  Image* GameImage = nullptr;
  Image* GameLogoImage = nullptr;
  Text* timeValueText = nullptr;
  Text* scoreValueText = nullptr;
  Text* topText = nullptr;
  Button* PlayAgainButton = nullptr;
  Button* ButtonTxt = nullptr;
  Button* ShareButton = nullptr;
  Image* BestScoreEffect = nullptr;
  Image* CongratsPop = nullptr;
  Button* CongratsPopClose = nullptr;
  Image* TipScreenPanel = nullptr;
  Button* TipDone = nullptr;
  Toggle* DontShowToggle = nullptr;

 protected:
  void Update() override;

 private:
  void Celebrate();
  void ShowTip();
  GameOverInfo info_;
  float countUp_ = -1;
  bool isActive_ = false;
  bool isTipRequested_ = false;
};

class GameOverSceneController : public SceneControllerBase {
 public:
  KRVGameOverScreen* screen = nullptr;
  void OnSceneReady() override;
};

void BuildGameOverScene(Scene& scene);

}  // namespace corvane
