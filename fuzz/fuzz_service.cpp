// The local service's request handling on arbitrary requests. An input is a request as text:
//   METHOD PATH
//   Header: value
//   ...
//   (blank line)
//   body
// "@KEY@" stands for the app key and "@TOKEN@" for the token of a user signed up at start, so that
// the fuzzer reaches the routes behind the sign-in. Replies may refuse anything; none may crash or hang.

#include "service/service.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <string_view>

namespace {

using namespace corvane::service;

// Turns each input into one request and passes it straight to an in-process Service through
// Dispatch. A single World, built on the first input, owns the service, its temporary data folder
// and a signed-up user's token. Accounts and other stored state thus carry over from one input to
// the next.
constexpr const char* kKey = "fuzzkey1";

// Searching resumes behind the inserted text, so a replacement is never scanned again; `what` must
// not be empty.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

struct World {
  // The process id keeps fuzzers running side by side out of each other's data.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("corvane-fuzz-service-" + std::to_string(::getpid()));
  std::unique_ptr<Service> service;
  std::string token;

  World() {
    std::filesystem::remove_all(dir);
    Options o;
    o.dataDir = dir;
    o.appKey = kKey;
    o.printMail = false;
    o.fastPasswordHashing = true;
    o.maxBodyBytes = 64 * 1024;
    service = std::make_unique<Service>(o);
    std::map<std::string, std::string> headers{{"Authorization", kKey}};
    const std::string email = "fuzz@example.com";
    // The order matters: registration refuses an address whose mailed code has not been verified.
    service->Dispatch("POST", "/krv_api/send_email_otp", headers, R"({"email":")" + email + R"("})");
    std::smatch code;
    std::string mail = service->LatestMail(email);
    std::regex_search(mail, code, std::regex(R"(code is (\d{4}))"));
    service->Dispatch("POST", "/krv_api/verify_email_otp", headers,
                      R"({"email":")" + email + R"(","otp":")" + code[1].str() + R"("})");
    Reply reply = service->Dispatch(
        "POST", "/krv_api/users", headers,
        R"({"email":")" + email +
            R"(","password":"secret12","firstname":"Fay","lastname":"Zed","birthday":"1990-06-01",)"
            R"("gender":"f","country":"DE","description":null,"photo":"photo","account_type":"0"})");
    // With exceptions off, an unparsable reply yields a non-object and the token stays empty.
    Json json = Json::parse(reply.body, nullptr, false);
    if (json.is_object()) token = json.value("access_token", "");
  }
  // The service goes first, since members would otherwise outlive this body and it would still be
  // using the folder.
  ~World() {
    service.reset();
    std::filesystem::remove_all(dir);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  std::string text(reinterpret_cast<const char*>(data), size);
  ReplaceAll(text, "@KEY@", kKey);
  ReplaceAll(text, "@TOKEN@", world.token);
  std::size_t end = text.find('\n');
  std::string first = text.substr(0, end);
  std::size_t space = first.find(' ');
  std::string method = first.substr(0, space);
  // A first line without a space is all method: "GET" alone asks for "/".
  std::string path = space == std::string::npos ? "/" : first.substr(space + 1);
  std::map<std::string, std::string> headers;
  // Without a newline this is the text's end, so there are no headers and the body is empty.
  std::size_t at = end == std::string::npos ? text.size() : end + 1;
  while (at < text.size()) {
    std::size_t next = text.find('\n', at);
    std::string line = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    at = next == std::string::npos ? text.size() : next + 1;
    // `at` already points past the blank line, which is where the body starts.
    if (line.empty()) break;
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::size_t value = line.find_first_not_of(' ', colon + 1);
    // "A:  b" stores "b" under "A"; a repeated name keeps its last value.
    headers[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
  }
  world.service->Dispatch(method, path, std::move(headers), text.substr(at));
  return 0;
}
