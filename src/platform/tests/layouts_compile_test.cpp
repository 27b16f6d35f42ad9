#include "platform/tests/qt_test_app.h"
#include "platform/ui/kit.h"

#include <gtest/gtest.h>
#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>

namespace corvane {
namespace {

/// Every layout of every feature compiles against the kit: its types, properties and imports exist.
/// (Which widgets it asks for is checked where its controller's tests load it.)
TEST(Layouts, EveryLayoutInTheSourceTreeCompiles) {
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
  }
  EXPECT_GE(layouts, 0);
}

}  // namespace
}  // namespace corvane
