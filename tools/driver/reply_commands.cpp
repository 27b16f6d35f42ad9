// Commands that stand in for the web service on one request, or keep its replies back, so that a script
// can show what the user sees when the service refuses something or answers late.

#include "driver/drive.h"
#include "driver/paced_ports.h"

namespace corvane::drive {
namespace {

constexpr double kReplySeconds = 10;

const Registration answer(
    "answer", "answer PATH STATUS BODY   the next request to PATH gets this reply instead of the service's",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.size() < 2) throw Failure("usage: answer PATH STATUS BODY");
      HttpResponse response;
      response.status = static_cast<int>(Number(a, 1, "status"));
      response.body = Rest(a, 2);
      response.headers["content-type"] = "application/json";
      s.Network().AnswerNext(a[0], std::move(response));
    });

const Registration hold("hold", "hold PATH            keep the replies to PATH back until \"release PATH\"",
                        [](Session& s, const std::vector<std::string>& a) {
                          Expect(a, 1, "hold PATH");
                          s.Network().Hold(a[0]);
                        });

const Registration release(
    "release",
    "release PATH         wait for a reply to PATH to come, then let those kept back come, in order",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 1, "release PATH");
      PacedHttp& network = s.Network();
      if (!s.UntilReal([&] { return network.HeldReplies(a[0]) > 0; }, kReplySeconds))
        throw Failure("no reply to " + a[0] + " came");
      network.Release(a[0]);
      s.Frames(1);  // the replies are handed over, and what they start is sent
    });

}  // namespace
}  // namespace corvane::drive
