// The test program of the platform layer runs inside one Qt application, made before the first test
// and ended after the last, while Qt's own globals still stand.

#include <gtest/gtest.h>
#include <QGuiApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
