#pragma once

#include "engine/ui/widgets.h"
#include "webservice/reply_records.h"

#include <memory>

namespace corvane {

class Component;

/// One member of a challenge in a list: position, name, gender and age, time, score, flag and photo. The
/// home, the completed challenge's members and the public details all draw their members with it.
class UsersListItem {
 public:
  explicit UsersListItem(WidgetSet& row);
  /// Fills the row (`index` counts from 1) and starts the member's photo on its way.
  void Init(Component& owner, std::weak_ptr<WidgetSet> row, int index,
            const GroupChallengeMemberInfo& member);

  Text &positionText, &nameText, &ageText, &timeText, &scoreText;
  Image &flagImage, &photoImage;
};

/// Rebuilds `list` with one member row per member, in the order given.
void FillMemberList(Component& owner, List& list, const std::vector<GroupChallengeMemberInfo>& members);

}  // namespace corvane
