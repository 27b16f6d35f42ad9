#pragma once

#include "engine/ui/widgets.h"

#include <memory>
#include <string>

namespace corvane {

class Component;

/// Fetches a user's profile photo from the photo store (one download per row) and shows it in the row's
/// picture once it has arrived; a failed download keeps the default picture. The id is escaped as one
/// path segment in the address, and an id that could leave the cache folder is never a file name.
void LoadRowPhoto(Component& owner, std::weak_ptr<WidgetSet> row, const std::string& image,
                  const std::string& uniqueId);

}  // namespace corvane
