/*
 * Runs a WebServiceManager inside an Engine against a fake HTTP layer and checks what becomes of a
 * request between the call and its handler. Each test builds a Client, whose hooks read and write
 * the Client's own fields, then calls an operation, feeds a reply through FakeHttp::Reply and
 * looks at the handler's calls and the counters. The index given to Reply picks among the requests
 * still waiting, so replying to 0 twice answers two different requests. Delayed work, such as
 * offline sending and the rating prompt, shows only after the engine has been run.
 */
#include "engine/scene/engine.h"
#include "webservice/tests/fakes.h"
#include "webservice/web_service_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace {

using testing::FakeHttp;
using testing::FixedClock;

// The hooks capture this, so a Client must stay where it was built: a copy or move would leave
// them pointing at the old object. Tests steer the manager by changing fields such as online or
// sessionToken between calls, because a hook reads its field anew whenever it is invoked.
struct Client {
  Engine engine;
  FakeHttp http;
  FixedClock clock;
  WebServiceManager* web = nullptr;
  bool online = true;
  int signOuts = 0, busyHidden = 0, cancelled = 0;
  std::string sessionToken;  // the signed-in session's token, "" when signed out
  // The rating prompt's stored values.
  bool rated = false, shownToday = false, dialogUp = false;
  int played = 0, prompts = 0;

  Client() {
    WebServiceSettings settings;
    settings.baseUrls = {"http://127.0.0.1:1/krv_api", "", "", ""};
    settings.appKey = "abcd1234";
    WebServiceHooks hooks;
    hooks.networkReachable = [this] { return online; };
    hooks.signOut = [this] { ++signOuts; };
    hooks.sessionToken = [this] { return sessionToken; };
    hooks.hideBusyIndicator = [this] { ++busyHidden; };
    hooks.cancelNotifications = [this] { ++cancelled; };
    hooks.userRated = [this] { return rated; };
    hooks.timesGamePlayed = [this] { return played; };
    hooks.setTimesGamePlayed = [this](int n) { played = n; };
    hooks.timesToOpen = [] { return 5; };
    hooks.rateShownForTheDay = [this] { return shownToday; };
    // Sets the stored flag along with the count, so that rateShownForTheDay reports the prompt
    // from then on.
    hooks.openRateScreen = [this] {
      ++prompts;
      shownToday = true;
    };
    hooks.dialogShowing = [this] { return dialogUp; };
    web = &engine.PersistentScene().Create("web").Add<WebServiceManager>(http, clock, settings, hooks);
  }
};

TEST(WebServicePipeline, ClassifiesEveryOutcome) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string transportError;
    WebServiceResponseType type;
    // nullopt means the handler gets no body at all, as with the 500 row, where the JSON is
    // ignored and the status line becomes the error. An empty 200 body arrives as "" instead, and
    // a refusal keeps its body beside the extracted message.
    std::optional<std::string> response;
    std::string error;
  };
  const std::string inUse =
      R"({"error":"Your login credentials is currently being used on another device."})";
  // With a good status, only a JSON object whose "error" is a non-empty text counts as a refusal.
  // An array holding such an object, a numeric error and unreadable JSON all pass through as
  // Success with the body untouched.
  const std::vector<Case> cases = {
      {"transport failure", 0, "", "Connection refused", WebServiceResponseType::Failure, std::nullopt,
       "Connection refused"},
      {"error status ignores its body", 500, R"({"error":"boom"})", "", WebServiceResponseType::Failure,
       std::nullopt, "HTTP/1.1 500 Internal Server Error"},
      {"in-use text with 401 is a plain failure", 401, inUse, "", WebServiceResponseType::Failure,
       std::nullopt, "HTTP/1.1 401 Unauthorized"},
      {"bare true", 200, "true", "", WebServiceResponseType::Success, "true", ""},
      {"empty body", 200, "", "", WebServiceResponseType::Success, "", ""},
      {"array", 200, R"([{"error":"x"}])", "", WebServiceResponseType::Success, R"([{"error":"x"}])", ""},
      {"empty error", 200, R"({"error":""})", "", WebServiceResponseType::Success, R"({"error":""})", ""},
      {"error that is no text", 200, R"({"error":5})", "", WebServiceResponseType::Success, R"({"error":5})",
       ""},
      {"unreadable object", 200, "{nope", "", WebServiceResponseType::Success, "{nope", ""},
      {"refusal", 200, R"({"error":"Challenge expired"})", "", WebServiceResponseType::Failure,
       R"({"error":"Challenge expired"})", "Challenge expired"},
      {"redirect class", 302, "moved", "", WebServiceResponseType::Success, "moved", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Client client;
    std::vector<WebServiceResponseEventArgs> got;
    client.web->JoinChallenge("t", "C", "1", [&](const WebServiceResponseEventArgs& e) { got.push_back(e); });
    client.http.Reply(0, c.status, c.body, c.transportError);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ServiceName, WebServiceName::JoinChallenge);
    EXPECT_EQ(got[0].ResponseCode, c.status);
    EXPECT_EQ(got[0].ResponseType, c.type);
    EXPECT_EQ(got[0].Response, c.response);
    EXPECT_EQ(got[0].ErrorMessage, c.error);
    // Holds for the in-use text too, because that row pairs it with a 401.
    EXPECT_EQ(client.signOuts, 0);
  }
}

// The session token is empty here and the sign-out still happens, so this text, unlike a revoked
// token, needs no match between the request's token and the session's.
TEST(WebServicePipeline, InUseElsewhereSignsOutWithoutCallingTheHandler) {
  Client client;
  int calls = 0;
  client.web->GetUserWithAccessToken("t", [&](const WebServiceResponseEventArgs&) { ++calls; });
  client.web->Logout("t", [&](const WebServiceResponseEventArgs&) { ++calls; });
  client.http.Reply(0, 200,
                    R"({"error":"Your login credentials is currently being used on another device."})");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(client.signOuts, 1);
  EXPECT_EQ(client.busyHidden, 1);
  // Another request still in flight completes as usual; a near miss of the text is an ordinary refusal.
  client.http.Reply(0, 200,
                    R"({"error":"Your login credentials is currently being used on another device"})");
  // The near miss lacks only the closing full stop, so the whole text has to match.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client.signOuts, 1);
}

// The refusal counts against the session only if the request carried the token that is signed in
// when the reply arrives. Otherwise it goes to the handler like any other failure.
TEST(WebServicePipeline, ARevokedTokenSignsOutOnlyTheSessionThatSentIt) {
  const std::string invalid = R"({"error":"Invalid access token"})";
  struct Case {
    const char* name;
    std::string session;  // the token signed in when the reply comes
    std::function<void(WebServiceManager&, WebHandler)> send;
    int status;
    bool signsOut;
  };
  // The rows vary where the token travels. In the address it is percent-encoded, so "tok/a" goes
  // out as "tok%2Fa" and must still be recognised as the session's token.
  const std::vector<Case> cases = {
      {"in the body", "tok-a",
       [](WebServiceManager& w, WebHandler h) { w.GetUserWithAccessToken("tok-a", h); }, 200, true},
      {"in the address", "tok/a", [](WebServiceManager& w, WebHandler h) { w.UpdateUser("tok/a", "{}", h); },
       200, true},
      {"in a header", "tok-a",
       [](WebServiceManager& w, WebHandler h) { w.UpdateChallengeTime("C", 1, 1, "tok-a", h); }, 200, true},
      {"a run's own body", "tok-a",
       [](WebServiceManager& w, WebHandler h) { w.CreateExercise(R"({"access_token":"tok-a"})", h); }, 200,
       true},
      {"an earlier user's token", "tok-b",
       [](WebServiceManager& w, WebHandler h) { w.GetUserWithAccessToken("tok-a", h); }, 200, false},
      {"nobody signed in", "",
       [](WebServiceManager& w, WebHandler h) { w.GetUserWithAccessToken("tok-a", h); }, 200, false},
      {"an error status", "tok-a",
       [](WebServiceManager& w, WebHandler h) { w.GetUserWithAccessToken("tok-a", h); }, 401, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Client client;
    client.sessionToken = c.session;
    int calls = 0, dropped = 0;
    // For each request exactly one of the two callbacks runs: the handler, or the OrIfDropped one
    // when the reply is swallowed.
    c.send(*client.web,
           WebHandler([&](const WebServiceResponseEventArgs&) { ++calls; }).OrIfDropped([&] { ++dropped; }));
    client.http.Reply(0, c.status, invalid);
    EXPECT_EQ(client.signOuts, c.signsOut ? 1 : 0);
    EXPECT_EQ(dropped, c.signsOut ? 1 : 0) << "who waits for the reply hears that none comes";
    EXPECT_EQ(calls, c.signsOut ? 0 : 1);
  }

  // The other replies of the session that ended say nothing either, and sign out nobody: the user is
  // on the intro already, or signed in anew.
  Client client;
  client.sessionToken = "tok-a";
  int calls = 0, dropped = 0;
  for (int i = 0; i < 3; ++i)
    client.web->GetUserWithAccessToken("tok-a", WebHandler([&](const WebServiceResponseEventArgs&) {
                                                  ++calls;
                                                }).OrIfDropped([&] { ++dropped; }));
  client.http.Reply(0, 200, invalid);
  // The signOut hook only counts, so the test clears the token itself. In the table a reply with
  // nobody signed in reached the handler; here it is dropped, because this request was in flight
  // when its session ended.
  client.sessionToken = "";
  client.http.Reply(0, 200, invalid);
  client.sessionToken = "tok-b";
  client.http.Reply(0, 200, invalid);
  EXPECT_EQ(client.signOuts, 1);
  EXPECT_EQ(dropped, 3);
  EXPECT_EQ(calls, 0);
}

TEST(WebServicePipeline, HandlersRunInCompletionOrderEachWithItsOwnRequest) {
  Client client;
  std::vector<std::string> order;
  client.web->Logout("a",
                     [&](const WebServiceResponseEventArgs& e) { order.push_back("logout " + e.Text()); });
  client.web->CheckEmail("b",
                         [&](const WebServiceResponseEventArgs& e) { order.push_back("check " + e.Text()); });
  // Answers the later request first, so a mix-up of handlers would show in both the order and the
  // texts.
  client.http.Reply(1, 200, "false");
  client.http.Reply(0, 200, "true");
  EXPECT_EQ(order, (std::vector<std::string>{"check false", "logout true"}));
}

TEST(WebServicePipeline, AHandlerTiedToAClosedScreenIsDropped) {
  Client client;
  // The screen lives in a scene of its own while the manager sits in the persistent one, so
  // destroying the screen leaves the manager running.
  Object& screen = client.engine.LoadSceneNow("Menu").Create("screen");
  struct Screen : Component {};
  auto& owner = screen.Add<Screen>();
  int calls = 0;
  client.web->Logout("t", WebHandler::For(owner, [&](const WebServiceResponseEventArgs&) { ++calls; }));
  screen.Destroy();
  client.engine.Frame();
  client.http.Reply(0, 200, "true");
  EXPECT_EQ(calls, 0);
}

TEST(WebServicePipeline, OfflineRequestsGoOneFrameLater) {
  Client client;
  // The network stays off for the whole test: being offline delays the request but does not stop
  // it.
  client.online = false;
  client.web->Logout("t", {});
  EXPECT_TRUE(client.http.sent.empty());
  client.engine.RunFrames(2);  // started between frames, it waits out the frame that follows
  EXPECT_EQ(client.http.sent.size(), 1u);
}

TEST(WebServicePipeline, AHiddenClientStillSendsAndAnswers) {
  Client client;
  // Deactivates the object that carries the manager; the request must still go out within the call
  // itself, with no frame run.
  client.web->GetObject().SetActive(false);
  int calls = 0;
  client.web->Logout("t", [&](const WebServiceResponseEventArgs&) { ++calls; });
  ASSERT_EQ(client.http.sent.size(), 1u);
  client.http.Reply(0, 200, "true");
  EXPECT_EQ(calls, 1);
}

TEST(WebServicePipeline, ExercisePostsCancelRemindersAndPromptForARatingOnce) {
  Client client;
  // One short of the 5 that timesToOpen returns. Three posts leave the count at 5, not 7, and open
  // one prompt.
  client.played = 4;
  for (int i = 0; i < 3; ++i) {
    client.web->CreateExercise("{}", {});
    client.engine.RunSeconds(1.1);
  }
  EXPECT_EQ(client.cancelled, 3);
  EXPECT_EQ(client.played, 5);
  EXPECT_EQ(client.prompts, 1);

  // A queue flush posts several runs at once: only one prompt opens after the wait.
  Client flush;
  // Already at the threshold, so all four posts qualify before any prompt has set shownToday.
  flush.played = 5;
  for (int i = 0; i < 4; ++i) flush.web->CreateExercise("{}", {});
  flush.engine.RunSeconds(1.1);
  EXPECT_EQ(flush.prompts, 1);

  // While another dialog is up (the run's celebration or tip) the question waits, and comes once.
  Client waiting;
  waiting.played = 5;
  waiting.dialogUp = true;
  waiting.web->CreateExercise("{}", {});
  waiting.web->CreateExercise("{}", {});
  // Well past the wait that 1.1 seconds covered above, so only the open dialog can be holding the
  // prompt back.
  waiting.engine.RunSeconds(3);
  EXPECT_EQ(waiting.prompts, 0);
  waiting.dialogUp = false;
  waiting.engine.RunSeconds(0.5);
  EXPECT_EQ(waiting.prompts, 1);

  // Offline, the rating task ends without counting; reminders are still cancelled.
  Client offline;
  offline.online = false;
  offline.web->CreateExercise("{}", {});
  offline.engine.RunSeconds(1.1);
  EXPECT_EQ(offline.played, 0);
  EXPECT_EQ(offline.cancelled, 1);
}

TEST(WebServicePipeline, TheSharedInstanceIsTheLiveClient) {
  Client client;
  EXPECT_EQ(&WebServiceManager::GetSharedInstance(), client.web);
  // From here client.web must not be used, as the component goes with its object.
  client.web->GetObject().Destroy();
  client.engine.Frame();
  EXPECT_FALSE(WebServiceManager::Exists());
  EXPECT_THROW(WebServiceManager::GetSharedInstance(), std::logic_error);
}

}  // namespace
}  // namespace corvane
