// The online match against another phone: its scripted player plays through the board while the score
// rows are read after every frame, so that the two phones' runs can be laid side by side.

#include "driver/drive.h"
#include "engine/scene/engine.h"
#include "games/airhockey/online/online_match.h"
#include "games/airhockey/table/match_frame.h"
#include "platform/motion/simulated_board.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>

namespace corvane::drive {
namespace {

/// In real seconds: the lobby's count-down and the start delay keep to the wall clock in a match.
constexpr double kArriveSeconds = 60;
/// A player who reacts two seconds late and leaves its goal open: one that the scripted player outplays
/// also when a loaded machine makes both play worse.
constexpr int kWeakLatencyFrames = 120;

using Kind = AirhockeyMultiplayerPopUpController::Kind;

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Win:
      return "win";
    case Kind::Lose:
      return "lose";
    case Kind::Draw:
      return "draw";
    case Kind::OpponentLeft:
      return "opponent-left";
    case Kind::None:
      break;
  }
  return "none";
}

AirHockeyMultiplayerGameStateController* Match(Session& s) {
  return s.GetEngine().FindComponent<AirHockeyMultiplayerGameStateController>();
}

std::string Scores(AirHockeyMultiplayerGameStateController& match) {
  return match.HostScore->Value() + ":" + match.ClientScore->Value();
}

/// How often the puck was served again after it lay out of reach, as this phone knows it; none once the
/// session has taken the puck away.
int ServedAgain(AirHockeyMultiplayerGameStateController& match) {
  const AirhockeyNetworkedPuck* puck = match.Puck();
  return puck ? puck->ServedAgain() : 0;
}

/// Whether this phone's match has reached an outcome: the result decided, or a pop-up or the
/// opponent-left notice up.
bool Over(AirHockeyMultiplayerGameStateController& match) {
  auto* pops = match.PopUpController;
  return match._isGameOver || (pops && (pops->Shown() != Kind::None || pops->NoticeShown()));
}

const Registration match(
    "match",
    "match play|weak|still|hold SECONDS   in the online match, the scripted player plays (weak: two seconds "
    "late, leaving its goal open; still: the board stays level; hold: it stays as the script leant it) until "
    "the result shows or SECONDS pass; prints \"goal H:C\" (host "
    "first) for each goal, \"served again N at T\" (seconds of play) when a puck left out of reach is "
    "served again, and how it ended",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 2, "match play|weak|still|hold SECONDS");
      if (a[0] != "play" && a[0] != "weak" && a[0] != "still" && a[0] != "hold")
        throw Failure("usage: match play|weak|still|hold SECONDS");
      const double seconds = Number(a, 1, "SECONDS");
      auto running = [&s] {
        auto* m = Match(s);
        return m && m->State() != AHMGameState::Starting;
      };
      if (!s.UntilReal(running, kArriveSeconds)) throw Failure("the match did not start");
      std::unique_ptr<ScriptedPlayer> player;
      if (a[0] == "play") player = std::make_unique<AirHockeyOnlinePlayer>();
      if (a[0] == "weak") player = std::make_unique<AirHockeyOnlinePlayer>(kWeakLatencyFrames, false);
      if (a[0] != "hold") s.Board().TiltTo({0, 0});
      std::string shown = Scores(*Match(s));
      int served = ServedAgain(*Match(s));
      Vec2 last{0, 0};
      // The loop ends with the match, or once its time has passed both on the wall clock and in engine
      // time, so that frames held back for the other phone's messages do not cut the match short.
      const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
      const int frames = static_cast<int>(std::ceil(seconds / Engine::kFrameSeconds));
      for (int frame = 0; frame < frames || std::chrono::steady_clock::now() < end; ++frame) {
        AirHockeyMultiplayerGameStateController* m = Match(s);
        if (!m) break;
        if (const std::string now = Scores(*m); now != shown) {
          shown = now;
          s.Out() << "goal " << now << "\n";
        }
        if (const int now = ServedAgain(*m); now > served) {
          served = now;
          s.Out() << fmt::format("served again {} at {:.1f}\n", now, m->GetElapsedTime());
        }
        if (Over(*m)) break;
        if (player) {
          const BoardMove move = player->Play(s.GetEngine());
          if (glm::length(move.tilt - last) > 1e-3f) s.Board().TiltTo(move.tilt);
          last = move.tilt;
        }
        s.Frames(1);
      }
      s.Board().TiltTo({0, 0});
      AirHockeyMultiplayerGameStateController* m = Match(s);
      if (!m) {
        s.Out() << "match gone\n";
        return;
      }
      s.Out() << fmt::format("match {} {} {}\n", Over(*m) ? "over" : "on", Scores(*m),
                             m->PopUpController ? KindName(m->PopUpController->Shown()) : "none");
    });

}  // namespace
}  // namespace corvane::drive
