#pragma once

#include "records/json_serialization_helper.h"  // FloatText: 1000, 37, 0.9

#include "core/base64.h"
#include "core/ids.h"
#include "engine/base/random.h"
#include "engine/math/maths.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

class Camera;
class Engine;

/// One game of the catalogue.
struct GameRow {
  PremiumGameType game;
  GameScene scene;
  std::string_view title;
};

/// A square cut from a decoded profile photo: the PNG bytes and the side of the square, in pixels.
struct PhotoSprite {
  std::string png;
  int width = 0, height = 0;
  int side = 0;
  bool fromDefault = false;
};

/// The game catalogue and the small utilities that the whole app shares.
class CorvaneHelper {
 public:
  static const std::vector<GameRow>& Games();
  static std::optional<GameScene> PremiumGameTypeWithScene(PremiumGameType game);
  /// The display title; "" for an id without one (the game mix).
  static std::string_view PremiumGameTypeWithName(PremiumGameType game);
  /// The games in the order of the plank game list, with their list texts.
  static const std::vector<std::pair<PremiumGameType, std::string_view>>& MenuOrder();
  static std::optional<int> GameInstructionVideo(PremiumGameType game);
  /// The games in the order of the game chooser.
  static const std::vector<PremiumGameType>& PremiumGameTypeWithNameOrder();

  static const std::vector<PremiumGameType> LandScapeGames, PortraitGames, Multiplayer, Strategy, Target,
      MultiLevel, PlankGames, SquatGames;
  static constexpr float MinimumGamePlayTime = 6.0f;
  static constexpr char charSeparators = '|';
  static bool Contains(const std::vector<PremiumGameType>& list, PremiumGameType game);
  static bool IsLandscape(PremiumGameType game) { return Contains(LandScapeGames, game); }
  static bool IsPortrait(PremiumGameType game) { return Contains(PortraitGames, game); }

  static float NormalizedValue(float value, float min, float max, float minX, float maxX);
  static float DeNormalizedValue(float value, float min, float max, float minX, float maxX);
  /// base − f wrapped into −180..180: negative is a twist to the left when f is the yaw.
  static float UpdateAngleValue(float f, float baseAngle);
  static float GetRandomValue(Random& random, float min, float max) { return random.Range(min, max); }
  static int GetRandomIntValue(Random& random, int min, int max) { return random.Range(min, max); }

  /// The main camera (tagged, or the object named "MainCamera").
  static Camera* GetCamera(const Engine& engine);
  /// A screen point in pixels (origin bottom left) on the camera's z = 0 plane.
  static Vec3 GetWorldPosition(const Engine& engine, float xPos, float yPos);
  static Vec3 GetScreenPosition(const Engine& engine, float xPos, float yPos);

  static bool IsValidEmail(std::string_view email);
  /// Decodes a Base64 PNG and cuts the square at its origin: 50 pixels for images 50 to 127 wide, else
  /// 128, never more than the image holds. Text that does not decode gives the default photo.
  static PhotoSprite DecodePhoto(std::string_view base64);
  static std::string FileToText();

  static std::string UTCtoLocalTime(const Engine& engine, const std::string& utc);
  static std::string UTCtoLocalDate(const Engine& engine, const std::string& utc) {
    return UTCtoLocalTime(engine, utc);
  }
  static std::string UTCtoLocal(const Engine& engine, const std::string& utc);
  static std::string UTCtoLocalDateFormate(const Engine& engine, const std::string& utc) {
    return UTCtoLocal(engine, utc);
  }
  static std::string UTCtoLocalDateSystemFormate(const std::string& utc);
  /// Whole years since the birthday, comparing month and day.
  static int CalculateAge(const Engine& engine, int year, int month, int day);

  static std::vector<std::string> SplitGameIDs(std::string_view gameids);
  static std::string CheckBadgeStatus(float value);
  static std::string ScoreShow(int score);

  template <class T>
  static void ShuffleList(Random& rng, std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
      size_t k = static_cast<size_t>(rng.Range(0, static_cast<int>(n)));
      --n;
      std::swap(list[n], list[k]);
    }
  }

  /// The offline notice ("Offline"), and a plain message titled "Message".
  static void ShowMessage();
  static void ShowMessage(const std::string& message);
};

}  // namespace corvane
