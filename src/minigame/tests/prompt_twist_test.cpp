#include "minigame/prompt_twist.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

TEST(PromptTwist, TwistsLeftThenRightThroughEachPromptAndNothingBetween) {
  PromptTwist twist(20, 4, 2);
  for (int prompt = 0; prompt < 2; ++prompt) {
    std::vector<float> seen;
    for (int frame = 0; frame < 6; ++frame) seen.push_back(twist.Next(true).value());
    // From the prompt's first frame: half way, then held left; at the switch it ramps to the right.
    EXPECT_EQ(seen, (std::vector<float>{10, 20, 20, -0.0f, -10, -20})) << "prompt " << prompt;
    EXPECT_FALSE(twist.Next(false)) << "a closed prompt asks for no twist, and the next counts afresh";
  }
}

}  // namespace
}  // namespace corvane
