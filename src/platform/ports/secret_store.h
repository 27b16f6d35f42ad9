#pragma once

#include "engine/ports/storage.h"

#include <QObject>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

/// Secrets in the system keyring when one runs, otherwise in a file that only the owner may read
/// (mode 0600), where they are Base64-encoded, not encrypted. All secrets are kept as one entry, read
/// once at start, so that reads never wait.
class SecretStore : public SecretPort {
 public:
  enum class Backend { Keyring, File };

  /// `fallbackFile` is the absolute path of the owner-only file. With `tryKeyring` false the file is
  /// used at once (tests, machines without a session bus).
  SecretStore(std::string service, std::string fallbackFile, bool tryKeyring = true);

  std::optional<std::string> Get(std::string_view key) const override;
  void Set(std::string_view key, std::string_view value) override;
  void Remove(std::string_view key) override;
  void Clear() override;

  Backend InUse() const { return backend_; }

 private:
  bool LoadFromKeyring();
  void LoadFromFile();
  void Save();

  std::string service_;
  std::string file_;
  Backend backend_ = Backend::File;
  std::map<std::string, std::string, std::less<>> secrets_;
  // Keyring writes in flight; finished ones are dropped at the next write.
  std::vector<std::unique_ptr<QObject>> writes_;
};

}  // namespace corvane
