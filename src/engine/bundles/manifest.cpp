/*
 * Turns a bundle manifest into signed text and back. Signed puts a header line with the hex
 * signature in front of the text from Body. Read takes that layout apart, checks the signature
 * over everything after the first newline and only then parses the JSON. An entry with a bad path
 * or hash rejects the whole manifest, not just itself.
 */
#include "engine/bundles/manifest.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace corvane {
namespace {

// The trailing space belongs to the header, as the signature's hex digits start right after it.
constexpr std::string_view kMagic = "corvane-manifest 1 ";

}  // namespace

bool IsValidBundlePath(std::string_view path) {
  if (path.empty() || path.size() > 200) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t end = path.find('/', start);
    std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                c == '-' || c == '.' || c == '&';  // "tovrel/squat&box", an exercise's clip
      if (!ok) return false;
    }
    if (end == std::string_view::npos) return true;
    // After a trailing slash start equals the path's size, which substr allows; the part is then
    // empty and the path is refused.
    start = end + 1;
  }
}

std::optional<BundleManifest> BundleManifest::Read(std::string_view file, const PublicKey& key,
                                                   std::string* error) {
  auto fail = [&](std::string why) -> std::optional<BundleManifest> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (file.substr(0, kMagic.size()) != kMagic) return fail("not a signed manifest");
  std::size_t newline = file.find('\n');
  if (newline == std::string_view::npos) return fail("manifest is cut short");
  std::string signatureBytes;
  Signature signature{};
  // The size test makes the copy below fill the array exactly: 128 hex digits for 64 bytes.
  if (!FromHex(file.substr(kMagic.size(), newline - kMagic.size()), signatureBytes) ||
      signatureBytes.size() != signature.size())
    return fail("manifest signature is malformed");
  std::copy(signatureBytes.begin(), signatureBytes.end(), signature.begin());
  std::string_view body = file.substr(newline + 1);
  // The signature covers the exact bytes of the body, so even changed white space fails here.
  if (!VerifySignature(body, signature, key)) return fail("manifest signature does not match");

  // Signed by our own build, so a failure here is a fault of the pack tool; still never trusted blindly.
  auto json = nlohmann::json::parse(body, nullptr, false);
  // With exceptions turned off, parse reports bad JSON as a discarded value, so that is tested
  // before any lookup.
  if (json.is_discarded() || !json.is_object() || !json.contains("bundles") || !json["bundles"].is_object())
    return fail("manifest body is not a bundle list");
  BundleManifest manifest;
  try {
    manifest.version = json.value("version", "");
    for (const auto& [path, item] : json["bundles"].items()) {
      if (!IsValidBundlePath(path) || !item.is_object())
        return fail(fmt::format("bad manifest entry {}", path));
      BundleEntry entry;
      // A missing key gives the default, but a key of the wrong type throws and ends in the catch
      // below. A missing hash becomes "" and fails the length check.
      entry.sha256 = item.value("sha256", "");
      entry.size = item.value("size", std::uint64_t{0});
      entry.version = item.value("version", 1u);
      if (item.contains("dependencies") && item["dependencies"].is_array())
        for (const auto& dep : item["dependencies"])
          if (dep.is_string()) entry.dependencies.push_back(dep.get<std::string>());
      if (entry.sha256.size() != 64) return fail(fmt::format("bad hash for {}", path));
      manifest.bundles.emplace(path, std::move(entry));
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string("manifest body is damaged: ") + e.what());
  }
  return manifest;
}

std::string BundleManifest::Body() const {
  // The ordered variant keeps keys as inserted, so version comes first and equal manifests give
  // equal text.
  nlohmann::ordered_json json;
  json["version"] = version;
  json["bundles"] = nlohmann::ordered_json::object();
  for (const auto& [path, entry] : bundles) {
    nlohmann::ordered_json item;
    item["sha256"] = entry.sha256;
    item["size"] = entry.size;
    item["version"] = entry.version;
    item["dependencies"] = entry.dependencies;
    json["bundles"][path] = std::move(item);
  }
  return json.dump(1) + "\n";
}

std::string BundleManifest::Signed(const SecretKey& key) const {
  std::string body = Body();
  Signature signature = Sign(body, key);
  return std::string(kMagic) + ToHex({reinterpret_cast<const char*>(signature.data()), signature.size()}) +
         "\n" + body;
}

}  // namespace corvane
