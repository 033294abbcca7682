/*
 * Drives the guide dialog as a player would, with swipes, taps on the dots, vertical drags and the
 * mouse wheel, then reads back the page index, the row's offset and which lines are switched on.
 * The Guide fixture opens the dialog in a fresh 540 x 960 app for each of its tests, while the
 * GuidePages test builds its own app for each window shape. Both reach the pages through the
 * dialog's UIScrollRectController. Input only takes full effect as frames run, so most checks
 * follow a call to Frames.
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

// A fatal failure in SetUp makes gtest skip the test body, so the tests can use pages without
// checking it for null.
struct Guide : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(app.StartToHome());
    app.control().ShowGuide();
    ASSERT_TRUE(app.control().uiGuide);
    pages = app.control().uiGuide->gameObject()->GetComponentInChildren<UIScrollRectController>();
    ASSERT_NE(pages, nullptr);
  }
  // The centre of an object's rect on screen, in pixels (y down).
  static Vec2 CentreOf(const eng::GameObject& g) {
    return eng::BoundsOf(eng::PainterCornersOf(g.transform(), *eng::Canvas::Main())).Center();
  }
  [[nodiscard]] Vec2 ViewCentre() const { return CentreOf(*pages->viewPort); }
  // The row of pages slides left as the page number grows: it rests at 0 on page 0 and at
  // -pageSampleX on page 1.
  [[nodiscard]] float RowX() const { return pages->horizontalScrollArea->transform().anchoredPosition().x; }
  // Inactive texts are gathered too, since lines out of view have their content switched off. The
  // newline after each text keeps a name from being matched across two labels.
  std::string PageText(int page) const {
    std::vector<eng::Text*> texts;
    pages->pages[page]->GetComponentsInChildren(texts, true);
    std::string all;
    for (eng::Text* t : texts) all += t->text + "\n";
    return all;
  }

  AppHarness app{{540, 960}};
  // Not owned: it points into the open dialog, so it is good only while the guide stays open.
  UIScrollRectController* pages = nullptr;
};

// The names are searched in the joined text of all the pages, so an item may move to another page
// without failing the test, but a renamed one fails.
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
  // 160 pixels to the left, centred on the view as it stands at this frame, must count as one page
  // turn.
  app.DragPixels({c.x + 80, c.y}, {c.x - 80, c.y});  // the panel is still small
  EXPECT_EQ(pages->currentPageIndex, 1);
  app.Frames(10);
  EXPECT_FLOAT_EQ(RowX(), -pages->pageSampleX);
  EXPECT_TRUE(pages->titles[1]->gameObject()->activeInHierarchy());
  EXPECT_FALSE(pages->titles[0]->gameObject()->activeInHierarchy());

  // The last dot, then the first one while the move to the last is still running.
  app.TapPixels(CentreOf(*pages->toggles[3]));
  EXPECT_EQ(pages->currentPageIndex, 3);
  app.Frames(2);
  // This tap comes two frames into the move to page 3 and must replace it: the row has to end at
  // 0, not at the earlier target.
  app.TapPixels(CentreOf(*pages->toggles[0]));
  app.Frames(10);
  EXPECT_EQ(pages->currentPageIndex, 0);
  EXPECT_FLOAT_EQ(RowX(), 0);
  // A dot's first child marks the current page, so it must be on for dot 0 and off again for dot
  // 3, which was current a moment ago.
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
  // Hiding acts on a line's mContent and not on the line object, so the check looks there.
  EXPECT_TRUE(firstLine->GetComponent<game::UIListItem>()->mContent->activeSelf());
  EXPECT_FALSE(lastLine->GetComponent<game::UIListItem>()->mContent->activeSelf());

  const Vec2 c = ViewCentre();
  app.DragPixels({c.x, c.y + 150}, {c.x, c.y - 150}, 8);  // up the screen
  app.Frames(120);
  // Scrolling down the page moves it up, which raises its anchored y from 0.
  EXPECT_GT(page->transform().anchoredPosition().y, 100);
  // A vertical drag must not be taken for a page swipe.
  EXPECT_EQ(pages->currentPageIndex, 1);
  EXPECT_FALSE(firstLine->GetComponent<game::UIListItem>()->mContent->activeSelf());  // scrolled out at the top

  // This drag goes 400 pixels down after 300 up, so it pulls past the top, and the page must still
  // settle at 0.
  app.DragPixels({c.x, c.y - 150}, {c.x, c.y + 250}, 8);
  app.Frames(120);
  EXPECT_NEAR(page->transform().anchoredPosition().y, 0, 0.5f);
  EXPECT_TRUE(firstLine->GetComponent<game::UIListItem>()->mContent->activeSelf());
}

}  // namespace

namespace {

eng::Rect RectOf(const eng::GameObject* g) { return eng::BoundsOf(eng::PainterCornersOf(g->transform(), *eng::Canvas::Main())); }

// Compares only top and bottom, since the question is whether a line is cut by the view's upper or
// lower edge. Half a pixel of slack absorbs rounding.
bool Within(const eng::Rect& inner, const eng::Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.y >= outer.y - kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}
// True when one rect lies wholly above or below the other. With a view from 100 to 500, a line at
// 500 to 540 is apart, while one at 480 to 520 is neither apart nor within, and so counts as cut.
bool Apart(const eng::Rect& a, const eng::Rect& b) { return a.y + a.h <= b.y + 0.5f || b.y + b.h <= a.y + 0.5f; }

// Every page shows whole lines at every window shape (a line cut in half by the view's edge read as
// the end of the page); a longer page says it scrolls, and the wheel takes it to its last line.
TEST(GuidePages, EveryPageShowsWholeLinesAndALongerOneShowsItScrolls) {
  for (const Vec2 shape : {Vec2{540, 960}, Vec2{390, 844}, Vec2{1280, 800}, Vec2{1080, 2400}, Vec2{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(shape.x)) + " x " + std::to_string(static_cast<int>(shape.y)));
    AppHarness app(shape);
    ASSERT_TRUE(app.StartToHome());
    app.control().ShowGuide();
    ASSERT_TRUE(app.control().uiGuide);
    app.Frames(40);
    eng::GameObject* guide = app.control().uiGuide->gameObject();
    auto* pages = guide->GetComponentInChildren<UIScrollRectController>();
    ASSERT_NE(pages, nullptr);
    eng::Transform* barAt = guide->transform().Find("Panel/Pages/ScrollBar");
    eng::Transform* moreAt = guide->transform().Find("Panel/Pages/More");
    // The lines are checked first: a page cut mid-line is a fault whatever the hint.
    for (int p = 0; p < pages->pageNum; ++p) {
      pages->LocateTargetHorizontalItem(p, 0, false, false);
      app.Frames(2);
      const eng::Rect view = RectOf(pages->viewPort.Get());
      for (const auto& line : pages->pages[p]->children()) {
        const eng::Rect r = RectOf(line.get());
        EXPECT_TRUE(Within(r, view) || Apart(r, view)) << "page " << p << ": " << line->name() << " is cut by the view's edge";
      }
    }
    ASSERT_TRUE(barAt && moreAt) << "the scroll hint";
    eng::GameObject* bar = &barAt->gameObject();
    eng::GameObject* more = &moreAt->gameObject();
    int scrolling = 0;
    for (int p = 0; p < pages->pageNum; ++p) {
      SCOPED_TRACE("page " + std::to_string(p));
      pages->LocateTargetHorizontalItem(p, 0, false, false);
      app.Frames(2);
      const eng::Rect view = RectOf(pages->viewPort.Get());
      eng::GameObject* page = pages->pages[p].Get();
      std::vector<eng::GameObject*> lines;
      for (const auto& child : page->children()) lines.push_back(child.get());
      ASSERT_FALSE(lines.empty());
      for (eng::GameObject* line : lines) {
        const eng::Rect r = RectOf(line);
        EXPECT_TRUE(Within(r, view) || Apart(r, view)) << line->name() << " is cut by the view's edge";
      }
      // Measured before any scrolling: if the last line is already in view the page fits, and
      // neither bar nor arrow may show.
      const bool longer = !Within(RectOf(lines.back()), view);
      EXPECT_EQ(bar->activeInHierarchy(), longer) << "the scroll bar shows on a page that scrolls, only there";
      EXPECT_EQ(more->activeInHierarchy(), longer) << "and the arrow says more lines wait below";
      if (!longer) continue;
      ++scrolling;
      // The wheel over the view, a notch at a time, as far as it goes.
      for (int i = 0; i < 10; ++i) app.Wheel(view.Center(), -1);
      app.Frames(2);
      EXPECT_TRUE(Within(RectOf(lines.back()), view)) << "the wheel brings the last line into view";
      for (eng::GameObject* line : lines) {
        const eng::Rect r = RectOf(line);
        EXPECT_TRUE(Within(r, view) || Apart(r, view)) << line->name() << " is cut at the end";
      }
      // At the end of the page the two hints part: the arrow goes because nothing is below, while
      // the bar stays because the page can still scroll back.
      EXPECT_FALSE(more->activeInHierarchy()) << "nothing more below";
      EXPECT_TRUE(bar->activeInHierarchy());
      for (int i = 0; i < 10; ++i) app.Wheel(view.Center(), 1);
      app.Frames(2);
      EXPECT_NEAR(page->transform().anchoredPosition().y, 0, 0.5f) << "and back to the first line";
    }
    // Without this, the wheel checks would be skipped unnoticed if every page were found to fit.
    EXPECT_GE(scrolling, 1) << "the pick-ups do not fit one view";
  }
}

}  // namespace
