#pragma once

#include "engine/ports/video.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace corvane {

/// Chooses Qt Multimedia's FFmpeg backend; the default one fails or crashes when its plug-ins are
/// missing. It must run before anything touches Qt Multimedia (a QML video output too); an explicit
/// QT_MEDIA_BACKEND is kept.
void PreferFfmpegMedia();

/// Video on Qt Multimedia's FFmpeg backend. The panel host shows the background player below the
/// panels and the full-screen player above them (see Corvane/PanelHost.qml).
class QtVideo : public QObject, public VideoPort {
  Q_OBJECT
  Q_PROPERTY(QObject* backgroundPlayer READ BackgroundPlayer CONSTANT)
  Q_PROPERTY(QObject* player READ Player CONSTANT)
  Q_PROPERTY(bool backgroundShown READ BackgroundShown NOTIFY backgroundShownChanged)
  Q_PROPERTY(bool playing READ Playing NOTIFY playingChanged)

 public:
  /// `dataFolder` resolves addresses that are not web links.
  explicit QtVideo(std::string dataFolder = {});
  ~QtVideo() override;

  void PlayBackground(const std::string& address, bool loop = true) override;
  void StopBackground() override;
  void Play(const std::string& address, std::function<void()> done) override;
  Q_INVOKABLE void close() { Close(); }
  void Close() override;
  void Stop() override;
  bool Playing() const override { return playing_; }

  QObject* BackgroundPlayer() const;
  QObject* Player() const;
  bool BackgroundShown() const { return backgroundShown_; }

  /// Where an address points: https links as they are, other text as a file of the data folder.
  /// Plain http and other schemes give an empty address.
  QUrl Resolve(const std::string& address) const;

 signals:
  void backgroundShownChanged();
  void playingChanged();

 private:
  void SetPlaying(bool playing);

  std::string dataFolder_;
  std::unique_ptr<QMediaPlayer> background_;
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioOutput> audio_;
  std::function<void()> done_;
  bool backgroundShown_ = false;
  bool backgroundReadyRaised_ = false;
  bool playing_ = false;
};

}  // namespace corvane
