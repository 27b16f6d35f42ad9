#include "driver/switchable_http.h"

#include <utility>

namespace corvane::drive {

std::vector<HttpExchange> SwitchableHttp::TakeExchanges() { return std::exchange(*exchanges_, {}); }

void SwitchableHttp::Send(HttpRequest request, Callback done) {
  exchanges_->push_back({request.method, request.url, request.body, 0});
  size_t index = exchanges_->size() - 1;
  if (!online_) {
    refused_.push_back(std::move(done));
    return;
  }
  // The exchange list may have been taken meanwhile; the status is noted only if it is still there.
  std::weak_ptr<std::vector<HttpExchange>> list = exchanges_;
  std::string url = request.url;
  inner_->Send(std::move(request), [list, index, url, done = std::move(done)](const HttpResponse& response) {
    if (auto l = list.lock(); l && index < l->size() && (*l)[index].url == url)
      (*l)[index].status = response.status;
    done(response);
  });
}

void SwitchableHttp::Deliver() {
  while (!refused_.empty()) {
    Callback done = std::move(refused_.front());
    refused_.pop_front();
    HttpResponse response;
    response.error = "no network";
    done(response);
  }
  inner_->Deliver();
}

}  // namespace corvane::drive
