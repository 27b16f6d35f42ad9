#include "games/airhockey/online/online_match.h"
#include "games/airhockey/table/airhockey_table.h"
#include "games/airhockey/table/table_layout.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <thread>

namespace corvane {
namespace {

using Kind = AirhockeyMultiplayerPopUpController::Kind;

/// The run services of one phone, whose scene loads happen.
struct PhoneServices : testing::FakeServices {
  std::string load;
  void LoadScene(const std::string& scene, std::any argument) override {
    FakeServices::LoadScene(scene, std::move(argument));
    load = scene;
  }
};

/// One phone: the app's engine with game 42, a signed-in user and its own board.
struct Phone {
  std::shared_ptr<PhoneServices> services = std::make_shared<PhoneServices>();
  std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();
  Engine engine;
  std::unique_ptr<ScriptedPlayer> player;
  bool alive = true;

  Phone(const std::string& id, const std::string& first) {
    engine.SetService<RunServices>(services);
    RegisterAirHockeyGame(engine, *registry);
    RegisterAirHockeyOnlineGame(engine, *registry);
    registry->RegisterScenes(engine);
    engine.SetService<GameRegistry>(registry);
    services->run.CurrenPremiumGameType = PremiumGameType::AirhockeyMultiplayer;
    services->run.SignUpInfo.UniqueID = id;
    services->run.SignUpInfo.FirstName = first;
    services->run.SignUpInfo.LastName = "Tester";
    engine.LoadSceneNow(scenes::kAirhockeyMultiplayer);
    engine.Frame();
  }
  void Frame() {
    if (!alive) return;
    if (!services->load.empty()) {
      const std::string scene = std::exchange(services->load, "");
      if (engine.HasScene(scene)) engine.LoadSceneNow(scene);
    }
    if (player) ApplyBoardMove(player->Play(engine), engine.Input());
    engine.Frame();
  }
  template <class T>
  T* Find() {
    return engine.FindComponent<T>(true);
  }
  std::string Scene() { return engine.ActiveScene().Name(); }
  AirHockeyMultiplayerGameStateController* Match() { return Find<AirHockeyMultiplayerGameStateController>(); }
  std::vector<std::string> Statuses() {
    std::vector<std::string> out;
    for (const std::string& body : services->sent)
      out.push_back(nlohmann::json::parse(body).value("win_status", "?"));
    return out;
  }
  void DoubleTap() {
    for (int tap = 0; tap < 2; ++tap) {
      engine.Input().touches = {Touch{1, TouchPhase::Ended}};
      Frame();
      engine.Input().touches.clear();
      Frame();
    }
  }
};

/// Two phones on one machine over loopback sockets, paired by a matchmaker that sends the second
/// phone to the first.
struct OnlineMatchTest : ::testing::Test {
  std::optional<int> hostPort;
  std::unique_ptr<Phone> host, client;
  /// Each phone's frame waits until its session has what the other phone sent for the frame's ticks,
  /// as the drive's frames do under a fixed delay.
  bool lockstep = false;

  OnlineMatchTest() {
    AHMSessionRunner::endSessionOnFocusLoss = true;
    AHMSessionRunner::addedDelaySeconds = 0;
    AHMSessionRunner::matchmaker = [this](Engine&, int port, std::function<void(const MatchTicket&)> answer) {
      MatchTicket ticket;
      ticket.ok = true;
      if (!hostPort) {
        hostPort = port;
        ticket.host = true;
      } else {
        ticket.address = "127.0.0.1";
        ticket.port = *hostPort;
      }
      answer(ticket);
    };
    host = std::make_unique<Phone>("1001", "Hana");
    client = std::make_unique<Phone>("1002", "Cleo");
  }
  ~OnlineMatchTest() override { AHMSessionRunner::matchmaker = nullptr; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (lockstep) {
        Step(*host);
        Step(*client);
        continue;
      }
      host->Frame();
      client->Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  static void Step(Phone& phone) {
    if (AHMSessionRunner* runner = AHMSessionRunner::Find(phone.engine)) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!runner->Session().ReadyFor(phone.engine.DeltaTime()) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    phone.Frame();
  }
  bool Until(const std::function<bool()>& done, double engineSeconds) {
    for (int i = 0; i < static_cast<int>(engineSeconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  /// Two new phones, not yet paired.
  void NewPhones() {
    client.reset();
    host.reset();
    hostPort.reset();
    host = std::make_unique<Phone>("1001", "Hana");
    client = std::make_unique<Phone>("1002", "Cleo");
  }
  void Join(Phone& phone) {
    auto* join = phone.Find<AirhockeyJoinScreen>();
    ASSERT_TRUE(join);
    join->JoinButton->Click();
  }
  /// Both phones join and play until the match runs on both; the client joins `clientLater` frames
  /// after the host.
  void StartMatch(int clientLater = 10) {
    Join(*host);
    Frames(clientLater);
    Join(*client);
    ASSERT_TRUE(Until([&] { return client->Scene() == ahm_online::kLobbyScene; }, 5));
    auto* lobby = client->Find<AirMulLobbyManager>();
    ASSERT_TRUE(lobby);
    auto* hostLobby = host->Find<AirMulLobbyManager>();
    ASSERT_TRUE(Until(
        [&] {
          return lobby->Status->Value() == AirMulLobbyManager::kMatchFound &&
                 hostLobby->Status->Value() == AirMulLobbyManager::kMatchFound;
        },
        3));
    ASSERT_TRUE(Until([&] { return host->services->run.OpponentID && client->services->run.OpponentID; }, 2));
    EXPECT_EQ(host->services->run.OpponentID, "1002");
    EXPECT_EQ(client->services->run.OpponentID, "1001");
    // Both count the same seconds down.
    ASSERT_TRUE(Until([&] { return hostLobby->CountDown->Value() == "4"; }, 3));
    EXPECT_NEAR(std::stoi(lobby->CountDown->Value()), 4, 1);
    ASSERT_TRUE(Until(
        [&] {
          return host->Scene() == ahm_online::kMatchScene && client->Scene() == ahm_online::kMatchScene;
        },
        8));
    ASSERT_TRUE(Until(
        [&] {
          return host->Match() && client->Match() && client->Match()->State() == AHMGameState::Running &&
                 host->Match()->State() == AHMGameState::Running;
        },
        5));
  }
  std::pair<std::string, std::string> Scores(Phone& phone) {
    return {phone.Match()->HostScore->Value(), phone.Match()->ClientScore->Value()};
  }
};

/// Plays a match to its end with a scripted player on each phone, the loser's reacting late; checks
/// that both phones saw the same goals and the same result, and that each posted once.
struct PlayedMatch : OnlineMatchTest {
  void PlayOut(Phone& winner, Phone& loser, bool winnerHosts) {
    StartMatch();
    EXPECT_EQ(host->engine.FindComponents<PaddleController>().size(), 2u);
    EXPECT_EQ(client->engine.FindComponents<PaddleController>().size(), 2u);
    winner.player = std::make_unique<AirHockeyOnlinePlayer>();
    loser.player = std::make_unique<AirHockeyOnlinePlayer>(50);
    std::vector<std::pair<std::string, std::string>> seenHost, seenClient;
    auto note = [this](Phone& phone, auto& seen) {
      if (phone.Match() && (seen.empty() || seen.back() != Scores(phone))) seen.push_back(Scores(phone));
    };
    for (int i = 0; i < 200 * 60 && !(host->Match()->_isGameOver && client->Match()->_isGameOver); ++i) {
      Frames(1);
      note(*host, seenHost);
      note(*client, seenClient);
    }
    Frames(30);
    EXPECT_EQ(seenHost, seenClient) << "both phones see every goal, in the same order";
    const auto [hostGoals, clientGoals] = Scores(*host);
    EXPECT_EQ(winnerHosts ? hostGoals : clientGoals, "5") << hostGoals << ":" << clientGoals;
    EXPECT_EQ(winner.Find<AirhockeyMultiplayerPopUpController>()->Shown(), Kind::Win);
    EXPECT_EQ(loser.Find<AirhockeyMultiplayerPopUpController>()->Shown(), Kind::Lose);
    EXPECT_EQ(winner.Statuses(), std::vector<std::string>{"1"});
    EXPECT_EQ(loser.Statuses(), std::vector<std::string>{"0"});
    const auto posted = nlohmann::json::parse(winner.services->sent.at(0));
    EXPECT_EQ(posted["application_id"], "42");
    EXPECT_GT(std::stoi(posted["score"].get<std::string>()), 0);
  }
};

TEST_F(PlayedMatch, TheHostWinsByTilt) { PlayOut(*host, *client, true); }

TEST_F(PlayedMatch, TheClientWinsUnderAddedDelay) {
  AHMSessionRunner::addedDelaySeconds = 0.1;
  PlayOut(*client, *host, false);
}

/// Under a fixed delay, the same play gives the same match whenever the other phone joined: the host's
/// physics steps fall at the same moments of play, so the puck passes the same points at the same ticks.
struct LockstepMatch : OnlineMatchTest {
  LockstepMatch() {
    net::Session::fixedDelayTicks = 4;
    lockstep = true;
  }
  ~LockstepMatch() override { net::Session::fixedDelayTicks = 0; }

  /// The host's puck at each tick of the first seconds of play, and the goals the host saw.
  struct Played {
    std::map<int, Vec3> puck;
    std::vector<std::pair<std::string, std::string>> goals;
  };
  Played Play(int clientLater, double seconds) {
    NewPhones();
    StartMatch(clientLater);
    host->player = std::make_unique<AirHockeyOnlinePlayer>();
    client->player = std::make_unique<AirHockeyOnlinePlayer>(30);
    Played played;
    for (int tick = 0; tick < static_cast<int>(seconds * 30);) {
      Frames(1);
      // Ticks of play, counted from its start on the host; the first few pass before both phones show
      // play, which depends on the client's own frames.
      tick = static_cast<int>(std::lround(host->Match()->GetElapsedTime() * 30));
      if (tick >= 10) played.puck.emplace(tick, host->Match()->Puck()->GetTransform().Position());
      if (played.goals.empty() || played.goals.back() != Scores(*host)) played.goals.push_back(Scores(*host));
    }
    return played;
  }
};

TEST_F(LockstepMatch, TheSamePlayGivesTheSameMatchWhicheverTickTheClientJoinedAt) {
  // Joins some frames apart end the start delay at different ones of the three ticks in which the
  // ticks and the physics steps meet again.
  const Played first = Play(10, 25);
  ASSERT_GT(first.goals.size(), 1u) << "the play reaches a goal";
  for (int later : {12, 14, 15}) {
    const Played again = Play(later, 25);
    EXPECT_EQ(again.goals, first.goals) << "client " << later << " frames after the host";
    int differs = 0;
    for (const auto& [tick, at] : first.puck) {
      const auto seen = again.puck.find(tick);
      if (seen == again.puck.end() || glm::length(seen->second - at) > 1e-4f) ++differs;
    }
    EXPECT_EQ(differs, 0) << "client " << later << " frames after the host, of " << first.puck.size();
  }
}

/// A board held in one lean for some frames, then left level.
struct HeldLean : ScriptedPlayer {
  Vec2 tilt;
  int frames;
  HeldLean(Vec2 t, int n) : tilt(t), frames(n) {}
  BoardMove Play(Engine&) override {
    BoardMove move;
    if (frames-- > 0) move.tilt = tilt;
    return move;
  }
};

// A puck left at rest where no paddle can get level with it is served again on its own half after the
// same number of the host's ticks, and both phones count the serve; one at rest within reach is the
// players' to strike and stays where it lies.
TEST_F(LockstepMatch, APuckAtRestOutOfReachIsServedAgainOnItsHalf) {
  namespace L = ah_layout;
  struct Case {
    const char* where;
    Vec3 at;
    bool served;
    bool onHostsHalf;
  };
  const Case cases[] = {
      {"on the centre line", {L::kMidX + 0.4f, L::kPuckY, 2}, true, false},
      {"in the host's corner",
       {L::kStartX + L::kPuckRadius, L::kPuckY, L::kHalfWidth - L::kPuckRadius},
       true,
       true},
      {"against the client's end rail", {L::kEndX - L::kPuckRadius, L::kPuckY, -5}, true, false},
      {"against a side rail on the host's half",
       {L::kMidX - 5, L::kPuckY, L::kHalfWidth - L::kPuckRadius},
       false,
       true},
  };
  StartMatch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    AirhockeyNetworkedPuck& puck = *host->Match()->Puck();
    ASSERT_TRUE(Until([&] { return !puck.GetObject().Get<Rigidbody>()->IsKinematic(); }, 2));
    const int before = puck.ServedAgain();
    // Left there at rest, away from both paddles, which stay level.
    puck.GetTransform().SetPosition(c.at);
    puck.GetObject().Get<Rigidbody>()->SetVelocity(Vec3{0});
    const float left = host->Match()->GetElapsedTime();
    ASSERT_TRUE(Until([&] { return puck.ServedAgain() != before; }, 5) == c.served);
    if (!c.served) {
      EXPECT_LT(glm::distance(puck.GetTransform().Position(), c.at), 0.05f);
      continue;
    }
    EXPECT_NEAR(host->Match()->GetElapsedTime() - left, AirhockeyNetworkedPuck::kStrandedSeconds, 0.1);
    ASSERT_TRUE(Until([&] { return client->Match()->Puck()->ServedAgain() == before + 1; }, 1));
    Frames(30);
    const Vec3 serve = c.onHostsHalf ? host->Match()->MasterSpawnPos : host->Match()->ClientSpawnPos;
    EXPECT_LT(glm::distance(puck.GetTransform().Position(), serve), 0.4f);
    EXPECT_LT(glm::distance(client->Match()->Puck()->GetTransform().Position(), serve), 0.4f);
  }
  EXPECT_EQ(Scores(*host), std::make_pair(std::string("0"), std::string("0")));
}

// Both boards lean forward until both paddles stand on their inner bounds, then lie level: the puck they
// met is caught between them on the centre line, where it rattles without getting out. It is served
// again on the host's half, where it lay, after the time a stranded puck is given, and play goes on.
TEST_F(LockstepMatch, PaddlesPressedOnTheCentreLineStrandThePuckUntilItIsServedAgain) {
  StartMatch();
  host->player = std::make_unique<HeldLean>(Vec2{0, 0.3f}, 180);
  client->player = std::make_unique<HeldLean>(Vec2{0, 0.3f}, 180);
  AirhockeyNetworkedPuck& puck = *host->Match()->Puck();
  float lastInReach = 0;
  ASSERT_TRUE(Until(
      [&] {
        if (PaddleController::CanReach(puck.GetTransform().Position()))
          lastInReach = host->Match()->GetElapsedTime();
        return puck.ServedAgain() > 0;
      },
      10));
  EXPECT_EQ(puck.ServedAgain(), 1);
  const float servedAt = host->Match()->GetElapsedTime();
  EXPECT_GT(lastInReach, 2) << "the paddles met the puck once they could move";
  // Counted from where it settled, a little after it last passed within reach.
  EXPECT_GE(servedAt - lastInReach, AirhockeyNetworkedPuck::kStrandedSeconds - 0.05);
  EXPECT_LT(servedAt - lastInReach, AirhockeyNetworkedPuck::kStrandedSeconds + 0.5);
  ASSERT_TRUE(Until([&] { return client->Match()->Puck()->ServedAgain() == 1; }, 1));
  Frames(20);
  const Vec3 serve = host->Match()->MasterSpawnPos;
  EXPECT_LT(glm::distance(puck.GetTransform().Position(), serve), 0.4f);
  EXPECT_LT(glm::distance(client->Match()->Puck()->GetTransform().Position(), serve), 0.4f);
  host->player = std::make_unique<AirHockeyOnlinePlayer>();
  ASSERT_TRUE(Until([&] { return Scores(*host) != std::make_pair(std::string("0"), std::string("0")); }, 30))
      << "the match goes on to a goal";
  EXPECT_TRUE(Until([&] { return Scores(*client) == Scores(*host); }, 1));
}

TEST_F(OnlineMatchTest, ADoubleTapLosesAndTheOtherPhoneIsToldAndWins) {
  StartMatch();
  Frames(120);
  client->DoubleTap();
  Frames(30);
  EXPECT_EQ(client->Statuses(), std::vector<std::string>{"0"});
  EXPECT_TRUE(client->Match()->QuitPopUp->Visible());
  ASSERT_TRUE(Until([&] { return !host->Statuses().empty(); }, 5));
  EXPECT_EQ(host->Statuses(), std::vector<std::string>{"1"});
  auto* pops = host->Find<AirhockeyMultiplayerPopUpController>();
  EXPECT_TRUE(pops->NoticeShown());
  EXPECT_TRUE(pops->OpponentLeftMessage->Value().ends_with(" has left the game"));
  Frames(150);
  EXPECT_EQ(pops->Shown(), Kind::OpponentLeft);
  // Later events of the ended session post nothing more.
  Frames(120);
  EXPECT_EQ(host->Statuses().size(), 1u);
  EXPECT_EQ(client->Statuses().size(), 1u);
}

TEST_F(OnlineMatchTest, AKilledPhoneGivesTheOtherTheWin) {
  StartMatch();
  Frames(60);
  client->alive = false;  // the process is gone: its socket answers nothing any more
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(12);
  while (host->Statuses().empty() && std::chrono::steady_clock::now() < end) {
    host->Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(host->Statuses(), std::vector<std::string>{"1"});
}

TEST_F(OnlineMatchTest, ALonePhonePlaysTheComputerAfterThirtySeconds) {
  Join(*host);
  ASSERT_TRUE(Until([&] { return host->Scene() == ahm_online::kLobbyScene; }, 3));
  auto* lobby = host->Find<AirMulLobbyManager>();
  ASSERT_TRUE(Until([&] { return lobby->CountDown->Value() == "30"; }, 2));
  Frames(60 * 10);
  EXPECT_EQ(lobby->CountDown->Value(), "20");
  ASSERT_TRUE(Until([&] { return host->Scene() == scenes::kAirHockeyAI; }, 25));
  Frames(5);
  EXPECT_FALSE(AHMSessionRunner::Find(host->engine)) << "the computer match ends the lobby's session";
}

TEST_F(OnlineMatchTest, LeavingDuringTheCountDownSendsTheOtherBackToTheJoinScreen) {
  Join(*host);
  Frames(10);
  Join(*client);
  ASSERT_TRUE(Until(
      [&] {
        auto* l = host->Find<AirMulLobbyManager>();
        return l && l->Status->Value() == AirMulLobbyManager::kMatchFound;
      },
      5))
      << host->Scene() << " / " << client->Scene() << " runner "
      << (AHMSessionRunner::Find(client->engine) != nullptr) << " "
      << (AHMSessionRunner::Find(client->engine)
              ? AHMSessionRunner::Find(client->engine)->Session().IsConnected()
              : false)
      << " hostplayers "
      << (AHMSessionRunner::Find(host->engine)
              ? AHMSessionRunner::Find(host->engine)->Session().ActivePlayers().size()
              : 0);
  client->Find<AirMulLobbyManager>()->CancelSearching();
  Frames(10);
  auto* lobby = host->Find<AirMulLobbyManager>();
  ASSERT_TRUE(Until([&] { return lobby->MessageScreen->Visible(); }, 3));
  ASSERT_TRUE(Until([&] { return host->Scene() == scenes::kAirhockeyMultiplayer; }, 8));
  EXPECT_EQ(client->Scene(), scenes::kAirhockeyMultiplayer);
  EXPECT_TRUE(host->services->sent.empty());
}

TEST(OnlineRecords, TextsAreCutToSixteenCharactersAndNicknamesAreNeverBlank) {
  EXPECT_EQ(FixedText16("abcdefghijklmnopqrstu"), "abcdefghijklmnop");
  EXPECT_EQ(FixedText16("ÄÖÜäöüßéèêëàáâãå!"), "ÄÖÜäöüßéèêëàáâãå");
  EXPECT_EQ(FixedText16(""), "");
  Engine engine;
  PlayerData& data = PlayerData::Ensure(engine);
  EXPECT_EQ(&PlayerData::Ensure(engine), &data);
  data.SetNickName("   ");
  const std::string drawn = data.GetNickName();
  EXPECT_TRUE(drawn.starts_with("Player ")) << drawn;
  EXPECT_EQ(drawn.size(), 11u);
  EXPECT_EQ(data.GetNickName(), drawn) << "kept once drawn";
}

}  // namespace
}  // namespace corvane
