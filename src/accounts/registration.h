#pragma once

#include <functional>
#include <memory>
#include <string>

namespace corvane {

class Engine;

/// The end of the sign-up road and of the profile road: the record in the game state goes to the
/// service as a new account or as an update of the signed-in one, and the user arrives home.
class AccountSubmission {
 public:
  AccountSubmission() = default;
  AccountSubmission(const AccountSubmission&) = delete;
  AccountSubmission& operator=(const AccountSubmission&) = delete;

  /// Registers the record when there is no access token, otherwise updates that account. `setAccountType`
  /// marks a registration as an e-mail account. A registration whose record did not arrive leaves its
  /// token here, so that the next submission updates that account instead of making another. `failed`
  /// runs after the error was shown, only while the asking screen lives.
  void Submit(Engine& engine, bool setAccountType, std::function<void()> failed);

 private:
  void Register(Engine& engine, bool setAccountType, std::function<void()> failed);
  void Update(Engine& engine, const std::string& token, std::function<void()> failed);

  std::string registeredToken_;
  std::shared_ptr<AccountSubmission*> self_ = std::make_shared<AccountSubmission*>(this);
};

}  // namespace corvane
