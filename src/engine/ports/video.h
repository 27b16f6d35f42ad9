#pragma once

#include "engine/base/event.h"

#include <functional>
#include <string>

namespace corvane {

/// Video: a looping background streamed behind the user interface (the intro screen), and a full-screen
/// player over everything (instruction videos). Addresses are https links or files of the data folder.
class VideoPort {
 public:
  virtual ~VideoPort() = default;

  /// Starts the background video from its beginning. BackgroundReady is raised once its first picture
  /// shows; when the video cannot be fetched it never is.
  virtual void PlayBackground(const std::string& address, bool loop = true) = 0;
  virtual void StopBackground() = 0;
  Event<> BackgroundReady;

  /// Plays a video full screen. `done` runs once, when the video ends or the user closes the player, and
  /// not at all after Stop().
  virtual void Play(const std::string& address, std::function<void()> done) = 0;
  /// The user closed the player: playback pauses and `done` runs.
  virtual void Close() = 0;
  /// Ends the player without running `done` (its owner went away).
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
};

}  // namespace corvane
