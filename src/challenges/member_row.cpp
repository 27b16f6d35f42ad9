/*
 * Turns challenge members into rows of widgets. FillMemberList empties the list, then for each
 * member adds a row, binds a short-lived UsersListItem to it and calls Init, which writes the
 * texts and chooses where the photo comes from.
 */
#include "challenges/member_row.h"

#include "accounts/profile_photo.h"
#include "challenges/challenge_rules.h"
#include "core/game_state.h"
#include "engine/scene/object.h"
#include "leaderboards/leaderboard_row.h"
#include "leaderboards/row_photo.h"

namespace corvane {

UsersListItem::UsersListItem(WidgetSet& row)
    : positionText(row.Add<Text>("positionText")),
      nameText(row.Add<Text>("nameText")),
      ageText(row.Add<Text>("ageText")),
      timeText(row.Add<Text>("timeText")),
      scoreText(row.Add<Text>("scoreText")),
      flagImage(row.Add<Image>("flagImage")),
      photoImage(row.Add<Image>("photoImage")) {}

void UsersListItem::Init(Component& owner, std::weak_ptr<WidgetSet> row, int index,
                         const GroupChallengeMemberInfo& member) {
  positionText.SetText(std::to_string(index) + ".");
  // Names are drawn as plain text, blanks and all.
  nameText.SetText(member.FirstName.value_or("") + " " + member.LastName.value_or(""));
  ageText.SetText(challenge_rules::MemberAge(member.GenderType, member.Age));
  timeText.SetText(challenge_rules::MemberTime(member.Time));
  scoreText.SetText(std::to_string(member.Score));
  flagImage.SetSource(FlagSource(member.CountryCode.value_or("")));
  const std::string unique = member.UserUniqueId.value_or("");
  const std::string me = GameState::GetSharedInstance().SignUpInfo.UniqueID.value_or("");
  // Two missing ids would both read as "" and match, so an empty id never counts as the user's
  // own. The user's own row takes the local photo and skips the load below.
  if (!unique.empty() && unique == me) {
    photoImage.SetSource(profile_photo::LocalSource(owner.GetEngine()));
    return;
  }
  LoadRowPhoto(owner, std::move(row), "photoImage", unique);
}

void FillMemberList(Component& owner, List& list, const std::vector<GroupChallengeMemberInfo>& members) {
  list.Clear();
  int position = 0;
  for (const GroupChallengeMemberInfo& member : members) {
    // The object expression is evaluated before the arguments, so the new row is already counted:
    // for the third member Count() is 3, the handle is RowHandle(2) and the position shown is
    // "3.".
    UsersListItem(list.AddRow()).Init(owner, list.RowHandle(list.Count() - 1), ++position, member);
  }
}

}  // namespace corvane
