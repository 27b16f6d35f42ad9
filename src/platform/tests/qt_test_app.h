#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <functional>

namespace corvane::testing {

/// The Qt application of the test program, made by its main() before the tests run.
inline QGuiApplication& App() { return *qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

/// Runs Qt's events until `done` holds or the time is up; returns `done()`.
inline bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  App();
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace corvane::testing
