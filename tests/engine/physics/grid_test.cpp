/*
 * Runs the same box queries against a ColliderGrid and the Box2D tree it was built from, and
 * demands equal results in equal order. Colliders are added to, moved in or removed from the tree,
 * and the grid is then rebuilt from it before being asked. When the grid cannot answer, its Query
 * returns false, and the tests pin down when that happens.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/ColliderGrid.h"

namespace {

// Takes a centre and half extents, so Box(0, 6, 40, 40) spans -40 to 40 across and -34 to 46
// upwards.
b2AABB Box(float x, float y, float hx, float hy) {
  b2AABB b;
  b.lowerBound = {x - hx, y - hy};
  b.upperBound = {x + hx, y + hy};
  return b;
}

// The grid stands in for the tree's query during a step: any collider it missed a ball would
// fly through, and any change of order would change which of two equal impacts wins.
struct GridAgainstTree : ::testing::Test {
  b2DynamicTree tree;
  std::vector<int32> proxies;
  eng::ColliderGrid grid;
  // The fixed seed makes each run draw the same sequence, so a failing query number can be
  // reproduced.
  std::mt19937 rng{20241224u};

  int32 Add(const b2AABB& box) {
    // The user data is a plain number and not an address. Slots run 1, 4, 7 and so on, so a grid
    // that reported its own running count instead of asking the callback would not match.
    int32 p = tree.CreateProxy(box, reinterpret_cast<void*>(static_cast<uintptr_t>(proxies.size() * 3 + 1)));
    proxies.push_back(p);
    return p;
  }
  uint32_t SlotOf(int32 proxy) const {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree.GetUserData(proxy)));
  }
  void Rebuild() {
    // The grid is a snapshot: after proxies are added, moved or destroyed it has to be rebuilt
    // before its answers can be compared with the tree's.
    grid.Rebuild(tree, [&](int32 proxy) { return SlotOf(proxy); });
  }
  std::vector<uint32_t> FromTree(const b2AABB& box) const {
    struct Visitor {
      const GridAgainstTree& self;
      std::vector<uint32_t> out;
      bool QueryCallback(int32 proxy) {
        out.push_back(self.SlotOf(proxy));
        // Returning true tells the tree to go on; false would end the query at the first collider.
        return true;
      }
    } visitor{*this, {}};
    tree.Query(&visitor, box);
    return visitor.out;
  }
  void ExpectSameAnswers(int queries) {
    std::uniform_real_distribution<float> x(-5, 5), y(-2, 14), half(0, 0.8f);
    // One vector serves all the queries, so Query must replace its contents and not append to
    // them.
    std::vector<uint32_t> got;
    for (int i = 0; i < queries; ++i) {
      const b2AABB box = Box(x(rng), y(rng), half(rng), half(rng));
      ASSERT_TRUE(grid.Query(box, got));
      ASSERT_EQ(got, FromTree(box)) << "query " << i;
    }
  }
};

TEST_F(GridAgainstTree, AFieldOfBricksAndWallsGivesTheTreesCollidersInItsOrder) {
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 7; ++col) Add(Box(-3.0f + col, 2.5f + row, 0.45f, 0.45f));
  Add(Box(-3.55f, 6, 0.05f, 6.1f));
  Add(Box(3.55f, 6, 0.05f, 6.1f));
  Add(Box(0, 12.05f, 3.6f, 0.05f));
  Add(Box(0, 0, 3.6f, 0));         // an edge: no height
  Add(Box(0, 6, 40, 40));          // a huge trigger over everything
  Rebuild();
  ASSERT_TRUE(grid.Usable());
  ExpectSameAnswers(4000);
  // Queries on cell boundaries and far outside the field.
  std::vector<uint32_t> got;
  for (const b2AABB& box : {Box(-3.0f, 2.5f, 0.45f, 0.45f), Box(-2.5f, 3.0f, 0, 0), Box(100, 100, 1, 1),
                            Box(-100, -100, 1, 1), Box(0, 6, 1000, 1000)}) {
    ASSERT_TRUE(grid.Query(box, got));
    EXPECT_EQ(got, FromTree(box));
  }
}

TEST_F(GridAgainstTree, MovedAndRemovedCollidersAreFoundWhereTheyAreAfterARebuild) {
  for (int i = 0; i < 40; ++i) Add(Box(-3.0f + (i % 7), 2.5f + (i / 7), 0.45f, 0.45f));
  Rebuild();
  ExpectSameAnswers(500);
  // Every third box moves down by one unit. Boxes 6, 21 and 36 are also among those destroyed in
  // the next loop, so a collider can be both moved and gone by the time of the rebuild.
  for (int i = 0; i < 40; i += 3) tree.MoveProxy(proxies[i], Box(-3.0f + (i % 7), 1.5f + (i / 7), 0.45f, 0.45f), {0, -1});
  // The list keeps the ids of destroyed proxies, so these entries must not be handed to the tree
  // again.
  for (int i = 1; i < 40; i += 5) tree.DestroyProxy(proxies[i]);
  Rebuild();
  ExpectSameAnswers(1000);
}

TEST_F(GridAgainstTree, AnEmptyWorldAnswersNothingAndABoxThatIsNotFiniteIsLeftToTheTree) {
  Rebuild();
  // The leftover 7 shows that a query without hits clears the vector while still returning true.
  std::vector<uint32_t> got{7};
  EXPECT_TRUE(grid.Query(Box(0, 0, 1, 1), got));
  EXPECT_TRUE(got.empty());
  Add(Box(0, 0, 1, 1));
  Rebuild();
  b2AABB bad = Box(0, 0, 1, 1);
  // Comparisons with NaN are false, so such a box has no usable cell range; false tells the caller
  // to ask the tree.
  bad.upperBound.x = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(grid.Query(bad, got));
}

TEST_F(GridAgainstTree, AFieldTooSpreadOutForCellsIsLeftToTheTree) {
  // Tiny boxes about a million units apart combine a small collider size with a vast area to
  // cover.
  Add(Box(0, 0, 0.01f, 0.01f));
  Add(Box(1e6f, 1e6f, 0.01f, 0.01f));
  Add(Box(-1e6f, 1e6f, 0.01f, 0.01f));
  Rebuild();
  std::vector<uint32_t> got;
  EXPECT_FALSE(grid.Usable());
  EXPECT_FALSE(grid.Query(Box(0, 0, 1, 1), got));
}

}  // namespace
