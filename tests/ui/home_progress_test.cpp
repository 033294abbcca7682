// The home screen shows the player's progress: the best floor reached and the coins.
#include <gtest/gtest.h>

#include <string>

#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TextRuler.h"
#include "ui/UIHome.h"

namespace {

struct Case {
  const char* name;
  int coins, best;
  // Compared as the whole string, so the two spaces before the number count; a best of 0 must
  // leave the label empty rather than show a zero.
  const char* bestLine;
};

constexpr Case kCases[] = {
    {"a new player", 5, 0, ""},
    {"floor 45 and 123 coins", 123, 45, "Best floor  45"},
    {"the largest numbers", 2147483647, 99999, "Best floor  99999"},
};

TEST(HomeProgress, TheHomeScreenShowsTheBestFloorAndTheCoins) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    // Each case starts its own app on a save holding just its numbers, so the coins added at the
    // end of one case are not what the next expects.
    testsupport::AppHarness app({540, 960}, [&](testsupport::SaveSandbox& save) {
      save.Put("DataUserSave", R"({"coins":)" + std::to_string(k.coins) + R"(,"bestScore":)" + std::to_string(k.best) +
                                   R"(,"ballNum":1,"boardList":[]})");
    });
    ASSERT_TRUE(app.StartToHome());
    game::UIHome& home = *app.control().uiHome;
    // Both labels are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(home.mBestFloor && home.mCoin);
    EXPECT_EQ(home.mBestFloor->text, k.bestLine);
    EXPECT_EQ(home.mCoin->text, std::to_string(k.coins));
    EXPECT_TRUE(home.mCoin->gameObject()->activeInHierarchy());
    const eng::Rect view = eng::Canvas::Main()->PainterViewport();
    for (const eng::Text* label : {home.mBestFloor.Get(), home.mCoin.Get()}) {
      const eng::Rect r = testsupport::PainterRectOf(label->gameObject());
      // All four edges must lie inside the viewport, which the longest texts, 99999 and
      // 2147483647, put to the hardest test.
      EXPECT_TRUE(r.x >= view.x && r.y >= view.y && r.x + r.w <= view.x + view.w && r.y + r.h <= view.y + view.h);
    }
    // Coins paid while home shows (a gift) are shown at once.
    if (k.coins > 2147483647 - 10) continue;
    // Reached only when ten more coins still fit in an int; the largest case has already moved on.
    // With 123 coins the label must then read 133.
    game::DataUser::Instance()->AddCoins(10);
    app.control().UpdateCionsState();
    EXPECT_EQ(home.mCoin->text, std::to_string(k.coins + 10));
  }
}

}  // namespace
