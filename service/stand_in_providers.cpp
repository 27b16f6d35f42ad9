// Stand-ins for the outside services that a developer's machine cannot reach: Facebook sign-in with
// its Graph API (a profile, albums and photos), Sign in with Apple, and the bad-word filter. Each
// answer is labelled as a stand-in, and the sign-in providers only exist while the service is bound to
// loopback. Paths lie outside the app's API: /standin/facebook/..., /standin/apple/login and
// /standin/bad-word-filter.

#include "service/database.h"
#include "service/media.h"
#include "service/service.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace corvane::service {
namespace {

// Both sign-in answers, Facebook's and Apple's, carry this text. The word filter has a label of
// its own.
constexpr std::string_view kLabel = "Stand-in sign-in provider for local development: proves nothing";
// Counted in seconds and added to s.now() when a token is issued. The lookup asks for expires >
// now, so a token is already refused at exactly 3600 seconds of age.
constexpr double kTokenLifeSeconds = 60 * 60;

// The members are views and own no text. The users below are built from string literals, which
// last as long as the program; a user built from a temporary string would be left pointing at
// freed memory.
struct StandInUser {
  std::string_view id, first, last, email;
};
constexpr StandInUser kFacebookUser{"fb-standin-1001", "Sam", "Standin", "sam.standin@example.com"};
constexpr StandInUser kAppleUser{"ap-standin-2002", "Riley", "Standin", "riley.standin@privaterelay.example"};

// Photos are not stored. An album holds a count, and photo numbers run from 1 to that count.
struct Album {
  std::string_view id, name;
  int photos;
};
// One album needs several pages and one does not. With 50 to a page, 120 photos give pages of 50,
// 50 and 20, while 3 photos fit on the first. The ids contain a dash themselves, which ParsePhoto
// has to allow for.
constexpr std::array<Album, 2> kAlbums{{{"a-holidays", "Holidays", 120}, {"a-board", "Board days", 3}}};
constexpr int kPageSize = 50;
/// The full size of a stand-in photo: a landscape picture, as most are.
constexpr int kPhotoWidth = 720, kPhotoHeight = 540;

/// Words the stand-in filter refuses.
constexpr std::array<std::string_view, 8> kBadWords{"idiot", "stupid", "loser", "moron",
                                                    "dumb",  "crap",   "hate",  "ugly"};

/// A small PNG: a diagonal blend of two colours, so that pictures tell apart at a glance.
std::string Blend(int width, int height, std::uint32_t from, std::uint32_t to) {
  // Inside the loops t runs from 0 to just below 1. For 128 by 128 the last pixel has 254 / 256,
  // about 0.99, so each channel stays between its two end values and fits a byte.
  Picture picture{width, height, {}};
  picture.rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float t = static_cast<float>(x + y) / static_cast<float>(width + height);
      // Takes red, green and blue in turn, the byte order of picture.rgb. 0x2A6FDB gives 0x2A,
      // 0x6F and 0xDB.
      for (int shift : {16, 8, 0}) {
        float a = static_cast<float>((from >> shift) & 0xFF), b = static_cast<float>((to >> shift) & 0xFF);
        picture.rgb.push_back(static_cast<std::uint8_t>(static_cast<int>(a + (b - a) * t)));
      }
    }
  }
  return EncodePng(picture);
}

/// A stand-in photo: a landscape at dusk with a sun and two rows of hills, its colours and hills moved
/// by the seed, so that a crop shows plainly which part was kept.
std::string Photo(int width, int height, std::uint32_t seed) {
  // The picture depends on the arguments alone, so the same seed draws the same scene each time.
  // Seed 13 gives a phase of 4.81 and a sun at 0.25 + 0.13 = 0.38 of the width.
  const float phase = static_cast<float>(seed % 97) * 0.37f;
  const float sunX = 0.25f + static_cast<float>(seed % 50) / 100.0f, sunY = 0.32f, sunR = 0.11f;
  Picture picture{width, height, {}};
  picture.rgb.reserve(static_cast<std::size_t>(height) * 3 * static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    const float v = static_cast<float>(y) / static_cast<float>(height);
    for (int x = 0; x < width; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(width);
      float r = 40 + 200 * v, g = 60 + 90 * v, b = 140 + 40 * v;  // the sky, warming to the horizon
      // The horizontal distance is brought to units of the height, as the vertical one is. Without
      // the factor (4/3 at 720 by 540) the sun would be an ellipse.
      const float du = (u - sunX) * static_cast<float>(width) / static_cast<float>(height), dv = v - sunY;
      if (du * du + dv * dv < sunR * sunR) r = 255, g = 214, b = 120;
      // v grows downwards, so a pixel lies in the hills when v is greater than the ridge line. The
      // far ridge stays between 0.56 and 0.68, below the sun, whose lower edge is at 0.32 + 0.11 =
      // 0.43.
      const float far = 0.62f + 0.06f * std::sin(u * 9.0f + phase);
      const float near = 0.74f + 0.07f * std::sin(u * 5.0f + phase * 1.7f + 1.0f);
      if (v > far) r = 70, g = 110, b = 90;
      // Must come after the far hills: where both tests hold, the last colour set wins, which puts
      // the near row in front.
      if (v > near) r = 40 + 30 * v, g = 90 + 40 * v, b = 50;
      for (float c : {r, g, b})
        picture.rgb.push_back(static_cast<std::uint8_t>(static_cast<int>(std::clamp(c, 0.0f, 255.0f))));
    }
  }
  return EncodePng(picture);
}

// The seed changes both end colours through the exclusive or, so pictures with different seeds can
// be told apart. Blend reads just the low 24 bits of each result.
Reply PictureReply(std::uint32_t seed) {
  Reply r;
  r.contentType = "image/png";
  r.body = Blend(128, 128, 0x2A6FDB ^ (seed * 0x1F3D5B), 0xB6F03C ^ (seed * 0x0A0B0C));
  return r;
}

// The row holds the hash of the whole token, "standin-" included, so a lookup must hash the same
// full text. The plain token exists just in the returned value.
std::string IssueToken(Service& s, const StandInUser& user) {
  std::string token = "standin-" + s.RandomToken(24);
  Statement(s.Db(), "INSERT INTO provider_tokens (hash, provider_id, email, expires) VALUES (?, ?, ?, ?)")
      .BindAll(Service::HashSecret(token), std::string(user.id), std::string(user.email),
               s.now() + kTokenLifeSeconds)
      .Run();
  return token;
}

/// The stand-in user that a Bearer token was issued to, or none.
bool ProvesFacebookUser(Service& s, const Call& call) {
  // A missing or different scheme ends here, before the database is asked. The 7 below is the
  // length of "Bearer " with its blank.
  std::string header = call.Header("authorization");
  if (!header.starts_with("Bearer ")) return false;
  Statement q(s.Db(), "SELECT provider_id FROM provider_tokens WHERE hash = ? AND expires > ?");
  q.BindAll(Service::HashSecret(header.substr(7)), s.now());
  // An unknown or expired token yields no row, and Text(0) is then not read. The id is compared as
  // well because Apple's tokens lie in the same table and must not open the Facebook paths.
  return q.Step() && q.Text(0) == kFacebookUser.id;
}

// The pointer leads into the constant table, so it stays valid and nobody frees it. An unknown id
// gives nullptr.
const Album* FindAlbum(std::string_view id) {
  for (const Album& a : kAlbums)
    if (a.id == id) return &a;
  return nullptr;
}

/// "p-<album>-<n>" of a photo that exists.
bool ParsePhoto(std::string_view id, const Album*& album, int& n) {
  // The last dash parts album from number, since album ids have dashes too: "p-a-holidays-12"
  // splits into "a-holidays" and 12. "p-12" has its last dash at index 1 and is refused. The album
  // may be set even when the result is false, so callers use album and n after true alone.
  if (!id.starts_with("p-")) return false;
  std::size_t dash = id.rfind('-');
  if (dash <= 2) return false;
  album = FindAlbum(id.substr(2, dash - 2));
  std::string number(id.substr(dash + 1));
  if (!album || number.empty() || !std::all_of(number.begin(), number.end(), ::isdigit) || number.size() > 4)
    return false;
  // The checks above leave one to four digits, so stoi can neither throw nor overflow. The range
  // test then refuses 0 and, for "a-board", anything above 3.
  n = std::stoi(number);
  return n >= 1 && n <= album->photos;
}

// Empty pieces are dropped, so "/me//albums/" gives "me" and "albums", and an empty path gives an
// empty list. The pieces are copies and do not depend on the path's lifetime.
std::vector<std::string> Split(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// The order of the checks decides who gets in: first the login, then the method, then the public
// full pictures, then the token, and after it everything that needs one.
Reply Facebook(Service& s, const Call& call, std::string_view rest, const std::string& origin) {
  std::string base = origin + "/standin/facebook";
  if (call.method == "POST" && rest == "/login")
    return Reply::Value(Json{
        {"user_id", kFacebookUser.id}, {"access_token", IssueToken(s, kFacebookUser)}, {"label", kLabel}});
  if (call.method != "GET") return Reply::Fail(405, "Method not allowed");
  auto parts = Split(rest);
  const Album* album = nullptr;
  int n = 0;
  // A photo's full picture is a public address, as a content network's is: no token needed.
  if (parts.size() == 2 && parts[1] == "full" && ParsePhoto(parts[0], album, n)) {
    Reply r;
    r.contentType = "image/png";
    r.body = Photo(kPhotoWidth, kPhotoHeight, static_cast<std::uint32_t>(n * 13));
    return r;
  }
  // Every path below this line needs the token; a new one that must stay public belongs above.
  if (!ProvesFacebookUser(s, call)) return Reply::Fail(401, "Not signed in to the stand-in provider");
  if (parts.size() == 1 && parts[0] == "me")
    return Reply::Value(Json{{"id", kFacebookUser.id},
                             {"first_name", kFacebookUser.first},
                             {"last_name", kFacebookUser.last},
                             {"email", kFacebookUser.email}});
  if (parts.size() == 2 && parts[0] == "me" && parts[1] == "picture") return PictureReply(1);
  if (parts.size() == 2 && parts[0] == "me" && parts[1] == "albums") {
    Json data = Json::array();
    for (const Album& a : kAlbums) data.push_back({{"name", a.name}, {"id", a.id}});
    return Reply::Value(Json{{"data", data}});
  }
  // The assignment in the condition is meant: album is set and tested at once. The empty check
  // guards parts[0].
  if ((album = parts.empty() ? nullptr : FindAlbum(parts[0]))) {
    if (parts.size() == 2 && parts[1] == "picture") return PictureReply(7);
    if (parts.size() >= 2 && parts[1] == "photos") {
      // Pages go by path, not query: /<album>/photos/page/<n>.
      int page = parts.size() == 4 && parts[2] == "page" && parts[3].size() < 4 &&
                         std::all_of(parts[3].begin(), parts[3].end(), ::isdigit)
                     ? std::stoi(parts[3])
                     : 0;
      Json data = Json::array();
      // Pages count from 0 and photos from 1: page 0 lists 1 to 50, page 2 lists 101 to 120. A
      // page past the end gives an empty list, not an error. The page has at most three digits, so
      // the products stay small.
      for (int n = page * kPageSize + 1; n <= std::min(album->photos, (page + 1) * kPageSize); ++n)
        data.push_back({{"id", fmt::format("p-{}-{}", album->id, n)}});
      Json paging = {{"cursors", {{"before", std::to_string(page)}, {"after", std::to_string(page + 1)}}}};
      // "next" is left out on the last page, which is how a client knows to stop. For 120 photos
      // page 1 has it (100 < 120) and page 2 does not (150).
      if ((page + 1) * kPageSize < album->photos)
        paging["next"] = fmt::format("{}/{}/photos/page/{}", base, album->id, page + 1);
      if (page > 0) paging["previous"] = fmt::format("{}/{}/photos/page/{}", base, album->id, page - 1);
      return Reply::Value(Json{{"data", data}, {"paging", paging}});
    }
  }
  if (!parts.empty() && ParsePhoto(parts[0], album, n)) {
    // The source address leads to the public "full" path above, so an image loader can fetch it
    // without the token.
    if (parts.size() == 1)
      return Reply::Value(
          Json{{"images", Json::array({{{"width", kPhotoWidth},
                                        {"height", kPhotoHeight},
                                        {"source", fmt::format("{}/{}/full", base, parts[0])}}})},
               {"id", parts[0]}});
    if (parts.size() == 2 && parts[1] == "picture") {
      // The thumbnail is the same picture, small.
      Reply r;
      r.contentType = "image/png";
      // The seed must match the full picture's. Photo works in fractions of width and height, so
      // 180 by 135 with the same seed shows the same scene.
      r.body = Photo(kPhotoWidth / 4, kPhotoHeight / 4, static_cast<std::uint32_t>(n * 13));
      return r;
    }
  }
  return Reply::Fail(404, "Not found");
}

Reply Apple(Service& s, const Call& call) {
  if (call.method != "POST") return Reply::Fail(405, "Method not allowed");
  return Reply::Value(Json{{"user_id", kAppleUser.id},
                           {"email", kAppleUser.email},
                           {"given_name", kAppleUser.first},
                           {"family_name", kAppleUser.last},
                           {"identity_token", IssueToken(s, kAppleUser)},
                           {"label", kLabel}});
}

Reply BadWordFilter(const Call& call) {
  // With exceptions off, malformed text gives a discarded value, which is no object and gets the
  // 400 below.
  Json body = Json::parse(call.body, nullptr, false);
  if (!body.is_object() || !body.contains("content") || !body["content"].is_string())
    return Reply::Fail(400, "A content text is required");
  std::string text = body["content"].get<std::string>();
  // The lambda takes unsigned char because tolower is undefined for negative values, which the
  // bytes of UTF-8 letters can be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  int found = 0;
  // Words are also found inside longer ones, and each occurrence counts: "Hateful losers" gives 2,
  // through "hate" and "loser".
  for (std::string_view word : kBadWords)
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++found;
  // The verdict and the total go out as texts, not as a JSON boolean and number.
  return Reply::Value(Json{{"is-bad", found > 0 ? "true" : "false"},
                           {"bad-words-total", std::to_string(found)},
                           {"label", "Stand-in word filter for local development"}});
}

}  // namespace

Reply StandInRoute(Service& s, const Call& call) {
  constexpr std::string_view kFacebook = "/standin/facebook";
  std::string path = call.path.substr(0, call.path.find('?'));
  if (path == "/standin/bad-word-filter" && call.method == "POST") return BadWordFilter(call);
  // The word filter is answered above this gate, so it works with the sign-in providers switched
  // off; everything below is then a 404.
  if (!s.GetOptions().standInProvider) return Reply::Fail(404, "Not found");
  std::string host = call.Header("host");
  // Links are built on the host the client itself used, so that it can follow them. Without a Host
  // header they fall back to loopback and the service's port.
  std::string origin = "http://" + (host.empty() ? fmt::format("127.0.0.1:{}", s.GetOptions().port) : host);
  if (path.starts_with(kFacebook))
    return Facebook(s, call, std::string_view(path).substr(kFacebook.size()), origin);
  if (path == "/standin/apple/login") return Apple(s, call);
  return Reply::Fail(404, "Not found");
}

}  // namespace corvane::service
