/*
 * Puts real QML layouts on screen from widgets held by a panel and checks both directions: what a
 * widget is told shows in the Qt items after a frame, and mouse, wheel or key events sent to the
 * window come back through the widgets' events. A typical test adds a panel and its widgets, runs
 * Frame so that the adapter catches up, then looks up the drawn items. Problems met on the way
 * gather in the fixture's list of errors, which many tests expect to be empty at the end. Later
 * tests cover finding items by their text, the cost of an idle sync, and a layout check that needs
 * no window.
 */
#include "platform/tests/ui_fixture.h"

#include "platform/ui/layout_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlProperty>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <functional>

#include <stdexcept>

namespace corvane {
namespace {

using testing::SpinUntil;

// Adds to the shared fixture one ready-made form and a way to read an item's text. The tests in
// this class run against the fixture's scene, adapter, window and error list.
class UiAdapterTest : public testing::UiFixture {
 protected:
  /// A form panel with every widget that its layout names.
  UiPanel& Form(Object* parent = nullptr) {
    // The widgets are all added before the caller runs a frame, because a name that the layout
    // asks for and the set lacks is reported as an error. Widget names start with a capital, while
    // the tests look up the drawn items in lower case: the widget "Title" is drawn by the item
    // "title".
    UiPanel& panel = AddPanel("Form", "kittest/Form", parent);
    WidgetSet& w = panel.Widgets();
    w.Add<Button>("Back").SetText("Back");
    w.Add<Text>("Title").SetText("Hello");
    w.Add<InputField>("Name").SetPlaceholder("Your name");
    auto& age = w.Add<InputField>("Age");
    age.SetDigitsOnly(true);
    age.SetKeyboard(KeyboardType::Number);
    w.Add<Toggle>("Remind").SetText("Remind me");
    w.Add<List>("Rows");
    w.Add<Button>("Save").SetText("Save");
    return panel;
  }
  static QString TextOf(QObject* item) { return item ? item->property("text").toString() : "<none>"; }
};

TEST_F(UiAdapterTest, DrawsWidgetsAndFollowsTheirChanges) {
  UiPanel& panel = Form();
  Frame();
  ASSERT_TRUE(adapter->ItemOf(panel));
  EXPECT_EQ(TextOf(Find(panel, "title")), "Hello");

  auto& title = *panel.Widgets().Find<Text>("Title");
  title.SetText("<b>Bold?</b>");
  Frame();
  // The same label is used again after it is hidden below: hiding a widget leaves its item in
  // place and only makes it invisible.
  QQuickItem* label = Find(panel, "title");
  EXPECT_EQ(TextOf(label), "<b>Bold?</b>");
  // 0 is Qt::PlainText, with which the tags come out as typed characters instead of making the
  // word bold.
  EXPECT_EQ(label->property("textFormat").toInt(), 0) << "users' text is drawn as plain text";
  title.SetVisible(false);
  Frame();
  EXPECT_FALSE(label->isVisible());
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list. The same holds for the other checks written this way.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiAdapterTest, TouchesReachTheControllerThroughTheWidgets) {
  UiPanel& panel = Form();
  int saved = 0;
  panel.Widgets().Find<Button>("Save")->Clicked.Subscribe([&] { ++saved; });
  bool remind = false;
  panel.Widgets().Find<Toggle>("Remind")->ValueChanged.Subscribe([&](bool on) { remind = on; });
  window->show();
  Frame();

  // Clicks the middle of an item: one 200 wide and 40 high is hit at (100, 20) of its own, mapped
  // to the scene because the click is sent to the window. The fatal assertion returns from the
  // lambda only, so a missing item fails the test and skips the click, but the test's body goes
  // on.
  auto tap = [&](QQuickItem* item) {
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    Frame();
  };
  tap(Find(panel, "save"));
  EXPECT_EQ(saved, 1);
  tap(Find(panel, "remind"));
  EXPECT_TRUE(remind);

  // The widget's state reaches its item with the next frame, so Frame has to run before the tap.
  // The tap before has already counted one press, hence 1 and not 0 is expected afterwards.
  panel.Widgets().Find<Button>("Save")->SetInteractive(false);
  Frame();
  tap(Find(panel, "save"));
  EXPECT_EQ(saved, 1) << "a button that is not interactive takes no press";
}

TEST_F(UiAdapterTest, AHandlerThatThrowsOnAPressIsLoggedAndTheWindowGoesOn) {
  UiPanel& panel = Form();
  // Qt does not support exceptions that travel out through its event delivery, so the throw must
  // be caught before it gets back there. What is left of it is one entry in the error list, with
  // the widget's name and the exception's text.
  panel.Widgets().Find<Button>("Save")->Clicked.Subscribe([] { throw std::runtime_error("no disk"); });
  bool remind = false;
  panel.Widgets().Find<Toggle>("Remind")->ValueChanged.Subscribe([&](bool on) { remind = on; });
  window->show();
  Frame();
  // The failing button comes first, so that the toggle's press shows whether input still works
  // after the exception.
  for (const char* name : {"save", "remind"}) {
    QQuickItem* item = Find(panel, name);
    ASSERT_TRUE(item) << name;
    QTest::mouseClick(window.get(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    Frame();
  }
  EXPECT_TRUE(remind) << "the next press still reaches its handler";
  // Fatal on purpose: the next line reads errors[0], which exists only if this holds. The exact
  // count also shows that the toggle's press logged nothing.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a press of \"Save\" failed: no disk"), std::string::npos) << errors[0];
}

TEST_F(UiAdapterTest, TypingFocusAndEnterGoBackToTheField) {
  UiPanel& panel = Form();
  auto& name = *panel.Widgets().Find<InputField>("Name");
  auto& age = *panel.Widgets().Find<InputField>("Age");
  std::vector<std::string> log;
  name.Changed.Subscribe([&](const std::string& t) { log.push_back("changed " + t); });
  name.EditEnded.Subscribe([&](const std::string& t) { log.push_back("ended " + t); });
  name.Submitted.Subscribe([&] { log.push_back("submitted"); });
  window->show();
  window->requestActivate();
  Frame();

  // The named item is a frame around the real editor, which it hands out as its "field" property.
  // Focus and text have to be checked on that inner item.
  QQuickItem* nameField = Find(panel, "name")->property("field").value<QQuickItem*>();
  QQuickItem* ageField = Find(panel, "age")->property("field").value<QQuickItem*>();
  ASSERT_TRUE(nameField && ageField);
  nameField->forceActiveFocus();
  Frame();
  EXPECT_TRUE(name.Focused());
  for (char c : std::string("Ada")) QTest::keyClick(window.get(), c);
  Frame();
  EXPECT_EQ(name.Value(), "Ada");
  QTest::keyClick(window.get(), Qt::Key_Return);
  Frame();
  EXPECT_FALSE(name.Focused());
  EXPECT_TRUE(ageField->hasActiveFocus()) << "Enter moves on to the next field";
  // The whole sequence is compared because the order matters: one change for each key, then the
  // end of the edit with the final text, then the submit. A handler of Submitted can therefore
  // rely on EditEnded having run.
  EXPECT_EQ(log,
            (std::vector<std::string>{"changed A", "changed Ad", "changed Ada", "ended Ada", "submitted"}));

  // No click is needed here: Enter has already moved the focus to the age field. Of the three keys
  // the x is dropped, which leaves 42.
  for (char c : std::string("4x2")) QTest::keyClick(window.get(), c);
  Frame();
  EXPECT_EQ(age.Value(), "42") << "a digits-only field takes only digits";
  // A text set from code while the user types must not overwrite the typing. The field goes on
  // showing 42 although the widget was told 7, and takes the 7 over once the focus has left it.
  age.SetText("7");
  Frame();
  EXPECT_EQ(TextOf(ageField), "42") << "the field leads while the user types";
  ageField->setFocus(false);
  nameField->forceActiveFocus();
  Frame();
  EXPECT_EQ(TextOf(ageField), "7");
}

// Checks that a drag is reported in the units of the widget's span instead of in pixels, and that
// wheel turns arrive as whole notches.
TEST_F(UiAdapterTest, WheelsFollowTheFingerInTheirOwnUnitsAndAMouseWheelTurnsByNotches) {
  UiPanel& panel = AddPanel("Wheels", "kittest/Wheels");
  std::vector<float> moved;
  std::vector<float> notches;
  for (const char* name : {"Year", "Month", "Day"}) {
    panel.Widgets().Add<List>(std::string(name) + "Wheel");
    auto& drag = panel.Widgets().Add<DragArea>(std::string(name) + "Drag");
    drag.SetSpan({0, 450});  // three rows of 150 units
  }
  auto& month = *panel.Widgets().Find<DragArea>("MonthDrag");
  month.Dragged.Subscribe([&](Vec2, Vec2 delta) { moved.push_back(delta.y); });
  month.Scrolled.Subscribe([&](float n) { notches.push_back(n); });
  window->show();
  Frame();
  QQuickItem* surface = nullptr;
  // Walks the tree of items for the one whose model is named MonthDrag. It is a std::function
  // because a plain lambda cannot call itself by name. Items without a model give a null pointer
  // and are passed over, but their children are still searched.
  std::function<void(QQuickItem*)> search = [&](QQuickItem* item) {
    auto* model = item->property("model").value<QObject*>();
    if (model && model->property("name").toString() == "MonthDrag") surface = item;
    for (QQuickItem* child : item->childItems()) search(child);
  };
  search(adapter->ItemOf(panel));
  ASSERT_TRUE(surface);
  // The span of 450 units covers the full height of the surface, whatever that is in pixels. On a
  // surface 300 pixels high a row is 100 pixels, and a drag of 100 pixels must come out as 150
  // units.
  const double row = surface->height() / 3;  // one row of the layout, in pixels
  const QPoint start = surface->mapToScene(QPointF(surface->width() / 2, surface->height() / 2)).toPoint();
  QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
  // Moves in quarters of a row, each worked out from the start point so that rounding does not add
  // up. For a row of 99 pixels the offsets are 25, 50, 74 and 99.
  for (int i = 1; i <= 4; ++i)
    QTest::mouseMove(window.get(), start + QPoint(0, static_cast<int>(std::lround(row * i / 4))));
  QTest::mouseRelease(window.get(), Qt::LeftButton, {},
                      start + QPoint(0, static_cast<int>(std::lround(row))));
  Frame();
  float total = 0;
  for (float dy : moved) total += dy;
  // The sum is negative because y grows downwards on the screen and upwards in the widget's units.
  // The margin of 8 units leaves room for positions rounded to whole pixels.
  EXPECT_NEAR(total, -150, 8) << "a finger moved down one row moves the wheel one row";

  // Qt counts 120 for one notch of a common mouse wheel, so 120 is one notch and -240 is two the
  // other way. sendEvent delivers the event before it returns, which is why the event can live on
  // the stack and no Frame is needed before the checks.
  auto turn = [&](int angle) {
    QWheelEvent wheel(QPointF(start),
                      surface->mapToGlobal(QPointF(surface->width() / 2, surface->height() / 2)), QPoint(),
                      QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.get(), &wheel);
  };
  turn(120);
  turn(-240);
  turn(60);  // half a notch from a trackpad waits for the other half
  EXPECT_EQ(notches, (std::vector<float>{1, -2}));
  // The half notch held back is completed here: 60 + 60 = 120 gives one more entry of 1. Neither
  // half is reported as 0.5.
  turn(60);
  EXPECT_EQ(notches, (std::vector<float>{1, -2, 1}));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiAdapterTest, ListRowsGetTheirOwnViews) {
  UiPanel& panel = Form();
  auto& rows = *panel.Widgets().Find<List>("Rows");
  std::vector<int> opened;
  auto addRow = [&](const std::string& title) {
    WidgetSet& row = rows.AddRow();
    row.Add<Text>("Title").SetText(title);
    // Read after AddRow, so the new row is already counted and its index is Count() - 1. The
    // handler takes the index by value, because this variable is gone when a press comes.
    int index = rows.Count() - 1;
    row.Add<Button>("Open").Clicked.Subscribe([&opened, index] { opened.push_back(index); });
  };
  Frame();
  QQuickItem* list = Find(panel, "rows");
  ASSERT_TRUE(list);
  // Collected afresh on each call, as the views come and go with the rows. The result is sorted by
  // y because the order of child items need not be the order on the screen, and the checks below
  // index it by row.
  auto delegates = [&] {
    QList<QQuickItem*> out;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      if (item->objectName() == "row" && item->isVisible()) out.push_back(item);
      for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(list);
    std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return out;
  };
  EXPECT_TRUE(delegates().empty());

  addRow("One");
  addRow("Two");
  Frame();
  ASSERT_EQ(delegates().size(), 2);
  EXPECT_EQ(delegates()[1]->property("title").toString(), "Two");
  // Rows have widget sets of their own, so a name such as "Title" is looked up within one row and
  // changes that row alone.
  rows.Row(1).Find<Text>("Title")->SetText("Second");
  Frame();
  EXPECT_EQ(delegates()[1]->property("title").toString(), "Second");
  // Presses through the row's model by its invokable "click", with no mouse involved. The second
  // row was pressed, so its captured index 1 is what arrives.
  QMetaObject::invokeMethod(delegates()[1]->property("model").value<QObject*>(), "click");
  EXPECT_EQ(opened, (std::vector<int>{1}));

  // A cleared list drops its old rows' views; their models no longer reach the freed widgets.
  QObject* oldModel = delegates()[0]->property("model").value<QObject*>();
  QPointer<QObject> guard(oldModel);
  rows.Clear();
  addRow("Fresh");
  Frame();
  // Waits for events instead of trusting one frame, since the views of removed rows may still be
  // there for a moment. It is fatal because the next line reads the first view.
  ASSERT_TRUE(SpinUntil([&] { return delegates().size() == 1; }));
  EXPECT_EQ(delegates()[0]->property("title").toString(), "Fresh");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Follows one set of panels through showing, hiding, reordering and destroying, with a running
// count of the panels that closed while no other took their place. The steps build on each other,
// so a step put in between shifts the numbers expected after it.
TEST_F(UiAdapterTest, PanelsStackInSiblingOrderUnderBothRootsAndFollowTheirObjects) {
  // The overlay root is created before the forms, yet its panel must be drawn above them: the kind
  // of root decides here, not the order of creation.
  Object& overlayRoot = scene->Create("UIRootOverlay");
  UiPanel& busy = AddPanel("Busy", "kittest/Overlay", &overlayRoot);
  busy.Widgets().Add<Text>("Message").SetText("Saving");
  busy.blocksInput = true;
  UiPanel& first = Form();
  UiPanel& second = Form();
  UiPanel& hidden = Form();
  hidden.GetObject().SetActive(false);
  Frame();
  // The inactive panel is counted as well: busy, first, second and hidden make 4.
  ASSERT_EQ(adapter->PanelCount(), 4);
  EXPECT_EQ(adapter->ClosedWithoutReplacement(), 0);
  // The order is set on the holder around a panel's layout, which is the parent of the item that
  // ItemOf gives. The holder also carries the visibility and the blocksInput and overlay
  // properties that are read below.
  auto z = [&](const UiPanel& p) { return adapter->ItemOf(p)->parentItem()->z(); };
  EXPECT_LT(z(first), z(second));
  EXPECT_LT(z(second), z(busy)) << "the overlay root comes after the screens";
  EXPECT_TRUE(adapter->ItemOf(busy)->parentItem()->property("blocksInput").toBool());
  // What lies on the overlay is drawn over the tab bar, and a screen there keeps no room for it.
  EXPECT_TRUE(adapter->ItemOf(busy)->parentItem()->property("overlay").toBool());
  EXPECT_FALSE(adapter->ItemOf(first)->parentItem()->property("overlay").toBool());
  busy.GetObject().SetActive(false);
  Frame();
  EXPECT_EQ(adapter->ClosedWithoutReplacement(), 0) << "an overlay that covers nothing closed";
  busy.GetObject().SetActive(true);

  // Moving the object among its siblings is enough to bring its panel to the front; the panel
  // itself is not touched.
  first.GetObject().GetTransform().SetAsLastSibling();
  Frame();
  EXPECT_LT(z(second), z(first));

  // The first close that counts: a screen on show goes and none appears in the same frame, so the
  // count goes from 0 to 1. Showing it again below does not take that back.
  second.GetObject().SetActive(false);
  Frame();
  EXPECT_FALSE(adapter->ItemOf(second)->parentItem()->isVisible());
  EXPECT_EQ(adapter->ClosedWithoutReplacement(), 1);
  second.GetObject().SetActive(true);
  Frame();
  EXPECT_TRUE(adapter->ItemOf(second)->parentItem()->isVisible());
  EXPECT_EQ(adapter->ClosedWithoutReplacement(), 1);

  hidden.GetObject().Destroy();
  Frame();
  EXPECT_EQ(adapter->ClosedWithoutReplacement(), 1) << "that panel never was on show";
  // The old panel goes and the new one comes before the next Frame, so the adapter sees both at
  // once and takes it as a replacement. With a Frame between the two, the close would stand alone.
  first.GetObject().Destroy();
  UiPanel& next = Form();
  Frame();
  EXPECT_EQ(adapter->ClosedWithoutReplacement(), 1) << "another panel took its place";
  next.GetObject().Destroy();
  Frame();
  // Of the 4 panels at the start, hidden and first are destroyed, and next came and went, which
  // leaves busy and second.
  EXPECT_EQ(adapter->PanelCount(), 2);
  EXPECT_EQ(adapter->ClosedWithoutReplacement(), 2);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Pins down how long a hidden panel keeps its items: still there after 10 frames, gone after 120.
// Code that holds an item across a long hide would be left with a dangling pointer.
TEST_F(UiAdapterTest, AHiddenPanelHasALayoutOnlyWhileItShowsOrHasJustHidden) {
  UiPanel& later = Form();
  later.GetObject().SetActive(false);
  UiPanel& menu = Form();
  Frame();
  EXPECT_FALSE(adapter->ItemOf(later)) << "made only once it shows";
  ASSERT_TRUE(adapter->ItemOf(menu));

  // Hidden for a moment, it comes back as it was.
  QQuickItem* before = adapter->ItemOf(menu);
  menu.GetObject().SetActive(false);
  for (int i = 0; i < 10; ++i) Frame();
  menu.GetObject().SetActive(true);
  Frame();
  // Comparing the pointers shows that the layout was kept, not made again with the same look.
  EXPECT_EQ(adapter->ItemOf(menu), before);

  // Hidden through a run, it lets go of its layout, and shows again as its widgets are now.
  menu.GetObject().SetActive(false);
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_FALSE(adapter->ItemOf(menu));
  // No item exists at this point to take the change. The text lives in the widget, and the layout
  // made on the next show reads it from there.
  menu.Widgets().Find<Text>("Title")->SetText("Again");
  menu.GetObject().SetActive(true);
  later.GetObject().SetActive(true);
  Frame();
  ASSERT_TRUE(adapter->ItemOf(menu));
  EXPECT_TRUE(adapter->ItemOf(menu)->parentItem()->isVisible());
  EXPECT_EQ(TextOf(Find(menu, "title")), "Again");
  EXPECT_EQ(TextOf(Find(later, "title")), "Hello");
  EXPECT_EQ(adapter->PanelCount(), 2);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiAdapterTest, ABlockingPanelTakesTheTouchesOfThoseBelow) {
  UiPanel& form = Form();
  int saved = 0;
  form.Widgets().Find<Button>("Save")->Clicked.Subscribe([&] { ++saved; });
  Object& overlayRoot = scene->Create("UIRootOverlay");
  UiPanel& busy = AddPanel("Busy", "kittest/Overlay", &overlayRoot);
  busy.Widgets().Add<Text>("Message");
  busy.blocksInput = true;
  window->show();
  Frame();
  QQuickItem* save = Find(form, "save");
  // Both clicks use this one point. The second, which does count, proves that the point lies on
  // the button, so the 0 after the first is due to the panel above and not to a miss.
  const QPoint centre = save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint();
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(saved, 0);
  busy.GetObject().SetActive(false);
  Frame();
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(saved, 1);
}

TEST_F(UiAdapterTest, AHudStandsClearOfTheLevellingNoteWhileItShowsAtEverySize) {
  UiPanel& hud = AddPanel("Hud", "kittest/HudFoot");
  hud.Widgets().Add<Text>("Prompt").SetText("Keep the climber inside the ring");
  window->show();
  // The note belongs to the host item and not to a panel, so it is looked up there by its object
  // name.
  QQuickItem* note = hostItem->findChild<QQuickItem*>("levelNote");
  ASSERT_TRUE(note);
  // The note and the banner have different parents, so their boxes can be compared only in scene
  // coordinates.
  const auto box = [](const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  };
  // Three sizes, each upright and on its side.
  const QSize sizes[] = {{390, 844}, {844, 390}, {360, 640}, {640, 360}, {820, 1180}, {1180, 820}};
  for (const QSize size : sizes) {
    window->resize(size);
    hostItem->setSize(size);
    Frame();
    // Shown anew for each size, because the note goes away by itself after a while. The text is
    // wrapped in a QVariant since that is how a function written in QML takes its arguments.
    QMetaObject::invokeMethod(hostItem.get(), "showNote",
                              Q_ARG(QVariant, QString("Mouse tilts the board · L levels it again")));
    QQuickItem* prompt = Find(hud, "prompt");
    ASSERT_TRUE(prompt);
    // Both have come to rest: the note fully in, the banner risen above it.
    SpinUntil([&] { return note->opacity() >= 1 && !box(note).intersects(box(prompt)); }, 2000);
    const QString at = QString("%1 x %2").arg(size.width()).arg(size.height());
    EXPECT_GE(note->opacity(), 1) << at.toStdString();
    EXPECT_FALSE(box(note).intersects(box(prompt))) << at.toStdString();
    // y grows downwards, so on a screen 844 high the banner's lower edge must lie below 633. This
    // rules out a banner that avoids the note by moving far up.
    EXPECT_GT(box(prompt).bottom(), size.height() * 0.75) << at.toStdString() << ": it stays at the foot";
  }
  // Once the note has gone, the banner stands on the foot of the screen again.
  const double raised = box(Find(hud, "prompt")).bottom();
  // Waits for both things together, the note gone and the banner at least 8 pixels lower than it
  // stood. The height it is compared with was taken at the last size of the loop.
  SpinUntil([&] { return !note->isVisible() && box(Find(hud, "prompt")).bottom() > raised + 8; }, 6000);
  EXPECT_FALSE(note->isVisible());
  EXPECT_GT(box(Find(hud, "prompt")).bottom(), raised + 8);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiAdapterTest, AFootBannerPopsUpFromItsFootAndKeepsItAsItsTextChanges) {
  UiPanel& hud = AddPanel("Hud", "kittest/HudFoot");
  auto& prompt = hud.Widgets().Add<Text>("Prompt");
  window->show();
  // The edge is mapped to the scene, so the banner's scale during its pop is included. A missing
  // item gives -1, which lies above the screen and makes the comparisons fail.
  const auto bottom = [&] {
    const QQuickItem* item = Find(hud, "prompt");
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).bottom() : -1.0;
  };
  for (const QSize size : {QSize{844, 390}, QSize{640, 360}}) {
    window->resize(size);
    hostItem->setSize(size);
    const std::string at = std::to_string(size.width()) + " x " + std::to_string(size.height());
    // A text that fits at full size, then one long enough to be set smaller on the small phone.
    prompt.SetText("TOUCH APPEARING PLANET");
    Frame();
    // The resting edge can be read only when the pop is over, which shows as a scale of exactly 1.
    SpinUntil([&] { return Find(hud, "prompt")->scale() == 1; }, 2000);
    const double foot = bottom();
    prompt.SetText("TOUCH & DESTROY PLANET - HOLD ON BLUE");
    Frame();
    EXPECT_DOUBLE_EQ(bottom(), foot) << at;
    // Shown again, it pops: its lower edge stays where it rests all the while.
    prompt.SetVisible(false);
    Frame();
    // The hidden banner must first have shrunk back to the scale its pop starts from. Shown too
    // early it would hardly grow, and the check of its edge would prove little.
    SpinUntil([&] { return Find(hud, "prompt")->scale() < 0.81; }, 2000);
    prompt.SetVisible(true);
    Frame();
    double lowest = foot, highest = foot;
    // Used as a sampler: the condition is false throughout, so it runs for the whole 400 ms and
    // notes the extremes. The lowest point is the greatest y. Scaled to 0.8 about its centre, a
    // banner 50 high would lift its edge by 5 pixels, far more than the 0.5 allowed.
    SpinUntil(
        [&] {
          lowest = std::max(lowest, bottom());
          highest = std::min(highest, bottom());
          return false;
        },
        400);
    EXPECT_NEAR(lowest, foot, 0.5) << at << ": never past the foot";
    EXPECT_NEAR(highest, foot, 0.5) << at << ": never lifted off it";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiAdapterTest, AHudsBannerDoesNotShowThroughAModalPanelAboveIt) {
  UiPanel& hud = AddPanel("Hud", "kittest/HudFoot");
  hud.Widgets().Add<Text>("Prompt").SetText("GOAL!");
  Object& overlayRoot = scene->Create("UIRootOverlay");
  UiPanel& menu = AddPanel("Menu", "kittest/Overlay", &overlayRoot);
  menu.Widgets().Add<Text>("Message").SetText("Paused");
  menu.blocksInput = true;
  // Uses the same layout as the HUD but comes after the menu under the overlay root, so the
  // difference between the two banners can come only from their place in the stack.
  UiPanel& above = AddPanel("Above", "kittest/HudFoot", &overlayRoot);
  above.Widgets().Add<Text>("Prompt").SetText("Over the menu");
  window->show();
  Frame();
  EXPECT_EQ(Find(hud, "prompt")->opacity(), 0) << "the menu was opened while the banner showed";
  EXPECT_EQ(Find(above, "prompt")->opacity(), 1) << "what is drawn above the menu is not covered";
  menu.GetObject().SetActive(false);
  Frame();
  EXPECT_EQ(Find(hud, "prompt")->opacity(), 1);
  // The menu is shown again exactly as before except for this flag, so the flag alone decides
  // whether the banner below is hidden.
  menu.blocksInput = false;  // a panel over the HUD that lets play go on hides nothing
  menu.GetObject().SetActive(true);
  Frame();
  EXPECT_EQ(Find(hud, "prompt")->opacity(), 1);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiAdapterTest, OneCardShowsAtATimeTheOthersWaitUnderIt) {
  // The return type is spelled out because a lambda without it would return the panel by value,
  // and the tests need the very panel that is in the scene.
  auto message = [&](const std::string& name, const std::string& title) -> UiPanel& {
    UiPanel& panel = AddPanel(name, "kittest/Message");
    panel.Widgets().Add<Text>("Title").SetText(title);
    panel.Widgets().Add<Text>("Message");
    panel.Widgets().Add<Button>("Retry").SetText("Retry");
    panel.Widgets().Add<Button>("Cancel").SetText("Cancel");
    panel.blocksInput = true;
    return panel;
  };
  UiPanel& result = message("Result", "Level 1 cleared");
  UiPanel& share = message("Share", "Share your run");
  Object& overlayRoot = scene->Create("UIRootOverlay");
  UiPanel& busy = AddPanel("Busy", "kittest/Overlay", &overlayRoot);
  busy.Widgets().Add<Text>("Message").SetText("Saving");
  busy.blocksInput = true;
  busy.GetObject().SetActive(false);
  window->show();
  Frame();
  auto waiting = [&](const UiPanel& panel) { return adapter->ItemOf(panel)->property("waiting").toBool(); };
  UiProbe probe(*hostItem);
  // Waits up to 600 ms for the title, since a card may take a moment to appear. For a title that
  // is expected to be absent the whole time passes, so the answer also covers a card that comes
  // late.
  auto shows = [&](const char* title) {
    SpinUntil([&] { return probe.Find(title) != nullptr; }, 600);
    return probe.Find(title) != nullptr;
  };
  EXPECT_TRUE(waiting(result)) << "both came in one frame: the lower one waits from the first";
  EXPECT_FALSE(waiting(share));
  EXPECT_TRUE(shows("Share your run"));
  EXPECT_FALSE(shows("Level 1 cleared"));

  busy.GetObject().SetActive(true);  // the busy indicator is no card: the card under it stays
  Frame();
  EXPECT_FALSE(waiting(share));
  busy.GetObject().SetActive(false);

  // The panel stays active and on top; only the flag changes. That is enough to end the other
  // card's wait, and setting it again brings the wait back.
  share.blocksInput = false;  // a panel that lets touches through is no card either
  Frame();
  EXPECT_FALSE(waiting(result));
  share.blocksInput = true;
  Frame();
  EXPECT_TRUE(waiting(result));

  share.GetObject().SetActive(false);
  Frame();
  EXPECT_FALSE(waiting(result)) << "the card above went: the one under it shows";
  EXPECT_TRUE(shows("Level 1 cleared"));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiAdapterTest, ANameTheControllerLacksIsAnError) {
  UiPanel& panel = AddPanel("Missing", "kittest/Missing");
  panel.Widgets().Add<Text>("Present");
  Frame();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("\"Absent\""), std::string::npos) << errors.front();
  EXPECT_GT(adapter->ErrorCount(), 0);
  // Emptied after each part, so that the next check sees only what was reported since.
  errors.clear();

  AddPanel("Nowhere", "kittest/DoesNotExist");
  Frame();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("DoesNotExist"), std::string::npos);
  errors.clear();

  // Each is said once, though the layout is made again after a long hide, or cannot be made each frame.
  panel.GetObject().SetActive(false);
  // 120 frames are enough for the hidden panel to lose its layout, so showing it makes the layout
  // again with the same name missing. Meanwhile the panel with the unknown layout stays active.
  // Neither may add a second report.
  for (int i = 0; i < 120; ++i) Frame();
  panel.GetObject().SetActive(true);
  Frame();
  ASSERT_TRUE(adapter->ItemOf(panel));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiAdapterTest, LayoutsComeOnlyFromBundlesUnlessTheSourceFolderIsAllowed) {
  // An empty folder turns the search of the sources off. The name that climbs out with ".." must
  // find nothing either.
  Layouts::SetDevelopmentSourceFolder("");
  EXPECT_TRUE(Layouts::Find("kittest/Form").isEmpty());
  EXPECT_TRUE(Layouts::Find("../tests/layouts/kittest/Form").isEmpty());
  errors.clear();
  // The folder is a static setting that outlives this test, so it has to be put back for the tests
  // that follow.
  Layouts::SetDevelopmentSourceFolder(CORVANE_TEST_LAYOUTS);
  EXPECT_FALSE(Layouts::Find("kittest/Form").isEmpty());
  EXPECT_FALSE(Layouts::Find("Form").isEmpty()) << "a layout is also found by its file name under a folder";
}

TEST_F(UiAdapterTest, TheSourceFolderFindsLayoutsAddedOrMovedAfterItWasFirstSearched) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Makes the folders on the way first, as opening a file does not create them. The file is closed
  // when the lambda ends, so its content is on disk before the next search.
  auto write = [&](const QString& relative) {
    QDir(folder.path()).mkpath(QFileInfo(relative).path());
    QFile file(folder.filePath(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\nItem {}\n");
  };
  auto found = [](std::string_view layout) { return Layouts::Find(layout).toLocalFile(); };
  write("first/screens/One.qml");
  Layouts::SetDevelopmentSourceFolder(folder.path().toStdString());
  EXPECT_EQ(found("screens/One"), folder.filePath("first/screens/One.qml"));

  // A name not met before is found without a rescan, whereas the moved file below is looked up
  // only after Rescan.
  write("second/screens/Two.qml");
  EXPECT_EQ(found("screens/Two"), folder.filePath("second/screens/Two.qml"))
      << "added after the first search";

  write("third/screens/One.qml");
  QFile::remove(folder.filePath("first/screens/One.qml"));
  Layouts::Rescan();
  EXPECT_EQ(found("screens/One"), folder.filePath("third/screens/One.qml")) << "moved to another folder";

  QFile::remove(folder.filePath("third/screens/One.qml"));
  Layouts::Rescan();
  errors.clear();
  EXPECT_TRUE(found("screens/One").isEmpty()) << "gone";
  Layouts::SetDevelopmentSourceFolder(CORVANE_TEST_LAYOUTS);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Gives the probe's tests a suite name of their own on the same fixture, as TEST_F takes the
// suite's name from the class.
class UiProbeTest : public testing::UiFixture {};

TEST_F(UiProbeTest, FindsByTextOrAccessibleNameAndTapsTheTopmost) {
  UiPanel& panel = AddPanel("Form", "kittest/Form");
  WidgetSet& w = panel.Widgets();
  w.Add<Button>("Back").SetText("Back");
  w.Add<Text>("Title").SetText("Hello there");
  w.Add<InputField>("Name");
  auto& age = w.Add<InputField>("Age");
  // The password keyboard is what marks the field as secret: its text must be left out of the
  // visible texts.
  age.SetKeyboard(KeyboardType::Password);
  age.SetText("hidden-secret");
  w.Add<Toggle>("Remind").SetText("Remind me");
  w.Add<List>("Rows");
  int saved = 0;
  w.Add<Button>("Save").SetText("Save");
  w.Find<Button>("Save")->Clicked.Subscribe([&] { ++saved; });
  window->show();
  Frame();

  UiProbe probe(*hostItem);
  const auto texts = probe.VisibleTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Hello there"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "hidden-secret"), texts.end())
      << "passwords are not read out";
  EXPECT_LT(std::find(texts.begin(), texts.end(), "Hello there"),
            std::find(texts.begin(), texts.end(), "Save"))
      << "top to bottom";

  QQuickItem* save = probe.Find("Save");
  ASSERT_TRUE(save);
  // No Frame follows the tap: the press has reached its handler by the time Tap returns.
  UiProbe::Tap(*save);
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(probe.Find("Back")) << "the back button is found by its accessible name";
  EXPECT_TRUE(probe.Find("hello")) << "a part of a text, in any case, is found too";
  EXPECT_FALSE(probe.Find("Nowhere"));

  Object& overlay = scene->Create("UIRootOverlay");
  UiPanel& busy = AddPanel("Busy", "kittest/Overlay", &overlay);
  busy.Widgets().Add<Text>("Message").SetText("Save");
  busy.blocksInput = true;
  Frame();
  // A plain wait of 300 ms, as its condition is never met, which gives the overlay time to come in
  // before the search.
  SpinUntil([] { return false; }, 300);
  QQuickItem* top = probe.Find("Save");
  ASSERT_TRUE(top);
  // Two items now read "Save", the button and the overlay's message. The text cannot tell them
  // apart, so the check asks which panel the found item lies in.
  EXPECT_TRUE(adapter->ItemOf(busy)->isAncestorOf(top)) << "the topmost item with the text wins";
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

class UiAdapterCost : public testing::UiFixture {};

// Only the number of refreshes can fail this test. The time is printed and recorded but not
// compared with a limit, as it depends on the machine.
TEST_F(UiAdapterCost, OnlyWidgetsThatChangedAreRefreshed) {
  // Ten screens of thirty widgets, as a deep menu stack has.
  std::vector<UiPanel*> panels;
  for (int p = 0; p < 10; ++p) {
    UiPanel& panel = AddPanel("Insets" + std::to_string(p), "kittest/Insets");
    panel.Widgets().Add<Text>("Caption").SetText("caption");
    // With the caption, 29 more make the thirty widgets of a panel.
    for (int w = 0; w < 29; ++w) panel.Widgets().Add<Text>("Extra" + std::to_string(w));
    panels.push_back(&panel);
  }
  Frame();
  // The layout's second label shows the Caption widget.
  QQuickItem* caption = adapter->ItemOf(*panels[3])->childItems().at(1);
  auto* model = qobject_cast<WidgetModel*>(caption->property("model").value<QObject*>());
  ASSERT_TRUE(model);
  int refreshes = 0;
  // Counts the signals of this one model, the caption of panel 3, so changes in other panels must
  // not show up here.
  QObject::connect(model, &WidgetModel::changed, [&refreshes] { ++refreshes; });

  const auto start = std::chrono::steady_clock::now();
  constexpr int kFrames = 600;
  // Calls Sync directly instead of Frame, so that only the adapter's work is timed. The total is
  // divided by the 600 rounds to give the time of one.
  for (int i = 0; i < kFrames; ++i) adapter->Sync(engine);
  const double perSync =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kFrames;
  EXPECT_EQ(refreshes, 0) << "nothing changed, nothing is refreshed";
  RecordProperty("sync_microseconds", std::to_string(perSync));
  std::printf("adapter sync of 10 panels x 30 widgets with no change: %.1f us\n", perSync);

  panels[3]->Widgets().Find<Text>("Caption")->SetText("new");
  panels[5]->Widgets().Find<Text>("Extra2")->SetText("other panel");
  // Synced twice to show that a change is handed on once: the first call refreshes the caption,
  // the second finds nothing new, and the total stays at 1.
  adapter->Sync(engine);
  adapter->Sync(engine);
  EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST_F(UiAdapterTest, ATintedTextShowsItsTint) {
  UiPanel& panel = Form();
  Frame();
  QQuickItem* label = Find(panel, "title");
  // Taken before any tint is set, so the last check can compare with the theme's colour without
  // naming it.
  const QColor plain = label->property("color").value<QColor>();
  panel.Widgets().Find<Text>("Title")->SetTint(Color(1, 0, 0));
  Frame();
  EXPECT_EQ(label->property("color").value<QColor>(), QColor(Qt::red));
  panel.Widgets().Find<Text>("Title")->SetTint(Color(1, 1, 1));
  Frame();
  EXPECT_EQ(label->property("color").value<QColor>(), plain) << "white is no tint: the theme's colour";
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Plain TEST with an engine of its own: the check reads the names from the layout without building
// it, so it needs neither window nor adapter.
TEST(LayoutCheck, NamesWhatTheLayoutAsksForAndThePanelLacksWithoutAnyQml) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Menu");
  UiPanel& panel = scene.Create("Missing").Add<UiPanel>();
  panel.SetLayout("kittest/Missing");
  panel.Widgets().Add<Text>("Present");
  EXPECT_EQ(MissingLayoutNames(panel), std::vector<std::string>{"Absent"});
  panel.Widgets().Add<Text>("Absent");
  EXPECT_EQ(MissingLayoutNames(panel), std::vector<std::string>{});
  panel.SetLayout("kittest/Nowhere");
  // A layout that cannot be found gives one entry instead of an empty list, so it cannot be
  // mistaken for a panel that has all its names.
  EXPECT_EQ(MissingLayoutNames(panel).size(), 1u);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST_F(UiAdapterTest, EachChangeOfItsWidgetFloatsAScore) {
  UiPanel& panel = AddPanel("Hud", "kittest/Float");
  auto& bonus = panel.Widgets().Add<Text>("Bonus");
  Frame();
  QQuickItem* floats = Find(panel, "floats");
  ASSERT_TRUE(floats);
  // Counts the labels whose text starts with a plus sign, each true comparison adding 1. Other
  // children of the item are left out.
  auto inAir = [&] {
    int labels = 0;
    for (QQuickItem* child : floats->childItems())
      labels += child->property("text").toString().startsWith("+");
    return labels;
  };
  EXPECT_EQ(inAir(), 0);
  bonus.SetText("+10");
  Frame();
  EXPECT_EQ(inAir(), 1);
  // Changes the widget but not its text, which shows that the label follows the change itself and
  // not a difference between old and new text.
  bonus.SetAnimationState("again");
  Frame();
  EXPECT_EQ(inAir(), 2) << "the same text floats again when the widget changes";
  EXPECT_TRUE(SpinUntil([&] { return inAir() == 0; }, 3000)) << "each one goes once it has faded";
}

}  // namespace
}  // namespace corvane
