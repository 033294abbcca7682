/*
 * Builds a canvas for a given screen and checks its scale, its coordinate conversions, which
 * canvas counts as the main one, and how pointer input is read. Three systems meet here: painter
 * pixels with y down, screen pixels with y up, and world units measured from the screen centre.
 * The CanvasScene constructor has already fitted the canvas to the size it is given, so the tests
 * can measure at once. Input state is installed globally, so the test that sets one also takes it
 * out again.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "tests/support/CanvasScene.h"

namespace {

using eng::Canvas;
using eng::Vec2;
using testsupport::CanvasScene;

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct FitCase {
  const char* name;
  Vec2 screen;
  float match;
  float scaleFactor;
  Vec2 canvasSize;
};

TEST(CanvasFit, ScalesLikeTheCanvasScalerAndSizesTheCanvasRect) {
  // The match value blends the width and height ratios to 1080 x 1920 geometrically. For the 1536
  // x 2048 tablet they are 1.422 and 1.067, so a match of 0.5 gives sqrt(1.422 * 1.067) = 1.232
  // and a canvas of about 1247 x 1663 units.
  const FitCase cases[] = {
      {"reference screen", {1080, 1920}, 0, 1, {1080, 1920}},
      {"half size", {540, 960}, 0, 0.5f, {1080, 1920}},
      {"taller phone, width matched", {1080, 2160}, 0, 1, {1080, 2160}},
      {"tablet, height matched", {1536, 2048}, 1, 2048.0f / 1920, {1440, 1920}},
      {"tablet, halfway", {1536, 2048}, 0.5f, std::sqrt((1536.0f / 1080) * (2048.0f / 1920)),
       Vec2{1536, 2048} / std::sqrt((1536.0f / 1080) * (2048.0f / 1920))},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasScene ui(c.screen, c.match);
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scaleFactor, 1e-4f);
    ExpectNear(ui.canvas->canvasSize(), c.canvasSize, 0.05f);
    ExpectNear(ui.canvasObject->transform().RectSize(), c.canvasSize, 0.05f);
    EXPECT_EQ(ui.canvasObject->transform().localScale().x, Canvas::kWorldUnitsPerCanvasUnit);
    ExpectNear(ui.canvasObject->transform().position().xy(), {0, 0});
    ExpectNear(ui.canvas->screenSize(), c.screen);
  }
}

TEST(CanvasFit, AStretchedChildCoversTheWholeScreen) {
  CanvasScene ui({540, 1080});
  eng::GameObject* full = ui.canvasObject->AddChild("Full");
  // Anchors on the parent's opposite corners with no size or offset of its own: the child takes
  // the canvas rect, whatever its size.
  full->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* image = full->AddComponent<eng::Image>();
  const auto corners = image->PainterCorners(*ui.canvas);
  // Lower-left, lower-right, upper-right, upper-left, in painter pixels (y down).
  ExpectNear(corners[0], {0, 1080}, 0.01f);
  ExpectNear(corners[1], {540, 1080}, 0.01f);
  ExpectNear(corners[2], {540, 0}, 0.01f);
  ExpectNear(corners[3], {0, 0}, 0.01f);
}

TEST(CanvasFit, AScreenWithoutPixelsIsRefusedWithAWarning) {
  CanvasScene ui({540, 960});
  eng::LogCapture log;
  // A refused screen must leave the earlier fit whole: the scale stays 540 / 1080 = 0.5.
  ui.canvas->Fit({0, 960});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Canvas: ignoring a screen of 0 x 960 pixels"));
  EXPECT_EQ(ui.canvas->scaleFactor(), 0.5f);
  ExpectNear(ui.canvas->canvasSize(), {1080, 1920});
}

TEST(CanvasSpace, WorldAndScreenMapOntoEachOther) {
  CanvasScene ui({540, 960});
  // One world unit is 100 canvas units, 50 pixels at half scale; the origin is the screen centre.
  ExpectNear(ui.canvas->WorldToScreen({0, 0}), {270, 480});
  ExpectNear(ui.canvas->WorldToScreen({1, -2}), {320, 380});
  // Painter y is the screen height less screen y: 960 - 380 = 580.
  ExpectNear(ui.canvas->WorldToPainter({1, -2}), {320, 580});
  for (Vec2 world : {Vec2{0, 0}, Vec2{3.5f, -7.25f}, Vec2{-5.4f, 9.6f}})
    ExpectNear(ui.canvas->ScreenToWorld(ui.canvas->WorldToScreen(world)), world);

  ExpectNear(eng::Camera::WorldToScreenPoint({1, -2, 5}), {320, 380});
  // The second argument is not used to move the point; it comes back as z.
  const eng::Vec3 back = eng::Camera::ScreenToWorldPoint({320, 380}, 7);
  ExpectNear(back.xy(), {1, -2});
  EXPECT_EQ(back.z, 7);
}

TEST(CanvasSpace, MainIsTheFirstLivingCanvas) {
  CanvasScene ui;
  EXPECT_EQ(Canvas::Main(), ui.canvas);
  eng::GameObject* second = ui.scene.CreateObject("Second");
  auto* other = second->AddComponent<Canvas>();
  EXPECT_EQ(Canvas::Main(), ui.canvas);
  // Main has to move on at once, before a frame has run, and the next frame must not change the
  // answer.
  ui.scene.Destroy(ui.canvasObject);
  EXPECT_EQ(Canvas::Main(), other);
  ui.Frame();
  EXPECT_EQ(Canvas::Main(), other);
}

TEST(PointerInput, ReadsTheInstalledStateWithYUp) {
  CanvasScene ui({108, 192});
  eng::InputState input;
  eng::Input::SetState(nullptr);
  EXPECT_EQ(eng::Input::touchCount(), 0);
  EXPECT_FALSE(eng::Input::GetMouseButton(0));
  EXPECT_FALSE(eng::Input::BackKeyDown());

  eng::Input::SetState(&input);
  input.NewFrame();
  input.InjectPointer(eng::PointerAction::Down, {10, 40});
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
  // Injected positions are painter pixels; reading flips them: 192 - 40 = 152.
  ExpectNear(eng::Input::mousePosition(), {10, 152});
  ExpectNear(eng::Input::GetTouch(0).position, {10, 152});

  input.NewFrame();
  input.InjectPointer(eng::PointerAction::Move, {15, 30});
  const eng::Touch moved = eng::Input::GetTouch(0);
  EXPECT_EQ(moved.phase, eng::TouchPhase::Moved);
  ExpectNear(moved.deltaPosition, {5, 10});  // up the screen

  input.InjectBack();
  EXPECT_TRUE(eng::Input::BackKeyDown());
  // The state is a local that the global input still points to, so it is taken out before it goes
  // out of scope.
  eng::Input::SetState(nullptr);
}

}  // namespace
