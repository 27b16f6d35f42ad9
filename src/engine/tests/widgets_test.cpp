#include "engine/ui/widgets.h"
#include "engine/scene/engine.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_order.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace {

TEST(ToggleGroup, ToggleAndGroupMayEndInEitherOrder) {
  auto toggle = std::make_unique<Toggle>("A");
  {
    ToggleGroup group;
    toggle->SetGroup(&group);
    toggle->SetIsOn(true);
    auto other = std::make_unique<Toggle>("B");
    other->SetGroup(&group);
    other.reset();
    EXPECT_EQ(group.Toggles().size(), 1u);
  }
  // The group is gone; the toggle works on alone and ends without touching it.
  toggle->Click();
  EXPECT_FALSE(toggle->IsOn());
}

TEST(ToggleGroup, CodeThatSetsAValueRunsTheHandlersAsAPressDoes) {
  ToggleGroup group;
  Toggle a("A"), b("B"), c("C");
  std::vector<std::string> heard;
  for (Toggle* t : {&a, &b, &c}) {
    t->SetGroup(&group);
    t->ValueChanged.Subscribe([&heard, t](bool on) { heard.push_back(t->Name() + (on ? " on" : " off")); });
  }
  a.SetIsOn(true);
  b.SetIsOn(true);   // from code: the one going off first
  b.SetIsOn(true);   // no change, no handler
  b.SetIsOn(false);  // a group that needs one on keeps it
  c.Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"A on", "A off", "B on", "B off", "C on"}));
  EXPECT_EQ(group.Active(), &c);
  // A locked toggle (a tile that cannot be chosen in this orientation) still tells of the press.
  int locked = 0;
  a.PressedWhileLocked.Subscribe([&] { ++locked; });
  a.SetInteractive(false);
  a.Click();
  EXPECT_EQ(locked, 1);
  EXPECT_FALSE(a.IsOn());
}

TEST(Widgets, LockedButtonsReportTheirPressAndHiddenOnesNothing) {
  Button tile("Tile");
  int clicked = 0, locked = 0;
  tile.Clicked.Subscribe([&] { ++clicked; });
  tile.PressedWhileLocked.Subscribe([&] { ++locked; });
  tile.Click();
  tile.SetInteractive(false);
  tile.Click();
  tile.SetVisible(false);
  tile.Click();
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(locked, 1);
}

TEST(Widgets, DropdownTellsEveryPickAndChangesOnlyOnANewIndex) {
  Dropdown filter("Filter");
  filter.SetOptions({{"All", ""}, {"Active", ""}, {"New", ""}});
  std::vector<int> chosen, changed;
  filter.Chosen.Subscribe([&](int i) { chosen.push_back(i); });
  filter.ValueChanged.Subscribe([&](int i) { changed.push_back(i); });
  filter.Choose(1);
  filter.Choose(1);  // the same option again: the list is asked for again
  filter.Choose(0);
  filter.Choose(7);  // no such option
  filter.SetIndexSilently(2);
  EXPECT_EQ(chosen, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(changed, (std::vector<int>{1, 0}));
  EXPECT_EQ(filter.Caption(), "All");
}

TEST(Widgets, SliderMovesAreTheUsersAndRebindingReplacesTheHandler) {
  Slider habit("Habit");
  int saves = 0, otherSaves = 0;
  std::vector<float> changes;
  habit.ValueChanged.Subscribe([&](float v) { changes.push_back(v); });
  habit.BindMoved([&](float) { ++otherSaves; });
  habit.BindMoved([&](float) { ++saves; });  // bound again to another day: only this one runs
  habit.SetValue(0.25f);                     // from code: shown, not saved
  habit.Move(0.3337f);                       // continuous: no snapping to steps
  habit.Move(0.3338f);
  habit.Move(1.5f);
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.3337f, 0.3338f, 1.0f}));
  EXPECT_EQ(saves, 3);
  EXPECT_EQ(otherSaves, 0);
  habit.SetInteractive(false);
  habit.Move(0.5f);
  habit.BindMoved({});
  habit.SetInteractive(true);
  habit.Move(0.5f);
  EXPECT_EQ(saves, 3);
  EXPECT_FLOAT_EQ(habit.Value(), 0.5f);
}

TEST(Widgets, InputFieldsFilterTypingHonourReadOnlyAndEndTheirEdit) {
  struct Case {
    bool digitsOnly;
    int maxLength;
    std::string typed, kept;
  } cases[] = {
      {true, 0, "12a:3", "123"},
      {true, 2, "0930", "09"},
      {false, 32, std::string(40, 'x'), std::string(32, 'x')},
      // The limit counts characters: 32 of them, each two bytes, are all kept.
      {false, 32,
       [] {
         std::string s;
         for (int i = 0; i < 33; ++i) s += "\xC3\xA9";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 32; ++i) s += "\xC3\xA9";
         return s;
       }()},
  };
  for (const Case& c : cases) {
    InputField field("Field");
    field.SetDigitsOnly(c.digitsOnly);
    field.SetMaxLength(c.maxLength);
    std::vector<std::string> changes;
    field.Changed.Subscribe([&](const std::string& t) { changes.push_back(t); });
    field.Type(c.typed);
    EXPECT_EQ(field.Value(), c.kept);
    EXPECT_EQ(changes, std::vector<std::string>{c.kept});
  }

  InputField minutes("Minutes");
  minutes.SetDigitsOnly(true);
  minutes.SetPlaceholder("00");
  std::vector<std::string> ended;
  minutes.EditEnded.Subscribe([&](const std::string& t) { ended.push_back(t); });
  minutes.SetFocused(true);
  minutes.Type("");
  minutes.SetFocused(false);  // focus taken away: the edit ends with what the field holds
  minutes.SetFocused(false);  // once
  minutes.SetText("05");
  minutes.SetReadOnly(true);
  minutes.SetFocused(true);
  minutes.Type("99");
  EXPECT_FALSE(minutes.Focused());
  EXPECT_EQ(minutes.Value(), "05");
  EXPECT_EQ(ended, std::vector<std::string>{""});
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Panels stand in the order they are drawn; one shown that blocks input holds every panel below it,
// wherever they are (a dialog over the tab bar and the screen, a message of the persistent scene over
// everything), and lets go once hidden.
TEST(PanelOrder, ABlockingPanelHoldsEveryPanelBelowItUntilItIsHidden) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Menu");
  Object& root = scene.Create("UIRoot");
  Object& overlay = scene.Create("UIRootOverlay");
  Object& persistentOverlay = engine.PersistentScene().Create("UIRootOverlay");
  auto panel = [](Scene& s, const char* name, Object& under, bool blocks) -> UiPanel& {
    UiPanel& p = s.Create(name, &under).Add<UiPanel>();
    p.blocksInput = blocks;
    return p;
  };
  UiPanel& message = panel(engine.PersistentScene(), "Message", persistentOverlay, true);
  UiPanel& dialog = panel(scene, "Dialog", overlay, true);
  UiPanel& home = panel(scene, "Home", root, false);
  UiPanel& footer = panel(scene, "Footer", root, false);
  message.GetObject().SetActive(false);

  EXPECT_EQ(PanelsInDrawOrder(engine), (std::vector<UiPanel*>{&home, &footer, &dialog, &message}));
  struct Case {
    const char* what;
    bool dialogShown, messageShown;
    std::vector<bool> takes;  // home, footer, dialog, message
  };
  const Case cases[] = {
      {"the dialog holds the screen and the tab bar", true, false, {false, false, true, false}},
      {"with it hidden, all below take input", false, false, {true, true, false, false}},
      {"a message over it holds the dialog too", true, true, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    dialog.GetObject().SetActive(c.dialogShown);
    message.GetObject().SetActive(c.messageShown);
    const std::vector<UiPanel*> panels = PanelsInDrawOrder(engine);
    const std::size_t covered = CoveredCount(panels);
    std::vector<bool> takes;
    for (std::size_t i = 0; i < panels.size(); ++i)
      takes.push_back(i >= covered && panels[i]->IsActiveAndEnabled());
    EXPECT_EQ(takes, c.takes) << c.what;
  }
}

}  // namespace
}  // namespace corvane
