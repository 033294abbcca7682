// The ball count under the resting ball stays inside the field wherever the ball rests: at a wall a
// count like "x104" was once cut at the screen's edge.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "play/Player.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TextRuler.h"

namespace {

TEST(BallCount, TheCountStaysInsideTheFieldAtEitherWall) {
  for (const eng::Vec2 shape : {eng::Vec2{540, 960}, eng::Vec2{1280, 800}, eng::Vec2{390, 844}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(shape.x)) + " x " + std::to_string(static_cast<int>(shape.y)));
    testsupport::AppHarness app(shape);
    testsupport::TextRuler ruler(shape);
    if (!ruler.Ready()) GTEST_SKIP() << "no text renderer";
    ASSERT_TRUE(app.StartToHome());
    ASSERT_TRUE(app.EnterClassicGame());
    game::UIGame& game = *app.control().uiGame;
    game::Player& player = *game.mPlayer;
    eng::GameObject* frame = &game.transform().Find("FieldWorld/Field/FieldBack")->gameObject();
    const eng::Rect field = testsupport::PainterRectOf(frame);
    // The field is taken as 700 local units wide, so half is 350 and the ball rests at x = -338,
    // 338 and 0; the checks below compare painter pixels instead.
    const float half = 700.0f / 2;
    for (const float x : {-half + 12, half - 12, 0.0f}) {
      SCOPED_TRACE(x);
      player.mBall->transform().SetLocalPosition(eng::Vec2{x, 0});
      player.mBallsNumText->SetText("x104");
      // The ball and the text were set directly, so frames run first to let the count take its new
      // place before it is measured.
      app.Frames(2);
      const eng::Text& count = *player.mBallsNumText;
      const eng::Rect box = testsupport::PainterRectOf(count.gameObject());
      // The edges come from the words as drawn, taken as centred in their box, because the box
      // alone does not tell how wide "x104" is.
      const eng::Vec2 words = ruler.DrawnSize(count);
      const float left = box.Center().x - words.x / 2, right = box.Center().x + words.x / 2;
      EXPECT_GE(left, field.x) << "cut at the left";
      EXPECT_LE(right, field.x + field.w) << "cut at the right";
      // Only in mid-field must the count stay centred on the ball, to within a pixel; at a wall it
      // may shift.
      if (x == 0) EXPECT_NEAR(box.Center().x, testsupport::PainterRectOf(player.mBall.Get()).Center().x, 1.0f);
    }
  }
}

}  // namespace
