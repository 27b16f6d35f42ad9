#include "platform/ports/qt_video.h"

#include "engine/base/log.h"
#include "engine/ports/storage.h"

#include <QAudioOutput>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QSize>
#include <QVideoFrame>
#include <QVideoSink>

namespace corvane {

namespace {

bool IsLoopbackHost(const QString& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

}  // namespace

void PreferFfmpegMedia() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

QtVideo::QtVideo(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
  PreferFfmpegMedia();
  background_ = std::make_unique<QMediaPlayer>();
  player_ = std::make_unique<QMediaPlayer>();
  audio_ = std::make_unique<QAudioOutput>();
  player_->setAudioOutput(audio_.get());

  connect(background_.get(), &QMediaPlayer::errorOccurred, this,
          [](QMediaPlayer::Error, const QString& text) {
            LogWarning("video: background cannot play: {}", text.toStdString());
          });
  // The intro's layout places its surface once the screen is built, which is after the video has been
  // asked to play: the new surface gets the picture, and its first picture is the one that counts.
  connect(background_.get(), &QMediaPlayer::videoOutputChanged, this, [this] {
    WatchForFirstBackgroundPicture();
    RestartForNewSurface(*background_);
  });

  connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (!open_) return;
    if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) CheckLoaded();
    if (status == QMediaPlayer::EndOfMedia) Ended();
    if (status == QMediaPlayer::InvalidMedia) Failed("the video cannot be read");
  });
  connect(player_.get(), &QMediaPlayer::durationChanged, this, [this](qint64) { CheckLoaded(); });
  connect(player_.get(), &QMediaPlayer::videoOutputChanged, this, [this] {
    if (open_) RestartForNewSurface(*player_);
  });
  connect(player_.get(), &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& text) {
            LogWarning("video: cannot play: {}", text.toStdString());
            if (open_) Failed(text.toStdString());
          });
}

QtVideo::~QtVideo() {
  background_->disconnect(this);
  player_->disconnect(this);
}

QObject* QtVideo::BackgroundPlayer() const { return background_.get(); }
QObject* QtVideo::Player() const { return player_.get(); }

QUrl QtVideo::Resolve(const std::string& address) const {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme == "https") return url;
  if (scheme == "http" && IsLoopbackHost(url.host())) return url;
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
  WatchForFirstBackgroundPicture();
  background_->setSource(url);
  background_->play();
}

void QtVideo::WatchForFirstBackgroundPicture() {
  disconnect(firstFrame_);
  QVideoSink* sink = background_->videoSink();
  // Ready means a picture to show: a loaded file that never draws (or no output to draw to) must not
  // take the cover away.
  if (!sink || backgroundReadyRaised_) return;
  firstFrame_ = connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
    if (!frame.isValid() || backgroundReadyRaised_ || background_->source().isEmpty()) return;
    backgroundReadyRaised_ = true;
    disconnect(firstFrame_);
    backgroundShown_ = true;
    emit backgroundShownChanged();
    BackgroundReady();
  });
}

void QtVideo::RestartForNewSurface(QMediaPlayer& player) {
  // The FFmpeg backend makes its picture pipeline, and the clock that moves the video on, when playback
  // starts: a surface attached after that would stay black and the video would stand still. Playback
  // starts again where it was, so that the new surface gets the picture.
  if (player.playbackState() != QMediaPlayer::PlayingState || !player.videoSink()) return;
  const qint64 at = player.position();
  player.stop();
  player.setPosition(at);
  player.play();
}

void QtVideo::StopBackground() {
  disconnect(firstFrame_);
  background_->stop();
  background_->setSource({});
  backgroundReadyRaised_ = false;
  if (backgroundShown_) {
    backgroundShown_ = false;
    emit backgroundShownChanged();
  }
}

void QtVideo::Open(const std::string& address) {
  Stop();
  open_ = true;
  const QUrl url = Resolve(address);
  if (url.isEmpty()) {
    Failed("the address was refused");
    return;
  }
  player_->setSource(url);
  player_->play();
}

void QtVideo::CheckLoaded() {
  if (!open_ || loadedRaised_ || player_->duration() <= 0) return;
  const QSize size = player_->metaData().value(QMediaMetaData::Resolution).toSize();
  width_ = size.width();
  height_ = size.height();
  if ((width_ <= 0 || height_ <= 0) && player_->videoSink()) {
    const QSize sink = player_->videoSink()->videoSize();
    width_ = sink.width();
    height_ = sink.height();
  }
  loadedRaised_ = true;
  Loaded();
}

void QtVideo::Resume() {
  if (open_) player_->play();
}

void QtVideo::Pause() {
  if (open_) player_->pause();
}

void QtVideo::Stop() {
  open_ = false;
  loadedRaised_ = false;
  width_ = height_ = 0;
  player_->stop();
  player_->setSource({});
}

bool QtVideo::IsPlaying() const { return open_ && player_->playbackState() == QMediaPlayer::PlayingState; }
double QtVideo::Position() const { return open_ ? static_cast<double>(player_->position()) / 1000.0 : 0; }
double QtVideo::Length() const {
  return open_ && loadedRaised_ ? static_cast<double>(player_->duration()) / 1000.0 : 0;
}
void QtVideo::SetVolume(float volume) { audio_->setVolume(std::clamp(volume, 0.0f, 1.0f)); }
float QtVideo::Volume() const { return audio_->volume(); }

}  // namespace corvane
