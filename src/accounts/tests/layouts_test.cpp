/*
 * Checks that the widgets a QML layout refers to through "view." exist in the controller that
 * shows it. The test builds the panels, asks each for its layout name, turns that into a source
 * path and searches the text of the file for names. No QML is run, so a mismatch is found without
 * opening a window.
 */
#include "account_fixture.h"
#include "accounts/prompts.h"
#include "accounts/share_card.h"
#include "core/pickers/date_selection_screen.h"

#include <fstream>
#include <regex>
#include <set>

namespace corvane::testing {
namespace {

/// The source file of a layout name: "accounts/X" in this folder, "pickers/X" in the pickers' folder.
std::filesystem::path LayoutFile(const std::string& layout) {
  // The macro gives the accounts folder in the source tree, so its parent is the source root.
  std::filesystem::path accounts = CORVANE_TEST_FOLDER;
  // A layout named from the source root ("core/pickers/DateSelection") lies there.
  if (layout.rfind("core/", 0) == 0) return accounts.parent_path() / (layout + ".qml");
  // Splits at the first slash: "accounts/X" gives "accounts" and "X". Without a slash find returns
  // npos, and npos + 1 wraps to 0, so both parts are the whole name.
  std::string folder = layout.substr(0, layout.find('/')), name = layout.substr(layout.find('/') + 1);
  std::filesystem::path dir = folder == "pickers" ? accounts.parent_path() / "core" / "pickers" : accounts;
  return dir / (name + ".qml");
}

// The set folds repeats, and "view.title.text" yields just "title". A file that cannot be opened
// gives an empty set, which would pass unnoticed, so the caller checks first that it exists.
std::set<std::string> ViewNames(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::set<std::string> names;
  // The word boundary keeps out longer identifiers that merely end in "view", such as
  // "preview.title".
  std::regex name(R"(\bview\.([A-Za-z_][A-Za-z0-9_]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

using LayoutsMatchTheirControllers = AccountFixture;

TEST_F(LayoutsMatchTheirControllers, EveryNameALayoutAsksForExists) {
  // Has to come before the loop, which looks up picker screens in the same table as the others.
  RegisterPickerScreens(engine);
  std::vector<GameScreen> screens = {GameScreen::EmailVerification,
                                     GameScreen::SignUpScreen,
                                     GameScreen::DateOfBirthSelectionScreen,
                                     GameScreen::DateSelectionScreen,
                                     GameScreen::CountrySelectionScreen,
                                     GameScreen::ForgotPasswordScreen,
                                     GameScreen::TermsScreen,
                                     GameScreen::SettingsScreen,
                                     GameScreen::ChangeUserInformationScreen,
                                     GameScreen::ChangePasswordScreen,
                                     GameScreen::FBImages,
                                     GameScreen::FBCrop,
                                     GameScreen::ReminderScreen,
                                     GameScreen::RateScreen,
                                     GameScreen::NotificationScreen,
                                     GameScreen::GroupChallengeDateSelectionScreen};
  Object& root = engine.ActiveScene().Create("LayoutCheck");
  std::vector<UiPanel*> panels;
  for (GameScreen screen : screens) {
    auto row = FindScreenRow(screen);
    ASSERT_TRUE(row);
    Object* object = engine.Instantiate(row->bundle, row->screenTemplate, &root);
    ASSERT_TRUE(object) << row->screenTemplate;
    panels.push_back(object->Get<UiPanel>());
  }
  // These three are built straight from their controller types, without a row of the screen table.
  panels.push_back(&engine.ActiveScene().Create("prompt", &root).Add<TimeZoneController>());
  panels.push_back(&engine.ActiveScene().Create("mail", &root).Add<EmailScreen>());
  panels.push_back(&engine.ActiveScene().Create("share", &root).Add<FBShareController>());
  for (UiPanel* panel : panels) {
    ASSERT_TRUE(panel);
    auto file = LayoutFile(panel->Layout());
    ASSERT_TRUE(std::filesystem::exists(file)) << file << " of " << panel->GetObject().Name();
    // A missing widget does not stop the loop, so one run reports all the names that do not match.
    for (const std::string& name : ViewNames(file))
      EXPECT_TRUE(panel->Widgets().Find(name)) << panel->Layout() << " asks for " << name;
  }
}

}  // namespace
}  // namespace corvane::testing
