// With banners on, the play screens keep the banner's strip free at every window shape: the field, the
// HUD and every button stand above it, and a tap on the banner is the banner's alone (it once hid the
// props at 540 x 960 and the in-turn buttons at 1280 x 800, and a tap on it bought a Halve).
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/SandboxAds.h"
#include "engine/services/RemoteSettings.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "challenge/PlayerChallenge.h"
#include "challenge/UIGameChallenge.h"
#include "play/Player.h"
#include "scene/PlayLayout.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TextRuler.h"

namespace {

using eng::Rect;
using eng::Vec2;
using testsupport::AppHarness;
using testsupport::PainterRectOf;

// A publisher's settings: every kind of ad on, the banner at the bottom.
const std::map<std::string, std::string> kBannersOn = {
    {"app_opts", "ad_is_open=1;ad_after_rate=0;rate_interval=3;force_redirect=0"},
    {"ad_opts", "banner_on=1;interstitial_on=1;video_on=1"},
    {"ad_provider", "admob=1"},
    {"banner_opts", "admob_b=1"},
    {"interstitial_opts", "admob_i=1"},
    {"video_opts", "admob_v=1"},
    {"admob_ids", "app_key=sandbox-app;admob_b=sandbox-banner;admob_i=sandbox-interstitial;admob_v=sandbox-video"},
};

eng::GameObject* FindActive(eng::GameObject& root, const std::string& name) {
  for (const auto& child : root.children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->name() == name) return child.get();
    if (eng::GameObject* found = FindActive(*child, name)) return found;
  }
  return nullptr;
}

class BannerStrip : public ::testing::Test {
 protected:
  BannerStrip() {
    eng::RemoteSettings().SetValues(kBannersOn);
    eng::ads::InstallPlugin(&sandbox);
  }
  ~BannerStrip() override {
    eng::ads::InstallPlugin(nullptr);
    eng::RemoteSettings().Clear();
  }
  /// The app at home with its banner up, then in the classic game; the banner's strip on screen.
  bool StartWithBanner(AppHarness& app, Rect* strip) {
    if (!app.StartToHome()) return false;
    if (!app.RunUntil([&] { return Banner(app) != nullptr; }, 300)) return false;
    if (!app.EnterClassicGame()) return false;
    app.Frames(2);
    *strip = PainterRectOf(Banner(app));
    return true;
  }
  static eng::GameObject* Banner(AppHarness& app) {
    return FindActive(app.scene().root(), eng::ads::kSandboxBannerName);
  }

  eng::ads::SandboxAds sandbox{{.fillPercent = 100, .loadSeconds = 0.5, .videoSeconds = 3, .seed = 1}};
};

struct Shape {
  const char* name;
  Vec2 pixels;
};

constexpr Shape kShapes[] = {
    {"540 x 960", {540, 960}},       {"1080 x 2400", {1080, 2400}},      {"1280 x 800", {1280, 800}},
    {"390 x 844 phone", {390, 844}}, {"1920 x 1080", {1920, 1080}},      {"1536 x 2048 tablet", {1536, 2048}},
    {"720 x 1280", {720, 1280}},     {"800 x 1000, near square", {800, 1000}},
};

eng::GameObject* Part(game::UIDialog& screen, const char* path) {
  eng::Transform* t = screen.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

TEST_F(BannerStrip, BothPlayScreensStandAboveTheBannerAtEveryShape) {
  for (const Shape& shape : kShapes) {
    AppHarness app(shape.pixels);
    Rect strip;
    ASSERT_TRUE(StartWithBanner(app, &strip)) << shape.name;
    const Rect view = eng::Canvas::Main()->PainterViewport();
    EXPECT_NEAR(strip.y + strip.h, view.y + view.h, 1.0f) << shape.name << ": the banner stands at the bottom";

    struct Screen {
      const char* name;
      game::UIDialog* dialog;
      game::Player* player;
    };
    const Screen screens[] = {
        {"classic", app.control().uiGame.Get(), app.control().uiGame->mPlayer.Get()},
        {"challenge", app.control().uiGameChallenge.Get(), app.control().uiGameChallenge->mPlayer.Get()},
    };
    for (const Screen& s : screens) {
      SCOPED_TRACE(std::string(shape.name) + ", " + s.name);
      // The challenge screen is measured as its showing would lay it out.
      s.dialog->gameObject()->GetComponent<game::play_layout::FieldView>()->Apply();
      // The in-turn buttons where a turn brings them, the props where they wait between turns.
      for (eng::TweenClip* clip : {s.player->mBtnBallsDown.Get(), s.player->mBtnSpeedUp.Get()}) clip->GotoEnd();
      s.player->mBtnBricksTools->GotoStart();
      for (const char* path : {"FieldWorld/Field/FieldBack", "TopBar", "TopBar/PauseButton", "BottomBar",
                               "BottomBar/Props/HalveButton", "BottomBar/Props/BreakRowButton",
                               "BottomBar/BallsDownButton", "BottomBar/SpeedUpButton"}) {
        eng::GameObject* part = Part(*s.dialog, path);
        ASSERT_NE(part, nullptr) << path;
        const Rect r = PainterRectOf(part);
        EXPECT_LE(r.y + r.h, strip.y + 0.5f) << path << " reaches into the banner";
        EXPECT_GE(r.y, view.y - 0.5f) << path << " leaves the screen at the top";
        EXPECT_GE(r.x, view.x - 0.5f) << path;
        EXPECT_LE(r.x + r.w, view.x + view.w + 0.5f) << path;
      }
    }
  }
}

// A player past the first game's tips, with coins for any prop.
void SeasonedPlayer(testsupport::SaveSandbox& save) {
  save.Put("DataStatistics", R"({"isRated":false,"playtimes":5,"wintimes":0,"apptimes":5})");
  save.Put("DataUserSave", R"({"coins":100,"bestScore":1,"ballNum":1,"boardList":[]})");
  save.SeenEveryPickupGuide();
}

TEST_F(BannerStrip, ATapOnTheBannerReachesNothingUnderIt) {
  AppHarness app({540, 960}, SeasonedPlayer);
  Rect strip;
  ASSERT_TRUE(StartWithBanner(app, &strip));
  game::UIControl& c = app.control();
  game::UIGame& game = *c.uiGame;
  ASSERT_TRUE(app.RunUntil([&] { return game.floatSonDialog.empty() && !game.mPlayer->InputLocked(); }, 300))
      << "the game waits for a shot";
  const eng::Graphic* bannerGraphic = Banner(app)->GetComponent<eng::Image>();
  const int balls = game.mCurrentBallsNum;
  for (const float across : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
    SCOPED_TRACE(across);
    const Vec2 at{strip.x + across * strip.w, strip.y + strip.h / 2};
    EXPECT_EQ(eng::EventSystem::RaycastTop(*c.canvas, *eng::Canvas::Main(), {at.x, 960 - at.y}), bannerGraphic)
        << "the banner is the top of what a finger there touches";
    app.TapPixels(at);
    app.Frames(30);
    EXPECT_FALSE(c.uiPayConfirm) << "no purchase opens";
    EXPECT_FALSE(c.uiNoStars) << "nor the not-enough-coins tip";
    EXPECT_FALSE(game.mPlayer->InputLocked()) << "no volley left";
    EXPECT_EQ(game.mCurrentBallsNum, balls);
  }
}

// A drag that begins on the banner is the banner's: the launcher neither turns nor fires, though the
// finger then moves up over the field and lifts there. The same drag begun in the field aims and fires.
TEST_F(BannerStrip, ADragFromTheBannerNeitherAimsNorFires) {
  for (const Vec2 window : {Vec2{540, 960}, Vec2{1280, 800}}) {
    AppHarness app(window, SeasonedPlayer);
    Rect strip;
    ASSERT_TRUE(StartWithBanner(app, &strip));
    game::UIGame& game = *app.control().uiGame;
    game::Player& player = *game.mPlayer;
    struct Case {
      const char* name;
      float startY;  // pixels, y down
      bool shoots;
    };
    const float fieldMiddle = window.y / 2;
    const Case cases[] = {
        {"from the banner's middle", strip.y + strip.h / 2, false},
        {"from the banner's upper edge", strip.y + 2, false},
        {"from the field", fieldMiddle, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)) + ", " + c.name);
      ASSERT_TRUE(app.RunUntil([&] { return game.floatSonDialog.empty() && !player.InputLocked(); }, 1200))
          << "the game waits for a shot";
      player.mGun->transform().SetLocalRotation(0);
      const Vec2 from{window.x / 2, c.startY};
      // Up and to the right, far past the aiming threshold, ending over the field.
      const Vec2 to{window.x / 2 + window.x * 0.2f, fieldMiddle - window.y * 0.2f};
      app.DragPixels(from, to, 8);
      EXPECT_EQ(player.mGun->transform().localRotation() != 0, c.shoots) << "the launcher turned";
      app.Frames(2);
      EXPECT_EQ(player.InputLocked(), c.shoots) << "a volley is under way";
    }
  }
}

}  // namespace
