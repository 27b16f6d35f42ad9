/*
 * Logs each request, then settles in Send where its reply comes from: a refusal while offline, a
 * scripted answer, or the inner port. Refusals and scripted replies are queued, and their
 * callbacks run in Deliver, ahead of the inner port's own delivery. Replies to a held path gather
 * in that path's list until Release moves them to the ready queue.
 */
#include "driver/switchable_http.h"

#include <algorithm>
#include <utility>

namespace corvane::drive {

namespace {
bool Matches(const std::string& url, const std::string& path) {
  const size_t query = url.find('?');
  return (query == std::string::npos ? url : url.substr(0, query)).ends_with(path);
}
}  // namespace

// Each answer serves one request; several for one path are used in the order they were added.
void SwitchableHttp::AnswerNext(std::string path, HttpResponse response) {
  answers_.push_back({std::move(path), std::move(response)});
}

// Holding a path again changes nothing, and the replies already kept stay.
void SwitchableHttp::Hold(std::string path) {
  if (std::none_of(held_.begin(), held_.end(), [&](const Held& h) { return h.path == path; }))
    held_.push_back({std::move(path)});
}

// Erasing the entry drops the list's only lasting owner, so replies still under way find it gone
// and go straight to their callbacks. Callbacks of the kept ones run at the next Deliver, not
// here.
bool SwitchableHttp::Release(const std::string& path) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.path == path; });
  if (it == held_.end()) return false;
  for (Ready& reply : *it->replies) ready_.push_back(std::move(reply));
  held_.erase(it);
  return true;
}

std::vector<HttpExchange> SwitchableHttp::TakeExchanges() { return std::exchange(*exchanges_, {}); }

// Gives 0 both for a path that is not held and for one with no replies yet.
int SwitchableHttp::HeldReplies(const std::string& path) const {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.path == path; });
  return it == held_.end() ? 0 : static_cast<int>(it->replies->size());
}

void SwitchableHttp::Send(HttpRequest request, Callback done) {
  exchanges_->push_back({request.method, request.url, request.body, 0});
  size_t index = exchanges_->size() - 1;
  // Tested first, so going offline uses up no scripted answer, and a hold does not delay a
  // refusal.
  if (!online_) {
    refused_.push_back(std::move(done));
    return;
  }
  auto held =
      std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return Matches(request.url, h.path); });
  auto answer = std::find_if(answers_.begin(), answers_.end(),
                             [&](const Scripted& a) { return Matches(request.url, a.path); });
  if (answer != answers_.end()) {
    // A scripted reply is kept back too while its path is held.
    exchanges_->back().status = answer->response.status;
    (held != held_.end() ? *held->replies : ready_).push_back({std::move(answer->response), std::move(done)});
    answers_.erase(answer);
    return;
  }
  if (held != held_.end()) {
    // The reply waits in the path's list; once the path is let go, the list is gone and it comes at once.
    std::weak_ptr<std::deque<Ready>> waiting = held->replies;
    // The hold is looked up at sending, so a later Hold does not catch this request.
    done = [waiting, done = std::move(done)](const HttpResponse& response) {
      if (auto list = waiting.lock())
        list->push_back({response, done});
      else
        done(response);
    };
  }
  // The exchange list may have been taken meanwhile; the status is noted only if it is still there.
  std::weak_ptr<std::vector<HttpExchange>> list = exchanges_;
  // Copied because the request is moved away in the next call.
  std::string url = request.url;
  inner_->Send(std::move(request), [list, index, url, done = std::move(done)](const HttpResponse& response) {
    if (auto l = list.lock(); l && index < l->size() && (*l)[index].url == url)
      (*l)[index].status = response.status;
    // This may be the holding wrapper, so the status is noted on arrival, even for a reply kept
    // back.
    done(response);
  });
}

void SwitchableHttp::Deliver() {
  // Each entry leaves the queue before its callback runs, as the callback may call Send and add to
  // it.
  while (!refused_.empty()) {
    Callback done = std::move(refused_.front());
    refused_.pop_front();
    HttpResponse response;
    response.error = "no network";
    done(response);
  }
  while (!ready_.empty()) {
    Ready reply = std::move(ready_.front());
    ready_.pop_front();
    reply.done(reply.response);
  }
  inner_->Deliver();
}

}  // namespace corvane::drive
