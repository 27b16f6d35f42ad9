#include "driver/paced_ports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::drive {
namespace {

/// A network that answers only when the test says so, in the order the requests reached it.
class HandAnsweredHttp : public HttpPort {
 public:
  void Send(HttpRequest request, Callback done) override {
    waiting.push_back({std::move(request.url), std::move(done)});
  }
  void AnswerFirst() {
    Waiting first = std::move(waiting.front());
    waiting.erase(waiting.begin());
    HttpResponse response;
    response.status = 200;
    response.body = first.url;
    first.done(response);
  }
  struct Waiting {
    std::string url;
    Callback done;
  };
  std::vector<Waiting> waiting;
};

struct Paced {
  std::shared_ptr<HandAnsweredHttp> network = std::make_shared<HandAnsweredHttp>();
  PacedHttp http{network};
  double now = 1000;
  std::vector<std::string> replies;
  Paced() {
    http.steadySeconds = [this] { return now; };
  }
  void Send(const std::string& url) {
    HttpRequest request;
    request.url = url;
    http.Send(std::move(request), [this](HttpResponse& r) { replies.push_back(r.body); });
  }
  /// Steps the frames before the one that the replies sent now are due at.
  void StepToTheDueFrame() {
    for (int i = 0; i < PacedHttp::kReplyFrames - 1; ++i) {
      ASSERT_TRUE(http.ReadyForNextFrame());
      http.Deliver();
    }
  }
};

// A slow service answers every request within the limit; the replies due at one frame go out one
// after another and so take longer in all, and the frame waits for them without giving up.
TEST(PacedHttp, WaitsForSlowRepliesDueTogetherAndGivesUpOnlyOnOneLeftUnanswered) {
  Paced p;
  for (const char* url : {"/photos/1.png", "/krv_api/names", "/probe"}) p.Send(url);
  p.StepToTheDueFrame();
  for (int reply = 0; reply < 3; ++reply) {
    ASSERT_EQ(p.network->waiting.size(), 1u) << "one request at a time reaches the network";
    EXPECT_FALSE(p.http.ReadyForNextFrame());
    p.now += 20;  // 60 s for the three together, more than the limit
    EXPECT_EQ(p.http.Overdue(30), std::nullopt) << "reply " << reply;
    p.network->AnswerFirst();
  }
  ASSERT_TRUE(p.http.ReadyForNextFrame());
  p.http.Deliver();
  EXPECT_EQ(p.replies, (std::vector<std::string>{"/photos/1.png", "/krv_api/names", "/probe"}));

  // One the service sits on is given up on once it alone has been out longer than the limit, and is
  // named, not the one before it.
  p.Send("/krv_api/first");
  p.Send("/krv_api/stuck");
  p.StepToTheDueFrame();
  p.now += 25;
  p.network->AnswerFirst();
  p.now += 29;
  EXPECT_EQ(p.http.Overdue(30), std::nullopt);
  p.now += 2;
  EXPECT_EQ(p.http.Overdue(30), "GET /krv_api/stuck");
}

}  // namespace
}  // namespace corvane::drive
