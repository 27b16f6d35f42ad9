// Decodes one film and writes its pictures to the standard output as film packets, for a program that
// shows them without loading the decoders itself:
//   corvane-film ADDRESS [--loop]
// It stops at the film's end (unless it loops), on an error, and as soon as its standard input or
// output closes.

#include "platform/ports/film_stream.h"
#include "platform/ports/qt_video.h"

#include <QGuiApplication>
#include <QMediaPlayer>
#include <QSocketNotifier>
#include <QUrl>
#include <QVideoSink>

#include <unistd.h>
#include <csignal>
#include <cstdio>

namespace {

bool WriteAll(const QByteArray& bytes) {
  const char* at = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, at, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    at += written;
    left -= written;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: corvane-film ADDRESS [--loop]\n");
    return 2;
  }
  // No window is shown; a closed pipe ends the program through the failed write, not a signal.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  std::signal(SIGPIPE, SIG_IGN);
  corvane::PreferFfmpegMedia();
  corvane::CapDecoderThreads();
  QGuiApplication app(argc, argv);
  const QUrl address(QString::fromLocal8Bit(argv[1]));
  const bool loop = argc > 2 && qstrcmp(argv[2], "--loop") == 0;

  QMediaPlayer player;
  QVideoSink sink;
  player.setVideoSink(&sink);
  player.setLoops(loop ? QMediaPlayer::Infinite : 1);
  QObject::connect(&sink, &QVideoSink::videoFrameChanged, &app, [&](const QVideoFrame& frame) {
    if (!frame.isValid()) return;
    const QByteArray packet = corvane::FilmPacket(frame);
    if (!packet.isEmpty() && !WriteAll(packet)) app.exit(0);
  });
  QObject::connect(&player, &QMediaPlayer::errorOccurred, &app,
                   [&](QMediaPlayer::Error, const QString& text) {
                     std::fprintf(stderr, "corvane-film: %s\n", qPrintable(text));
                     app.exit(1);
                   });
  QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app, [&](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia && !loop) app.exit(0);
    if (status == QMediaPlayer::InvalidMedia) app.exit(1);
  });
  // The reader closes its end when it no longer wants the film.
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char byte;
    if (::read(STDIN_FILENO, &byte, 1) <= 0) app.exit(0);
  });
  player.setSource(address);
  player.play();
  const int status = app.exec();
  player.stop();
  return status;
}
