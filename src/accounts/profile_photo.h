#pragma once

#include <optional>
#include <string>

namespace corvane {

class Engine;

/// The user's profile photo as the app keeps it: "profile/<UniqueID>.png" in the data folder, and a
/// photo just cropped that waits for the settings screen to take it (once).
namespace profile_photo {

/// The file of the signed-in user's photo; "" when the user has no unique id yet.
std::string LocalPath(Engine& engine);
/// The picture source for an Image widget, or "" when no photo is cached.
std::string LocalSource(Engine& engine);
bool Save(Engine& engine, const std::string& png);

/// Hands a cropped photo to the next settings screen that is shown.
void HandOver(const std::string& png);
/// Takes the photo handed over, if any; a second call gives none.
std::optional<std::string> TakeHandedOver();

}  // namespace profile_photo
}  // namespace corvane
