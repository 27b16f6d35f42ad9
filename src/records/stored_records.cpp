/*
 * Writes and reads one single-phone player as a JSON object, key by key. Both functions must use
 * the same keys for a saved player to come back whole, so a member added to the struct has to be
 * added to each.
 */
#include "records/stored_records.h"

namespace corvane {

void to_json(Json& j, const SinglePhoneModePlayerInfo& p) {
  j = Json::object();
  j["PlayerId"] = p.PlayerId;
  j["Name"] = p.Name;
  j["Time"] = p.Time;
  j["Score"] = p.Score;
  j["email"] = json::TextOrNull(p.email);
  j["UserId"] = json::TextOrNull(p.UserId);
  j["Age"] = p.Age;
  j["GenderType"] = p.GenderType;
  j["Photo"] = json::TextOrNull(p.Photo);
  j["CountryCode"] = json::TextOrNull(p.CountryCode);
  j["ApplicationId"] = p.ApplicationId;
}

void from_json(const Json& j, SinglePhoneModePlayerInfo& p) {
  // A missing key and a null both read as unset; Name and ApplicationId are plain texts and have
  // no such state.
  auto opt = [&](std::string_view key) -> std::optional<std::string> {
    auto it = j.find(std::string(key));
    if (it == j.end() || it->is_null()) return std::nullopt;
    return json::Text(j, key);
  };
  p.PlayerId = static_cast<int>(json::Integer(j, "PlayerId"));
  p.Name = json::Text(j, "Name");
  p.Time = static_cast<float>(json::Number(j, "Time"));
  p.Score = static_cast<int>(json::Integer(j, "Score"));
  p.email = opt("email");
  p.UserId = opt("UserId");
  p.Age = static_cast<int>(json::Integer(j, "Age"));
  p.GenderType = static_cast<int>(json::Integer(j, "GenderType"));
  p.Photo = opt("Photo");
  p.CountryCode = opt("CountryCode");
  p.ApplicationId = json::Text(j, "ApplicationId");
}

}  // namespace corvane
