/*
 * Reads and writes single preferences through the store of the running `PersistenceManager`,
 * looked up anew on each call.
 */
#include "core/stored_preferences.h"

#include "core/persistence_manager.h"

namespace corvane::stored {

PreferencesStore* Preferences() {
  PersistenceManager* manager = PersistenceManager::Find();
  return manager ? &manager->Store() : nullptr;
}

// The fallback serves both a missing store and a missing key; a stored 0 counts as present and is
// returned.
int Int(std::string_view key, int fallback) {
  PreferencesStore* store = Preferences();
  return store && store->HasKey(key) ? store->GetInt(key) : fallback;
}

float Float(std::string_view key, float fallback) {
  PreferencesStore* store = Preferences();
  return store && store->HasKey(key) ? store->GetFloat(key) : fallback;
}

void SetInt(std::string_view key, int value) {
  if (PreferencesStore* store = Preferences()) store->SetInt(key, value);
}

void SetFloat(std::string_view key, float value) {
  if (PreferencesStore* store = Preferences()) store->SetFloat(key, value);
}

}  // namespace corvane::stored
