#pragma once

#include "engine/ports/video.h"
#include "platform/ports/film_stream.h"
#include "platform/ports/picture_feed.h"

#include <QObject>
#include <QUrl>

#include <memory>

class QMediaPlayer;
class QAudioOutput;
class QProcess;
class QVideoSink;

namespace corvane {

/// Chooses Qt Multimedia's FFmpeg backend; the default one fails or crashes when its plug-ins are
/// missing. It must run before anything touches Qt Multimedia (a QML video output too); an explicit
/// QT_MEDIA_BACKEND is kept.
void PreferFfmpegMedia();

/// Caps the threads that the FFmpeg decoders start for themselves at two, before the first player is
/// made: the Qt backend asks for as many as the library counts processors, and the library's count can
/// be fixed before the first decoder opens. The backend is a plug-in loaded later, so its library is
/// looked up by name, and only then: loading it brings libraries of its own.
void CapDecoderThreads();

/// Video on Qt Multimedia's FFmpeg backend. The background film (the intro's silent loop) is decoded by
/// the `corvane-film` program beside this one and comes down a pipe, so that the decoders and the
/// libraries they bring never enter this process for it; where that program is missing it plays here.
/// The player, with its sound, starts Qt Multimedia only when a video is first opened. The pictures of
/// each go to a feed of their own, which the kit's `BackgroundVideo` and `VideoSurface` draw wherever a
/// layout shows them.
class QtVideo : public QObject, public VideoPort {
  Q_OBJECT
  /// The PictureFeeds that hold the newest picture of the background and of the player.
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

  QObject* BackgroundFrames() const { return backgroundFeed_.get(); }
  QObject* PlayerFrames() const { return playerFeed_.get(); }
  bool BackgroundShown() const { return backgroundShown_; }

  /// Where an address points: https links as they are, plain http only on the loopback (the local
  /// service), other text as a file of the data folder. Anything else gives an empty address.
  QUrl Resolve(const std::string& address) const;

 signals:
  void backgroundShownChanged();

 private:
  void CheckLoaded();
  QMediaPlayer& MediaPlayer();
  QMediaPlayer& BackgroundHere();
  void StartFilm(const QString& program, const QUrl& url, bool loop);
  void TakeBackgroundFrame(const QVideoFrame& frame);

  std::string dataFolder_;
  std::unique_ptr<PictureFeed> backgroundFeed_, playerFeed_;
  std::unique_ptr<QProcess> film_;  // the background film's decoder, while it plays
  FilmReader filmReader_;
  // Made at their first use: each starts Qt Multimedia's backend.
  std::unique_ptr<QVideoSink> backgroundSink_, playerSink_;
  std::unique_ptr<QMediaPlayer> background_;
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioOutput> audio_;
  float volume_ = 1;
  bool backgroundActive_ = false;
  bool backgroundShown_ = false;
  bool backgroundReadyRaised_ = false;
  bool open_ = false, loadedRaised_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace corvane
