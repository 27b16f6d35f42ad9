// Commands that break a session from outside the app: the service forgetting its token, and a data
// file cut short as a write that a power cut stopped.

#include "core/game_state.h"
#include "driver/drive.h"
#include "engine/ports/http.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "records/json.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace corvane::drive {
namespace {

// Real seconds, passed to UntilReal as the longest wait for the service's reply.
constexpr double kReplySeconds = 10;

// The token is read from the app's state and left there, so the app goes on using it after the
// service has dropped it. The command needs a signed-in user and a network port, and fails before
// sending anything if either is missing.
const Registration revoke(
    "revoke", "revoke               the service forgets the app's access token, as a sign-out elsewhere does",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 0, "revoke");
      const std::string token = GameState::GetSharedInstance().AccessToken;
      if (token.empty()) throw Failure("revoke: nobody is signed in");
      HttpPort* http = s.GetEngine().GetService<HttpPort>();
      if (!http) throw Failure("no network port");
      // Past the app's client, which must not hear of it.
      HttpRequest request;
      request.method = "POST";
      request.url = s.ServiceAddress() + "/logout";
      request.headers["Authorization"] = "krv4p2x9";
      request.headers["Content-Type"] = "application/json";
      request.body = Json{{"access_token", token}}.dump();
      // Shared with the callback because a reply may come after the wait has timed out and this
      // command has thrown. The -1 means no reply yet.
      auto status = std::make_shared<int>(-1);
      http->Send(std::move(request), [status](const HttpResponse& r) { *status = r.status; });
      // Any status from 0 up ends the wait, but only 200 passes: a 401 fails at once with (401),
      // and silence fails after ten seconds with (-1).
      if (!s.UntilReal([status] { return *status >= 0; }, kReplySeconds) || *status != 200)
        throw Failure(fmt::format("revoke: the service did not take it ({})", *status));
    });

const Registration tear(
    "tear", "tear FILE            cut the app's data file FILE to half its size, as a torn write leaves it",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 1, "tear FILE");
      // Checked before the join, since an absolute name to the right of / would replace the data
      // folder.
      if (!IsDataPath(a[0])) throw Failure("tear: " + a[0] + " is not a file of the data folder");
      const std::filesystem::path path = std::filesystem::path(s.DataFolder()) / a[0];
      std::ifstream in(path, std::ios::binary);
      if (!in) throw Failure("tear: no " + a[0]);
      // The whole file is read before it is reopened, because trunc empties it. Half is rounded
      // down: 7 bytes leave 3, and 1 byte leaves an empty file.
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      in.close();
      std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    });

}  // namespace
}  // namespace corvane::drive
