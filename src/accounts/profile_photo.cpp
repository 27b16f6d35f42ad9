/*
 * Keeps the user's photo as a file named after the unique id, and passes a fresh photo between
 * screens through a single in-memory slot.
 */
#include "accounts/profile_photo.h"

#include "accounts/account_screen.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

namespace corvane::profile_photo {

namespace {
// One slot for the whole process: a second HandOver before a take replaces the first photo.
std::optional<std::string>& Pending() {
  static std::optional<std::string> pending;
  return pending;
}
}  // namespace

std::string LocalPath(Engine&) {
  auto* state = GameState::Find();
  // The id becomes part of a path, so anything but a plain file name yields "", which LocalSource
  // and Save treat as failure.
  if (!state || !state->SignUpInfo.UniqueID || !IsPlainFileName(*state->SignUpInfo.UniqueID)) return {};
  return "profile/" + *state->SignUpInfo.UniqueID + ".png";
}

std::string LocalSource(Engine& engine) {
  std::string path = LocalPath(engine);
  auto* files = engine.GetService<FilePort>();
  if (path.empty() || !files || !files->Exists(path)) return {};
  return "file:" + path;
}

bool Save(Engine& engine, const std::string& png) {
  std::string path = LocalPath(engine);
  auto* files = engine.GetService<FilePort>();
  return !path.empty() && files && files->Write(path, png);
}

void HandOver(const std::string& png) { Pending() = png; }

std::optional<std::string> TakeHandedOver() { return std::exchange(Pending(), std::nullopt); }

}  // namespace corvane::profile_photo
