#include "platform/ports/qt_video.h"

#include "engine/base/log.h"
#include "engine/ports/storage.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace corvane {

void PreferFfmpegMedia() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

QtVideo::QtVideo(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
  PreferFfmpegMedia();
  background_ = std::make_unique<QMediaPlayer>();
  player_ = std::make_unique<QMediaPlayer>();
  audio_ = std::make_unique<QAudioOutput>();
  player_->setAudioOutput(audio_.get());

  connect(background_.get(), &QMediaPlayer::mediaStatusChanged, this,
          [this](QMediaPlayer::MediaStatus status) {
            const bool shows = status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::LoadedMedia ||
                               status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::EndOfMedia;
            if (shows && !backgroundReadyRaised_ && !background_->source().isEmpty()) {
              backgroundReadyRaised_ = true;
              backgroundShown_ = true;
              emit backgroundShownChanged();
              BackgroundReady();
            }
          });
  connect(background_.get(), &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& text) {
            LogWarning("video: background cannot play: {}", text.toStdString());
          });
  connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia && playing_) Close();
  });
  connect(player_.get(), &QMediaPlayer::errorOccurred, this, [](QMediaPlayer::Error, const QString& text) {
    // The player stays open so that the user sees it and closes it, which runs the completion.
    LogWarning("video: cannot play: {}", text.toStdString());
  });
}

QtVideo::~QtVideo() {
  done_ = nullptr;
  background_->disconnect(this);
  player_->disconnect(this);
}

QObject* QtVideo::BackgroundPlayer() const { return background_.get(); }
QObject* QtVideo::Player() const { return player_.get(); }

QUrl QtVideo::Resolve(const std::string& address) const {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme == "https") return url;
  if (scheme.isEmpty() && IsDataPath(address) && !dataFolder_.empty())
    return QUrl::fromLocalFile(QString::fromStdString(dataFolder_ + "/" + address));
  LogWarning("video: refused address {}", address);
  return {};
}

void QtVideo::PlayBackground(const std::string& address, bool loop) {
  StopBackground();
  const QUrl url = Resolve(address);
  if (url.isEmpty()) return;
  background_->setLoops(loop ? QMediaPlayer::Infinite : 1);
  background_->setSource(url);
  background_->play();
}

void QtVideo::StopBackground() {
  background_->stop();
  background_->setSource({});
  backgroundReadyRaised_ = false;
  if (backgroundShown_) {
    backgroundShown_ = false;
    emit backgroundShownChanged();
  }
}

void QtVideo::Play(const std::string& address, std::function<void()> done) {
  Stop();
  done_ = std::move(done);
  SetPlaying(true);
  const QUrl url = Resolve(address);
  if (url.isEmpty()) return;  // the player shows, empty, until the user closes it
  player_->setSource(url);
  player_->play();
}

void QtVideo::Close() {
  if (!playing_) return;
  player_->pause();
  SetPlaying(false);
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done();
}

void QtVideo::Stop() {
  done_ = nullptr;
  player_->stop();
  player_->setSource({});
  SetPlaying(false);
}

void QtVideo::SetPlaying(bool playing) {
  if (playing_ == playing) return;
  playing_ = playing;
  emit playingChanged();
}

}  // namespace corvane
