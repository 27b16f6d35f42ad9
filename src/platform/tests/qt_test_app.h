#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <functional>
#include <memory>

namespace corvane::testing {

/// The one Qt application of a test program, made on first use.
inline QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "platform_tests";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = [] {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
  return *app;
}

/// Runs Qt's events until `done` holds or the time is up; returns `done()`.
inline bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  App();
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace corvane::testing
