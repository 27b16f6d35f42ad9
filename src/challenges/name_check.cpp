/*
 * Keeps one bad-word checker per host, reusing the one found there, and passes the name and `done`
 * to it.
 */
#include "challenges/name_check.h"

#include "accounts/bad_word_check.h"

namespace corvane {

void CheckNameForBadWords(Object& host, const std::string& name, std::function<void(bool)> done) {
  auto* checker = host.Get<BadWordDetectWrapperController>();
  if (!checker) checker = &host.Add<BadWordDetectWrapperController>();
  checker->CheckBadWord(name, std::move(done));
}

}  // namespace corvane
