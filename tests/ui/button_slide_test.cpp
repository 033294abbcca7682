// The bottom buttons of a play screen take a tap only at rest in their place: when a turn ends, Break row
// slides in where Speed was, and a tap meant for Speed a moment late once opened a purchase.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/tween/TweenClip.h"
#include "engine/ui/Canvas.h"
#include "play/Player.h"
#include "save/DataFastVolleys.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TextRuler.h"

namespace {

using eng::Vec2;
using testsupport::AppHarness;

void SeasonedPlayer(testsupport::SaveSandbox& save) {
  save.Put("DataStatistics", R"({"isRated":false,"playtimes":5,"wintimes":0,"apptimes":5})");
  save.Put("DataUserSave", R"({"coins":100,"bestScore":1,"ballNum":1,"boardList":[]})");
  save.SeenEveryPickupGuide();
}

struct Fixture {
  AppHarness app{{540, 960}, SeasonedPlayer};
  game::UIControl& c = app.control();
  game::Player* player = nullptr;
  eng::GameObject* breakRow = nullptr;
  eng::GameObject* speedUp = nullptr;
  Vec2 breakRowAt, breakRowLow, speedUpAt;

  bool Start(bool fastVolleys) {
    if (!app.StartToHome()) return false;
    game::DataFastVolleys::Instance()->SetOn(fastVolleys);
    if (!app.EnterClassicGame()) return false;
    game::UIGame& game = *c.uiGame;
    player = game.mPlayer.Get();
    breakRow = &game.transform().Find("BottomBar/Props/BreakRowButton")->gameObject();
    speedUp = &game.transform().Find("BottomBar/SpeedUpButton")->gameObject();
    if (!app.RunUntil([&] { return game.floatSonDialog.empty() && !player->InputLocked(); }, 300)) return false;
    const eng::Rect breakRowRect = testsupport::PainterRectOf(breakRow);
    breakRowAt = breakRowRect.Center();
    breakRowLow = {breakRowAt.x, breakRowRect.y + breakRowRect.h - 4};
    player->mBtnSpeedUp->GotoEnd();
    speedUpAt = testsupport::PainterRectOf(speedUp).Center();
    player->mBtnSpeedUp->GotoStart();
    return true;
  }
  /// A shot straight up; true once its turn is under way.
  bool Shoot() {
    app.Drag(90);
    return app.RunUntil([&] { return player->TurnInProgress(); }, 60);
  }
  /// Runs frames until the turn is over and the props are on their way back in.
  bool UntilPropsComeIn() {
    return app.RunUntil([&] { return !player->TurnInProgress() && player->mBtnBricksTools->IsPlaying(); }, 1200);
  }
};

TEST(ButtonSlide, AButtonOnItsWayInTakesNoTapAndOneAtRestDoes) {
  Fixture f;
  ASSERT_TRUE(f.Start(false));
  ASSERT_TRUE(f.Shoot());
  ASSERT_TRUE(f.UntilPropsComeIn());
  // Break row is on its way in from below: the first frame its button covers the low edge of its place.
  ASSERT_TRUE(f.app.RunUntil([&] { return testsupport::PainterRectOf(f.breakRow).Contains(f.breakRowLow); }, 30));
  ASSERT_TRUE(f.player->mBtnBricksTools->IsPlaying()) << "still sliding";
  f.app.TapPixels(f.breakRowLow);
  f.app.Frames(30);
  EXPECT_FALSE(f.c.uiPayConfirm) << "a tap as it slides in buys nothing";
  EXPECT_FALSE(f.player->mBtnBricksTools->IsPlaying());
  EXPECT_FALSE(f.player->InputLocked()) << "nor does it aim or shoot";

  f.app.TapPixels(f.breakRowAt);
  EXPECT_TRUE(f.app.RunUntil([&] { return static_cast<bool>(f.c.uiPayConfirm); }, 30))
      << "at rest, the same tap asks to buy Break row";
}

TEST(ButtonSlide, AFingerOnSpeedWhenTheTurnEndsTakesNothingFromWhatReplacesIt) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> touch;  // from the turn's end to the props at rest
  };
  const Case cases[] = {
      {"held on Speed as the turn ends, lifted on Break row at rest",
       [](Fixture& f) {
         f.app.Press(f.speedUpAt);
         ASSERT_TRUE(f.UntilPropsComeIn());
         ASSERT_TRUE(f.app.RunUntil([&] { return !f.player->mBtnBricksTools->IsPlaying(); }, 60));
         f.app.Lift(f.speedUpAt);
       }},
      {"tapped on Speed as it slides out",
       [](Fixture& f) {
         ASSERT_TRUE(f.app.RunUntil([&] { return !f.player->TurnInProgress(); }, 1200));
         ASSERT_TRUE(f.player->mBtnSpeedUp->IsPlaying()) << "on its way out";
         f.app.TapPixels(f.speedUpAt);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // Fast volleys: the speed-up is ready as soon as it comes in.
    ASSERT_TRUE(f.Start(true));
    ASSERT_TRUE(f.Shoot());
    ASSERT_TRUE(f.app.RunUntil([&] { return !f.player->mBtnSpeedUp->IsPlaying() && f.player->mBtnSpeedUp->Position() > 0; }, 120)) << "Speed at rest";
    c.touch(f);
    f.app.Frames(30);
    EXPECT_FALSE(f.c.uiPayConfirm) << "no purchase";
    EXPECT_EQ(f.app.scene().time().timeScale, 1) << "no speed-up between turns";
  }
}

}  // namespace
