// The least a Qt Quick program holds on this machine: a window with one text, and the same window over
// a 3D view of one cube drawn with a custom material, as every world of the app is. Prints its peak
// memory (ru_maxrss) once the window has drawn for a few seconds.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTimer>
#include <QUrl>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: probe FILE.qml\n");
    return 2;
  }
  QQmlApplicationEngine engine;
  engine.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  if (engine.rootObjects().isEmpty()) return 1;
  QTimer::singleShot(4000, &app, &QCoreApplication::quit);
  const int code = app.exec();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.1f\n", usage.ru_maxrss / 1024.0);
  return code;
}
