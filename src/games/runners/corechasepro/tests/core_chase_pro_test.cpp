#include "games/runners/corechasepro/core_chase_pro.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(CoreChaseProSmoke, Builds) { SUCCEED(); }

}  // namespace
}  // namespace corvane
