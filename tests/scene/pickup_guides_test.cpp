#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UITipPropsGuide.h"

// The pick-up guide opens for each kind (extra ball, double life, faker) the first time it
// stands on a player's field, one at a time at quiet moments, and never again.
namespace {

using testsupport::AppHarness;

/// A saved game whose one floor holds an extra ball, a double life, a faker and a brick.
void SaveAFloorOfPickups(testsupport::SaveSandbox& save) {
  save.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":1})");
  save.Put("DataUserSave", R"({"coins":5,"bestScore":1,"ballNum":1,"boardList":[[2,5,6,1,0,0,0]]})");
  save.Put("BoardValues", "[[1,1,1,9,0,0,0]]");
}

/// The guide page shown, or "" when no guide is up.
std::string PageShown(game::UIControl& c) {
  auto* guide = static_cast<game::UITipPropsGuide*>(c.uiPropsGuide.Get());
  if (!guide) return "";
  std::string page;
  for (const auto& [name, object] : {std::pair{"AddBall", guide->mAddBall}, std::pair{"DoubleLife", guide->mDoubleLife},
                                     std::pair{"Faker", guide->mFaker}})
    if (object->activeSelf()) page += name;
  return page;
}

TEST(PickupGuides, EachKindsGuideOpensOnceOneAtATimeAndNeverAgain) {
  testsupport::SaveSandbox save;
  SaveAFloorOfPickups(save);
  {
    AppHarness app(save);
    game::UIControl& c = app.control();
    ASSERT_TRUE(app.StartToHome());
    ASSERT_TRUE(app.EnterClassicGame());
    std::vector<std::string> pages;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(app.RunUntil([&] { return c.uiPropsGuide && !c.uiPropsGuide->IsClosing(); }, 120)) << i;
      pages.push_back(PageShown(c));
      EXPECT_EQ(c.uiPropsGuide->floatParentDialog.Get(), c.uiGame.Get());
      app.Frames(30);
      ASSERT_TRUE(app.TapButton(c.uiPropsGuide->gameObject(), "OK"));
      ASSERT_TRUE(app.RunUntil([&] { return !c.uiPropsGuide; }, 60));
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"AddBall", "DoubleLife", "Faker"}));
    app.Frames(120);
    EXPECT_FALSE(c.uiPropsGuide);
    for (const char* key : {"AddBallShowTimes", "DoubleLifeShowTimes", "FakerShowTimes"})
      EXPECT_EQ(save.OnDisk(key), "1") << key;
    c.uiGame->GameBackHome(true);
  }
  save.Reopen();
  AppHarness next(save);
  ASSERT_TRUE(next.StartToHome());
  ASSERT_TRUE(next.EnterClassicGame());
  next.Frames(180);
  EXPECT_FALSE(next.control().uiPropsGuide) << "the pick-ups are not new any more";
}

TEST(PickupGuides, TheFirstGamesGuideWaitsForTheHowToPlayTip) {
  AppHarness app({1080, 1920}, [](testsupport::SaveSandbox& save) {
    save.Put("DataStatistics", R"({"isRated":false,"playtimes":0,"wintimes":0,"apptimes":0})");
  });
  game::UIControl& c = app.control();
  ASSERT_TRUE(app.StartToHome());
  ASSERT_TRUE(app.EnterClassicGame());
  ASSERT_TRUE(c.uiGuide) << "the first game's how-to-play tip";
  app.Frames(120);
  EXPECT_FALSE(c.uiPropsGuide) << "nothing opens over the tip";
  EXPECT_EQ(app.save().OnDisk("AddBallShowTimes"), "") << "nor is the extra ball's guide used up";
  c.uiGuide->Close(true);
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(c.uiPropsGuide); }, 60));
  EXPECT_EQ(PageShown(c), "AddBall");
  EXPECT_EQ(c.uiPropsGuide->floatParentDialog.Get(), c.uiGame.Get());
}

}  // namespace
