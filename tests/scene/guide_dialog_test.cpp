/*
 * Opens the guide dialog from the home screen and checks its pages through simulated drags and
 * taps. SetUp starts the app, shows the guide and keeps a raw pointer to the page controller
 * inside it, which the tests then read for the page index, row position, titles and dots. Input
 * positions come from projecting scene objects to screen pixels. Animations move only when a test
 * runs frames, so the number of frames before each check is part of what is tested.
 */
#include "scene/GuideDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/support/AppHarness.h"
#include "ui/UIFloatDialog.h"
#include "ui/UIItem.h"
#include "ui/UIScrollRectController.h"

namespace {

using eng::Vec2;
using game::UIScrollRectController;
using testsupport::AppHarness;

struct Guide : ::testing::Test {
  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // `pages` without a null check.
    ASSERT_TRUE(app.StartToHome());
    app.control().ShowGuide();
    ASSERT_TRUE(app.control().uiGuide);
    pages = app.control().uiGuide->gameObject()->GetComponentInChildren<UIScrollRectController>();
    ASSERT_NE(pages, nullptr);
  }
  // The centre of an object's rect on screen, in pixels (y down).
  static Vec2 CentreOf(const eng::GameObject& g) {
    // The result holds only for the current frame: while the panel pops up or a page slides, take
    // the centre again before each tap.
    return eng::BoundsOf(eng::PainterCornersOf(g.transform(), *eng::Canvas::Main())).Center();
  }
  [[nodiscard]] Vec2 ViewCentre() const { return CentreOf(*pages->viewPort); }
  // The row slides left as the index grows: 0 at page 0, -pageSampleX at page 1.
  [[nodiscard]] float RowX() const { return pages->horizontalScrollArea->transform().anchoredPosition().x; }
  std::string PageText(int page) const {
    std::vector<eng::Text*> texts;
    // Passing true also collects texts under inactive objects; lines scrolled out of view are
    // switched off and would otherwise be missed.
    pages->pages[page]->GetComponentsInChildren(texts, true);
    std::string all;
    for (eng::Text* t : texts) all += t->text + "\n";
    return all;
  }

  AppHarness app{{540, 960}};
  UIScrollRectController* pages = nullptr;
};

TEST_F(Guide, CoversEveryPickUpAndBothProps) {
  ASSERT_EQ(pages->pageNum, 4);
  std::string all;
  for (int i = 0; i < pages->pageNum; ++i) all += PageText(i);
  for (const char* name : {"Extra ball", "Coin", "Double life", "Faker", "Row laser", "Column laser", "Cross laser",
                           "Halve", "Break row", "red line", "checkpoint"})
    EXPECT_NE(all.find(name), std::string::npos) << name;
  EXPECT_EQ(pages->titles[0]->text, "Aim and Fire");
  EXPECT_TRUE(pages->titles[0]->gameObject()->activeInHierarchy());
}

TEST_F(Guide, ASwipeOrATapOnADotTurnsThePage) {
  // Swiped while the panel is still popping up.
  app.Frames(3);
  const Vec2 c = ViewCentre();
  app.DragPixels({c.x + 80, c.y}, {c.x - 80, c.y});  // the panel is still small
  // The index changes as soon as the drag ends; the row needs further frames to arrive, hence the
  // wait before RowX is read.
  EXPECT_EQ(pages->currentPageIndex, 1);
  app.Frames(10);
  EXPECT_FLOAT_EQ(RowX(), -pages->pageSampleX);
  EXPECT_TRUE(pages->titles[1]->gameObject()->activeInHierarchy());
  EXPECT_FALSE(pages->titles[0]->gameObject()->activeInHierarchy());

  // The last dot, then the first one while the move to the last is still running.
  app.TapPixels(CentreOf(*pages->toggles[3]));
  EXPECT_EQ(pages->currentPageIndex, 3);
  // Two frames leave the slide to page 3 unfinished, so the next tap has to take over from a
  // running move and still end at exactly 0.
  app.Frames(2);
  app.TapPixels(CentreOf(*pages->toggles[0]));
  app.Frames(10);
  EXPECT_EQ(pages->currentPageIndex, 0);
  EXPECT_FLOAT_EQ(RowX(), 0);
  EXPECT_TRUE(pages->toggles[0]->children()[0]->activeSelf());
  EXPECT_FALSE(pages->toggles[3]->children()[0]->activeSelf());
}

TEST_F(Guide, TheLongPickUpsPageScrollsAndHidesLinesOutOfView) {
  app.Frames(30);
  app.TapPixels(CentreOf(*pages->toggles[1]));
  app.Frames(10);
  eng::GameObject* page = pages->pages[1].Get();
  eng::GameObject* firstLine = &*page->children().front();
  eng::GameObject* lastLine = &*page->children().back();
  // A line out of view keeps its own object and loses only its content, so it is mContent that is
  // checked.
  EXPECT_TRUE(firstLine->GetComponent<game::UIListItem>()->mContent->activeSelf());
  EXPECT_FALSE(lastLine->GetComponent<game::UIListItem>()->mContent->activeSelf());

  const Vec2 c = ViewCentre();
  app.DragPixels({c.x, c.y + 150}, {c.x, c.y - 150}, 8);  // up the screen
  app.Frames(120);
  EXPECT_GT(page->transform().anchoredPosition().y, 100);
  // A vertical drag scrolls the list and must not count as a page swipe.
  EXPECT_EQ(pages->currentPageIndex, 1);
  EXPECT_FALSE(firstLine->GetComponent<game::UIListItem>()->mContent->activeSelf());  // scrolled out at the top

  // This drag covers 400 pixels against 300 on the way up, so it pulls towards the top with room
  // to spare; the list must still come to rest at 0.
  app.DragPixels({c.x, c.y - 150}, {c.x, c.y + 250}, 8);
  app.Frames(120);
  EXPECT_NEAR(page->transform().anchoredPosition().y, 0, 0.5f);
  EXPECT_TRUE(firstLine->GetComponent<game::UIListItem>()->mContent->activeSelf());
}

}  // namespace
