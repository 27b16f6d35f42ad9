/*
 * Turns JSON reply texts into plain structs and lists. Each reader parses the text, checks its
 * outer shape, walks the array with EachObject and pulls members out with Text. Malformed JSON
 * raises no exception and ends as an empty result, so callers can't tell it from a reply with no
 * entries.
 */
#include "accounts/account_replies.h"

#include <nlohmann/json.hpp>

namespace corvane {

using Json = nlohmann::ordered_json;

namespace {

// With exceptions off, bad text gives a discarded value that is neither object nor array, so the
// readers' shape checks catch it.
Json Parse(std::string_view text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

/// A member as text: strings as they are, numbers and booleans written out, anything else "".
std::string Text(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  // {"id": 7} and {"id": "7"} both give "7", so FindTimeZoneById matches either form.
  if (it->is_number() || it->is_boolean()) return it->dump();
  return {};
}

// Skips items that are no objects: [{"message": "a"}, 3] gives one message.
template <class F>
void EachObject(const Json& array, F f) {
  if (!array.is_array()) return;
  for (const Json& item : array)
    if (item.is_object()) f(item);
}

}  // namespace

std::vector<TimeZoneDataInfo> GetTimeZoneData(std::string_view text) {
  std::vector<TimeZoneDataInfo> out;
  EachObject(Parse(text), [&](const Json& item) {
    // Filled by position as Id, Offset, Timezone. Swapping the last two would break
    // FindTimeZoneByText, which compares Offset.
    out.push_back({Text(item, "id"), Text(item, "timezone"), Text(item, "offset")});
  });
  return out;
}

// The result points into `zones`: it dangles once that vector is changed or destroyed, so don't
// pass a temporary.
const TimeZoneDataInfo* FindTimeZoneByText(const std::vector<TimeZoneDataInfo>& zones,
                                           std::string_view offset) {
  for (const auto& zone : zones)
    if (zone.Offset == offset) return &zone;
  return nullptr;
}

const TimeZoneDataInfo* FindTimeZoneById(const std::vector<TimeZoneDataInfo>& zones, std::string_view id) {
  for (const auto& zone : zones)
    if (zone.Id == id) return &zone;
  return nullptr;
}

std::vector<std::string> GetNotificationList(std::string_view text) {
  std::vector<std::string> out;
  EachObject(Parse(text), [&](const Json& item) { out.push_back(Text(item, "message")); });
  return out;
}

std::vector<AlbumData> GetAlbum(std::string_view text) {
  std::vector<AlbumData> out;
  Json json = Parse(text);
  if (json.is_object() && json.contains("data"))
    EachObject(json["data"], [&](const Json& item) {
      out.push_back({Text(item, "name"), Text(item, "id")});
    });
  return out;
}

std::vector<ImageURL> GetProfileImageData(std::string_view text) {
  std::vector<ImageURL> out;
  Json json = Parse(text);
  if (json.is_object() && json.contains("images"))
    EachObject(json["images"], [&](const Json& item) {
      out.push_back({Text(item, "width"), Text(item, "height"), Text(item, "source")});
    });
  return out;
}

PhotoPage GetPhotoPage(std::string_view text) {
  PhotoPage page;
  Json json = Parse(text);
  if (!json.is_object()) return page;
  if (json.contains("data"))
    EachObject(json["data"], [&](const Json& item) {
      // A photo without an id is dropped, while GetAlbum keeps entries with empty members.
      if (std::string id = Text(item, "id"); !id.empty()) page.ids.push_back(id);
    });
  if (json.contains("paging")) {
    page.next = Text(json["paging"], "next");
  }
  return page;
}

}  // namespace corvane
