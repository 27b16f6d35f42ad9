/*
 * Splits the work between two callers: the app's calls store a request or change state, and a
 * test's later calls release the answers. An HTTP reply is settled in Send and queued until
 * Deliver, and a picture request waits for AnswerPicture. The video reports Loaded, Ended or
 * Failed only while an address is open. Files and secrets answer at once from sorted maps. Queued
 * work is taken out before its callback runs, so a callback may call the same fake again.
 */
#include "engine/testing/fakes.h"

#include <algorithm>

namespace corvane {

// ---- FakeHttp ----

void FakeHttp::Answer(std::string method, std::string urlPattern, Responder responder) {
  routes_.push_back({std::move(method), std::move(urlPattern), std::move(responder)});
}

// The lambda keeps its own copy of the response and returns a copy per request, so one route can
// answer many times.
void FakeHttp::Answer(std::string method, std::string urlPattern, HttpResponse response) {
  Answer(std::move(method), std::move(urlPattern), [response](const HttpRequest&) { return response; });
}

void FakeHttp::Answer(std::string method, std::string urlPattern, int status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  Answer(std::move(method), std::move(urlPattern), std::move(response));
}

// The reply is worked out here, not in Deliver: changing routes or going offline afterwards leaves
// queued replies as they were. Requests sent offline are recorded too.
void FakeHttp::Send(HttpRequest request, Callback done) {
  requests_.push_back(request);
  HttpResponse response;
  if (!online_) {
    response.error = "offline";
  } else {
    auto matches = [&](const Route& r) {
      if (r.method != request.method) return false;
      if (!r.pattern.empty() && r.pattern.back() == '*')
        return request.url.starts_with(std::string_view(r.pattern).substr(0, r.pattern.size() - 1));
      return r.pattern == request.url;
    };
    auto route = std::find_if(routes_.rbegin(), routes_.rend(), matches);
    if (route != routes_.rend()) {
      response = route->responder(request);
    } else {
      response.status = 404;
    }
  }
  pending_.push_back({std::move(response), std::move(done)});
}

void FakeHttp::Deliver() {
  if (held_) return;
  // Replies to requests sent by these callbacks come with the next delivery, as from a network.
  std::deque<Pending> ready = std::move(pending_);
  pending_.clear();
  for (Pending& p : ready)
    if (p.done) p.done(p.response);
}

std::vector<HttpRequest> FakeHttp::TakeRequests() {
  std::vector<HttpRequest> out = std::move(requests_);
  requests_.clear();
  return out;
}

// ---- MemoryFiles ----

std::optional<std::string> MemoryFiles::Read(std::string_view path) const {
  if (!IsDataPath(path)) return std::nullopt;
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

bool MemoryFiles::Write(std::string_view path, std::string_view bytes) {
  if (!IsDataPath(path) || full_) return false;
  ++writes_;
  files_.insert_or_assign(std::string(path), std::string(bytes));
  return true;
}

bool MemoryFiles::Exists(std::string_view path) const { return IsDataPath(path) && files_.contains(path); }

bool MemoryFiles::Remove(std::string_view path) {
  if (!IsDataPath(path)) return false;
  auto it = files_.find(path);
  if (it == files_.end()) return false;
  files_.erase(it);
  return true;
}

bool MemoryFiles::Rename(std::string_view from, std::string_view to) {
  if (!IsDataPath(from) || !IsDataPath(to)) return false;
  auto it = files_.find(from);
  if (it == files_.end()) return false;
  // Taking the bytes out before the erase keeps them when both names are equal; otherwise an
  // existing target is replaced. full_ plays no part, so a rename works on a full disk.
  std::string bytes = std::move(it->second);
  files_.erase(it);
  files_.insert_or_assign(std::string(to), std::move(bytes));
  return true;
}

std::vector<std::string> MemoryFiles::List(std::string_view folder) const {
  std::vector<std::string> out;
  if (!folder.empty() && !IsDataPath(folder)) return out;
  // The added slash keeps folder "a" from matching "ab/x".
  std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
  for (const auto& [path, bytes] : files_) {
    if (!path.starts_with(prefix)) continue;
    std::string rest = path.substr(prefix.size());
    std::string name = rest.substr(0, rest.find('/'));
    // Paths under one subfolder are neighbours in the sorted map, so comparing with the last name
    // folds them: "a/b/1" and "a/b/2" listed from "a" give one "b".
    if (out.empty() || out.back() != name) out.push_back(name);
  }
  return out;
}

std::string MemoryFiles::AbsolutePath(std::string_view path) const { return "/memory/" + std::string(path); }

// ---- MemorySecrets ----

std::optional<std::string> MemorySecrets::Get(std::string_view key) const {
  auto it = secrets_.find(key);
  if (it == secrets_.end()) return std::nullopt;
  return it->second;
}

void MemorySecrets::Set(std::string_view key, std::string_view value) {
  secrets_.insert_or_assign(std::string(key), std::string(value));
}

void MemorySecrets::Remove(std::string_view key) {
  if (auto it = secrets_.find(key); it != secrets_.end()) secrets_.erase(it);
}

// ---- FakePhone ----

void FakePhone::ScheduleNotification(const LocalNotification& notification) {
  std::erase_if(notifications, [&](const LocalNotification& n) { return n.id == notification.id; });
  notifications.push_back(notification);
}

void FakePhone::PickPicture(bool camera, std::function<void(std::optional<std::string>)> done) {
  pictureRequests.push_back({camera, std::move(done)});
}

void FakePhone::OpenLink(const std::string& link) {
  // Set first, so that a LinkOpened handler reading LaunchLink() gets the new link.
  launchLink = link;
  LinkOpened(link);
}

bool FakePhone::AnswerPicture(std::optional<std::string> path) {
  if (pictureRequests.empty()) return false;
  PictureRequest request = std::move(pictureRequests.front());
  pictureRequests.pop_front();
  if (request.done) request.done(std::move(path));
  return true;
}

// ---- FakeVideo ----

void FakeVideo::PlayBackground(const std::string& address, bool loop) {
  background = address;
  backgroundLoops = loop;
}

void FakeVideo::MakeBackgroundReady() {
  if (!background.empty()) BackgroundReady();
}

void FakeVideo::Open(const std::string& address) {
  // Stop clears the open address, so it has to run before the new one is set; it also drops the
  // last video's length and size.
  Stop();
  open = address;
  opened.push_back(address);
  playing_ = true;
}

void FakeVideo::Stop() {
  open.clear();
  playing_ = loaded_ = false;
  position = length = 0;
  width = height = 0;
}

void FakeVideo::Load(double seconds, int pictureWidth, int pictureHeight) {
  if (open.empty()) return;
  length = seconds;
  width = pictureWidth;
  height = pictureHeight;
  // Length() and the picture size read 0 until this flag is set, so it must precede Loaded().
  loaded_ = true;
  Loaded();
}

void FakeVideo::Finish() {
  if (open.empty()) return;
  // Without an earlier Load the length is 0, and so is the position. The address stays open after
  // the end, until Stop or another Open.
  position = length;
  playing_ = false;
  Ended();
}

void FakeVideo::Fail(const std::string& why) {
  if (open.empty()) return;
  playing_ = false;
  Failed(why);
}

}  // namespace corvane
