#include "platform/ports/qt_video.h"

#include "engine/base/guarded.h"
#include "engine/base/log.h"
#include "engine/ports/storage.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QProcess>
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

bool IsLoopbackHost(const QString& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

}  // namespace

void PreferFfmpegMedia() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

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

namespace {

constexpr auto kHeard = [] { return "the app's handling of a video event"; };

/// The film decoder's program, beside this one; empty where it is missing.
QString FilmProgram() {
  const QFileInfo program(QDir(QCoreApplication::applicationDirPath()).filePath("corvane-film"));
  return program.isExecutable() ? program.filePath() : QString();
}

}  // namespace

QtVideo::QtVideo(std::string dataFolder)
    : dataFolder_(std::move(dataFolder)),
      backgroundFeed_(std::make_unique<PictureFeed>()),
      playerFeed_(std::make_unique<PictureFeed>()) {
  PreferFfmpegMedia();
}

QtVideo::~QtVideo() {
  StopBackground();
  if (backgroundSink_) backgroundSink_->disconnect(this);
  if (background_) background_->disconnect(this);
  if (player_) player_->disconnect(this);
  // The players stop their decoders before the outputs that these write to go.
  background_.reset();
  player_.reset();
}

QMediaPlayer& QtVideo::MediaPlayer() {
  if (player_) return *player_;
  CapDecoderThreads();
  playerSink_ = std::make_unique<QVideoSink>();
  player_ = std::make_unique<QMediaPlayer>();
  audio_ = std::make_unique<QAudioOutput>();
  audio_->setVolume(volume_);
  // The player keeps one output for its whole life and the layouts only look at its feed: the FFmpeg
  // backend builds its picture pipeline when playback starts, so an output that changed afterwards
  // would stay black, and one destroyed while its decoder thread still writes to it would crash.
  player_->setVideoSink(playerSink_.get());
  player_->setAudioOutput(audio_.get());
  // The decoder hands its pictures over from its own thread; the feed takes them on this one.
  connect(playerSink_.get(), &QVideoSink::videoFrameChanged, playerFeed_.get(), &PictureFeed::Set);

  // The app hears of the players from inside the window's loop, which nothing may leave.
  connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (!open_) return;
    RunGuarded(
        [&] {
          if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) CheckLoaded();
          if (status == QMediaPlayer::EndOfMedia) Ended();
          if (status == QMediaPlayer::InvalidMedia) Failed("the video cannot be read");
        },
        kHeard);
  });
  connect(player_.get(), &QMediaPlayer::durationChanged, this,
          [this](qint64) { RunGuarded([this] { CheckLoaded(); }, kHeard); });
  connect(player_.get(), &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& text) {
            LogWarning("video: cannot play: {}", text.toStdString());
            if (open_) RunGuarded([&] { Failed(text.toStdString()); }, kHeard);
          });
  return *player_;
}

QMediaPlayer& QtVideo::BackgroundHere() {
  if (background_) return *background_;
  CapDecoderThreads();
  backgroundSink_ = std::make_unique<QVideoSink>();
  background_ = std::make_unique<QMediaPlayer>();
  background_->setVideoSink(backgroundSink_.get());
  connect(backgroundSink_.get(), &QVideoSink::videoFrameChanged, this, &QtVideo::TakeBackgroundFrame);
  connect(background_.get(), &QMediaPlayer::errorOccurred, this,
          [](QMediaPlayer::Error, const QString& text) {
            LogWarning("video: background cannot play: {}", text.toStdString());
          });
  return *background_;
}

void QtVideo::TakeBackgroundFrame(const QVideoFrame& frame) {
  // Pictures still on their way from a stopped film are dropped.
  if (!backgroundActive_) return;
  backgroundFeed_->Set(frame);
  // Ready means a picture to show: a file that loads but never gives a picture must not take the
  // cover away.
  if (!frame.isValid() || backgroundReadyRaised_) return;
  backgroundReadyRaised_ = true;
  backgroundShown_ = true;
  emit backgroundShownChanged();
  RunGuarded([this] { BackgroundReady(); }, kHeard);
}

void QtVideo::StartFilm(const QString& program, const QUrl& url, bool loop) {
  film_ = std::make_unique<QProcess>();
  film_->setProgram(program);
  QStringList arguments{url.toString(QUrl::FullyEncoded)};
  if (loop) arguments << "--loop";
  film_->setArguments(arguments);
  film_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  filmReader_ = FilmReader();
  QProcess* film = film_.get();
  connect(film, &QProcess::readyReadStandardOutput, this, [this, film] {
    filmReader_.Append(film->readAllStandardOutput());
    // Pictures that came faster than they are taken here are passed over.
    if (auto frame = filmReader_.Newest()) TakeBackgroundFrame(*frame);
    if (filmReader_.Broken()) {
      LogWarning("video: the film's decoder sent something that is not a picture");
      film->kill();
    }
  });
  connect(film, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
    if (code != 0 || status != QProcess::NormalExit) LogWarning("video: background cannot play");
  });
  connect(film, &QProcess::errorOccurred, this, [](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) LogWarning("video: the film's decoder does not start");
  });
  film_->start();
}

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
  backgroundActive_ = true;
  if (const QString program = FilmProgram(); !program.isEmpty()) {
    StartFilm(program, url, loop);
    return;
  }
  QMediaPlayer& background = BackgroundHere();
  background.setLoops(loop ? QMediaPlayer::Infinite : 1);
  background.setSource(url);
  background.play();
}

void QtVideo::StopBackground() {
  backgroundActive_ = false;
  if (film_) {
    film_->disconnect(this);
    film_->closeWriteChannel();
    film_->kill();
    film_->waitForFinished(1000);
    film_.reset();
  }
  filmReader_ = FilmReader();
  if (background_) {
    background_->stop();
    background_->setSource({});
  }
  backgroundFeed_->Set(QVideoFrame());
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
  MediaPlayer().setSource(url);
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
  if (open_ && player_) player_->play();
}

void QtVideo::Pause() {
  if (open_ && player_) player_->pause();
}

void QtVideo::Stop() {
  open_ = false;
  loadedRaised_ = false;
  width_ = height_ = 0;
  if (!player_) return;
  player_->stop();
  player_->setSource({});
}

bool QtVideo::IsPlaying() const {
  return open_ && player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}
double QtVideo::Position() const {
  return open_ && player_ ? static_cast<double>(player_->position()) / 1000.0 : 0;
}
double QtVideo::Length() const {
  return open_ && loadedRaised_ ? static_cast<double>(player_->duration()) / 1000.0 : 0;
}
void QtVideo::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (audio_) audio_->setVolume(volume_);
}
float QtVideo::Volume() const { return volume_; }

}  // namespace corvane
