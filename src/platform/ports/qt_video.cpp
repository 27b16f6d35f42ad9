#include "platform/ports/qt_video.h"

#include "engine/base/guarded.h"
#include "engine/base/log.h"
#include "engine/ports/storage.h"

#include <QAudioOutput>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QSize>
#include <QVideoFrame>
#include <QVideoSink>

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
#include <dlfcn.h>
#endif

namespace corvane {

namespace {

/// Decoder threads for a video. The films are small (the intro is 360 x 780 at 15 pictures a second)
/// and one thread keeps up with them; the decoder's own choice, a thread for every processor, each
/// with its own context and pool of pictures, cost tens of megabytes on a desktop.
constexpr int kDecoderThreads = 2;

/// Caps the threads that the FFmpeg decoders start for themselves: the Qt backend asks for as many
/// as the library counts processors, and the library's count can be fixed before the first decoder
/// opens. The backend is a plug-in loaded later, so its library is looked up by name.
void CapDecoderThreads() {
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
  static const bool done = [] {
    for (const char* name : {"libavutil.so.57", "libavutil.so.58", "libavutil.so.59", "libavutil.so.56"}) {
      void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
      if (!library) continue;
      using ForceCount = void (*)(int);
      if (auto force = reinterpret_cast<ForceCount>(dlsym(library, "av_cpu_force_count"))) {
        force(kDecoderThreads);
        return true;
      }
    }
    return false;
  }();
  (void)done;
#endif
}

bool IsLoopbackHost(const QString& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

}  // namespace

void PreferFfmpegMedia() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  CapDecoderThreads();
}

QtVideo::QtVideo(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
  PreferFfmpegMedia();
  backgroundSink_ = std::make_unique<QVideoSink>();
  playerSink_ = std::make_unique<QVideoSink>();
  background_ = std::make_unique<QMediaPlayer>();
  player_ = std::make_unique<QMediaPlayer>();
  audio_ = std::make_unique<QAudioOutput>();
  // Each player keeps one output for its whole life and the layouts only look at it: the FFmpeg
  // backend builds its picture pipeline when playback starts, so an output that changed afterwards
  // would stay black, and one destroyed while its decoder thread still writes to it would crash.
  background_->setVideoSink(backgroundSink_.get());
  player_->setVideoSink(playerSink_.get());
  player_->setAudioOutput(audio_.get());

  connect(background_.get(), &QMediaPlayer::errorOccurred, this,
          [](QMediaPlayer::Error, const QString& text) {
            LogWarning("video: background cannot play: {}", text.toStdString());
          });
  // Ready means a picture to show: a file that loads but never gives a picture must not take the
  // cover away.
  // The app hears of the players from inside the window's loop, which nothing may leave.
  const auto heard = [] { return "the app's handling of a video event"; };
  connect(backgroundSink_.get(), &QVideoSink::videoFrameChanged, this,
          [this, heard](const QVideoFrame& frame) {
            if (!frame.isValid() || backgroundReadyRaised_ || background_->source().isEmpty()) return;
            backgroundReadyRaised_ = true;
            backgroundShown_ = true;
            emit backgroundShownChanged();
            RunGuarded([this] { BackgroundReady(); }, heard);
          });

  connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this,
          [this, heard](QMediaPlayer::MediaStatus status) {
            if (!open_) return;
            RunGuarded(
                [&] {
                  if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
                    CheckLoaded();
                  if (status == QMediaPlayer::EndOfMedia) Ended();
                  if (status == QMediaPlayer::InvalidMedia) Failed("the video cannot be read");
                },
                heard);
          });
  connect(player_.get(), &QMediaPlayer::durationChanged, this,
          [this, heard](qint64) { RunGuarded([this] { CheckLoaded(); }, heard); });
  connect(player_.get(), &QMediaPlayer::errorOccurred, this,
          [this, heard](QMediaPlayer::Error, const QString& text) {
            LogWarning("video: cannot play: {}", text.toStdString());
            if (open_) RunGuarded([&] { Failed(text.toStdString()); }, heard);
          });
}

QtVideo::~QtVideo() {
  backgroundSink_->disconnect(this);
  background_->disconnect(this);
  player_->disconnect(this);
  // The players stop their decoders before the outputs that these write to go.
  background_.reset();
  player_.reset();
}

QObject* QtVideo::BackgroundPlayer() const { return background_.get(); }
QObject* QtVideo::Player() const { return player_.get(); }
QObject* QtVideo::BackgroundFrames() const { return backgroundSink_.get(); }
QObject* QtVideo::PlayerFrames() const { return playerSink_.get(); }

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
  if (width_ <= 0 || height_ <= 0) {
    const QSize sink = playerSink_->videoSize();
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
