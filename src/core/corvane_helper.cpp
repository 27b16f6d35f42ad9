/*
 * Holds the game catalogue and the helpers for scaling, camera points, photos, dates and score
 * texts. Games() is the one table that scenes and titles are looked up in; the order and category
 * lists name games by number only. Photos run from Base64 text through the PNG header check to a
 * square size, with a default picture as the fallback. Service times are parsed, turned into
 * seconds since 1970 and shifted to the engine's zone before they are formatted. The tables are
 * constant once built, so the helpers keep no state between calls.
 */
#include "core/corvane_helper.h"

#include "core/clock.h"
#include "core/message_screen.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <regex>

namespace corvane {

using P = PremiumGameType;

// Built on the first call and kept for the life of the program, so references to rows stay valid.
// The lookups scan from the top and take the first match, so a game needs exactly one row; a new
// game without one has neither scene nor title.
const std::vector<GameRow>& CorvaneHelper::Games() {
  static const std::vector<GameRow> rows = {
      {PremiumGameType::ZidevoDazeroruz, GameScene::ZidevoDazeroruzScene, "VIZOVU ZIZUZOZOV"},
      {PremiumGameType::FunRunner, GameScene::FunRunnerScene, "FUN RUNNER"},
      {PremiumGameType::MightyMaze, GameScene::MightyMazeScene, "DAVOVO VOZI"},
      {PremiumGameType::Skyvault, GameScene::SkyvaultScene, "SKYVAULT"},
      {PremiumGameType::CoreChase, GameScene::CoreChaseScene, "ZOVEV OVAVA"},
      {PremiumGameType::MountainBikeMadness, GameScene::MountainBikeMadnessScene, "DAVARIVO VAZE REVOROR"},
      {PremiumGameType::Golf, GameScene::GolfGameScene, "DEDO DUZO VEZUV"},
      {PremiumGameType::Archery, GameScene::Archery, "VEZERAZ EZEZADIDO"},
      {PremiumGameType::BubbleBalance, GameScene::BubbleBalanceScene, "RIZORA DIVAD"},
      {PremiumGameType::SpaceMiner, GameScene::SpaceMiner, "RUDER UDIRAV"},
      {PremiumGameType::VedUvo, GameScene::VedUvoScene, "VEDUVO"},
      {PremiumGameType::RacquetBall, GameScene::RacquetBallScene, "RACQUET BALL"},
      {PremiumGameType::SimonSays, GameScene::SimonPlayScene, "DODERI REDIVA"},
      {PremiumGameType::SpaceInvader, GameScene::SpaceInvaderScene, "CORVANE INVADERS"},
      {PremiumGameType::SprintStack, GameScene::ColorStackScene, "VUDARE DAZUD"},
      {PremiumGameType::ZudodOdov, GameScene::BikeRaceScene, "ZUDODODOV"},
      {PremiumGameType::BaseLine, GameScene::BaseLineScene, "BASELINE"},
      {PremiumGameType::BeatBox, GameScene::DanceDanceScene, "BEAT BOX"},
      {PremiumGameType::SpeedRacer, GameScene::CubeRunner, "DOROD EDIDO"},
      {PremiumGameType::PlankTimer, GameScene::PlankTimerScene, "PLANK TIMER"},
      {PremiumGameType::TreasureHunt, GameScene::TreasureHuntScene, "TREASURE HUNT"},
      {PremiumGameType::AirHockey, GameScene::AirHockeyScene, "AIR HOCKEY"},
      {PremiumGameType::CorvaneKart, GameScene::CorvaneKartScene, "CORVANE KART"},
      {PremiumGameType::BrickBreak, GameScene::BrickBreakScene, "BALL BLASTER"},
      {PremiumGameType::VovedUvazo, GameScene::VovedUvazoScene, "ZADERA VUZAV"},
      {PremiumGameType::PlankWalker, GameScene::PlankWalkerScene, "ZIDOV ARERUD"},
      {PremiumGameType::WakeBoard, GameScene::WakeBoardScene, "WAKEBOARDING"},
      {PremiumGameType::SkeetShooting, GameScene::SkeetShootingScene, "RIDOD EVUVU"},
      {PremiumGameType::FishingMan, GameScene::FishingManScene, "CORVANE FISHING"},
      {PremiumGameType::Bobsled, GameScene::BobsledScene, "BOBSLED"},
      {PremiumGameType::DotGame, GameScene::DotGameScene, "DAZI VIVEVOZ"},
      {PremiumGameType::SnakeGame, GameScene::SnakeGameScene, "SIDEWINDER"},
      {PremiumGameType::Joust, GameScene::JoustScene, "DOROVA RERAVA"},
      {PremiumGameType::Frogger, GameScene::FroggerScene, "DIDEDO DURA"},
      {PremiumGameType::BrunchBuilder, GameScene::BrunchBuilderGameScene, "BRUNCH BUILDER"},
      {PremiumGameType::CoreChasePro, GameScene::ColorChaseProGameScene, "ZOVEV OVAVA PRO"},
      {PremiumGameType::Devere, GameScene::DevereScene, "DEVERE"},
      {PremiumGameType::SquatToughRunner, GameScene::ToughRunnerGameScene, "TOUGH RUNNER"},
      {PremiumGameType::ColorChaseProSquat, GameScene::ColorChaseProSquatGameScene, "VIVOD UDUVUR"},
      {PremiumGameType::TowerStack, GameScene::TowerStackScene, "DOVIV ADIREVE"},
      {PremiumGameType::SpaceEscapePro, GameScene::SpaceEscapeProScene, "ZUZAZ IRAZEV ORA"},
      {PremiumGameType::AirhockeyMultiplayer, GameScene::AirhockeyMultiplayerScene, "AIRHOCKEY MULTIPLAYER"},
      {PremiumGameType::SpaceEscapeProSquat, GameScene::SpaceEscapeSquatScene, "VUDER IDUVEV"},
      {PremiumGameType::CorvaneAsteroid, GameScene::CorvaneAstroidGameScene, "ASTEROID"},
  };
  return rows;
}

std::optional<GameScene> CorvaneHelper::PremiumGameTypeWithScene(PremiumGameType game) {
  for (const GameRow& row : Games())
    if (row.game == game) return row.scene;
  return std::nullopt;
}

// The view points at a string literal in the table, so callers may keep it.
std::string_view CorvaneHelper::PremiumGameTypeWithName(PremiumGameType game) {
  for (const GameRow& row : Games())
    if (row.game == game) return row.title;
  return {};
}

// Holds the same 41 games as PlankGames, in display order; 38, 39 and 43, the squat games, are
// left out. A game added to one of the two lists has to be added to the other to keep them in
// step.
const std::vector<std::pair<PremiumGameType, std::string_view>>& CorvaneHelper::MenuOrder() {
  static const std::vector<std::pair<PremiumGameType, std::string_view>> order = [] {
    std::vector<std::pair<PremiumGameType, std::string_view>> out;
    for (int id : {44, 1,  4,  5,  10, 42, 41, 40, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25,
                   24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 9,  8,  7,  6,  3,  2}) {
      auto game = static_cast<PremiumGameType>(id);
      // The list text of TowerStack differs from its title in the table, so it is set here;
      // changing the table row does not change this list.
      out.emplace_back(
          game, game == P::TowerStack ? std::string_view("TOWER STACKER") : PremiumGameTypeWithName(game));
    }
    return out;
  }();
  return order;
}

const std::vector<PremiumGameType>& CorvaneHelper::PremiumGameTypeWithNameOrder() {
  // The row order of the title table, which the game chooser follows.
  static const std::vector<PremiumGameType> order = [] {
    // Every number from 1 to 44 occurs once. 38, 39, 42 and 43 stand at the end, outside the
    // otherwise mostly descending order.
    std::vector<PremiumGameType> out;
    for (int id : {1,  4,  5,  10, 44, 41, 40, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23,
                   22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 9,  8,  7,  6,  3,  2,  38, 39, 42, 43})
      out.push_back(static_cast<PremiumGameType>(id));
    return out;
  }();
  return order;
}

// The video number is the base plus the game's number: game 1 gives 720131401, and games 24 and 25
// both give 720131424. Numbers outside 1 to 41 have no video.
std::optional<int> CorvaneHelper::GameInstructionVideo(PremiumGameType game) {
  int id = static_cast<int>(game);
  if (id < 1 || id > 41) return std::nullopt;
  // Games 24 and 25 share one video.
  constexpr int kFirstVideoId = 720131400;
  return kFirstVideoId + (id == 25 ? 24 : id);
}

namespace {
// The casts are unchecked, so a mistyped number becomes a value that matches no game and goes
// unnoticed.
std::vector<PremiumGameType> Ids(std::initializer_list<int> ids) {
  std::vector<PremiumGameType> out;
  for (int id : ids) out.push_back(static_cast<PremiumGameType>(id));
  return out;
}
// Takes 1 to 37 and then 40, 41, 42 and 44. The numbers skipped, 38, 39 and 43, are exactly those
// of SquatGames, so the two lists never overlap.
std::vector<PremiumGameType> PlankIds() {
  std::vector<PremiumGameType> out;
  for (int id = 1; id <= 37; ++id) out.push_back(static_cast<PremiumGameType>(id));
  for (int id : {40, 41, 42, 44}) out.push_back(static_cast<PremiumGameType>(id));
  return out;
}
}  // namespace

// These lists are filled during static initialisation, unlike the tables above, which are built on
// first use. A static initialiser in another source file must not read them, since the order
// between files is not fixed.
const std::vector<PremiumGameType> CorvaneHelper::LandScapeGames =
    Ids({1,  4,  2,  3,  7,  8,  9,  11, 13, 12, 14, 3,  16, 17, 19, 20,
         21, 22, 24, 25, 26, 27, 28, 30, 31, 32, 33, 34, 35, 42, 44});
const std::vector<PremiumGameType> CorvaneHelper::PortraitGames =
    Ids({5, 6, 10, 15, 18, 23, 29, 36, 37, 39, 40, 41, 43});
const std::vector<PremiumGameType> CorvaneHelper::Multiplayer = Ids({42});
const std::vector<PremiumGameType> CorvaneHelper::Strategy = Ids({35, 34, 26, 21, 18, 15, 13, 11, 9, 3, 2});
const std::vector<PremiumGameType> CorvaneHelper::Target =
    Ids({33, 32, 31, 29, 28, 24, 22, 20, 14, 12, 8, 7});
const std::vector<PremiumGameType> CorvaneHelper::MultiLevel = Ids({25, 17});
const std::vector<PremiumGameType> CorvaneHelper::PlankGames = PlankIds();
const std::vector<PremiumGameType> CorvaneHelper::SquatGames = Ids({43, 39, 38});

bool CorvaneHelper::Contains(const std::vector<PremiumGameType>& list, PremiumGameType game) {
  return std::find(list.begin(), list.end(), game) != list.end();
}

// Maps value linearly from min..max to minX..maxX: 5 in 0..10 becomes 150 in 100..200. Nothing is
// clamped, so 12 becomes 220. min and max must differ, as their difference is the divisor.
float CorvaneHelper::NormalizedValue(float value, float min, float max, float minX, float maxX) {
  return (value - min) * (maxX - minX) / (max - min) + minX;
}

// The inverse of NormalizedValue with the same argument order: min..max is still the original
// range and value lies in minX..maxX. For 150 with 0..10 and 100..200 it computes (1000 - 1500 -
// 0) / -100 = 5. minX and maxX must differ.
float CorvaneHelper::DeNormalizedValue(float value, float min, float max, float minX, float maxX) {
  return (max * minX + (min - max) * value - min * maxX) / (minX - maxX);
}

// With base 10 and f 350 the difference is -340, which wraps to 20; with 350 and 10 it is 340,
// which wraps to -20. At most one full turn is corrected, which is enough when both angles lie in
// 0..360.
float CorvaneHelper::UpdateAngleValue(float f, float baseAngle) {
  float d = baseAngle - f;
  if (d < -180) return 360 - std::fabs(d);
  if (d > 180) return d - 360;
  return d;
}

// A tagged object without a Camera does not end the search; the name is tried next. The result can
// be null, and callers have to test for it.
Camera* CorvaneHelper::GetCamera(const Engine& engine) {
  if (Object* tagged = engine.FindWithTag(Camera::kMainTag))
    if (auto* camera = tagged->Get<Camera>()) return camera;
  if (Object* named = engine.Find("MainCamera")) return named->Get<Camera>();
  return nullptr;
}

Vec3 CorvaneHelper::GetWorldPosition(const Engine& engine, float xPos, float yPos) {
  Camera* camera = GetCamera(engine);
  if (!camera) return {xPos, yPos, 0};
  // The camera is taken to stand at negative z looking towards the plane z = 0, so at z = -10 the
  // plane is 10 away.
  float distance = -camera->GetTransform().Position().z;
  return camera->ScreenToWorld({xPos, yPos}, distance, engine.Input().screenSize);
}

// Goes the other way from GetWorldPosition: xPos and yPos are a world point on the plane z = 0.
// Without a camera both return the input unchanged with z 0, so a caller can't tell this from a
// real result.
Vec3 CorvaneHelper::GetScreenPosition(const Engine& engine, float xPos, float yPos) {
  Camera* camera = GetCamera(engine);
  if (!camera) return {xPos, yPos, 0};
  return camera->WorldToScreen({xPos, yPos, 0}, engine.Input().screenSize);
}

bool CorvaneHelper::IsValidEmail(std::string_view email) {
  static const std::regex pattern(
      R"([a-z0-9!'#$%&*+/=?^_`{|}~-]+(\.[a-z0-9!'#$%&*+/=?^_`{|}~-]+)*@([a-z0-9]([a-z0-9-]*[a-z0-9])?\.)+[a-z]{2,})");
  std::string lower(email);
  // The pattern lists lower-case letters only, hence the folding. tolower is undefined for
  // negative values, so each char goes through unsigned char first.
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::regex_match(lower, pattern);
}

namespace {

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Width and height from a PNG's header; false when the bytes are not a PNG.
bool PngSize(std::string_view png, int& w, int& h) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of "IHDR", then 4
  // each for width and height. The size test comes first because the reads below are unchecked.
  if (png.size() < 24 || png.substr(0, 8) != kSignature || png.substr(12, 4) != "IHDR") return false;
  // PNG stores numbers with the highest byte first. The unsigned casts keep a byte of 0x80 or more
  // from being sign-extended over the others.
  auto be32 = [&](size_t at) {
    return static_cast<int>(
        (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
        (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]));
  };
  w = be32(16);
  h = be32(20);
  // A size with its top bit set reads as negative and is refused along with zero. By then w and h
  // have already been written.
  return w > 0 && h > 0;
}

}  // namespace

// Turns three bytes into four characters and pads the rest: "Man" gives "TWFu", "Ma" gives "TWE="
// and "M" gives "TQ==". Empty input gives an empty string.
std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kBase64[(v >> s) & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Collects six bits per character and emits a byte whenever eight are there; "TWE=" yields 18
// bits, so "Ma", and the two left over are dropped. Line breaks are skipped, while any other
// foreign character, or data after a "=", refuses the whole text. The length need not be a
// multiple of four, and empty text succeeds with an empty result.
std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  size_t padding = 0;
  for (char c : text) {
    if (c == '=') {
      ++padding;
      continue;
    }
    if (c == '\n' || c == '\r') continue;
    auto pos = kBase64.find(c);
    if (pos == std::string_view::npos || padding) return std::nullopt;
    buffer = (buffer << 6) | static_cast<unsigned>(pos);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // Old bits stay in the upper part of the buffer, and the mask removes them.
      out += static_cast<char>((buffer >> bits) & 0xff);
    }
  }
  if (padding > 2) return std::nullopt;
  return out;
}

PhotoSprite CorvaneHelper::DecodePhoto(std::string_view base64) {
  PhotoSprite sprite;
  auto bytes = Base64Decode(base64);
  // Text can be valid Base64 without being a picture, empty text for one, so the PNG header is
  // checked as well. Either failure switches to the default photo, whose size then replaces what
  // the first check wrote.
  if (!bytes || !PngSize(*bytes, sprite.width, sprite.height)) {
    bytes = Base64Decode(FileToText());
    PngSize(bytes.value_or(""), sprite.width, sprite.height);
    sprite.fromDefault = true;
  }
  // The PNG is kept whole; side only tells the user of the sprite how large a square to take from
  // it.
  sprite.png = bytes.value_or("");
  // A 100 x 30 picture starts at 50 and ends at 30; a 40 x 60 one starts at 128 and ends at 40.
  int side = sprite.width >= 50 && sprite.width < 128 ? 50 : 128;
  // A small picture gives a smaller square rather than one that reaches past its edges.
  sprite.side = std::min({side, sprite.width, sprite.height});
  return sprite;
}

namespace {
std::optional<LocalTime> ParseUtc(const std::string& text) {
  LocalTime t;
  if (!ParseDateTime(text, t)) return std::nullopt;
  return t;
}
// Counts every day as 86400 seconds: 1970-01-02 01:00:00 gives 90000. The fields must already be
// UTC, as no offset is applied.
double UtcSeconds(const LocalTime& t) {
  return static_cast<double>(DaysFromCivil(t.year, t.month, t.day)) * 86400 + t.hour * 3600 + t.minute * 60 +
         t.second;
}
}  // namespace

// Gives only the date, as MM-dd-yyyy, and "" for text that does not parse. The shift can change
// the day: 2024-01-01 02:00:00 in a zone five hours behind UTC gives 12-31-2023.
std::string CorvaneHelper::UTCtoLocalTime(const Engine& engine, const std::string& utc) {
  auto t = ParseUtc(utc);
  if (!t) return {};
  LocalTime local = ToLocal(engine, UtcSeconds(*t));
  return fmt::format("{:02}-{:02}-{:04}", local.month, local.day, local.year);
}

// The same shift as UTCtoLocalTime, but written yyyy-MM-dd.
std::string CorvaneHelper::UTCtoLocal(const Engine& engine, const std::string& utc) {
  auto t = ParseUtc(utc);
  return t ? FormatDate(ToLocal(engine, UtcSeconds(*t))) : std::string();
}

// Applies no zone, so the day stays as written; it only drops the time and unifies the date
// format.
std::string CorvaneHelper::UTCtoLocalDateSystemFormate(const std::string& utc) {
  auto t = ParseUtc(utc);
  return t ? FormatDate(*t) : std::string();
}

// Someone born on 2000-06-15 is 23 on 2024-06-14 and 24 a day later. A birthday on 29 February
// counts from 1 March in other years, and a date in the future gives a negative age or 0.
int CorvaneHelper::CalculateAge(const Engine& engine, int year, int month, int day) {
  LocalTime now = LocalNow(engine);
  int age = now.year - year;
  if (now.month < month || (now.month == month && now.day < day)) --age;
  return age;
}

// Separators at the end are dropped but inner gaps are kept: "3|7||" gives "3" and "7", while
// "3||7" gives "3", "" and "7". Empty input gives one empty string, so the result always has at
// least one element.
std::vector<std::string> CorvaneHelper::SplitGameIDs(std::string_view gameids) {
  while (!gameids.empty() && gameids.back() == charSeparators) gameids.remove_suffix(1);
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t bar = gameids.find(charSeparators, start);
    out.emplace_back(
        gameids.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

// Shortens from 900 up, to one decimal that is cut off rather than rounded: 900 gives "0.9k" and
// 1234 gives "1.2k". Smaller scores, negative ones included, stay as they are.
std::string CorvaneHelper::ScoreShow(int score) {
  static const std::vector<std::string> suffixes = [] {
    std::vector<std::string> out = {"", "k", "M", "B", "T"};
    for (char first : {'a', 'b'})
      for (char c = 'a'; c <= 'z'; ++c) out.push_back(std::string{first, c});
    return out;
  }();
  float s = static_cast<float>(score);
  size_t i = 0;
  if (score >= 900) {
    do {
      ++i;
      // Dividing by 100, flooring and then dividing by 10 keeps one decimal of the thousands.
      // 950000 becomes 950, still 900 or more, so a second pass makes it 0.9 with "M".
      s = std::floor(s / 100) / 10;
    } while (i < suffixes.size() && s >= 900);
  }
  std::string text = s != std::floor(s) ? fmt::format("{:.1f}", s) : FloatText(s);
  return text + suffixes[std::min(i, suffixes.size() - 1)];
}

// Up to 1000 the value is shown in full, so 950 stays "950" here where ScoreShow gives "0.9k".
// Above that the fraction is cut before shortening, and the value must fit an int.
std::string CorvaneHelper::CheckBadgeStatus(float value) {
  return value > 1000 ? ScoreShow(static_cast<int>(value)) : FloatText(value);
}

void CorvaneHelper::ShowMessage() {
  MessageController::ShowMessage("You are currently playing in offline mode.", MessageScreenType::OK,
                                 "Offline");
}

void CorvaneHelper::ShowMessage(const std::string& message) {
  MessageController::ShowMessage(message, MessageScreenType::OK, "Message");
}

}  // namespace corvane
