#pragma once

#include "engine/bundles/crypto.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// What the manifest says of one bundle.
struct BundleEntry {
  std::string sha256;  // of the packed file, lower-case hex
  std::uint64_t size = 0;
  std::uint32_t version = 1;  // the content version its author gave it
  std::vector<std::string> dependencies;
};

/// The signed list of every bundle of a build. The file is one header line, "corvane-manifest 1 " and
/// the hex Ed25519 signature of the rest, followed by the JSON body that the signature covers.
struct BundleManifest {
  std::string version;  // the app version the bundles were built for
  std::map<std::string, BundleEntry, std::less<>> bundles;

  const BundleEntry* Find(std::string_view path) const {
    auto it = bundles.find(path);
    return it == bundles.end() ? nullptr : &it->second;
  }

  /// Reads and checks a signed manifest; none, with the reason in `error`, when it is cut short,
  /// altered, unsigned or signed with another key.
  static std::optional<BundleManifest> Read(std::string_view file, const PublicKey& key,
                                            std::string* error = nullptr);
  /// The JSON body, with bundles in path order.
  std::string Body() const;
  /// The whole signed file.
  std::string Signed(const SecretKey& key) const;
};

/// A bundle path as the manifest and the asset server know it: relative, '/'-separated, no empty,
/// "." or ".." parts, and only letters, digits, '_', '-' and '.'.
bool IsValidBundlePath(std::string_view path);

}  // namespace corvane
