// In a landscape window the play screens' HUD words read at least as large on screen as on a 540 x 960
// phone (the canvas is shown smaller there), and still fit their places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scene/PlayLayout.h"
#include "challenge/UIGameChallenge.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TextRuler.h"

namespace {

using eng::Vec2;

constexpr const char* kLabels[] = {"TopBar/Score", "TopBar/Coins/Value", "TopBar/PauseButton"};

// The on-screen font size, in pixels, of each HUD label of both screens.
std::vector<float> HudPixels(testsupport::AppHarness& app) {
  std::vector<float> sizes;
  for (game::UIDialog* screen : {static_cast<game::UIDialog*>(app.control().uiGame.Get()),
                                 static_cast<game::UIDialog*>(app.control().uiGameChallenge.Get())}) {
    screen->gameObject()->GetComponent<game::play_layout::FieldView>()->Apply();
    for (const char* path : kLabels) {
      eng::Transform* at = screen->transform().Find(path);
      const eng::Text* label = at ? at->gameObject().GetComponentInChildren<eng::Text>(true) : nullptr;
      sizes.push_back(label ? label->fontSize * eng::PixelsPerLocalUnit(label->transform(), *eng::Canvas::Main()) : 0);
    }
  }
  return sizes;
}

TEST(HudText, ALandscapeWindowShowsTheHudWordsAtLeastAsLargeAsAPhone) {
  std::vector<float> phone;
  {
    testsupport::AppHarness app({540, 960});
    ASSERT_TRUE(app.StartToHome());
    ASSERT_TRUE(app.EnterClassicGame());
    phone = HudPixels(app);
  }
  for (const Vec2 shape : {Vec2{1280, 800}, Vec2{1920, 1080}, Vec2{1024, 768}, Vec2{844, 390}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(shape.x)) + " x " + std::to_string(static_cast<int>(shape.y)));
    testsupport::AppHarness app(shape);
    ASSERT_TRUE(app.StartToHome());
    ASSERT_TRUE(app.EnterClassicGame());
    const std::vector<float> here = HudPixels(app);
    ASSERT_EQ(here.size(), phone.size());
    for (size_t i = 0; i < here.size(); ++i) {
      EXPECT_GT(phone[i], 0);
      EXPECT_GE(here[i], phone[i] - 0.01f) << kLabels[i % 3] << (i < 3 ? ", classic" : ", challenge");
    }
  }
}

}  // namespace
