#include "platform/tests/ui_fixture.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

namespace corvane {
namespace {

using testing::SpinUntil;

/// The kit's gallery: a menu screen with the tab bar, an in-game HUD and a dialog, drawn at the sizes
/// that layouts must hold. The pictures are kept in the build folder for a person to look at.
class KitGallery : public testing::UiFixture {
 protected:
  void Menu() {
    WidgetSet& w = AddPanel("Gallery", "kittest/Gallery").Widgets();
    w.Add<Text>("Greeting").SetText("Good morning, Ada");
    w.Add<Text>("Streak").SetText("12 days");
    w.Add<Image>("WeekGoal").SetFillAmount(0.7f);
    w.Add<Text>("WeekText").SetText("5 of 7 planks this week");
    w.Add<Button>("Games").SetText("Games");
    w.Add<Button>("Mix").SetText("Game mix");
    w.Add<Button>("Challenges").SetText("Challenges");
    w.Add<Button>("Bootcamp").SetText("Bootcamp");
    for (auto [name, on] : {std::pair{"Day", false}, {"Week", true}, {"Month", false}}) {
      auto& t = w.Add<Toggle>(name);
      t.SetText(name);
      t.SetGroup(&range_);
      t.SetIsOn(on);
    }
    auto& leaders = w.Add<List>("Leaders");
    const char* rows[][3] = {
        {"Mia K.", "Germany", "2:41"}, {"Ada L.", "Norway", "2:05"}, {"Sam O.", "Canada", "1:58"}};
    for (const auto& r : rows) {
      WidgetSet& row = leaders.AddRow();
      row.Add<Text>("Name").SetText(r[0]);
      row.Add<Text>("Country").SetText(r[1]);
      row.Add<Text>("Score").SetText(r[2]);
      row.Add<Text>("Me").SetVisible(std::string(r[0]) == "Ada L.");
    }
    w.Add<InputField>("Email").SetText("ada@corvane.test");
    auto& password = w.Add<InputField>("Password");
    password.SetKeyboard(KeyboardType::Password);
    password.SetText("secret");
    w.Add<Toggle>("Reminder").SetText("Daily reminder");
    w.Find<Toggle>("Reminder")->SetIsOn(true);
    w.Add<Slider>("Volume").SetValue(0.6f);
    w.Add<List>("Empty");
    w.Add<List>("Loading");
    w.Add<Button>("Start").SetText("Start workout");
    w.Add<Button>("Invite").SetText("Invite friends");

    WidgetSet& tabs = AddPanel("Footer", "kittest/Tabs").Widgets();
    for (const char* name : {"Home", "Progress", "Challenges", "Leaderboard", "Settings"}) {
      auto& t = tabs.Add<Toggle>(name);
      t.SetText(name);
      t.SetGroup(&tabs_);
      t.SetIsOn(std::string(name) == "Home");
    }
  }

  void Hud() {
    WidgetSet& w = AddPanel("Hud", "kittest/HudGallery").Widgets();
    w.Add<Text>("Clock").SetText("0:07");
    w.Add<Text>("Score").SetText("1280");
    w.Add<Image>("Power").SetFillAmount(0.45f);
    w.Add<Text>("Prompt").SetText("Twist left");
    w.Add<Text>("Warning").SetText("Keep your plank!");
  }

  void Message() {
    Object& overlay = scene->Create("UIRootOverlay");
    UiPanel& dialog = AddPanel("Message", "kittest/Message", &overlay);
    dialog.blocksInput = true;
    WidgetSet& w = dialog.Widgets();
    w.Add<Text>("Title").SetText("You are offline");
    w.Add<Text>("Message").SetText("Connect to the internet to see the leaderboard.");
    w.Add<Button>("Retry").SetText("Try again");
    w.Add<Button>("Cancel").SetText("Not now");
  }

  /// A board whose service failed: two rows of its choices and an empty state with a way on.
  UiPanel& EmptyBoard() {
    UiPanel& board = AddPanel("EmptyBoard", "kittest/EmptyBoard");
    WidgetSet& w = board.Widgets();
    w.Add<Button>("Back").SetText("Back");
    w.Add<Button>("Period").SetText("Today");
    w.Add<Button>("Kind").SetText("Plank games");
    w.Add<Button>("Retry").SetText("Retry");
    return board;
  }

  /// The controls of the forms: digit fields, a read-only one, a drop-down, sliders with markers, a
  /// locked tile and the date wheels.
  void Controls() {
    WidgetSet& w = AddPanel("Controls", "kittest/Controls").Widgets();
    w.Add<Button>("Back").SetText("Back");
    for (const char* name : {"Minutes", "Seconds"}) {
      auto& field = w.Add<InputField>(name);
      field.SetDigitsOnly(true);
      field.SetMaxLength(2);
      field.SetPlaceholder("00");
    }
    w.Find<InputField>("Minutes")->SetText("05");
    auto& name = w.Add<InputField>("Name");
    name.SetMaxLength(32);
    name.SetPlaceholder("Up to 32 letters");
    auto& code = w.Add<InputField>("Code");
    code.SetText("K7Q2ZD");
    code.SetReadOnly(true);
    auto& filter = w.Add<Dropdown>("Filter");
    filter.SetOptions({{"All", ""}, {"Active", ""}, {"Upcoming", ""}});
    filter.SetCaption("All");
    w.Add<Slider>("Energy").SetValue(0.62f);
    // The second slider draws its track from two pictures of the data folder.
    adapter->SetImageResolver(UiAdapter::DefaultImageResolver(pictures_.path().toStdString()));
    TrackPicture(QColor(0x2A, 0x35, 0x48), QColor(0x3A, 0x48, 0x60)).save(pictures_.filePath("track.png"));
    TrackPicture(QColor(0x3C, 0xC8, 0xF0), QColor(0xB6, 0xF0, 0x3C)).save(pictures_.filePath("fill.png"));
    auto& sleep = w.Add<Slider>("Sleep");
    sleep.SetTrackPictures("file:track.png", "file:fill.png");
    sleep.SetValue(0.25f);
    w.Add<Button>("Portrait").SetText("Upright");
    auto& landscape = w.Add<Button>("Landscape");
    landscape.SetText("Turned");
    landscape.SetInteractive(false);
    const char* wheels[][3] = {{"2026", "2027", "2028"}, {"May", "June", "July"}, {"29", "30", "1"}};
    const char* names[] = {"Year", "Month", "Day"};
    for (int i = 0; i < 3; ++i) {
      auto& list = w.Add<List>(std::string(names[i]) + "Wheel");
      for (int row = 0; row < 3; ++row) {
        WidgetSet& set = list.AddRow();
        set.Add<Text>("label").SetText(wheels[i][row]);
        set.Find<Text>("label")->SetTint(row == 1 ? Color::Hex(0xF4F7FB) : Color::Hex(0x93A1B8));
        auto& offset = set.Add<Slider>("offset");
        offset.SetRange(-10, 10);
        offset.SetValue(static_cast<float>(1 - row));  // later entries below, as the wheels turn
      }
      w.Add<DragArea>(std::string(names[i]) + "Drag");
    }
    w.Add<Button>("Create").SetText("Create challenge");
  }

  /// Draws at that size, saves the picture and checks that it is a real one.
  QImage Shoot(const char* name, int width, int height) {
    window->resize(width, height);
    hostItem->setSize(QSizeF(width, height));
    window->show();
    Frame();
    SpinUntil([] { return false; }, 400);  // transitions settle
    QImage picture = window->grabWindow();
    QDir().mkpath(CORVANE_GALLERY_DIR);
    picture.save(QString(CORVANE_GALLERY_DIR "/%1-%2x%3.png").arg(name).arg(width).arg(height));
    EXPECT_EQ(picture.size(), QSize(width, height));
    return picture;
  }

  /// A rounded bar shading from one colour to another, as a track's artwork.
  static QImage TrackPicture(QColor from, QColor to) {
    QImage picture(240, 24, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 240, 0);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 240, 24), 12, 12);
    return picture;
  }

  static int CountColour(const QImage& picture, QColor colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); y += 2)
      for (int x = 0; x < picture.width(); x += 2) {
        const QColor c = picture.pixelColor(x, y);
        if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                std::abs(c.blue() - colour.blue()) <
            12)
          ++count;
      }
    return count;
  }

  ToggleGroup range_, tabs_;
  QTemporaryDir pictures_;
};

const QColor kAccent(0xB6, 0xF0, 0x3C), kDanger(0xFF, 0x5D, 0x5D), kCard(0x1A, 0x23, 0x33);

TEST_F(KitGallery, MenuScreenHoldsFromSmallPhonesToLandscape) {
  Menu();
  for (auto [w, h] : {std::pair{390, 844}, {360, 640}, {844, 390}, {820, 1180}}) {
    const QImage picture = Shoot("menu", w, h);
    EXPECT_GT(CountColour(picture, kAccent), 200) << w << "x" << h << ": the main action and the lit tab";
    EXPECT_GT(CountColour(picture, kCard), 2000) << w << "x" << h << ": cards";
  }
  // The rest of the screen, scrolled into sight.
  UiPanel& gallery = *scene->Find("Gallery")->Get<UiPanel>();
  for (int page = 1; page <= 2; ++page) {
    Find(gallery, "screenScroll")->setProperty("contentY", page * 560);
    Shoot(page == 1 ? "menu-scrolled" : "menu-end", 390, 844);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(KitGallery, HudReadsOverTheGame) {
  Hud();
  for (auto [w, h] : {std::pair{390, 844}, {844, 390}, {360, 640}}) {
    const QImage picture = Shoot("hud", w, h);
    EXPECT_GT(CountColour(picture, kDanger), 300) << w << "x" << h << ": the warning and the clock";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A gauge, a prompt or a game's extras laid over the HUD are HUDs too: the band is shaded once, by the
// lowest on show, so that the score and the clock keep their brightness under another layer, and the
// layer above shades the band itself once the HUD under it is hidden.
TEST_F(KitGallery, TheBandIsShadedOnceUnderHudsLaidOverEachOther) {
  Hud();
  const QImage alone = Shoot("hud", 390, 844);
  AddPanel("Floats", "kittest/Float").Widgets().Add<Text>("Bonus");
  const QImage covered = Shoot("hud-covered", 390, 844);
  const QRect band(0, 0, 390, 104);
  EXPECT_EQ(alone.copy(band), covered.copy(band)) << "the layer above shaded the band again";

  scene->Find("Hud")->SetActive(false);
  const QImage above = Shoot("hud-above", 390, 844);
  EXPECT_LT(above.pixelColor(4, 4).lightness(), above.pixelColor(4, 400).lightness() - 60)
      << "the band lost its shade";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(KitGallery, FormControlsHoldOnSmallPhonesAndTablets) {
  Controls();
  for (auto [w, h] : {std::pair{390, 844}, {360, 640}, {820, 1180}}) {
    const QImage picture = Shoot("controls", w, h);
    EXPECT_GT(CountColour(picture, kAccent), 200)
        << w << "x" << h << ": the filled tracks and the main action";
  }
  UiPanel& controls = *scene->Find("Controls")->Get<UiPanel>();
  Find(controls, "screenScroll")->setProperty("contentY", 400);
  Shoot("controls-scrolled", 390, 844);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// On a turned phone the actions stand in a column beside the content; a footer whose actions are all
// hidden (a step of a form that has its own) leaves the content the whole width.
TEST_F(KitGallery, AHiddenFooterTakesNoColumnBesideTheContent) {
  Controls();
  UiPanel& controls = *scene->Find("Controls")->Get<UiPanel>();
  Shoot("controls-turned", 844, 390);
  auto* view = Find(controls, "screenScroll");
  ASSERT_TRUE(view);
  EXPECT_LT(view->width(), 844 - 200) << "the actions have no column of their own";
  controls.Widgets().Find<Button>("Create")->SetVisible(false);
  Shoot("controls-turned-no-actions", 844, 390);
  EXPECT_EQ(view->width(), 844);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(KitGallery, DialogOverAScreen) {
  Menu();
  Message();
  // The card keeps its sign both ways up: in a row of its own upright, small beside the title turned.
  UiPanel& dialog = *scene->Find("Message")->Get<UiPanel>();
  for (auto [w, h, beside] : {std::tuple{390, 844, false}, {844, 390, true}}) {
    Shoot("dialog", w, h);
    auto* above = Find(dialog, "dialogIcon");
    auto* besideTitle = Find(dialog, "dialogIconBesideTitle");
    ASSERT_TRUE(above && besideTitle);
    EXPECT_EQ(above->isVisible(), !beside) << w << "x" << h;
    EXPECT_EQ(besideTitle->isVisible(), beside) << w << "x" << h;
  }
  // A message with no title has nothing to stand the sign beside: turned, it keeps it above.
  dialog.Widgets().Find<Text>("Title")->SetText("");
  Shoot("dialog-untitled", 844, 390);
  EXPECT_TRUE(Find(dialog, "dialogIcon")->isVisible());
  EXPECT_FALSE(Find(dialog, "dialogIconBesideTitle")->isVisible());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Under a screen's own controls, an empty state's words and its way on stay in sight on a turned phone,
// where its sign stands small beside the title; upright the sign has a row of its own.
TEST_F(KitGallery, AnEmptyStateKeepsItsWordsAndWayOnInSightTurned) {
  Menu();
  UiPanel& board = EmptyBoard();
  for (auto [w, h, beside] : {std::tuple{390, 844, false}, {360, 640, false}, {844, 390, true}}) {
    Shoot("empty-board", w, h);
    auto* view = Find(board, "screenScroll");
    auto* action = Find(board, "emptyAction");
    auto* above = Find(board, "emptyIcon");
    auto* besideTitle = Find(board, "emptyIconBesideTitle");
    ASSERT_TRUE(view && action && above && besideTitle);
    const qreal bottom = action->mapToItem(view, QPointF(0, action->height())).y();
    EXPECT_LE(bottom, view->height()) << w << "x" << h << ": the way on is below the fold";
    EXPECT_EQ(above->isVisible(), !beside) << w << "x" << h;
    EXPECT_EQ(besideTitle->isVisible(), beside) << w << "x" << h;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace corvane
