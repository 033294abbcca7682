#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "tests/support/AppHarness.h"

namespace {

using eng::Vec2;
using testsupport::AppHarness;

struct Window {
  const char* name;
  Vec2 pixels;
  float canvasLeftPixels;  // where the canvas starts across the window (letter-boxed windows)
};

// A resized window: portrait shapes show the canvas edge to edge, landscape ones a 3:4 column.
constexpr Window kWindows[] = {
    {"landscape 1280 x 800", {1280, 800}, 340},
    {"tall phone 1080 x 2400", {1080, 2400}, 0},
    {"back to 540 x 960", {540, 960}, 0},
    {"wide 1920 x 1080", {1920, 1080}, 555},
    {"tablet 1536 x 2048", {1536, 2048}, 0},
};

eng::Button* PlayButton(AppHarness& app) {
  eng::Transform* t = app.control().uiHome->transform().Find("Menu/Play");
  return t ? t->gameObject().GetComponent<eng::Button>() : nullptr;
}

// The centre of a control as drawn, in window pixels (y down).
Vec2 DrawnCentre(eng::Button& button) {
  return eng::BoundsOf(eng::PainterCornersOf(button.transform(), *eng::Canvas::Main())).Center();
}

TEST(WindowRefit, EveryShapeShowsTheWholeCanvasAndTouchesLandWhereThingsAreDrawn) {
  AppHarness app({540, 960});
  ASSERT_TRUE(app.StartToHome());
  eng::Button* play = PlayButton(app);
  ASSERT_NE(play, nullptr);
  for (const Window& w : kWindows) {
    SCOPED_TRACE(w.name);
    app.Resize(w.pixels);
    app.Frame();
    const eng::Canvas& canvas = *eng::Canvas::Main();
    // The whole reference canvas is on screen, at no wider than 3:4.
    EXPECT_GE(canvas.canvasSize().x, 1080 - 0.5f);
    EXPECT_GE(canvas.canvasSize().y, 1920 - 0.5f);
    EXPECT_LE(canvas.viewport().w / canvas.viewport().h, 0.75f + 0.002f);
    EXPECT_NEAR(canvas.viewport().x, w.canvasLeftPixels, 0.5f);

    // The play button stands in the middle of the canvas column, and a finger there presses it.
    const Vec2 centre = DrawnCentre(*play);
    EXPECT_NEAR(centre.x, w.pixels.x / 2, 1.0f);
    const Vec2 yUp{centre.x, w.pixels.y - centre.y};
    EXPECT_EQ(eng::EventSystem::ControlAt(*app.control().canvas, canvas, yUp), play);
    // Beside a letter-boxed canvas nothing answers.
    if (w.canvasLeftPixels > 0) {
      EXPECT_EQ(eng::EventSystem::RaycastTop(*app.control().canvas, canvas, {w.canvasLeftPixels / 2, yUp.y}),
                nullptr);
    }
  }
  // A real tap through the input path, on the last shape.
  app.TapPixels(DrawnCentre(*play));
  EXPECT_TRUE(app.RunUntil([&] { return app.control().uiGame->IsShow(); }, 120));
}

TEST(WindowRefit, ScriptedCanvasPointsFollowTheLetterBox) {
  AppHarness app({1280, 800});
  const eng::Canvas& canvas = *eng::Canvas::Main();
  // Canvas 1440 x 1920 in a 600 x 800 column from x 340: its corners and centre.
  struct Case {
    Vec2 canvasPoint, screen;
  };
  const float k = 800.0f / 1920;
  for (const Case& c : {Case{{0, 0}, {340, 0}}, Case{{1440, 1920}, {940, 800}}, Case{{720, 960}, {640, 400}},
                        Case{{540, 1000}, {340 + 540 * k, 1000 * k}}}) {
    const Vec2 s = canvas.CanvasToScreen(c.canvasPoint);
    EXPECT_NEAR(s.x, c.screen.x, 0.01f);
    EXPECT_NEAR(s.y, c.screen.y, 0.01f);
    const Vec2 back = canvas.ScreenToCanvas(s);
    EXPECT_NEAR(back.x, c.canvasPoint.x, 0.01f);
    EXPECT_NEAR(back.y, c.canvasPoint.y, 0.01f);
  }
}

}  // namespace
