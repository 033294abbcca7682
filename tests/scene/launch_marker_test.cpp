// Before the first shot only the resting ball marks where the volley leaves from: the drag hint's
// finger once was a pale disc over the deadline that read as a second ball.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "challenge/UIGameChallenge.h"
#include "tests/support/AppHarness.h"

namespace {

int DiscsUnder(eng::GameObject* root) {
  int discs = 0;
  std::vector<eng::Image*> images;
  root->GetComponentsInChildren(images, true);
  for (const eng::Image* image : images)
    if (image->shape == eng::Shape::Circle) ++discs;
  std::vector<eng::SpriteRenderer*> sprites;
  root->GetComponentsInChildren(sprites, true);
  for (const eng::SpriteRenderer* sprite : sprites)
    if (sprite->shape == eng::Shape::Circle) ++discs;
  return discs;
}

TEST(LaunchMarker, OnlyTheRestingBallIsARoundMarkOnEitherScreenBeforeTheFirstShot) {
  testsupport::AppHarness app({540, 960});
  ASSERT_TRUE(app.StartToHome());
  ASSERT_TRUE(app.EnterClassicGame());
  for (game::UIDialog* screen : {static_cast<game::UIDialog*>(app.control().uiGame.Get()),
                                 static_cast<game::UIDialog*>(app.control().uiGameChallenge.Get())}) {
    SCOPED_TRACE(screen->gameObject()->name());
    eng::Transform* hint = screen->transform().Find("DragGuide");
    eng::Transform* launcher = screen->transform().Find("FieldWorld/Field/Launcher");
    ASSERT_TRUE(hint && launcher);
    EXPECT_EQ(DiscsUnder(&hint->gameObject()), 0) << "the drag hint draws no disc";
    EXPECT_EQ(DiscsUnder(&launcher->gameObject()), 1) << "the launcher shows its one resting ball";
  }
}

}  // namespace
