#pragma once

#include "engine/audio/clip.h"
#include "engine/bundles/archive.h"
#include "engine/bundles/model.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The kinds of named object that a bundle holds.
enum class AssetKind { Template, Texture, Text, Mesh, AudioClip, VideoClip };

std::string_view AssetKindName(AssetKind kind);
std::optional<AssetKind> ParseAssetKind(std::string_view name);

/// One named object of a bundle, as its index lists it.
struct BundleObject {
  std::string name;
  AssetKind kind = AssetKind::Text;
  std::string file;          // the file inside the bundle; "" for a template, which is code
  double lengthSeconds = 0;  // audio and video
};

/// A verified, opened bundle: its archive and the index of its objects ("index.json").
class Bundle {
 public:
  static constexpr std::string_view kIndexFile = "index.json";
  /// The folder below which the platform mounts bundles: a file F of bundle P is ":/bundles/P/F".
  static constexpr std::string_view kMountRoot = "/bundles";

  /// Opens the bytes of a bundle whose hash has been checked; none, with the reason, when the archive
  /// or its index is damaged.
  static std::shared_ptr<const Bundle> Open(std::string path, std::shared_ptr<const FileBytes> bytes,
                                            std::string* error = nullptr);
  static std::shared_ptr<const Bundle> Open(std::string path, std::shared_ptr<const std::string> bytes,
                                            std::string* error = nullptr) {
    return Open(std::move(path), FileBytes::Share(std::move(bytes)), error);
  }

  const std::string& Path() const { return path_; }
  const BundleArchive& Archive() const { return archive_; }
  const std::vector<BundleObject>& Objects() const { return objects_; }
  const BundleObject* Find(std::string_view name, AssetKind kind) const;
  std::optional<std::string_view> File(std::string_view file) const { return archive_.File(file); }

  /// ":/bundles/<path>/<file>" and "qrc:/bundles/<path>/<file>", for the platform's resource loading.
  std::string ResourcePath(std::string_view file) const;
  std::string ResourceUrl(std::string_view file) const;

  /// Use Open, which checks the index.
  Bundle(std::string path, BundleArchive archive) : path_(std::move(path)), archive_(std::move(archive)) {}

 private:
  std::string path_;
  BundleArchive archive_;
  std::vector<BundleObject> objects_;
};

/// One object handed out by the bundle manager. It keeps its bundle alive.
struct LoadedAsset {
  AssetKind kind = AssetKind::Text;
  std::shared_ptr<const Bundle> bundle;
  BundleObject object;
  std::shared_ptr<const Model> model;     // meshes: the baked joints, also in the mesh library
  std::shared_ptr<const AudioClip> clip;  // audio clips, also in the clip library
  /// Videos: the file in the app's data folder that the video player opens (players read files, not
  /// resources); "" when it could not be written.
  std::string videoFile;

  /// "bundle/path:name", the name under which meshes, clips and textures are known.
  std::string Reference() const;
  /// The object's file: a picture, a text, an Ogg or a video; empty for templates.
  std::string_view Bytes() const;
  std::string Text() const { return std::string(Bytes()); }
  /// "qrc:/bundles/<path>/<file>", for pictures and layouts.
  std::string Url() const;
};

}  // namespace corvane
