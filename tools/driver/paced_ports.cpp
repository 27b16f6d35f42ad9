/*
 * Ties HTTP replies, film events and the wall clock to a count of engine frames. The HTTP and
 * video wrappers store what the inner port reports as it comes, and raise it to the app from their
 * own Deliver once the frame counted from the asking is reached. ReadyForNextFrame speaks of
 * frame_ + 1, the frame that the next Deliver makes current, so it is to be asked before that
 * Deliver. The clock adds the engine's time to a start value, which is worked out anew when the
 * engine changes.
 */
#include "driver/paced_ports.h"

#include "engine/scene/engine.h"

#include <algorithm>
#include <utility>

namespace corvane::drive {

// ---- HTTP ----

namespace {
// The query is cut off first and the rest compared as a suffix: "/shop/items?page=2" matches
// "/items" and "items", but not "/shop". An empty path matches every request.
bool Matches(const std::string& url, const std::string& path) {
  const size_t query = url.find('?');
  return (query == std::string::npos ? url : url.substr(0, query)).ends_with(path);
}
}  // namespace

void PacedHttp::AnswerNext(std::string path, HttpResponse response) {
  answers_.push_back({std::move(path), std::move(response)});
}

void PacedHttp::Hold(std::string path) {
  // A path is listed once at most, because Release erases a single entry and would otherwise leave
  // the path held.
  if (std::find(held_.begin(), held_.end(), path) == held_.end()) held_.push_back(std::move(path));
}

bool PacedHttp::Release(const std::string& path) {
  auto it = std::find(held_.begin(), held_.end(), path);
  if (it == held_.end()) return false;
  held_.erase(it);
  for (Entry& entry : queue_)
    if (entry.heldBy == path) {
      entry.heldBy.clear();
      // A reply held past its frame comes at the next one: due at 13 and let go at 20, it moves to
      // 21. Let go at 11, it keeps 13.
      entry.dueFrame = std::max(entry.dueFrame, frame_ + 1);
    }
  return true;
}

int PacedHttp::HeldReplies(const std::string& path) const {
  return static_cast<int>(std::count_if(queue_.begin(), queue_.end(), [&](const Entry& e) {
    return e.heldBy == path && e.response.has_value();
  }));
}

int PacedHttp::InFlight() const {
  return static_cast<int>(std::count_if(queue_.begin(), queue_.end(),
                                        [](const Entry& e) { return e.heldBy.empty() || !e.response; }));
}

std::vector<HttpExchange> PacedHttp::TakeExchanges() {
  // Serials run on while the list starts again at index 0. After three exchanges from serial 0 are
  // taken, firstSerial_ is 3, and the next exchange, serial 3, is found at index 0.
  firstSerial_ += exchanges_.size();
  return std::exchange(exchanges_, {});
}

void PacedHttp::NoteStatus(std::uint64_t serial, int status) {
  // The list may have been taken meanwhile; the status is noted only if the exchange is still there.
  if (serial >= firstSerial_ && serial - firstSerial_ < exchanges_.size())
    exchanges_[serial - firstSerial_].status = status;
}

void PacedHttp::Send(HttpRequest request, Callback done) {
  Entry entry;
  entry.serial = nextSerial_++;
  entry.dueFrame = frame_ + kReplyFrames;
  entry.what = request.method + " " + request.url;
  entry.done = std::move(done);
  entry.sentUtc = clock_ ? clock_->NowUtc() : 0;
  exchanges_.push_back({request.method, request.url, request.body, 0});
  for (const std::string& path : held_)
    if (Matches(request.url, path)) entry.heldBy = path;
  auto answer = std::find_if(answers_.begin(), answers_.end(),
                             [&](const Scripted& a) { return Matches(request.url, a.path); });
  // A request's time limit counts in engine time, like everything else the app waits for: its reply
  // comes kReplyFrames after it was sent, and engine time stands still until the reply is in. Left to
  // the network, the limit would count on the wall clock, and a busy machine would decide which
  // replies come too late.
  const bool timesOut =
      request.timeoutSeconds > 0 && request.timeoutSeconds < kReplyFrames * Engine::kFrameSeconds;
  // At 60 frames a second a limit of 0.04 s is under the 50 ms to a reply and fails without
  // reaching the service, while 1 s passes. The limit is cleared after that test, so the inner
  // port gets none to apply.
  request.timeoutSeconds = 0;
  if (!online_) {
    entry.response.emplace().error = "no network";
  } else if (timesOut) {
    entry.response.emplace().error = "timed out";
  } else if (answer != answers_.end()) {
    // An answer is used up in this branch alone: a request that is offline or timed out leaves it
    // for a later one.
    exchanges_.back().status = answer->response.status;
    entry.response = std::move(answer->response);
    answers_.erase(answer);
  } else {
    entry.unsent = std::move(request);
  }
  queue_.push_back(std::move(entry));
  SendNext();
}

void PacedHttp::SendNext() {
  if (sending_) return;
  for (Entry& entry : queue_) {
    if (!entry.unsent) continue;
    // Set before the hook and the inner port run, so that a Send made from either just queues its
    // request.
    sending_ = true;
    if (beforeSend) beforeSend(entry.sentUtc);
    HttpRequest request = std::move(*entry.unsent);
    entry.unsent.reset();
    outSince_ = steadySeconds();
    outWhat_ = entry.what;
    // The reply looks its entry up by serial, as erasing from the middle of the deque moves
    // entries and a reference kept until then could dangle.
    const std::uint64_t serial = entry.serial;
    std::weak_ptr<bool> alive = alive_;
    inner_->Send(std::move(request), [this, alive, serial](const HttpResponse& response) {
      // The inner port is shared and may outlive this object; the expired token keeps a late reply
      // from touching freed members.
      if (alive.expired()) return;
      sending_ = false;
      for (Entry& e : queue_)
        if (e.serial == serial) e.response = response;
      SendNext();
    });
    return;
  }
}

bool PacedHttp::ReadyForNextFrame() {
  // The inner port hands over what has come in; it may send the next request from there.
  inner_->Deliver();
  for (const Entry& entry : queue_) {
    if (!entry.heldBy.empty()) continue;
    if (entry.dueFrame > frame_ + 1) return true;
    if (!entry.response) return false;
  }
  return true;
}

void PacedHttp::Deliver() {
  inner_->Deliver();
  ++frame_;
  // Callbacks may send again; those requests are due at a later frame.
  // In order, but for the replies kept back, which the others pass.
  std::vector<Entry> due;
  // Due entries leave the queue before any callback runs: a callback that sends would push to
  // queue_ and invalidate this iterator.
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (!it->heldBy.empty()) {
      ++it;
      continue;
    }
    if (it->dueFrame > frame_ || !it->response) break;
    due.push_back(std::move(*it));
    it = queue_.erase(it);
  }
  for (Entry& entry : due) {
    NoteStatus(entry.serial, entry.response->status);
    if (entry.done) entry.done(*entry.response);
  }
}

std::optional<std::string> PacedHttp::Overdue(double limitSeconds) const {
  if (!sending_ || steadySeconds() - outSince_ <= limitSeconds) return std::nullopt;
  return outWhat_;
}

std::string PacedHttp::Oldest() const {
  for (const Entry& entry : queue_)
    if (entry.heldBy.empty() || !entry.response) return entry.what;
  return {};
}

// ---- Wall clock ----

void DriveClock::Attach(const Engine& engine) {
  // Read before engine_ changes. With the clock at 1000 and the new engine at 5 s, start_ becomes
  // 995 and the reading stays 1000.
  const double now = NowUtc();
  engine_ = &engine;
  start_ = now - engine.RealTime();
}

void DriveClock::Detach() {
  start_ = NowUtc();
  engine_ = nullptr;
}

void DriveClock::Set(double utc) { start_ = utc - (engine_ ? engine_->RealTime() : 0); }

double DriveClock::NowUtc() const { return start_ + (engine_ ? engine_->RealTime() : 0); }

// ---- Video ----

PacedVideo::PacedVideo(std::shared_ptr<VideoPort> inner) : inner_(std::move(inner)) {
  loadedId_ = inner_->Loaded.Subscribe([this] { innerLoaded_ = true; });
  failedId_ = inner_->Failed.Subscribe([this](const std::string& why) { innerFailed_ = why; });
  readyId_ = inner_->BackgroundReady.Subscribe([this] { innerBackgroundReady_ = true; });
}

PacedVideo::~PacedVideo() {
  inner_->Loaded.Unsubscribe(loadedId_);
  inner_->Failed.Unsubscribe(failedId_);
  inner_->BackgroundReady.Unsubscribe(readyId_);
}

void PacedVideo::PlayBackground(const std::string& address, bool loop) {
  background_ = true;
  backgroundReady_ = innerBackgroundReady_ = backgroundGivenUp_ = false;
  backgroundFrame_ = frame_;
  inner_->PlayBackground(address, loop);
}

void PacedVideo::StopBackground() {
  background_ = backgroundReady_ = innerBackgroundReady_ = false;
  inner_->StopBackground();
}

void PacedVideo::Open(const std::string& address) {
  Stop();
  open_ = playing_ = true;
  openedFrame_ = frame_;
  inner_->Open(address);
}

void PacedVideo::Resume() {
  if (!open_) return;
  playing_ = true;
  inner_->Resume();
}

void PacedVideo::Pause() {
  if (!open_) return;
  playing_ = false;
  inner_->Pause();
}

void PacedVideo::Stop() {
  open_ = loaded_ = ended_ = playing_ = failed_ = innerLoaded_ = false;
  innerFailed_.reset();
  length_ = played_ = 0;
  inner_->Stop();
}

double PacedVideo::Position() const { return open_ ? std::min(played_, length_) : 0; }

bool PacedVideo::Loading() const {
  return (open_ && !loaded_ && !failed_) || (background_ && !backgroundReady_ && !backgroundGivenUp_);
}

bool PacedVideo::ReadyForNextFrame() const {
  // A film opened at frame 10 is waited for once frame_ is 15, as its events fall at 16; before
  // that the inner player may lag behind.
  const std::int64_t next = frame_ + 1;
  if (open_ && !loaded_ && !failed_ && next >= openedFrame_ + kOpenFrames && !innerLoaded_ && !innerFailed_)
    return false;
  if (background_ && !backgroundReady_ && !backgroundGivenUp_ && next >= backgroundFrame_ + kOpenFrames &&
      !innerBackgroundReady_)
    return false;
  return true;
}

void PacedVideo::GiveUp() {
  // The failure is filed as if the inner player had reported it, so Deliver raises Failed in the
  // usual way.
  if (open_ && !loaded_ && !innerLoaded_ && !innerFailed_) innerFailed_ = "the film did not open in time";
  if (background_ && !backgroundReady_ && !innerBackgroundReady_) backgroundGivenUp_ = true;
}

void PacedVideo::Deliver() {
  ++frame_;
  if (background_ && !backgroundReady_ && innerBackgroundReady_ && frame_ >= backgroundFrame_ + kOpenFrames) {
    backgroundReady_ = true;
    BackgroundReady();
  }
  if (!open_ || failed_) return;
  // A film that breaks after loading fails at this frame; one that never loaded waits for its
  // sixth frame, as Loaded would.
  if (innerFailed_ && (loaded_ || frame_ >= openedFrame_ + kOpenFrames)) {
    const std::string why = *innerFailed_;
    // As with the real player, a film that failed stays open until it is stopped.
    innerFailed_.reset();
    loaded_ = false;
    failed_ = true;
    Failed(why);
    return;
  }
  if (!loaded_) {
    if (!innerLoaded_ || frame_ < openedFrame_ + kOpenFrames) return;
    loaded_ = true;
    length_ = inner_->Length();
    Loaded();
    return;
  }
  // The frame that raises Loaded returns above, so playing time starts one frame later. A pause
  // stops this sum, not the frame count.
  if (playing_ && !ended_) {
    played_ += Engine::kFrameSeconds;
    if (played_ >= length_) {
      ended_ = true;
      Ended();
    }
  }
}

}  // namespace corvane::drive
