/*
 * Checks that QR codes are read from pictures, first through DecodeQrCode alone and then through
 * QtQrScanner, with a picture file in place of the camera. A scan runs from UsePicture and Start
 * to TakeDecoded, which gives up its text once, and Stop ends both reading and preview. The tests
 * share only the picture folder; each scanner is made afresh.
 */
#include "platform/ports/qr_scanner.h"

#include <QGuiApplication>
#include <QImage>
#include <QTransform>

#include <gtest/gtest.h>

namespace corvane {
namespace {

const std::string kCodes = CORVANE_TEST_QR_DIR;

TEST(QrCodes, DecodesTheWholeTextOfAPrintedCode) {
  // A file that can't be loaded gives a null image, and the assert ends the test before that could
  // pass for a decoding failure.
  const QImage blanks(QString::fromStdString(kCodes + "/blanks.png"));
  ASSERT_FALSE(blanks.isNull());
  EXPECT_EQ(DecodeQrCode(blanks), "  Ab12&x?=  ") << "blanks and signs are kept as printed";
  EXPECT_EQ(DecodeQrCode(blanks.transformed(QTransform().rotate(90))), "  Ab12&x?=  ")
      << "a phone held sideways";
  EXPECT_EQ(DecodeQrCode(QImage(QString::fromStdString(kCodes + "/words.png"))), "Café für alle ✓");

  // A valid picture without a code and a null image both give nullopt, so the result doesn't tell
  // them apart.
  QImage white(240, 240, QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(DecodeQrCode(white), std::nullopt);
  EXPECT_EQ(DecodeQrCode(QImage()), std::nullopt);
}

TEST(QrCodes, AScanHandsOverItsCodeOnceAndStops) {
  QtQrScanner scanner;
  scanner.UsePicture(kCodes + "/blanks.png");
  EXPECT_EQ(scanner.TakeDecoded(), std::nullopt) << "nothing is read before the scan starts";

  scanner.Start();
  EXPECT_TRUE(scanner.Scanning());
  EXPECT_TRUE(qobject_cast<PictureFeed*>(scanner.PreviewFrames())->videoFrame().isValid())
      << "the preview shows what the camera sees";
  EXPECT_EQ(scanner.TakeDecoded(), "  Ab12&x?=  ");
  EXPECT_EQ(scanner.TakeDecoded(), std::nullopt) << "a code is handed over once";
  scanner.Stop();
  EXPECT_FALSE(scanner.Scanning());
  EXPECT_FALSE(qobject_cast<PictureFeed*>(scanner.PreviewFrames())->videoFrame().isValid());

  // Started over nothing, it reads the code held up while it runs; a code not taken dies with Stop.
  scanner.UsePicture("");
  scanner.Start();
  EXPECT_EQ(scanner.TakeDecoded(), std::nullopt);
  // The first test decodes this same picture, so the nullopt after Stop can't be blamed on an
  // unreadable code.
  scanner.UsePicture(kCodes + "/words.png");
  scanner.Stop();
  EXPECT_EQ(scanner.TakeDecoded(), std::nullopt);
}

TEST(QrCodes, WithoutThePermissionTheCameraShowsAndReadsNothing) {
  QtQrScanner scanner({.cameraAllowed = false});
  EXPECT_FALSE(scanner.HasCameraPermission());
  // The request is counted but doesn't lift the refusal: Start still yields neither text nor a
  // valid frame.
  scanner.RequestCameraPermission();
  EXPECT_EQ(scanner.PermissionRequests(), 1);
  scanner.UsePicture(kCodes + "/blanks.png");
  scanner.Start();
  EXPECT_EQ(scanner.TakeDecoded(), std::nullopt);
  EXPECT_FALSE(qobject_cast<PictureFeed*>(scanner.PreviewFrames())->videoFrame().isValid());
}

}  // namespace
}  // namespace corvane
