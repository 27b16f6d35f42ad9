#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// One entry of the service's time-zone list. `Offset` holds the reply's "timezone" (the text shown)
/// and `Timezone` its "offset"; the crossing is the service's naming.
struct TimeZoneDataInfo {
  std::string Id;
  std::string Offset;
  std::string Timezone;
};
/// A JSON array of {"id", "timezone", "offset"}, in reply order; anything else gives an empty list.
std::vector<TimeZoneDataInfo> GetTimeZoneData(std::string_view text);
/// The first entry whose shown text is `offset`, or none.
const TimeZoneDataInfo* FindTimeZoneByText(const std::vector<TimeZoneDataInfo>& zones,
                                           std::string_view offset);
const TimeZoneDataInfo* FindTimeZoneById(const std::vector<TimeZoneDataInfo>& zones, std::string_view id);

/// The messages of a JSON array of {"message"}, in reply order.
std::vector<std::string> GetNotificationList(std::string_view text);

/// A Graph album.
struct AlbumData {
  std::string name;
  std::string id;
};
std::vector<AlbumData> GetAlbum(std::string_view text);

/// One size of a Graph photo.
struct ImageURL {
  std::string width, height, source;
};
std::vector<ImageURL> GetProfileImageData(std::string_view text);

/// A page of an album's photos: the photo ids and the address of the next page ("" on the last page).
struct PhotoPage {
  std::vector<std::string> ids;
  std::string next;
};
/// Reads "data" and "paging.next" (never the last member of "paging", whatever that is).
PhotoPage GetPhotoPage(std::string_view text);

}  // namespace corvane
