#pragma once

#include "core/ids.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class Engine;
class Object;

/// A screen id's bundle and the object template taken from it ("" for an asset group with no template).
struct ScreenBundleRow {
  GameScreen screen;
  std::string_view bundle;
  std::string_view screenTemplate;
};

struct GameAssetRow {
  GameAssets asset;
  std::string_view bundle;
};

struct MusicBundleRow {
  CorvaneMusic music;
  std::string_view bundle;
};

/// The 91 rows that the start-up download walks, in table order ("ui/gleaderboard" twice).
const std::vector<ScreenBundleRow>& ScreenBundleTable();
/// Screens that other screens open but that the start-up download leaves out; fetched when first used.
const std::vector<ScreenBundleRow>& ExtraScreenBundleTable();
/// The 29 game bundles, in the order of the game-bundle download.
const std::vector<GameAssetRow>& GameAssetsTable();
/// The music bundle of each game; four ids have none.
const std::vector<MusicBundleRow>& SoundBundleTable();

/// The row of a screen id in either screen table; none when the id cannot be built.
std::optional<ScreenBundleRow> FindScreenRow(GameScreen screen);
/// Registers the object template of a screen under its row's bundle and name. An id with no row, or
/// whose row names no template, registers nothing: that is logged, and false returned.
bool RegisterScreenTemplate(Engine& engine, GameScreen screen, std::function<void(Object&)> builder);
std::optional<std::string_view> MusicBundle(CorvaneMusic music);
/// The cache version of a bundle: 1 for screen and game bundles, 0 (by the manifest's hash) otherwise.
/// One key for the download and for later loads, so that a downloaded bundle is found again.
std::uint32_t BundleCacheVersion(std::string_view bundle);

}  // namespace corvane
