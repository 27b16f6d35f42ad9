#pragma once

// The phone's ports as a script sees them: whatever the app waits for (replies, a film's events, the
// wall clock) lands at an engine frame fixed by when it was asked for, never by how fast the machine,
// the network or the service happens to be. The same seed and script give the same run.

#include "driver/drive.h"
#include "engine/base/event.h"
#include "engine/ports/http.h"
#include "engine/ports/storage.h"
#include "engine/ports/video.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
class Engine;
}

namespace corvane::drive {

/// Stands between the app and its HTTP port. Each request is answered a fixed number of engine frames
/// after it was sent, in the order of sending; engine time waits while a reply that is due has not
/// come. Requests reach the service one at a time, in that order, so that it sees them as the app sent
/// them. It also notes every request for the script and, when the network is "off", fails them as a
/// phone without a connection would. A script can also answer a request in the service's place, or
/// keep replies back to bring about a race: a reply kept back lets the others pass, and comes at the
/// frame after it is let go. A path matches a request whose address, without its query, ends in it.
/// A request's time limit counts in engine time too; the frame that waits for a reply gives up only
/// at the drive's own limit on the wall clock, and stops the script.
class PacedHttp : public HttpPort {
 public:
  /// Engine frames from a request to its reply (at 60 frames a second: 50 ms).
  static constexpr int kReplyFrames = 3;

  explicit PacedHttp(std::shared_ptr<HttpPort> inner) : inner_(std::move(inner)) {}

  void SetOnline(bool online) { online_ = online; }
  bool Online() const { return online_; }
  std::vector<HttpExchange> TakeExchanges();
  /// The next request to the path gets this reply, and the service never sees it.
  void AnswerNext(std::string path, HttpResponse response);
  /// Replies to requests to the path sent from now on wait until the path is let go; then they come in
  /// the order in which they were asked for.
  void Hold(std::string path);
  /// Lets the held replies of the path go; false when the path was not held.
  bool Release(const std::string& path);
  /// How many replies to the path have come and are being kept back.
  int HeldReplies(const std::string& path) const;

  void Send(HttpRequest request, Callback done) override;
  /// Called once a frame: hands over the replies due at this frame, in the order they were asked for.
  void Deliver() override;

  /// Lets the network work; true once every reply due at the next frame is in.
  bool ReadyForNextFrame();
  /// Requests sent and not yet answered to the app, but for replies that the script keeps back.
  int InFlight() const;
  /// "METHOD URL" of the oldest request not yet answered, "" when none is.
  std::string Oldest() const;
  /// The request ("METHOD URL") that a frame waiting for its replies gives up on: the one out at the
  /// network, once it has been out longer than the limit on the steady clock; none otherwise. Requests
  /// go out one at a time, so the replies due at one frame may together take many times what the
  /// service takes for one: only a single request left unanswered that long counts.
  std::optional<std::string> Overdue(double limitSeconds) const;
  /// The steady clock in seconds; a test may put its own in its place.
  std::function<double()> steadySeconds = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  /// Called just before a request goes to the network, with the wall clock as it read when the app sent
  /// the request (the drive hands the service its clock there). Requests wait for each other, and when
  /// one actually goes out depends on how fast the service answered the one before it; the moment the
  /// app sent it does not.
  std::function<void(double sentUtc)> beforeSend;
  /// The clock whose reading at each request's sending `beforeSend` gets.
  void SetClock(std::shared_ptr<const WallClockPort> clock) { clock_ = std::move(clock); }

 private:
  struct Entry {
    std::uint64_t serial = 0;  // of its exchange
    std::int64_t dueFrame = 0;
    std::optional<HttpRequest> unsent;  // until it goes out
    std::string what;
    Callback done;
    std::optional<HttpResponse> response;
    std::string heldBy;  // the held path that keeps its reply back, "" for none
    double sentUtc = 0;  // the wall clock when the app sent it
  };
  void SendNext();
  void NoteStatus(std::uint64_t serial, int status);

  std::shared_ptr<HttpPort> inner_;
  std::shared_ptr<const WallClockPort> clock_;
  bool online_ = true;
  std::int64_t frame_ = 0;  // frames delivered so far
  std::deque<Entry> queue_;
  bool sending_ = false;  // one request is out at the network
  double outSince_ = 0;   // on the steady clock, when it went out
  std::string outWhat_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<HttpExchange> exchanges_;
  std::uint64_t firstSerial_ = 0;  // of exchanges_[0]
  std::uint64_t nextSerial_ = 0;
  struct Scripted {
    std::string path;
    HttpResponse response;
  };
  std::deque<Scripted> answers_;
  std::vector<std::string> held_;
};

/// The wall clock of a driven run: it starts at a fixed moment and runs with engine time, so that dates
/// in requests and on screen repeat from run to run. "clock" sets it; it goes on across a relaunch.
class DriveClock : public WallClockPort {
 public:
  /// Monday 2 March 2026, 09:00 UTC.
  static constexpr double kStartUtc = 1772442000;

  /// Binds the clock to a (new) engine: from now on it runs with that engine's time, from where it was.
  void Attach(const Engine& engine);
  /// Lets go of the engine before it goes: the clock stands where it was until the next Attach.
  void Detach();
  void Set(double utc);
  double NowUtc() const override;
  int UtcOffsetSeconds(double) const override { return 0; }
  std::string TimeZoneName() const override { return "UTC"; }

 private:
  const Engine* engine_ = nullptr;
  double start_ = kStartUtc;  // the wall clock at the engine's time 0
};

/// The full-screen player and the background film as a script sees them: each event comes a fixed
/// number of frames after the film was asked for, engine time waiting while the real player has not
/// got there yet; the film plays on engine time and ends when engine time has played its length. The
/// real player still decodes and draws the pictures.
class PacedVideo : public VideoPort {
 public:
  /// Engine frames from opening a film to its Loaded (or Failed), and to the background's first picture.
  static constexpr int kOpenFrames = 6;

  explicit PacedVideo(std::shared_ptr<VideoPort> inner);
  ~PacedVideo() override;

  void PlayBackground(const std::string& address, bool loop) override;
  void StopBackground() override;
  void Open(const std::string& address) override;
  void Resume() override;
  void Pause() override;
  void Stop() override;
  bool IsOpen() const override { return open_; }
  bool IsPlaying() const override { return open_ && playing_ && !ended_; }
  double Position() const override;
  double Length() const override { return loaded_ ? length_ : 0; }
  int PictureWidth() const override { return loaded_ ? inner_->PictureWidth() : 0; }
  int PictureHeight() const override { return loaded_ ? inner_->PictureHeight() : 0; }
  void SetVolume(float volume) override { inner_->SetVolume(volume); }
  float Volume() const override { return inner_->Volume(); }

  /// Called once a frame, after the engine's frame: raises what is due.
  void Deliver();
  /// Whether the real player has got as far as the next frame needs.
  bool ReadyForNextFrame() const;
  /// A film or the background is being opened.
  bool Loading() const;
  /// The real player took too long: the film fails, the background never shows.
  void GiveUp();

 private:
  std::shared_ptr<VideoPort> inner_;
  int loadedId_ = 0, failedId_ = 0, readyId_ = 0;
  std::int64_t frame_ = 0;
  // The full-screen film.
  bool open_ = false, loaded_ = false, ended_ = false, playing_ = false, failed_ = false;
  std::int64_t openedFrame_ = 0;
  bool innerLoaded_ = false;
  std::optional<std::string> innerFailed_;
  double length_ = 0;
  double played_ = 0;  // engine seconds played
  // The background.
  bool background_ = false, backgroundReady_ = false, innerBackgroundReady_ = false;
  bool backgroundGivenUp_ = false;
  std::int64_t backgroundFrame_ = 0;
};

}  // namespace corvane::drive
