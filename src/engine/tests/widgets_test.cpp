#include "engine/ui/widgets.h"

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
}  // namespace corvane
