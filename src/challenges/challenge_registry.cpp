/*
 * Hands the engine one builder for each group challenge and single-phone screen. A builder adds
 * that screen's controller to the object it is given and does nothing else, so the controllers are
 * not created by this call itself. The GameScreen value passed here is also what Navigate and
 * NavigateModal take, so a value paired with the wrong controller would open the wrong screen.
 */
#include "challenges/challenge_registry.h"

#include "challenges/browser.h"
#include "challenges/challenge_home.h"
#include "challenges/challenge_list.h"
#include "challenges/create_screens.h"
#include "challenges/invite_join.h"
#include "challenges/set_timer.h"
#include "challenges/single_phone.h"
#include "core/asset_tables.h"
#include "engine/scene/engine.h"
#include "minigame/game_over.h"
#include "minigame/router.h"

namespace corvane {

void RegisterChallengeScreens(Engine& engine) {
  // Holds the engine by reference, which works because add is used only inside this call. The
  // builder is taken by value and moved on.
  auto add = [&engine](GameScreen screen, TemplateBuilder builder) {
    RegisterScreenTemplate(engine, screen, std::move(builder));
  };
  add(GameScreen::GroupChallengesListScreen, [](Object& o) { o.Add<GroupChallengesListScreenController>(); });
  add(GameScreen::CompletedChallengeMembersListScreen,
      [](Object& o) { o.Add<CompletedChallengeMembersListScreenController>(); });
  add(GameScreen::CreateGroupScreen, [](Object& o) { o.Add<CreateGroupScreenController>(); });
  add(GameScreen::GroupCountDownChallengeScreen,
      [](Object& o) { o.Add<GroupCountDownChallengeScreenController>(); });
  add(GameScreen::GroupChallengeSetTimerScreen,
      [](Object& o) { o.Add<GroupChallengeSetTimerScreenController>(); });
  add(GameScreen::InvitePlayersScreen, [](Object& o) { o.Add<InvitePlayersScreenController>(); });
  add(GameScreen::GroupChallengeGroupMembersListScreen,
      [](Object& o) { o.Add<GroupChallengeGroupMembersListScreenController>(); });
  add(GameScreen::JoinChallengeScreen, [](Object& o) { o.Add<JoinChallengeScreenController>(); });
  add(GameScreen::ViewPremiumChallengeScreen, [](Object& o) { o.Add<ViewPremiumChallengeSelectScreen>(); });
  add(GameScreen::ChallengeDetails, [](Object& o) { o.Add<ChallengesDetailsListingController>(); });
  add(GameScreen::SinglePhoneGameTypeScreen, [](Object& o) { o.Add<SinglePhoneGameTypeScreenController>(); });
  add(GameScreen::SinglePhonePlayerListScreen,
      [](Object& o) { o.Add<SinglePhonePlayerListScreenController>(); });
  add(GameScreen::SinglePhoneAddPlayerScreen,
      [](Object& o) { o.Add<SinglePhoneAddPlayerScreenController>(); });
  add(GameScreen::SinglePhoneSendResultScreen,
      [](Object& o) { o.Add<SinglePhoneSendResultScreenController>(); });
  // One controller class serves both values and learns from its constructor argument which one it
  // stands for. The value is captured by copy because the loop variable ends with each pass, while
  // the builder can be run later.
  for (GameScreen afterRun : {GameScreen::GameOverSinglePhonePlayerListScreen,
                              GameScreen::GameOverSinglePhonePlayerListScreenPotrait})
    add(afterRun, [afterRun](Object& o) { o.Add<GameOverSinglePhonePlayerListScreenController>(afterRun); });
  add(GameScreen::SinglePhoneEndChallengePlayerListScreen,
      [](Object& o) { o.Add<SinglePhoneEndChallengePlayerListScreenController>(); });
  // Registered by bundle and template name instead of a GameScreen value, so it goes to the engine
  // directly and not through add.
  engine.RegisterTemplate(kFrameworkBundle, SinglePhoneGameOver::kTemplate,
                          [](Object& o) { o.Add<SinglePhoneGameOverScreen>(); });
}

}  // namespace corvane
