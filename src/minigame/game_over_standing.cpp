// The game-over screen's recent scores, fetched once no post of the run is on its way and drawn by the
// leaderboard panel's rows. Kept apart from game_over.cpp, whose start-screen header declares a challenge
// record of its own that the reply records would clash with.

#include "core/messages.h"
#include "engine/scene/engine.h"
#include "minigame/exercise.h"
#include "minigame/game_over.h"
#include "minigame/messages.h"
#include "webservice/json_parser.h"
#include "webservice/web_service_manager.h"

namespace corvane {
namespace {

WebServiceManager* Client() {
  try {
    return &WebServiceManager::GetSharedInstance();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

void KRVGameOverScreen::GetRecentExcires() {
  RunServices* services = GetEngine().GetService<RunServices>();
  WebServiceManager* client = Client();
  if (!services || !client || !services->IsOnline() || !panel_) return;
  const GameState& run = services->Run();
  Handle<KRVGameOverScreen> self = GetHandle<KRVGameOverScreen>();
  client->GetRecentExercises(
      services->AccessToken(), InGameMix(run) ? game_ids::kGameMix : GameId(run),
      WebHandler::For(*this, [self](const WebServiceResponseEventArgs& r) {
        KRVGameOverScreen* screen = self.Get();
        RunServices* services = screen ? screen->GetEngine().GetService<RunServices>() : nullptr;
        if (!services) return;
        if (r.ResponseCode != 200)
          return services->ShowMessage(std::string(messages::kErrorTitle),
                                       std::string(Corvane2ReWriteMessages::NetworkError));
        if (!r.Usable())
          return services->ShowMessage(std::string(messages::kErrorTitle),
                                       std::string(messages::kExcerciseCreationFailed));
        services->HideBusy();
        screen->ShowRecentScores(JsonParser::GetGameOverRecentScore(r.Text()));
      }));
}

void KRVGameOverScreen::ShowRecentScores(const std::vector<RecentScoreInfo>& scores) {
  ScoreGroup->Clear();
  GameOverLeaderboardPanel* panel = panel_.Get();
  if (!panel) return;
  // Six or more: the first (the newest, which the result above already shows) is left out.
  const size_t first = scores.size() > static_cast<size_t>(kRecentRows) ? 1 : 0;
  for (size_t i = first; i < scores.size(); ++i) panel->InitRecentScore(ScoreGroup->AddRow(), scores[i]);
}

}  // namespace corvane
