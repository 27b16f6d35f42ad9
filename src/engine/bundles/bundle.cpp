/*
 * Turns the bytes of a bundle into an archive and a checked list of named objects. Open reads the
 * archive, then its JSON index, and one bad entry refuses the whole bundle: an entry needs a known
 * kind, a name and, unless it is a template, a file that the archive holds. A LoadedAsset finds
 * its bytes and addresses through the bundle that it shares.
 */
#include "engine/bundles/bundle.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <array>
#include <utility>

namespace corvane {
namespace {

// Both lookups below use this table, so a new kind needs a row here before an index can name it.
constexpr std::array<std::pair<AssetKind, std::string_view>, 6> kKindNames{{
    {AssetKind::Template, "template"},
    {AssetKind::Texture, "texture"},
    {AssetKind::Text, "text"},
    {AssetKind::Mesh, "mesh"},
    {AssetKind::AudioClip, "audio"},
    {AssetKind::VideoClip, "video"},
}};

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
  for (const auto& [k, name] : kKindNames)
    if (k == kind) return name;
  return "?";
}

std::optional<AssetKind> ParseAssetKind(std::string_view name) {
  for (const auto& [kind, n] : kKindNames)
    if (n == name) return kind;
  return std::nullopt;
}

std::shared_ptr<const Bundle> Bundle::Open(std::string path, std::shared_ptr<const FileBytes> bytes,
                                           std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<const Bundle> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  std::string why;
  auto archive = BundleArchive::Open(std::move(bytes), &why);
  if (!archive) return fail(why);
  auto indexBytes = archive->File(kIndexFile);
  if (!indexBytes) return fail("the bundle has no index");
  // The last argument turns exceptions off, so malformed JSON comes back as a discarded value,
  // which is tested next.
  auto index = nlohmann::json::parse(*indexBytes, nullptr, false);
  if (index.is_discarded() || !index.is_object() || !index.contains("objects") ||
      !index["objects"].is_array())
    return fail("the bundle's index is damaged");

  auto bundle = std::make_shared<Bundle>(std::move(path), std::move(*archive));
  // The index is vouched for by the manifest; a field of the wrong type is refused all the same.
  try {
    for (const auto& item : index["objects"]) {
      if (!item.is_object()) return fail("the bundle's index is damaged");
      // value() gives the default for an absent key but throws on a wrong type, which the catch
      // below turns into a refusal.
      auto kind = ParseAssetKind(item.value("kind", ""));
      // Text only fills the field when the kind is unknown; the next check refuses that entry.
      BundleObject object{item.value("name", ""), kind.value_or(AssetKind::Text), item.value("file", ""),
                          item.value("length", 0.0)};
      if (!kind || object.name.empty())
        return fail(fmt::format("bad object \"{}\" in the index", object.name));
      if (object.kind != AssetKind::Template && !bundle->archive_.Has(object.file))
        return fail(fmt::format("object \"{}\" names a missing file {}", object.name, object.file));
      bundle->objects_.push_back(std::move(object));
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string("the bundle's index is damaged: ") + e.what());
  }
  return bundle;
}

// Objects of different kinds may share a name, so both must match. If an index repeats a pair, the
// first one listed is found.
const BundleObject* Bundle::Find(std::string_view name, AssetKind kind) const {
  for (const BundleObject& object : objects_)
    if (object.kind == kind && object.name == name) return &object;
  return nullptr;
}

std::string Bundle::ResourcePath(std::string_view file) const {
  return fmt::format(":{}/{}/{}", kMountRoot, path_, file);
}

std::string Bundle::ResourceUrl(std::string_view file) const { return "qrc" + ResourcePath(file); }

std::string LoadedAsset::Reference() const { return fmt::format("{}:{}", bundle->Path(), object.name); }

std::string_view LoadedAsset::Bytes() const {
  // A template has no file and reads as empty. Otherwise the view points into the archive, so it
  // is valid only while something holds the bundle.
  if (!bundle || object.file.empty()) return {};
  return bundle->File(object.file).value_or(std::string_view{});
}

std::string LoadedAsset::Url() const {
  return object.file.empty() ? std::string() : bundle->ResourceUrl(object.file);
}

}  // namespace corvane
