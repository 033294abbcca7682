#include "ui/UIScrollRectController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/CanvasScene.h"
#include "ui/UIItem.h"

namespace {

using eng::Vec2;
using game::UIScrollRectController;

constexpr float kViewW = 600, kViewH = 400;
constexpr float kItemH = 100, kItemGap = 20;
constexpr int kItems = 8;  // a page's list is longer than the view

/// Remembers what the visibility pass last told it.
struct RecordingItem : game::UIItem {
  int told = 0;
  bool shown = false;
  void UpdateState(bool show) override {
    ++told;
    shown = show;
  }
};

eng::GameObject* Rect(eng::GameObject* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 at = {}) {
  eng::GameObject* g = parent->AddChild(name);
  g->transform().MakeRect(anchor, anchor, pivot, size, at);
  return g;
}

/// Pages of a list of kItems items under the page row, hung from the view's top-left corner.
eng::GameObject* MakePage(eng::GameObject* area, int index) {
  eng::GameObject* page = Rect(area, ("Page" + std::to_string(index)).c_str(), {0, 1}, {0, 1},
                               {kViewW, kItems * (kItemH + kItemGap) - kItemGap});
  for (int i = 0; i < kItems; ++i) {
    eng::GameObject* item = Rect(page, ("Item" + std::to_string(i)).c_str(), {0.5f, 1}, {0.5f, 0.5f},
                                 {kViewW - 40, kItemH}, {0, -(i * (kItemH + kItemGap) + kItemH / 2)});
    item->AddComponent<eng::Image>()->raycastTarget = true;
    item->AddComponent<RecordingItem>();
  }
  return page;
}

eng::Text* MakeTitle(eng::GameObject* parent, int index) {
  eng::GameObject* g = Rect(parent, ("Title" + std::to_string(index)).c_str(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 60});
  auto* text = g->AddComponent<eng::Text>();
  text->text = "Page " + std::to_string(index);
  return text;
}

eng::GameObject* MakeDot(eng::GameObject* parent, int index) {
  eng::GameObject* dot = Rect(parent, ("Dot" + std::to_string(index)).c_str(), {0, 0.5f}, {0.5f, 0.5f}, {20, 20});
  dot->AddComponent<eng::Image>();
  Rect(dot, "On", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20})->AddComponent<eng::Image>();
  return dot;
}

/// A paged scroll view of `pages` pages on a 1080 × 1920 canvas (one pixel per canvas unit),
/// driven through the real input path.
class PagedView : public ::testing::Test {
 protected:
  void Build(int pageCount, bool paged = true, bool vertical = true) {
    eng::Input::SetState(&input);
    holder = ui.canvasObject->AddChild("Guide");
    holder->SetActive(false);  // the scene's fields are set before the controller wakes
    holder->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    view = Rect(holder, "ScrollView", {0.5f, 0.5f}, {0.5f, 0.5f}, {kViewW, kViewH});
    eng::GameObject* viewport = Rect(view, "Viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {kViewW, kViewH});
    viewport->AddComponent<eng::RectMask2D>();
    viewport->AddComponent<eng::Image>()->raycastTarget = true;
    area = Rect(viewport, "Pages", {0, 1}, {0, 1}, {kViewW, kViewH});
    eng::GameObject* firstPage = MakePage(area, 0);
    eng::GameObject* titles = Rect(holder, "Titles", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 60}, {0, 300});
    eng::GameObject* dots = Rect(holder, "Dots", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40}, {0, -260});

    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = area;
    scroll->vertical = false;
    control = view->AddComponent<UIScrollRectController>();
    control->mScrollRect = scroll;
    control->viewPort = viewport;
    control->horizontalScrollArea = area;
    control->pageSample = firstPage;
    control->titleSample = MakeTitle(titles, 0);
    control->togglesLayout = dots->AddComponent<eng::HorizontalLayoutGroup>();
    control->toggleSample = MakeDot(dots, 0);
    control->verticalScroll = vertical;
    control->horizontalScrollPage = paged;
    control->verticalItemHeight = kItemH;
    control->verticalitemHeightSpacing = kItemGap;
    control->makePage = [](eng::GameObject* parent, int i) { return MakePage(parent, i); };
    control->makeTitle = [](eng::GameObject* parent, int i) { return MakeTitle(parent, i); };
    control->makeToggle = [](eng::GameObject* parent, int i) { return MakeDot(parent, i); };
    holder->SetActive(true);
    control->SetMaxPageNum(pageCount);
  }
  void TearDown() override { eng::Input::SetState(nullptr); }

  // Canvas points from the canvas centre, as the finger gives them (pixels, y down).
  static Vec2 Pixels(Vec2 canvasPoint) { return {540 + canvasPoint.x, 960 - canvasPoint.y}; }
  void Frame() { ui.Frame(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Finger(eng::PointerAction action, Vec2 canvasPoint) {
    input.NewFrame();
    input.InjectPointer(action, Pixels(canvasPoint));
    Frame();
  }
  /// Press at `from`, move through `path`, lift at the last point; one frame each. The first move
/// makes the press a drag; the moves after it steer it.
  void Drag(Vec2 from, const std::vector<Vec2>& path) {
    Finger(eng::PointerAction::Down, from);
    for (Vec2 p : path) Finger(eng::PointerAction::Move, p);
    Finger(eng::PointerAction::Up, path.back());
  }
  [[nodiscard]] float AreaX() const { return area->transform().anchoredPosition().x; }
  [[nodiscard]] float PageY(int page) const { return control->pages[page]->transform().anchoredPosition().y; }
  [[nodiscard]] RecordingItem* Item(int page, int i) const {
    return control->pages[page]->children()[i]->GetComponent<RecordingItem>();
  }

  testsupport::CanvasScene ui{{1080, 1920}};
  eng::InputState input;
  eng::GameObject* holder = nullptr;
  eng::GameObject* view = nullptr;
  eng::GameObject* area = nullptr;
  UIScrollRectController* control = nullptr;
};

TEST_F(PagedView, PagesTitlesAndDotsAreBuiltFromTheSamples) {
  Build(3);
  EXPECT_EQ(control->viewPortX, kViewW);
  EXPECT_EQ(control->viewPortY, kViewH);
  EXPECT_EQ(control->pageSampleX, kViewW);
  ASSERT_EQ(control->GetPages().size(), 3u);
  ASSERT_EQ(control->titles.size(), 3u);
  ASSERT_EQ(control->toggles.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(control->pages[i]->transform().anchoredPosition().x, i * kViewW);
    EXPECT_EQ(control->pages[i]->transform().parent(), &area->transform());
    EXPECT_EQ(control->titles[i]->gameObject()->activeSelf(), i == 0);
    EXPECT_TRUE(control->toggles[i]->activeSelf());
    EXPECT_EQ(control->toggles[i]->children()[0]->activeSelf(), i == 0);  // the current page's marker
  }
  EXPECT_EQ(area->transform().RectSize().x, 3 * kViewW);
}

TEST_F(PagedView, DotsAreCentredInTheirRow) {
  Build(3);
  // L = 300, w = 20, three dots: (300 - (90 + 8)) / 2 = 101.
  auto* layout = control->togglesLayout.Get();
  EXPECT_EQ(layout->paddingLeft, 101);
  EXPECT_EQ(layout->paddingRight, 101);
  // Each dot in the middle of its 30-unit place, 4 units between places: centred on the row.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(control->toggles[i]->transform().localPosition().x, -150 + 101 + 15 + i * 34.0f, 0.01f);
  control->SetPageNum(2);
  EXPECT_EQ(layout->paddingLeft, (300 - (60 + 4)) / 2);
  EXPECT_FALSE(control->toggles[2]->activeSelf());
}

TEST_F(PagedView, MovesToAPageClampTheIndexAndHonourTheItemsBefore) {
  struct Case {
    int index, preItemNum;
    int page;
    float x;
  };
  const Case cases[] = {
      {7, 0, 2, -2 * kViewW},  // past the last page: the last
      {-1, 0, 0, 0},           // before the first: the first
      {1, 0, 1, -kViewW},
      {2, 1, 2, -kViewW},      // one page before the target stays in view
      {2, 5, 2, 0},            // no more pages before it than there are
      {1, -3, 1, -kViewW},
  };
  Build(3);
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index) + ", before " + std::to_string(c.preItemNum));
    control->LocateTargetHorizontalItem(c.index, c.preItemNum, false, false);
    EXPECT_EQ(control->currentPageIndex, c.page);
    EXPECT_FLOAT_EQ(AreaX(), c.x);
    EXPECT_TRUE(control->titles[c.page]->gameObject()->activeSelf());
  }
}

TEST_F(PagedView, TheSteppedAnimationTakesTwoStepsAFrame) {
  Build(3);
  for (bool longer : {false, true}) {
    SCOPED_TRACE(longer ? "25 steps" : "10 steps");
    control->LocateTargetHorizontalItem(0, 0, false, false);
    const int steps = longer ? 25 : 10;
    control->LocateTargetHorizontalItem(2, 0, true, longer);
    // The page counts as current at once; the row has not moved yet.
    EXPECT_EQ(control->currentPageIndex, 2);
    EXPECT_EQ(AreaX(), 0);
    EXPECT_TRUE(control->titles[0]->gameObject()->activeSelf());
    const float step = -2 * kViewW / steps;
    int frames = 0;
    while (AreaX() != -2 * kViewW && frames < 20) {
      Frame();
      ++frames;
      EXPECT_NEAR(AreaX(), std::min(2 * frames, steps) * step, 0.01f) << "frame " << frames;
    }
    EXPECT_EQ(frames, longer ? 13 : 5);
    Frames(1);
    EXPECT_TRUE(control->titles[2]->gameObject()->activeSelf());
    EXPECT_TRUE(control->toggles[2]->children()[0]->activeSelf());
  }
}

TEST_F(PagedView, HorizontalDragsSnapToTheNextOrPreviousPage) {
  Build(3);
  Drag({100, 0}, {{60, 4}, {-40, 8}, {-120, 10}});  // leftwards: the next page
  EXPECT_EQ(control->currentPageIndex, 1);
  Frames(8);
  EXPECT_FLOAT_EQ(AreaX(), -kViewW);
  Drag({-100, 0}, {{-60, 0}, {40, 0}});  // rightwards: the previous page
  EXPECT_EQ(control->currentPageIndex, 0);
  Frames(8);
  EXPECT_FLOAT_EQ(AreaX(), 0);
  Drag({-100, 0}, {{-60, 0}, {40, 0}});  // rightwards on the first page: stays
  Frames(8);
  EXPECT_EQ(control->currentPageIndex, 0);
  EXPECT_FLOAT_EQ(AreaX(), 0);
  // Moved across and back again: no horizontal movement, no new page.
  Drag({0, 0}, {{80, 0}, {160, 0}, {80, 0}});
  Frames(8);
  EXPECT_EQ(control->currentPageIndex, 0);
  EXPECT_FLOAT_EQ(AreaX(), 0);
}

TEST_F(PagedView, ADragDuringTheSnapTakesOverFromIt) {
  Build(3);
  Drag({100, 0}, {{60, 0}, {-80, 0}});
  Frames(2);  // the snap to page 1 is under way
  EXPECT_GT(AreaX(), -kViewW);
  Drag({100, 0}, {{60, 0}, {-80, 0}});
  EXPECT_EQ(control->currentPageIndex, 2);
  Frames(8);
  EXPECT_FLOAT_EQ(AreaX(), -2 * kViewW);
}

TEST_F(PagedView, TheFirstMovementLocksTheDirectionForTheWholeDrag) {
  Build(3);
  // Across first, then far up: the row follows the finger across only, the list stays.
  Finger(eng::PointerAction::Down, {100, 0});
  Finger(eng::PointerAction::Move, {40, 5});
  EXPECT_TRUE(control->IsHorizontal());
  Finger(eng::PointerAction::Move, {0, 8});
  EXPECT_TRUE(control->IsHorizontal());
  Finger(eng::PointerAction::Move, {-10, 150});
  EXPECT_TRUE(control->IsHorizontal());
  EXPECT_LT(AreaX(), 0);
  EXPECT_EQ(PageY(0), 0);
  Finger(eng::PointerAction::Up, {-10, 150});
  Frames(8);
  ASSERT_EQ(control->currentPageIndex, 1);

  // Up first, then across: the list of the page shown scrolls, the page does not change.
  Drag({0, -100}, {{5, -40}, {8, 0}, {200, 60}, {200, 100}});
  EXPECT_FALSE(control->IsHorizontal());
  EXPECT_EQ(control->currentPageIndex, 1);
  EXPECT_FLOAT_EQ(AreaX(), -kViewW);
  EXPECT_GT(PageY(1), 90);
  EXPECT_EQ(PageY(0), 0);
}

TEST_F(PagedView, ADiagonalStartScrollsTheListNotThePages) {
  Build(3);
  Finger(eng::PointerAction::Down, {0, -100});
  Finger(eng::PointerAction::Move, {0, -60});
  Finger(eng::PointerAction::Move, {-40, -20});  // as far across as up
  Finger(eng::PointerAction::Move, {-80, 20});
  EXPECT_FALSE(control->IsHorizontal());
  EXPECT_NEAR(PageY(0), 40, 0.5f);  // the list follows the finger up
  Finger(eng::PointerAction::Up, {-80, 20});
  Frames(8);
  EXPECT_EQ(control->currentPageIndex, 0);
  EXPECT_FLOAT_EQ(AreaX(), 0);
}

TEST_F(PagedView, TheListNeverScrollsPastItsEnds) {
  Build(3);
  Drag({0, -150}, {{0, -130}, {0, 100}, {0, 190}});
  Frames(60);
  const float end = kItems * (kItemH + kItemGap) - kItemGap - kViewH;
  EXPECT_LE(PageY(0), end + 0.01f);
  Drag({0, 150}, {{0, 130}, {0, -150}, {0, -190}});
  Frames(60);
  EXPECT_GE(PageY(0), -0.01f);
}

TEST_F(PagedView, PagingByItselfSwingsBetweenTheEnds) {
  Build(3);
  control->StartAutoScroll(1.0f);
  // Frames until the page changes; how many there were.
  auto nextTurn = [&] {
    const int from = control->currentPageIndex;
    int frames = 0;
    while (control->currentPageIndex == from && frames < 200) {
      Frame();
      ++frames;
    }
    return frames;
  };
  const int expected[] = {1, 2, 1, 0, 1};  // turns at the last page and at the first
  bool first = true;
  for (int page : expected) {
    EXPECT_NEAR(nextTurn(), first ? 60 : 60 - 13, 1);  // one second apart
    first = false;
    EXPECT_EQ(control->currentPageIndex, page);
    Frames(13);  // the longer animation lands
    EXPECT_FLOAT_EQ(AreaX(), -page * kViewW);
  }
  // A drag stops it; the paged drag's end starts it again.
  Finger(eng::PointerAction::Down, {100, 0});
  Finger(eng::PointerAction::Move, {40, 0});
  Frames(120);
  EXPECT_EQ(control->currentPageIndex, 1);
  Finger(eng::PointerAction::Move, {-60, 0});
  Finger(eng::PointerAction::Up, {-60, 0});
  EXPECT_EQ(control->currentPageIndex, 2);
  EXPECT_NEAR(nextTurn(), 60, 1);
  EXPECT_EQ(control->currentPageIndex, 1);
  control->StopAutoScroll();
  Frames(180);
  EXPECT_EQ(control->currentPageIndex, 1);
}

TEST_F(PagedView, APagedDragDoesNotStartPagingThatWasNeverAskedFor) {
  Build(3);
  Drag({100, 0}, {{60, 0}, {-80, 0}});
  Frames(300);
  EXPECT_EQ(control->currentPageIndex, 1);
}

TEST_F(PagedView, ItemsAreToldWhetherTheyAreInView) {
  Build(2);
  control->LocateTargetVerticalItem(0, 0, false, false);
  Frames(1);
  // View 400 tall, items 100 with 20 between: items 0 to 3 reach into it, 4 on are below.
  for (int i = 0; i < kItems; ++i) {
    EXPECT_GT(Item(0, i)->told, 0);
    EXPECT_EQ(Item(0, i)->shown, i <= 3) << "item " << i;
  }
  // Moved down to item 3: the band is now items 3 to 6 (item 2 is half out at the top).
  control->LocateTargetVerticalItem(3, 0, false, false);
  EXPECT_FLOAT_EQ(PageY(0), 3 * (kItemH + kItemGap));
  for (int i = 0; i < kItems; ++i) EXPECT_EQ(Item(0, i)->shown, i >= 3 && i <= 6) << "item " << i;
  // Past the end: capped so the last item ends at the view's bottom.
  control->LocateTargetVerticalItem(7, 0, false, false);
  EXPECT_FLOAT_EQ(PageY(0), kItems * (kItemH + kItemGap) - kItemGap - kViewH);
  EXPECT_TRUE(Item(0, 7)->shown);
  EXPECT_FALSE(Item(0, 0)->shown);
}

TEST_F(PagedView, TheVisibilityPassFollowsEveryStepAndEveryScroll) {
  Build(2);
  control->LocateTargetVerticalItem(0, 0, false, false);
  const int before = Item(0, 0)->told;
  control->LocateTargetVerticalItem(4, 0, true, false);
  Frames(6);
  EXPECT_FLOAT_EQ(PageY(0), 4 * (kItemH + kItemGap));
  EXPECT_GE(Item(0, 0)->told - before, 10);  // once for each of the ten steps
  EXPECT_FALSE(Item(0, 0)->shown);
  // A finger scrolling the list back up tells the items as it goes.
  Drag({0, 100}, {{0, 60}, {0, -100}, {0, -300}});
  Frames(60);
  EXPECT_TRUE(Item(0, 1)->shown);
}

TEST_F(PagedView, FewerPagesAndARemovedPage) {
  Build(3);
  control->SetPageNum(2);
  EXPECT_FALSE(control->pages[2]->activeSelf());
  EXPECT_EQ(area->transform().RectSize().x, 2 * kViewW);
  control->LocateTargetHorizontalItem(5, 0, false, false);
  EXPECT_EQ(control->currentPageIndex, 1);

  control->SetPageNum(3);
  eng::GameObject* first = control->pages[0].Get();
  eng::GameObject* second = control->pages[1].Get();
  control->RemovePage(first);
  EXPECT_EQ(control->pageNum, 2);
  EXPECT_EQ(control->pages.back().Get(), first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(control->pages[0].Get(), second);
  EXPECT_EQ(second->transform().anchoredPosition().x, 0);
  EXPECT_EQ(control->pages[1]->transform().anchoredPosition().x, kViewW);
  EXPECT_FALSE(control->toggles[2]->activeSelf());
}

TEST_F(PagedView, WithoutPagingAHorizontalDragGlidesAndStops) {
  Build(3, /*paged=*/false);
  Drag({100, 0}, {{60, 0}, {-40, 0}, {-140, 0}});
  const float released = AreaX();
  Frames(2);
  EXPECT_LT(AreaX(), released);  // still gliding
  Frames(240);
  const float rest = AreaX();
  Frames(10);
  EXPECT_EQ(AreaX(), rest);
  EXPECT_GE(rest, -2 * kViewW);
  EXPECT_EQ(control->currentPageIndex, 0);  // no snapping, no page change
}

}  // namespace
