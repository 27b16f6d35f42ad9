// Commands that show what the app sent and what the local service mailed, as a developer reading the
// wire and the outbox would. Secrets never reach the script's output.

#include "driver/drive.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace corvane::drive {

/// The request's path and body with every password, token and one-time code replaced by "***".
std::string MaskedRequest(const HttpExchange& exchange) {
  static const std::regex kOrigin(R"(^[a-z]+://[^/]*)");
  static const std::regex kSecretValue(
      R"re(("[A-Za-z_]*(?:pass|token|otp|secret)[A-Za-z_]*"\s*:\s*)"(?:[^"\\]|\\.)*")re", std::regex::icase);
  // The profile update carries the access token as the last path segment.
  static const std::regex kTokenSegment(R"(/users/[^/?]+)");
  std::string path = std::regex_replace(exchange.url, kOrigin, "");
  path = std::regex_replace(path, kTokenSegment, "/users/***");
  std::string body = std::regex_replace(exchange.body, kSecretValue, "$1\"***\"");
  std::string line = exchange.method + " " + path;
  if (!body.empty()) line += " " + body;
  return line;
}

namespace {

const Registration requests("requests",
                            "requests             print METHOD PATH BODY of each request since last asked",
                            [](Session& s, const std::vector<std::string>&) {
                              for (const HttpExchange& exchange : s.TakeRequests())
                                s.Out() << MaskedRequest(exchange) << "\n";
                            });

const Registration sent(
    "sent", "sent PATH=N ...      fail unless exactly N requests to each PATH went out since last asked",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.empty()) throw Failure("usage: sent PATH=N ...");
      const std::vector<HttpExchange> exchanges = s.TakeRequests();
      for (const std::string& check : a) {
        const size_t equals = check.rfind('=');
        if (equals == std::string::npos) throw Failure("usage: sent PATH=N ...");
        const std::string path = check.substr(0, equals);
        const int wanted = std::atoi(check.c_str() + equals + 1);
        const auto count = std::count_if(exchanges.begin(), exchanges.end(), [&](const HttpExchange& e) {
          const size_t query = e.url.find('?');
          return (query == std::string::npos ? e.url : e.url.substr(0, query)).ends_with(path);
        });
        if (count != wanted)
          throw Failure(std::to_string(count) + " requests to " + path + " went out, not " +
                        std::to_string(wanted));
      }
    });

const Registration mail("mail", "mail                 print the newest mail in the local service's outbox",
                        [](Session& s, const std::vector<std::string>&) {
                          namespace fs = std::filesystem;
                          std::error_code error;
                          fs::path newest;
                          fs::file_time_type newestTime{};
                          for (const auto& entry :
                               fs::directory_iterator(fs::path(s.ServiceDataFolder()) / "outbox", error)) {
                            if (!entry.is_regular_file()) continue;
                            auto time = entry.last_write_time();
                            if (newest.empty() || time > newestTime ||
                                (time == newestTime && entry.path().filename() > newest.filename())) {
                              newest = entry.path();
                              newestTime = time;
                            }
                          }
                          if (newest.empty()) throw Failure("the outbox is empty");
                          std::ifstream in(newest, std::ios::binary);
                          std::ostringstream text;
                          text << in.rdbuf();
                          s.Out() << text.str();
                          if (!text.str().empty() && text.str().back() != '\n') s.Out() << "\n";
                        });

}  // namespace
}  // namespace corvane::drive
