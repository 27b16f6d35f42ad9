#include "games/pointer/treasurehunt/treasure_hunt.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {
TEST(TreasureHunt, Placeholder) { EXPECT_EQ(TreasureRooms().size(), 3u); }
}  // namespace
}  // namespace corvane
