#include "minigame/node_pool.h"

#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

struct Piece : Component {
  int resets = 0;
  void Reset() { ++resets; }
  bool WantsSteps() const override { return false; }
};

enum class Kind { None, Plain, Rare, Missing };
using Pool = NodePool<Piece, Kind>;

TEST(NodePool, HandsOutEachKindMakesMoreOnDemandAndTakesBackOnlyItsOwn) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  auto make = [](Scene& s) -> Piece& { return s.Create("Piece").Add<Piece>(); };
  Pool pool, other;
  int prepared = 0;
  pool.Init(scene, engine.GetRandom(), {{Kind::Plain, make}, {Kind::Rare, make}},
            [&](Piece&, Kind) { ++prepared; });
  other.Init(scene, engine.GetRandom(), {{Kind::Plain, make}}, nullptr);
  EXPECT_EQ(prepared, 2 * Pool::kInitialCount);
  EXPECT_EQ(pool.FreeNodes().size(), 10u);

  // Free copies of a kind first, each reset and counted as used; then new ones outside both lists.
  std::set<Piece*> rare;
  for (int i = 0; i < Pool::kInitialCount + 2; ++i) {
    Piece* p = pool.GetNodeOftype(Kind::Rare);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pool.KindOf(*p), Kind::Rare);
    rare.insert(p);
  }
  EXPECT_EQ(rare.size(), 7u);
  EXPECT_EQ(pool.UsedNodes().size(), 5u);
  EXPECT_EQ(pool.AllNodes().size(), 12u);
  for (Piece* p : pool.UsedNodes()) EXPECT_EQ(p->resets, 1);
  EXPECT_EQ(pool.GetNodeOftype(Kind::Missing), nullptr) << "no template of that kind";

  // Back once however often it is put back; it comes out again before a new copy is made.
  Piece* back = pool.UsedNodes().front();
  pool.PutBackObject(back);
  pool.PutBackObject(back);
  EXPECT_EQ(std::count(pool.FreeNodes().begin(), pool.FreeNodes().end(), back), 1);
  EXPECT_EQ(pool.GetNodeOftype(Kind::Rare), back);
  EXPECT_TRUE(pool.Owns(back));
  EXPECT_FALSE(other.Owns(back));

  // With nothing free, any template makes a new copy.
  while (!pool.FreeNodes().empty()) pool.GetFreeNodeObject();
  const size_t all = pool.AllNodes().size();
  EXPECT_NE(pool.GetFreeNodeObject(), nullptr);
  EXPECT_EQ(pool.AllNodes().size(), all + 1);
}

}  // namespace
}  // namespace corvane
