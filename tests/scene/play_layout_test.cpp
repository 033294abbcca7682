#include "scene/PlayLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "scene/FieldScreen.h"
#include "challenge/UIGameChallenge.h"
#include "ui/UIDialog.h"
#include "tests/support/AppHarness.h"

namespace {

using eng::Rect;
using eng::Vec2;
using testsupport::AppHarness;

struct Shape {
  const char* name;
  Vec2 pixels;
  bool nineBySixteen;  // the reference shape: the field fills the width within a small margin
};

constexpr Shape kShapes[] = {
    {"540 x 960", {540, 960}, true},        {"1080 x 1920", {1080, 1920}, true},
    {"1080 x 2400, taller", {1080, 2400}, false}, {"1536 x 2048, tablet", {1536, 2048}, false},
    {"1280 x 800 window", {1280, 800}, false},    {"1920 x 1080 window", {1920, 1080}, false},
};

eng::GameObject* Part(game::UIDialog& screen, const char* path) {
  eng::Transform* t = screen.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

// Painter pixels (y down) of an object's rect.
Rect PainterRectOf(eng::GameObject* object) {
  const eng::Canvas& canvas = *eng::Canvas::Main();
  return eng::BoundsOf(eng::PainterCornersOf(object->transform(), canvas));
}

TEST(PlayLayout, TheFieldFillsTheWidthAndTheLayoutStaysCentredAtEveryShape) {
  float frameCanvasWidth[2] = {0, 0};
  for (const Shape& shape : kShapes) {
    AppHarness app(shape.pixels);
    ASSERT_TRUE(app.StartToHome());
    ASSERT_TRUE(app.EnterClassicGame());
    game::UIDialog* screens[2] = {app.control().uiGame.Get(), app.control().uiGameChallenge.Get()};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(std::string(shape.name) + (i == 0 ? ", classic" : ", challenge"));
      ASSERT_NE(screens[i], nullptr);
      game::UIDialog& screen = *screens[i];
      // The challenge screen is measured as its showing would point the camera.
      screen.gameObject()->GetComponent<game::play_layout::FieldView>()->Apply();
      const eng::Canvas& canvas = *eng::Canvas::Main();
      const Rect view = canvas.PainterViewport();
      eng::GameObject* frame = Part(screen, "FieldWorld/Field/FieldBack");
      eng::GameObject* top = Part(screen, "TopBar");
      eng::GameObject* bottom = Part(screen, "BottomBar");
      ASSERT_TRUE(frame && top && bottom);
      const Rect f = PainterRectOf(frame), t = PainterRectOf(top), b = PainterRectOf(bottom);

      // The frame is whole on screen and centred across it.
      EXPECT_GE(f.x, view.x);
      EXPECT_LE(f.x + f.w, view.x + view.w);
      EXPECT_NEAR(f.x - view.x, view.x + view.w - (f.x + f.w), 1.0f);
      if (shape.nineBySixteen) {
        const float margin = (view.w - f.w) / 2;
        EXPECT_GT(margin, 0);
        EXPECT_LE(margin, 0.02f * view.w);
      }
      // The same size of field on the canvas at every shape: extra room is never stretched into.
      const float width = f.w / canvas.scaleFactor();
      if (frameCanvasWidth[i] == 0) frameCanvasWidth[i] = width;
      EXPECT_NEAR(width, frameCanvasWidth[i], 0.5f);
      EXPECT_NEAR(t.w, f.w, 1.0f);
      EXPECT_NEAR(b.w, f.w, 1.0f);
      // HUD above the field, buttons below, the whole block centred from top to bottom.
      EXPECT_LE(t.y + t.h, f.y + 1);
      EXPECT_GE(b.y, f.y + f.h - 1);
      EXPECT_GE(t.y, view.y - 0.5f);
      EXPECT_LE(b.y + b.h, view.y + view.h + 0.5f);
      EXPECT_NEAR(t.y - view.y, view.y + view.h - (b.y + b.h), 1.0f);
    }
  }
}

TEST(PlayLayout, PhysicsSeesTheSameFieldWhateverTheLayout) {
  const game::play_layout::FieldSize classic = game::kClassicFieldLayout.Size();
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    AppHarness app(shape.pixels);
    eng::GameObject* field = Part(*app.control().uiGame, "FieldWorld/Field");
    ASSERT_NE(field, nullptr);
    const eng::Affine2 m = field->transform().LocalToWorld();
    EXPECT_EQ(m.a, game::play_layout::kWorldUnitsPerFieldUnit);
    EXPECT_EQ(m.d, game::play_layout::kWorldUnitsPerFieldUnit);
    EXPECT_EQ(m.tx, classic.worldOrigin.x);
    EXPECT_EQ(m.ty, classic.worldOrigin.y);
  }
}

TEST(PlayLayout, PlacementIsMagnifiedToTheTighterOfWidthAndHeight) {
  using game::play_layout::FieldSize;
  using game::play_layout::Place;
  // A wide field is held by the block's width, a tall one by the room between HUD and buttons.
  const FieldSize wide{720, 930, 80, 12, {}};
  const FieldSize tall{400, 1400, 80, 12, {}};
  const auto w = Place(wide), t = Place(tall);
  EXPECT_NEAR(w.frameSize.x, game::play_layout::kBlockSize.x - 2 * game::play_layout::kSideMargin, 0.01f);
  EXPECT_LT(t.frameSize.x, w.frameSize.x);
  EXPECT_NEAR(t.frameSize.y,
              game::play_layout::kBlockSize.y - game::play_layout::kHudHeight - game::play_layout::kButtonBarHeight,
              0.01f);
  // The field's lower-left corner lands where the camera says.
  for (const FieldSize& f : {wide, tall}) {
    const auto p = Place(f);
    const Vec2 corner = f.worldOrigin;
    const Vec2 canvasPoint = (corner - p.WorldAtCanvasCentre(f)) / p.WorldUnitsPerCanvasUnit();
    EXPECT_NEAR(canvasPoint.x, p.fieldOrigin.x, 0.01f);
    EXPECT_NEAR(canvasPoint.y, p.fieldOrigin.y, 0.01f);
  }
}

}  // namespace
