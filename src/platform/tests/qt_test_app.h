#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <functional>

namespace corvane::testing {

/// The Qt application of the test program, made by its main() before the tests run.
inline QGuiApplication& App() { return *qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

/// Runs Qt's events until `done` holds or the time is up; returns `done()`. The default time only
/// guards against a hang: a decoder or a window on a loaded machine can take several seconds.
inline bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 30000) {
  App();
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace corvane::testing
