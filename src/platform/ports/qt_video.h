#pragma once

#include "engine/ports/video.h"

#include <QObject>
#include <QUrl>

#include <memory>

class QMediaPlayer;
class QAudioOutput;
class QVideoSink;

namespace corvane {

/// Chooses Qt Multimedia's FFmpeg backend; the default one fails or crashes when its plug-ins are
/// missing. It must run before anything touches Qt Multimedia (a QML video output too); an explicit
/// QT_MEDIA_BACKEND is kept. It also caps the decoders' threads at two.
void PreferFfmpegMedia();

/// Video on Qt Multimedia's FFmpeg backend. Each player writes its pictures into its own sink, which
/// the kit's `BackgroundVideo` and `VideoSurface` draw wherever a layout shows them.
class QtVideo : public QObject, public VideoPort {
  Q_OBJECT
  /// The QVideoSinks that hold the newest picture of the background and of the player.
  Q_PROPERTY(QObject* backgroundFrames READ BackgroundFrames CONSTANT)
  Q_PROPERTY(QObject* playerFrames READ PlayerFrames CONSTANT)
  Q_PROPERTY(bool backgroundShown READ BackgroundShown NOTIFY backgroundShownChanged)

 public:
  /// `dataFolder` resolves addresses that are not web links.
  explicit QtVideo(std::string dataFolder = {});
  ~QtVideo() override;

  void PlayBackground(const std::string& address, bool loop = true) override;
  void StopBackground() override;
  void Open(const std::string& address) override;
  void Resume() override;
  void Pause() override;
  void Stop() override;
  bool IsOpen() const override { return open_; }
  bool IsPlaying() const override;
  double Position() const override;
  double Length() const override;
  int PictureWidth() const override { return width_; }
  int PictureHeight() const override { return height_; }
  void SetVolume(float volume) override;
  float Volume() const override;

  /// The QMediaPlayers, and their QVideoSinks.
  QObject* BackgroundPlayer() const;
  QObject* Player() const;
  QObject* BackgroundFrames() const;
  QObject* PlayerFrames() const;
  bool BackgroundShown() const { return backgroundShown_; }

  /// Where an address points: https links as they are, plain http only on the loopback (the local
  /// service), other text as a file of the data folder. Anything else gives an empty address.
  QUrl Resolve(const std::string& address) const;

 signals:
  void backgroundShownChanged();

 private:
  void CheckLoaded();

  std::string dataFolder_;
  std::unique_ptr<QVideoSink> backgroundSink_, playerSink_;
  std::unique_ptr<QMediaPlayer> background_;
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioOutput> audio_;
  bool backgroundShown_ = false;
  bool backgroundReadyRaised_ = false;
  bool open_ = false, loadedRaised_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace corvane
