// What the screens show stays inside what holds it, at every window shape: the largest numbers a player
// can own in their pills, plates and bricks (2,147,483,647 coins once ran over the coin of its badge,
// six-digit bricks touched their edges), and every pop-up's parts on its panel, its words in their boxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "levels/screens/UIDailyChallenge.h"
#include "play/Board.h"
#include "play/NewBrick.h"
#include "play/Player.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TextRuler.h"
#include "ui/UIControl.h"
#include "ui/UIFloatDialog.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"

namespace {

using eng::Rect;
using eng::Vec2;
using game::UIControl;
using testsupport::AppHarness;
using testsupport::PainterRectOf;

/// Whether `inner` lies inside `outer` by `margin` pixels (a negative margin allows for rounding).
bool Inside(const Rect& inner, const Rect& outer, float margin) {
  // A positive margin shrinks the outer rect on all four sides: with margin 4 and an outer span of
  // 0 to 100, the inner one must lie within 4 to 96. With -0.5 it may reach from -0.5 to 100.5.
  return inner.x >= outer.x + margin && inner.y >= outer.y + margin && inner.x + inner.w <= outer.x + outer.w - margin &&
         inner.y + inner.h <= outer.y + outer.h - margin;
}

constexpr float kPixelSlack = -0.5f;

// The comparisons are strict, so rects that only touch along an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Returns the nearest mask between the object and the panel, or null if there is none. The walk
// starts at the parent, so a mask on the object itself does not count, and neither does one on the
// panel.
const eng::GameObject* MaskAbove(const eng::GameObject* g, const eng::GameObject* panel) {
  for (g = g->parent(); g && g != panel; g = g->parent())
    if (g->GetComponent<eng::RectMask2D>()) return g;
  return nullptr;
}

// Built from the object upwards by putting each name in front, leaving out the root itself; with
// the pop-up as root, the parts of its panel read "/Panel/...".
std::string PathOf(const eng::GameObject* g, const eng::GameObject* root) {
  std::string path;
  for (; g && g != root; g = g->parent()) path = "/" + g->name() + path;
  return path;
}

/// Everything drawn on the pop-up's panel lies on it, and each label's words fit their box.
void ExpectOnItsPanel(testsupport::TextRuler& ruler, eng::GameObject* popup, const std::string& name) {
  SCOPED_TRACE(name);
  const eng::Transform* panelTransform = popup->transform().Find("Panel");
  // A failed ASSERT returns from this helper only, so the caller goes on to its next pop-up.
  ASSERT_TRUE(panelTransform);
  const eng::GameObject* panel = &panelTransform->gameObject();
  const Rect panelRect = PainterRectOf(panel);
  const Rect screen = eng::Canvas::Main()->PainterViewport();
  EXPECT_TRUE(Inside(panelRect, screen, kPixelSlack)) << "the panel leaves the screen";

  std::vector<eng::Graphic*> graphics;
  // Passing false leaves out inactive parts, which are not drawn and may lie anywhere.
  panel->GetComponentsInChildren(graphics, false);
  for (const eng::Graphic* graphic : graphics) {
    const eng::GameObject* g = graphic->gameObject();
    // The search can return the panel's own graphic, which was already checked against the screen
    // above.
    if (g == panel) continue;
    const std::string where = PathOf(g, popup);
    // Under a mask (the guide's pages) a part shows only within it: out of it, nothing is seen.
    Rect bounds = panelRect;
    if (const eng::GameObject* mask = MaskAbove(g, panel)) {
      bounds = PainterRectOf(mask);
      // Only a part wholly outside the mask is skipped. One that is partly in view goes on to the
      // Inside check and fails there, so a line cut by the mask's edge is caught.
      if (!Overlaps(PainterRectOf(g), bounds)) continue;
    }
    EXPECT_TRUE(Inside(PainterRectOf(g), bounds, kPixelSlack)) << where << " stands off the panel";
    if (const auto* label = dynamic_cast<const eng::Text*>(graphic); label && !label->text.empty()) {
      // Standing on the panel is not enough: words can run past their own box, so their drawn size
      // is compared with it in both directions.
      const Vec2 drawn = ruler.DrawnSize(*label);
      const Rect box = PainterRectOf(g);
      EXPECT_LE(drawn.x, box.w + 0.5f) << where << " \"" << label->text << "\" is wider than its box";
      EXPECT_LE(drawn.y, box.h + 0.5f) << where << " \"" << label->text << "\" is taller than its box";
    }
  }
}

// One pop-up to test: `open` shows it, and `field` gives the control's handle for it, which is
// read after opening.
struct Opener {
  const char* name;
  std::function<void(UIControl&)> open;
  std::function<eng::Handle<game::UIFloatDialog>&(UIControl&)> field;
};

// Built once and shared by every shape. The lambdas capture nothing and take the control as an
// argument, so the list outlives each app. The `-> auto&` is needed: without it a lambda would
// return a copy of the handle, not the control's own.
const std::vector<Opener>& ShellOpeners() {
  static const std::vector<Opener> openers = {
      {"options", [](UIControl& c) { c.ShowOption(); }, [](UIControl& c) -> auto& { return c.uiOption; }},
      {"rate", [](UIControl& c) { c.ShowRate(); }, [](UIControl& c) -> auto& { return c.uiRate; }},
      {"not enough coins", [](UIControl& c) { c.ShowNoStars(); }, [](UIControl& c) -> auto& { return c.uiNoStars; }},
      {"gift", [](UIControl& c) { c.ShowAdsGetGift(); }, [](UIControl& c) -> auto& { return c.uiGetGiftAds; }},
      {"video on its way", [](UIControl& c) { c.ShowVideoOpen(); }, [](UIControl& c) -> auto& { return c.uiVideoOpen; }},
      {"no video", [](UIControl& c) { c.ShowVideoUnavailable(); },
       [](UIControl& c) -> auto& { return c.uiVideoUnavailable; }},
      {"level unavailable", [](UIControl& c) { c.ShowLevelUnavailable(); },
       [](UIControl& c) -> auto& { return c.uiLevelUnavailable; }},
      {"new item", [](UIControl& c) { c.ShowPropsGuide("AddBall"); }, [](UIControl& c) -> auto& { return c.uiPropsGuide; }},
      {"pay confirmation", [](UIControl& c) { c.ShowPayConfirm("One  More  Chance!", 30, [] {}); },
       [](UIControl& c) -> auto& { return c.uiPayConfirm; }},
      {"guide", [](UIControl& c) { c.ShowGuide(); }, [](UIControl& c) -> auto& { return c.uiGuide; }},
      {"level cleared", [](UIControl& c) { c.ShowChallengeWin(2147483647); },
       [](UIControl& c) -> auto& { return c.uiDailyChallengeWin; }},
      {"level failed", [](UIControl& c) { c.ShowChallengeLose(); },
       [](UIControl& c) -> auto& { return c.uiDailyChalengeLose; }},
  };
  return openers;
}

struct Shape {
  const char* name;
  Vec2 pixels;
};
// Width over height runs from about 0.46 (720 x 1560) through 0.56 and 0.75 to 1.6 (1280 x 800),
// so both narrow and wide layouts are met.
constexpr Shape kShapes[] = {{"540 x 960", {540, 960}},
                             {"720 x 1560 tall phone", {720, 1560}},
                             {"1200 x 1600 tablet", {1200, 1600}},
                             {"1280 x 800 window", {1280, 800}}};

/// A player at the very top: every coin an int holds, the highest floor as best and checkpoint.
void SeedRichestPlayer(testsupport::SaveSandbox& save) {
  save.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":1})");
  // 2147483647 is 2^31 - 1, the largest 32-bit signed int. The best score equals the checkpoint
  // below, and the game is expected to begin at that floor, 100000.
  save.Put("DataUserSave", R"({"coins":2147483647,"bestScore":100000,"ballNum":1,"boardList":[]})");
  save.Put("CheckPoint", "100000");
  save.SeenEveryPickupGuide();
}

/// The label's text, drawn, fits its own rect; that rect lies inside `plate` by `margin` pixels.
void ExpectFits(testsupport::TextRuler& ruler, const eng::Text& label, const eng::GameObject* plate, float margin,
                const std::string& what) {
  SCOPED_TRACE(what + " \"" + label.text + "\"");
  const Rect rect = PainterRectOf(label.gameObject());
  // Two steps make the whole claim: the words are no wider than their rect, and the rect lies on
  // the plate. Only the width of the words is measured here, not their height.
  EXPECT_LE(ruler.DrawnSize(label).x, rect.w + 0.5f);
  EXPECT_TRUE(Inside(rect, PainterRectOf(plate), margin));
}

/// The coin badge's number stays right of its coin.
void ExpectBadgeFits(testsupport::TextRuler& ruler, const eng::Text& value, const std::string& what) {
  // The badge is taken to be the number's parent, with the coin as its child named "Coin"; moving
  // either in the hierarchy breaks this check.
  const eng::GameObject* badge = value.gameObject()->parent();
  ExpectFits(ruler, value, badge, 0, what);
  const eng::Transform* coin = badge->transform().Find("Coin");
  ASSERT_TRUE(coin) << what;
  const Rect coinRect = PainterRectOf(&coin->gameObject());
  EXPECT_GT(PainterRectOf(value.gameObject()).x, coinRect.x + coinRect.w) << what;
}

/// Runs `body` on the app at its home screen, on the richest player's save, at every shape.
void AtEveryShape(const std::function<void(AppHarness&, testsupport::TextRuler&)>& body) {
  // Each shape gets a new app and ruler. A failed ASSERT here ends the loop and leaves the later
  // shapes untested, while one inside `body` returns from `body` alone and the next shape still
  // runs.
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    AppHarness app(shape.pixels, SeedRichestPlayer);
    ASSERT_TRUE(app.StartToHome());
    testsupport::TextRuler ruler(shape.pixels);
    ASSERT_TRUE(ruler.Ready());
    body(app, ruler);
  }
}

TEST(NumberFit, TheLargestNumbersStayInsideWhatShowsThem) {
  AtEveryShape([](AppHarness& app, testsupport::TextRuler& ruler) {
    game::UIControl& control = app.control();
    ASSERT_TRUE(app.TapButton(control.uiHome->gameObject(), "DailyChallenge"));
    // The calendar must be showing before its badge is measured, and the home screen must be back
    // before the classic game is entered.
    ASSERT_TRUE(app.RunUntil([&] { return control.uiDailyChallenge->IsShow(); }, 180));
    ExpectBadgeFits(ruler, *control.uiDailyChallenge->mCoin, "the calendar's coins");
    app.PressBack();
    ASSERT_TRUE(app.RunUntil([&] { return control.uiHome->IsShow(); }, 180));

    ASSERT_TRUE(app.EnterClassicGame());
    game::UIGame& game = *control.uiGame;
    // Makes sure the seeded numbers reached the labels; with shorter ones the fit checks below
    // would pass without proving anything.
    ASSERT_EQ(game.mScore->text, "100000");
    ASSERT_EQ(game.mCoin->text, "2147483647");
    ExpectBadgeFits(ruler, *game.mCoin, "the game's coins");

    const eng::GameObject* topBar = game.mScore->gameObject()->parent();
    ExpectFits(ruler, *game.mScore, topBar, 0, "the floor");
    const Rect score = PainterRectOf(game.mScore->gameObject());
    const Rect coins = PainterRectOf(game.mCoin->gameObject()->parent());
    // Each may fit its own plate and still meet the other, so the gap between them is checked
    // apart.
    EXPECT_LT(score.x + score.w, coins.x) << "the floor runs into the coins";

    const eng::Text& balls = *game.mPlayer->mBallsNumText;
    EXPECT_LE(ruler.DrawnSize(balls).x, PainterRectOf(balls.gameObject()).w + 0.5f) << balls.text;

    const eng::Text& banner = *game.mStartCheckpointText;
    // The exact text is required first, so that the fit is measured with the six-digit level in
    // it.
    ASSERT_EQ(banner.text, "Level   100000   Checkpoint");
    ExpectFits(ruler, banner, banner.gameObject()->parent(), 0, "the checkpoint banner");

    // Empty slots and bricks without a number are passed over, so the count proves that at least
    // one number was measured.
    int bricks = 0;
    for (const auto& floor : game.mBoard->mAllBricks)
      for (const auto& brick : floor)
        if (brick && brick->mRankText) {
          ++bricks;
          // The margin of 4 keeps the number's rect at least four pixels from every edge of its
          // brick, where the other labels may reach their plate's edge.
          ExpectFits(ruler, *brick->mRankText, brick->gameObject(), 4, "a brick's number");
        }
    EXPECT_GT(bricks, 0);
  });
}

/// Runs until the pop-up's entry animations have ended.
constexpr int kSettleFrames = 40;

TEST(PopupFit, EveryPopUpKeepsItsPartsOnItsPanel) {
  AtEveryShape([](AppHarness& app, testsupport::TextRuler& ruler) {
    UIControl& c = app.control();
    for (const Opener& opener : ShellOpeners()) {
      opener.open(c);
      app.Frames(kSettleFrames);
      eng::Handle<game::UIFloatDialog>& dialog = opener.field(c);
      ASSERT_TRUE(dialog) << opener.name;
      ExpectOnItsPanel(ruler, dialog->gameObject(), opener.name);
      // Each pop-up is closed, with two frames to finish, before the next one opens, so they do
      // not pile up.
      dialog->Close(false);
      app.Frames(2);
    }

    // The game's own pop-ups, over a game at the highest floor.
    ASSERT_TRUE(app.EnterClassicGame());
    // These pop-ups need a running game, so they cannot join the list opened from the home screen.
    c.ShowPause(game::UIGame::kClassicType);
    app.Frames(kSettleFrames);
    ASSERT_TRUE(c.uiPause);
    ExpectOnItsPanel(ruler, c.uiPause->gameObject(), "pause");
    c.uiPause->Close(false);
    app.Frames(2);
    // Ending the game brings the one-more-chance offer first. The test leaves it unanswered, and
    // the game-over pop-up must then come without input within 600 frames.
    c.uiGame->GameOver(c.uiGame->GetCurrentFloor());
    app.Frames(kSettleFrames);
    ASSERT_TRUE(c.uiOneMoreChance);
    ExpectOnItsPanel(ruler, c.uiOneMoreChance->gameObject(), "one more chance");
    ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(c.uiContinue); }, 60 * 10));
    app.Frames(kSettleFrames);
    ExpectOnItsPanel(ruler, c.uiContinue->gameObject(), "game over");
  });
}

}  // namespace
