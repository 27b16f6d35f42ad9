#pragma once

#include "engine/base/event.h"

#include <string>

namespace corvane {

/// Video: a looping background streamed behind the user interface (the intro screen), and one
/// full-screen player whose picture a layout shows and whose controls the app draws over it.
/// Addresses are https links, plain http on the loopback, or files of the data folder.
class VideoPort {
 public:
  virtual ~VideoPort() = default;

  /// Starts the background video from its beginning. BackgroundReady is raised once its first picture
  /// shows; when the video cannot be fetched it never is.
  virtual void PlayBackground(const std::string& address, bool loop = true) = 0;
  virtual void StopBackground() = 0;
  Event<> BackgroundReady;

  /// Opens a video in the player and starts it. Loaded is raised once its length and picture size are
  /// known, Ended when it has played to its end (it then rests on its last picture), Failed when it
  /// cannot be played (a refused address, a missing or broken file).
  virtual void Open(const std::string& address) = 0;
  virtual void Resume() = 0;
  virtual void Pause() = 0;
  /// Empties the player; nothing is raised for the video that was open.
  virtual void Stop() = 0;
  /// A video is open (playing, paused or ended).
  virtual bool IsOpen() const = 0;
  virtual bool IsPlaying() const = 0;
  /// Seconds from the start; the length is 0 until Loaded.
  virtual double Position() const = 0;
  virtual double Length() const = 0;
  /// The decoded picture's size in pixels, 0 x 0 until Loaded.
  virtual int PictureWidth() const = 0;
  virtual int PictureHeight() const = 0;
  /// The sound's volume, 0 to 1.
  virtual void SetVolume(float volume) = 0;
  virtual float Volume() const = 0;

  Event<> Loaded;
  Event<> Ended;
  Event<const std::string&> Failed;
};

}  // namespace corvane
