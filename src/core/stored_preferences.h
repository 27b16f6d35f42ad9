#pragma once

#include "core/preferences_store.h"

#include <string_view>

namespace corvane::stored {

/// The running app's preferences; none where no `PersistenceManager` runs (a bare test, a tool), when
/// the values below read as their fallbacks and writes are dropped.
PreferencesStore* Preferences();

int Int(std::string_view key, int fallback);
float Float(std::string_view key, float fallback);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);

}  // namespace corvane::stored
