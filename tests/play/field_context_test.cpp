/*
 * Swaps the managers a board's context names, then checks which ones its pieces use: a coin pays
 * the record set in the context, and a volley draws from and returns to the pool set there. With
 * no manager set, or no field to be found, the context falls back to the game's own instances. The
 * fixture tests run on a full play scene and collect warnings, while the last test builds a bare
 * scene so that it can see when a manager first appears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "play/Board.h"
#include "play/FieldContext.h"
#include "play/FieldGrid.h"
#include "play/LayerManager.h"
#include "play/NewAddCoin.h"
#include "play/Player.h"
#include "play/Speaker.h"
#include "play/WidgetPool.h"
#include "save/DataFastVolleys.h"
#include "save/DataUser.h"
#include "save/GameSaveData.h"
#include "tests/support/PlayFixture.h"
#include "ui/UIControl.h"

namespace {

// The pieces of a field reach the managers through the field they stand on; a field built by
// default, or a piece without a field, reaches the game's own, each asked for only when needed.
class PieceManagers : public playtest::PlayFixture {
 protected:
  // The sink goes in after the base set-up, so warnings logged while the scene is built are not
  // collected.
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    PlayFixture::SetUp();
    token = eng::Log::AddSink([this](eng::LogLevel level, std::string_view text) {
      if (level == eng::LogLevel::Warning) warnings.emplace_back(text);
    });
  }
  // The sink captures this fixture, so it is removed before the base tear-down can log anything
  // more into `warnings`.
  void TearDown() override {
    eng::Log::RemoveSink(token);
    PlayFixture::TearDown();
    eng::Log::SetStderrEnabled(true);
  }

  // Passes over a coin whose destruction is already requested, and gives null when the cell holds
  // no live coin.
  game::NewAddCoin* CoinAt(int row, int column) const {
    for (const auto& child : board->mBrickParent->children())
      if (auto* p = child->GetComponent<game::NewAddCoin>();
          p && !child->IsDestroyRequested() && p->mRow == row && p->mColumn == column)
        return p;
    return nullptr;
  }

  eng::Log::SinkToken token = 0;
  std::vector<std::string> warnings;
};

TEST_F(PieceManagers, ACoinGoesToTheRecordItsFieldWasGivenElseToTheGames) {
  game::DataUser& games = *game::DataUser::Instance();  // made before the second record exists
  auto* other = scene->CreateObject("another record")->AddComponent<game::DataUser>();
  board->Context().user = other;
  const int32_t gamesCoins = games.GetDataUser().coins;
  const int32_t otherCoins = other->GetDataUser().coins;

  // Code 3 in columns 0 and 2 lays two coins, one for each half of the test.
  LoadBoard({{3, 0, 3, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}});
  game::NewAddCoin* first = CoinAt(0, 0);
  game::NewAddCoin* second = CoinAt(0, 2);
  ASSERT_TRUE(first && second);

  first->AddCoinHit();
  EXPECT_EQ(other->GetDataUser().coins, otherCoins + 1);
  EXPECT_EQ(games.GetDataUser().coins, gamesCoins);

  // The second coin was laid while `other` was still set, yet it must pay the game's record: the
  // record is looked up at the hit, not when the piece is made.
  board->Context().user = {};
  second->AddCoinHit();
  EXPECT_EQ(other->GetDataUser().coins, otherCoins + 1);
  EXPECT_EQ(games.GetDataUser().coins, gamesCoins + 1);
}

TEST_F(PieceManagers, APieceFindsItsFieldsContextOrTheGamesWithoutWarning) {
  EXPECT_EQ(&game::ContextOf(game::kClassicType), &board->Context());
  // No daily challenge board in this scene; then the classic screen gone too.
  const game::FieldContext* challenge = &game::ContextOf(game::kChallengeItemType);
  EXPECT_NE(challenge, &board->Context());
  // The board still exists, but without the controller's handle to its screen it can't be reached,
  // so both types share one default context.
  control->uiGame = {};
  const game::FieldContext& alone = game::ContextOf(game::kClassicType);
  EXPECT_NE(&alone, &board->Context());
  EXPECT_EQ(&alone, challenge);
  // The message is evaluated only on failure, so `front()` is not called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();

  EXPECT_EQ(alone.Layers(), game::LayerManager::Instance());
  EXPECT_EQ(alone.Sound(), game::Speaker::Instance());
  EXPECT_EQ(alone.Pool(), game::WidgetPool::Instance());
  EXPECT_EQ(alone.User(), game::DataUser::Instance());
  EXPECT_EQ(alone.Store(), game::GameSaveData::Instance());
  EXPECT_EQ(alone.FastVolleys(), game::DataFastVolleys::Instance());
}

TEST_F(PieceManagers, AVolleyTakesItsBallsFromItsFieldsPoolAndGivesThemBackThere) {
  game::WidgetPool& games = *game::WidgetPool::Instance();
  auto* other = scene->CreateObject("another pool")->AddComponent<game::WidgetPool>();
  other->Init();
  board->Context().pool = other;
  StartGame();
  // Both counts are read after the game has started, so only the volley's own traffic can change
  // them.
  const size_t gamesFree = games.balls.size();
  const size_t otherFree = other->balls.size();

  DragAt(90);
  ASSERT_TRUE(RunUntil([&] { return other->balls.size() < otherFree; }, 5));
  EXPECT_EQ(games.balls.size(), gamesFree);

  Settle();
  EXPECT_EQ(other->balls.size(), otherFree);
  EXPECT_EQ(games.balls.size(), gamesFree);
}

TEST(PieceManagersAlone, AManagerIsMadeOnlyWhenAPieceFirstAsksForIt) {
  // A context that looked its managers up when built would make them earlier than the game did.
  eng::Log::SetStderrEnabled(false);
  auto scene = std::make_unique<eng::Scene>();
  const game::FieldContext& alone = game::ContextOf(game::kClassicType);
  const game::FieldContext built;
  EXPECT_TRUE(scene->FindObjectsOfType<game::LayerManager>().empty());

  // The first request makes the manager; the other default context must then find this same one
  // instead of making a second.
  game::LayerManager* made = built.Layers();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(scene->FindObjectsOfType<game::LayerManager>().size(), 1u);
  EXPECT_EQ(alone.Layers(), made);
  eng::Log::SetStderrEnabled(true);
}

}  // namespace
