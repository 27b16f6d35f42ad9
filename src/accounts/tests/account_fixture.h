/*
 * Runs the app's account screens against a real service inside the test process, with no network
 * between them. The fixture builds the service on a temporary directory, points the web client at
 * it through ServiceHttp and registers the screens. A test then types and taps. Requests reach the
 * service as they are sent, but their replies wait in a queue that Settle empties between frames.
 * Helpers that set up or inspect users call the service directly and bypass that queue.
 */
#pragma once

#include "accounts/account_registry.h"
#include "accounts/account_settings.h"
#include "accounts/providers.h"
#include "accounts/session.h"
#include "core/tests/core_fixture.h"
#include "service/service.h"
#include "webservice/web_service_manager.h"

#include "engine/base/log.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include <regex>

namespace corvane::testing {

/// HTTP straight into an in-process local service: the real routes, database and outbox, no sockets.
/// Replies wait for Deliver(), as the network's do.
class ServiceHttp : public HttpPort {
 public:
  static constexpr const char* kOrigin = "http://127.0.0.1:8547";
  explicit ServiceHttp(service::Service& service) : service_(service) {}
  void Send(HttpRequest request, Callback done) override {
    // Recorded before any branch, so a test also sees requests that failed offline or got a forced
    // reply.
    requests.push_back(request);
    HttpResponse response;
    // The path keeps any query string, so a forced reply must be keyed with it to match.
    const std::string path =
        request.url.rfind(kOrigin, 0) == 0 ? request.url.substr(std::string(kOrigin).size()) : "";
    if (!online || request.url.rfind(kOrigin, 0) != 0) {
      response.error = "no network";
    } else if (auto forced = forcedReplies.find(path); forced != forcedReplies.end()) {
      // A forced status counts only when the same path also has a forced reply; alone it changes
      // nothing.
      auto status = forcedStatuses.find(path);
      response.status = status != forcedStatuses.end() ? status->second : 200;
      response.body = forced->second;
    } else {
      auto headers = request.headers;
      headers["Host"] = std::string(kOrigin).substr(7);  // as every HTTP client sends it
      service::Reply reply = service_.Dispatch(
          request.method, request.url.substr(std::string(kOrigin).size()), headers, request.body);
      response.status = reply.status;
      response.body = reply.body;
      if (!reply.file.empty()) response.body = ReadFile(reply.file);
      response.headers["content-type"] = reply.contentType;
    }
    // The service has already done its work by now; only the answer is held back. A test can
    // therefore look at the app while it waits.
    pending_.push_back({std::move(response), std::move(done)});
  }
  void Deliver() override {
    // The queue is moved out first because a callback may send again. Its reply joins the fresh
    // queue for the next Deliver, and the loop's container is not changed under it.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [response, done] : pending) done(response);
  }
  bool online = true;
  /// Replies given in place of the service's, by path ("/krv_api/newlb"): a failure of its stores.
  std::map<std::string, std::string> forcedReplies;
  /// The status of a forced reply, where it is not 200.
  std::map<std::string, int> forcedStatuses;
  std::vector<HttpRequest> requests;

 private:
  static std::string ReadFile(const std::filesystem::path& path);
  service::Service& service_;
  std::deque<std::pair<HttpResponse, Callback>> pending_;
};

inline std::string ServiceHttp::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The app core, the web client and the account screens against an in-process local service.
struct AccountFixture : CoreFixture {
  std::filesystem::path dir;
  std::unique_ptr<service::Service> service;
  std::shared_ptr<ServiceHttp> http;
  WebServiceManager* web = nullptr;
  std::vector<std::string> log;
  LogSink previousSink;

  AccountFixture() {
    // Process id and object address keep fixtures that are alive at the same time apart. The
    // removal below clears what an earlier run with the same name may have left.
    dir = std::filesystem::temp_directory_path() /
          ("corvane-accounts-test-" + std::to_string(::getpid()) + "-" +
           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(dir);
    service::Options options;
    options.dataDir = dir;
    options.printMail = false;
    options.fastPasswordHashing = true;
    service = std::make_unique<service::Service>(options);
    http = std::make_shared<ServiceHttp>(*service);
    engine.SetService<HttpPort>(http);
    previousSink = SetLogSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    WebServiceSettings settings;
    // Every base URL must begin with kOrigin, or ServiceHttp answers "no network".
    for (auto& base : settings.baseUrls) base = std::string(ServiceHttp::kOrigin) + "/krv_api";
    // Taken from the service's own options, so client and service agree on the key.
    settings.appKey = options.appKey;
    web = &engine.PersistentScene().Create("Web").Add<WebServiceManager>(*http, *clock, settings);
    auto accountSettings = std::make_shared<AccountSettings>();
    engine.SetService(accountSettings);
    engine.SetService(std::make_shared<AccountHooks>());
    RegisterAccountScreens(engine);
    engine.Frame();
  }
  ~AccountFixture() override {
    // The sink captures this fixture, so it is replaced before the members it writes to go away.
    SetLogSink(previousSink);
    // The service is destroyed before the directory it keeps its data in is removed.
    service.reset();
    std::filesystem::remove_all(dir);
  }

  /// Lets replies arrive and screens build.
  void Settle(int frames = 6) {
    for (int i = 0; i < frames; ++i) {
      http->Deliver();
      engine.Frame();
    }
  }
  template <class T>
  T& Screen() {
    T* top = Top<T>();
    if (!top) throw std::runtime_error("the screen on top is not the one expected");
    return *top;
  }
  // Inside the fixture this name hides the corvane::Widget type, which must be written with its
  // namespace here.
  template <class W>
  W& Widget(UiPanel& screen, const std::string& name) {
    W* w = screen.Widgets().Find<W>(name);
    if (!w) throw std::runtime_error("no widget " + name);
    return *w;
  }
  void Tap(ScreenControllerBase& screen, const std::string& button) {
    Widget<Button>(screen, button).Click();
    Settle();
  }
  // Unlike Tap, this runs no frames, so several fields can be filled before one Tap settles them
  // all.
  void Type(ScreenControllerBase& screen, const std::string& field, const std::string& text) {
    Widget<InputField>(screen, field).Type(text);
  }
  /// The message dialog on show, or none.
  MessageScreenController* Dialog() { return Top<MessageScreenController>(); }
  std::string DialogText() {
    auto* dialog = Dialog();
    return dialog ? dialog->Widgets().Find<Text>("messageText")->Value() : std::string();
  }
  // Without a dialog on show it only settles.
  void Answer(MessageScreenResult result) {
    if (auto* dialog = Dialog()) dialog->Answer(result);
    Settle();
  }
  std::string CodeMailedTo(const std::string& email) {
    std::smatch m;
    // The mail is a named local because the match holds iterators into it. A mail with "code is
    // 4821" gives "4821"; one without a code gives an empty string.
    std::string mail = service->LatestMail(email);
    std::regex_search(mail, m, std::regex(R"(code is (\d{4}))"));
    return m[1];
  }
  /// A user made at the service through the mailed code, then signed in in the app; answers the token.
  std::string SignedInUser(const std::string& email = "settings.user@example.com",
                           const std::string& password = "pass word 1") {
    // Posts straight to the service, so these calls are not in http->requests, ignore online and
    // the forced replies, and need no Deliver.
    auto post = [this](const std::string& path, const nlohmann::json& body) {
      return service->Dispatch("POST", "/krv_api" + path, {{"Authorization", "krv4p2x9"}}, body.dump()).body;
    };
    post("/send_email_otp", {{"email", email}});
    // The code can be read only after the first post has mailed it, so the order of these calls
    // matters.
    post("/verify_email_otp", {{"email", email}, {"otp", CodeMailedTo(email)}});
    std::string reply = post("/users", {{"email", email},
                                        {"password", password},
                                        {"firstname", "Ada"},
                                        {"lastname", "Lee"},
                                        {"timezone_id", "1"},
                                        {"account_type", "0"}});
    std::string token = nlohmann::json::parse(reply).value("access_token", "");
    session::Complete(token, true, [](const SignUpInfo&) {});
    Settle();
    return token;
  }
  // Reads the user as the service holds it, for comparison with what the app shows.
  nlohmann::json ServerRow(const std::string& token) {
    return nlohmann::json::parse(service
                                     ->Dispatch("POST", "/krv_api/user_with_token",
                                                {{"Authorization", "krv4p2x9"}},
                                                nlohmann::json{{"access_token", token}}.dump())
                                     .body);
  }

  /// Everything the app logged and stored, to search for secrets.
  std::string LogAndPreferences() {
    // File names are included along with contents, so a secret used in a name is found too.
    std::string all;
    for (const auto& line : log) all += line + "\n";
    for (const auto& [name, bytes] : files->Files()) all += name + ":" + bytes + "\n";
    return all;
  }
};

}  // namespace corvane::testing
