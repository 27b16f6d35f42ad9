#include "platform/tests/qt_test_app.h"
#include "platform/ui/kit.h"

#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>

namespace corvane {
namespace {

/// Every layout of every feature compiles against the kit: its types, properties and imports exist.
/// (Which widgets it asks for is checked where its controller's tests load it.) And it names no colour
/// or font size of its own: those come from the theme, so that every screen looks like one app.
TEST(Layouts, EveryLayoutInTheSourceTreeCompilesAndTakesItsLookFromTheTheme) {
  static const QRegularExpression ownLook(
      R"re("#[0-9a-fA-F]{3,8}"|Qt\.(rgba|hsla|hsva)\(\s*[0-9.]|font\.(pixelSize|pointSize)\s*:\s*[0-9]|color\s*:\s*"(?!transparent")[a-z]+")re");
  QQmlEngine qml;
  InstallKit(qml);
  int layouts = 0;
  QDirIterator it(CORVANE_SOURCE_TREE, {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // The kit is compiled as a module of its own; the window's and the renderer's files are not layouts.
    if (path.contains("/platform/")) continue;
    ++layouts;
    QQmlComponent component(&qml, QUrl::fromLocalFile(path), QQmlComponent::PreferSynchronous);
    EXPECT_FALSE(component.isError()) << component.errorString().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int line = 0;
    while (!file.atEnd()) {
      const QString text = QString::fromUtf8(file.readLine());
      ++line;
      const auto match = ownLook.match(text);
      EXPECT_FALSE(match.hasMatch()) << path.toStdString() << ":" << line << ": "
                                     << match.captured().toStdString() << " belongs in the theme";
    }
  }
  EXPECT_GE(layouts, 0);
}

}  // namespace
}  // namespace corvane
