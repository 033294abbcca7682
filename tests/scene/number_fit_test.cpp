// The largest numbers a player can own stay inside the pills, plates and bricks that show them:
// 2,147,483,647 coins once ran over the coin of its badge, and six-digit bricks touched their edges.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Display.h"
#include "engine/platform/Painter.h"
#include "engine/platform/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "levels/UIDailyChallenge.h"
#include "play/Board.h"
#include "play/NewBrick.h"
#include "play/Player.h"
#include "tests/support/AppHarness.h"
#include "ui/UIHome.h"
#include "ui/UIGame.h"

namespace {

using eng::Rect;
using eng::Vec2;
using testsupport::AppHarness;

// Goes through the main canvas, so an app must be running; the result is in pixels with y down.
Rect PainterRectOf(const eng::GameObject* object) {
  return eng::BoundsOf(eng::PainterCornersOf(object->transform(), *eng::Canvas::Main()));
}

// A positive margin shrinks the outer rect on all four sides. With margin 4, a brick 60 pixels
// wide leaves its number at most 52.
bool Inside(const Rect& inner, const Rect& outer, float margin) {
  return inner.x >= outer.x + margin && inner.y >= outer.y + margin && inner.x + inner.w <= outer.x + outer.w - margin &&
         inner.y + inner.h <= outer.y + outer.h - margin;
}

/// Draws nothing: measures labels as the renderer lays them out, in painter pixels.
class Ruler {
 public:
  // Opens a headless display of the window's size and builds the text renderer on it. If opening
  // fails, both pointers stay null and Ready() returns false.
  explicit Ruler(Vec2 pixels) {
    opened_ = display_.Open({.width = static_cast<int>(pixels.x), .height = static_cast<int>(pixels.y), .headless = true});
    if (opened_) {
      painter_ = std::make_unique<eng::Painter>(display_.Renderer());
      text_ = std::make_unique<eng::TextRenderer>(*painter_);
    }
  }
  // The order matters: the text renderer was built on the painter and the painter on the display's
  // renderer. Members are destroyed only after this body has run, so without the resets both would
  // outlive the closed display.
  ~Ruler() {
    text_.reset();
    painter_.reset();
    if (opened_) display_.Close();
  }
  // Tests the pointer first, so it can be called after a failed open. DrawnWidth dereferences
  // text_ without a check and needs this to be true.
  [[nodiscard]] bool Ready() const { return text_ && text_->IsReady(); }

  /// The width the label takes on screen, shrunk as the renderer shrinks it.
  float DrawnWidth(const eng::Text& label) {
    eng::TextStyle style;
    style.size = label.fontSize;
    // Turns font units into pixels, so that the measured width can be compared with a rect from
    // PainterRectOf.
    style.scale = eng::PixelsPerLocalUnit(label.transform(), *eng::Canvas::Main());
    style.bold = label.bold;
    const float rectWidth = PainterRectOf(label.gameObject()).w;
    // The scale and weight must be set before this call, since the fitted size depends on them. A
    // label that does not shrink is measured at its full size and may come out wider than its
    // rect.
    if (label.shrinkToFit) style.size = text_->FittedSize(label.text, rectWidth, style);
    return text_->MeasureText(label.text, style).x;
  }

 private:
  // The painter and text renderer are held by pointer because they can be built only once the
  // display is open.
  eng::Display display_;
  bool opened_ = false;
  std::unique_ptr<eng::Painter> painter_;
  std::unique_ptr<eng::TextRenderer> text_;
};

struct Shape {
  const char* name;
  Vec2 pixels;
};
constexpr Shape kShapes[] = {{"540 x 960", {540, 960}}, {"1200 x 1600 tablet", {1200, 1600}}, {"1280 x 800 window", {1280, 800}}};

/// A player at the very top: every coin an int holds, the highest floor as best and checkpoint.
void SeedRichestPlayer(testsupport::SaveSandbox& save) {
  // Playtimes above 0 and the guides marked as seen keep the how-to-play tip and the pick-up
  // guides from covering the labels.
  save.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":1})");
  save.Put("DataUserSave", R"({"coins":2147483647,"bestScore":100000,"ballNum":1,"boardList":[]})");
  save.Put("CheckPoint", "100000");
  save.SeenEveryPickupGuide();
}

/// The label's text, drawn, fits its own rect; that rect lies inside `plate` by `margin` pixels.
void ExpectFits(Ruler& ruler, const eng::Text& label, const eng::GameObject* plate, float margin, const std::string& what) {
  SCOPED_TRACE(what + " \"" + label.text + "\"");
  const Rect rect = PainterRectOf(label.gameObject());
  // The width is measured after shrinking, so a failure means that even the renderer's fitted size
  // is too wide.
  EXPECT_LE(ruler.DrawnWidth(label), rect.w + 0.5f);
  EXPECT_TRUE(Inside(rect, PainterRectOf(plate), margin));
}

/// The coin badge's number stays right of its coin.
void ExpectBadgeFits(Ruler& ruler, const eng::Text& value, const std::string& what) {
  const eng::GameObject* badge = value.gameObject()->parent();
  ExpectFits(ruler, value, badge, 0, what);
  const eng::Transform* coin = badge->transform().Find("Coin");
  ASSERT_TRUE(coin) << what;
  const Rect coinRect = PainterRectOf(&coin->gameObject());
  // Compares the left edge of the label's rect, not of its digits, with the coin's right edge.
  EXPECT_GT(PainterRectOf(value.gameObject()).x, coinRect.x + coinRect.w) << what;
}

TEST(NumberFit, TheLargestNumbersStayInsideWhatShowsThem) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    // App and ruler live for one pass of the loop. The ruler reads the main canvas, so it is made
    // after the app and, being declared later, is destroyed before it.
    AppHarness app(shape.pixels, SeedRichestPlayer);
    // The assertions stand directly in the test body, so the first fatal failure ends the test and
    // the later shapes are not tried.
    ASSERT_TRUE(app.StartToHome());
    Ruler ruler(shape.pixels);
    ASSERT_TRUE(ruler.Ready());
    game::UIControl& control = app.control();
    ASSERT_TRUE(app.TapButton(control.uiHome->gameObject(), "DailyChallenge"));
    ASSERT_TRUE(app.RunUntil([&] { return control.uiDailyChallenge->IsShow(); }, 180));
    ExpectBadgeFits(ruler, *control.uiDailyChallenge->mCoin, "the calendar's coins");
    app.PressBack();
    ASSERT_TRUE(app.RunUntil([&] { return control.uiHome->IsShow(); }, 180));

    ASSERT_TRUE(app.EnterClassicGame());
    game::UIGame& game = *control.uiGame;
    // Confirms that the seeded values reached the labels; shorter numbers would fit without
    // proving anything.
    ASSERT_EQ(game.mScore->text, "100000");
    ASSERT_EQ(game.mCoin->text, "2147483647");
    ExpectBadgeFits(ruler, *game.mCoin, "the game's coins");

    const eng::GameObject* topBar = game.mScore->gameObject()->parent();
    ExpectFits(ruler, *game.mScore, topBar, 0, "the floor");
    const Rect score = PainterRectOf(game.mScore->gameObject());
    // Takes the label's parent, so the gap is measured up to the badge and not to its digits.
    const Rect coins = PainterRectOf(game.mCoin->gameObject()->parent());
    EXPECT_LT(score.x + score.w, coins.x) << "the floor runs into the coins";

    const eng::Text& balls = *game.mPlayer->mBallsNumText;
    // The ball count has no plate to stay inside, so only its width against its own rect is
    // checked.
    EXPECT_LE(ruler.DrawnWidth(balls), PainterRectOf(balls.gameObject()).w + 0.5f) << balls.text;

    const eng::Text& banner = *game.mStartCheckpointText;
    ASSERT_EQ(banner.text, "Level   100000   Checkpoint");
    ExpectFits(ruler, banner, banner.gameObject()->parent(), 0, "the checkpoint banner");

    int bricks = 0;
    for (const auto& floor : game.mBoard->mAllBricks)
      for (const auto& brick : floor)
        if (brick && brick->mRankText) {
          ++bricks;
          ExpectFits(ruler, *brick->mRankText, brick->gameObject(), 4, "a brick's number");
        }
    // Without this, a board with no numbered bricks would pass unnoticed.
    EXPECT_GT(bricks, 0);

  }
}

}  // namespace
