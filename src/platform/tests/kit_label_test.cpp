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

/// A row of choices keeps each one on a single line: five periods on a small phone's column are set
/// a little smaller rather than breaking "All time" in two; three short ones keep the label's size.
TEST_F(KitLabel, SegmentsKeepEachChoiceOnOneLine) {
  struct Case {
    const char* choices;
    int width;
    bool smaller;
  };
  for (Case c : {Case{"'Daily', 'Weekly', 'Monthly', 'Yearly', 'All time'", 312, true},
                 Case{"'Daily', 'Weekly', 'Monthly', 'Yearly', 'All time'", 520, false},
                 Case{"'Today', 'This month', 'All time'", 312, false}}) {
    QQmlComponent component(qml.get());
    component.setData(QString("import QtQuick\nimport Corvane\nSegmented { width: %1; models: [%2].map("
                              "(t, i) => ({ text: t, visible: true, checked: i === 0, click: () => {} })) }")
                          .arg(c.width)
                          .arg(c.choices)
                          .toUtf8(),
                      QUrl("qrc:/tests/Segments.qml"));
    std::unique_ptr<QQuickItem> row(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(row) << component.errorString().toStdString();
    row->setParentItem(window->contentItem());
    window->show();
    corvane::testing::SpinUntil([] { return false; }, 100);  // the row lays out
    std::vector<QQuickItem*> labels, open{row.get()};
    while (!open.empty()) {
      QQuickItem* item = open.back();
      open.pop_back();
      if (item->property("lineCount").isValid()) labels.push_back(item);
      for (QQuickItem* child : item->childItems()) open.push_back(child);
    }
    ASSERT_FALSE(labels.empty());
    for (QQuickItem* label : labels) {
      const QString text = label->property("text").toString();
      const int size = label->property("font").value<QFont>().pixelSize();
      EXPECT_EQ(label->property("lineCount").toInt(), 1) << text.toStdString() << " at " << c.width;
      EXPECT_FALSE(label->property("truncated").toBool()) << text.toStdString();
      EXPECT_EQ(size < 15, c.smaller) << text.toStdString() << " at " << size << " px";
      EXPECT_GE(size, 13) << text.toStdString();
    }
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace corvane
