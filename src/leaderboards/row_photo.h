#pragma once

#include "engine/ui/widgets.h"

#include <memory>
#include <string>

namespace corvane {

class Component;
class Engine;

/// Fetches a user's profile photo from the photo store (one download per row) and shows it in the row's
/// picture once it has arrived; a failed download keeps the default picture. The id is escaped as one
/// path segment in the address, and an id that could leave the cache folder is never a file name.
void LoadRowPhoto(Component& owner, std::weak_ptr<WidgetSet> row, const std::string& image,
                  const std::string& uniqueId);

/// Shows a photo that a reply carried as Base64 text (longer than 10 characters): decoded, kept in the
/// photo cache under the user's id and put into `image`. Anything that is not a picture leaves the image
/// as it was. Returns whether it showed one.
bool ShowBase64Photo(Engine& engine, Image& image, const std::string& base64, const std::string& uniqueId);

}  // namespace corvane
