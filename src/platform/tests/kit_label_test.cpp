#include "platform/tests/ui_fixture.h"

#include <QQmlComponent>

namespace corvane {
namespace {

/// Names on narrow cards: with `fitWords` a label keeps every word whole, at the role's own size when
/// the words fit and smaller only when the longest one would not.
class KitLabel : public testing::UiFixture {
 protected:
  std::unique_ptr<QQuickItem> Make(const QString& text, int width) {
    QQmlComponent component(qml.get());
    component.setData(
        QString("import QtQuick\nimport Corvane\nLabel { role: \"heading\"; wrapMode: Text.WordWrap; "
                "maximumLineCount: 3; fitWords: true; width: %1; text: \"%2\" }")
            .arg(width)
            .arg(text)
            .toUtf8(),
        QUrl("qrc:/tests/FitWords.qml"));
    std::unique_ptr<QQuickItem> label(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_TRUE(label) << component.errorString().toStdString();
    return label;
  }
};

TEST_F(KitLabel, FitWordsKeepsLongNamesWholeOnANarrowCard) {
  struct Case {
    const char* text;
    int width;
    bool smaller;
  };
  for (Case c : {Case{"SKYVAULT", 140, false}, Case{"VIZOVU ZIZUZOZOV", 140, false},
                 Case{"AIRHOCKEY MULTIPLAYER", 120, true}, Case{"DAVARIVO VAZE REVOROR", 140, false},
                 Case{"WAKEBOARDING", 110, true}}) {
    std::unique_ptr<QQuickItem> label = Make(c.text, c.width);
    ASSERT_TRUE(label);
    const int size = label->property("font").value<QFont>().pixelSize();
    EXPECT_FALSE(label->property("truncated").toBool()) << c.text;
    EXPECT_LE(label->property("contentWidth").toReal(), c.width + 0.5) << c.text;
    EXPECT_EQ(size < 20, c.smaller) << c.text << " at " << size << " px";
    EXPECT_GE(size, 12) << c.text;
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace corvane
