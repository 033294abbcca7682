/*
 * Checks the links between the classic field, its screen and the app controller, first as plain
 * lookups and then through what pieces do when they go. Lookups start at the global controller and
 * pass through its screen handle, so clearing either one turns the results that depend on it to
 * null. A piece that ends takes a burst effect from the pool's queue for its kind, and without a
 * controller it still ends but takes none.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "play/Board.h"
#include "play/ClassicFieldOwner.h"
#include "play/FieldController.h"
#include "play/FieldLinks.h"
#include "play/NewAddBall.h"
#include "play/NewAddCoin.h"
#include "play/NewBrick.h"
#include "play/Player.h"
#include "play/WidgetPool.h"
#include "tests/support/PlayFixture.h"
#include "ui/PlayScreen.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"

namespace {

// The classic field reaches the screen that owns it and the app controller only through the
// faces it declares; these are the same objects the controller's handles name, or nothing.
class FieldLinks : public playtest::PlayFixture {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    PlayFixture::SetUp();
  }
  void TearDown() override {
    PlayFixture::TearDown();
    eng::Log::SetStderrEnabled(true);
  }

  // T must have `mRow` and `mColumn`; pieces already marked for destruction are skipped, so a hit
  // piece is not found again.
  template <class T>
  T* PieceAt(int row, int column) const {
    for (const auto& child : board->mBrickParent->children())
      if (auto* p = child->GetComponent<T>(); p && !child->IsDestroyRequested() && p->mRow == row && p->mColumn == column)
        return p;
    return nullptr;
  }
};

TEST_F(FieldLinks, TheFieldReachesTheControllersClassicScreenAndTheControllerOrNothing) {
  // The casts compare the pointers as the same base type, which is how the field sees its owner.
  EXPECT_EQ(game::ClassicOwner(), static_cast<game::ClassicFieldOwner*>(ui));
  EXPECT_EQ(game::ClassicBoard(), board);
  EXPECT_EQ(game::ClassicPlayer(), player);
  EXPECT_EQ(game::PlayScreenOf(game::kClassicType), static_cast<game::PlayScreen*>(ui));
  EXPECT_EQ(game::FieldOf(game::kClassicType, "test"), static_cast<game::PlayField*>(board));
  EXPECT_EQ(game::AppController(), static_cast<game::FieldController*>(control));

  // The screen gone, the controller still there.
  control->uiGame = {};
  EXPECT_EQ(game::ClassicOwner(), nullptr);
  EXPECT_EQ(game::ClassicBoard(), nullptr);
  EXPECT_EQ(game::ClassicPlayer(), nullptr);
  EXPECT_EQ(game::PlayScreenOf(game::kClassicType), nullptr);
  EXPECT_EQ(game::FieldOf(game::kClassicType, "test"), nullptr);
  EXPECT_EQ(game::AppController(), static_cast<game::FieldController*>(control));

  // No controller at all.
  control->uiGame = ui;
  // The screen handle was put back first, so the nulls below can come only from the missing
  // controller.
  game::UIControl::gUIControl = nullptr;
  EXPECT_EQ(game::ClassicOwner(), nullptr);
  EXPECT_EQ(game::PlayScreenOf(game::kClassicType), nullptr);
  EXPECT_EQ(game::AppController(), nullptr);
}

TEST_F(FieldLinks, EachPieceThatGoesPopsABurstOfItsOwnKindWhereItStood) {
  using Effects = std::deque<eng::Handle<eng::GameObject>>;
  game::WidgetPool& pool = *game::WidgetPool::Instance();
  struct Case {
    const char* name;
    // Refers to the pool's live queue, so its address can be matched against `kinds` below.
    Effects& kind;
    // Run only after the board is loaded for its case, because a piece looked up earlier would
    // belong to a previous board.
    std::function<eng::Component*()> make;
    std::function<void(eng::Component*)> end;
  };
  const Case cases[] = {
      {"classic brick", pool.brickBreakEffects, [&] { return BrickAt(0, 0); },
       [](eng::Component* c) { static_cast<game::NewBrick*>(c)->BrickHit(); }},
      {"challenge brick", pool.brickBreakChallengeEffects,
       [&]() -> eng::Component* {
         // This brick is made by hand under the board's own brick parent, not looked up in the
         // loaded row.
         game::NewBrick* brick = game::NewBrick::Create(0);
         brick->Init(board->mBrickParent.Get(), 0, 4, 1);
         return brick;
       },
       [](eng::Component* c) { static_cast<game::NewBrick*>(c)->BrickHit(); }},
      {"extra ball", pool.addBallBreakEffects, [&] { return PieceAt<game::NewAddBall>(0, 1); },
       [](eng::Component* c) { static_cast<game::NewAddBall*>(c)->AddBallHit(); }},
      {"coin", pool.addCoinBreakEffects, [&] { return PieceAt<game::NewAddCoin>(0, 2); },
       [](eng::Component* c) { static_cast<game::NewAddCoin*>(c)->AddCoinHit(); }},
  };
  Effects* kinds[] = {&pool.brickBreakEffects, &pool.brickBreakChallengeEffects, &pool.addBallBreakEffects,
                      &pool.addCoinBreakEffects};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh row, since the one before used up a piece. Codes 1, 2 and 3 put a
    // brick, an extra ball and a coin in columns 0, 1 and 2, and the value 1 lets a single hit end
    // the brick.
    LoadBoard({{1, 2, 3, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}});
    eng::Component* piece = c.make();
    ASSERT_NE(piece, nullptr);
    // Position and front effect are both noted before the piece ends, because afterwards the
    // effect has left its queue and the piece is on its way out.
    const eng::Vec3 at = piece->transform().position();
    ASSERT_FALSE(c.kind.empty());
    eng::Handle<eng::GameObject> next = c.kind.front();
    size_t before[4];
    for (size_t k = 0; k < 4; ++k) before[k] = kinds[k]->size();

    c.end(piece);

    // Only the queue of the case's own kind may shrink, and by exactly one: for the coin, index 3
    // drops by one while 0 to 2 stay as they were.
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(kinds[k]->size(), before[k] - (kinds[k] == &c.kind ? 1 : 0)) << k;
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(next->transform().position(), at);
  }
}

TEST_F(FieldLinks, WithoutAControllerAPieceStillGoesAndNoBurstIsPopped) {
  LoadBoard({{1, 2, 0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}});
  game::WidgetPool& pool = *game::WidgetPool::Instance();
  const size_t bricks = pool.brickBreakEffects.size();
  const size_t balls = pool.addBallBreakEffects.size();
  game::NewBrick* brick = BrickAt(0, 0);
  auto* addBall = PieceAt<game::NewAddBall>(0, 1);
  ASSERT_TRUE(brick && addBall);
  // The pieces are found and the queues measured while the controller is still there, so only the
  // two calls below run without it.
  game::UIControl::gUIControl = nullptr;

  brick->BrickHit();
  addBall->AddBallDead();

  // No frame runs after the calls, so the pieces are just marked for destruction and their objects
  // can still be asked.
  EXPECT_TRUE(brick->gameObject()->IsDestroyRequested());
  EXPECT_TRUE(addBall->gameObject()->IsDestroyRequested());
  EXPECT_EQ(pool.brickBreakEffects.size(), bricks);
  EXPECT_EQ(pool.addBallBreakEffects.size(), balls);
}

}  // namespace
