/*
 * Makes one scroll view serve two axes by swapping its content between the row of pages and the
 * current page. Page turns from drags, the wheel and the timer meet in LocateTargetHorizontalItem,
 * which clamps the target, moves the row and records the new page. Animated moves share one
 * coroutine, so a newer one replaces the older. currentPageIndex changes when a move starts, while
 * titles and dots follow when it arrives. Awake has to read the sizes before pages are placed,
 * since page offsets are multiples of them.
 */
#include "ui/UIScrollRectController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/UIItem.h"

namespace game {
namespace {
// Steps run two to a frame, so 10 steps spread over 5 frames and 25 over 13.
constexpr int kSteps = 10;
constexpr int kLongerSteps = 25;
constexpr float kDotCell = 1.5f;  // of a dot's width: each dot's place in the row
constexpr float kDotGap = 0.2f;   // of a dot's width: between two places

eng::Vec2 SizeOf(const eng::Handle<eng::GameObject>& object) {
  return object ? object->transform().RectSize() : eng::Vec2{};
}

void SetX(eng::GameObject& object, float x) {
  eng::Transform& t = object.transform();
  t.SetAnchoredPosition({x, t.anchoredPosition().y});
}

void SetY(eng::GameObject& object, float y) {
  eng::Transform& t = object.transform();
  t.SetAnchoredPosition({t.anchoredPosition().x, y});
}

template <class T>
bool InRange(const std::vector<T>& list, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(list.size());
}
}  // namespace

void UIScrollRectController::Awake() {
  const eng::Vec2 view = SizeOf(viewPort), page = SizeOf(pageSample);
  viewPortX = view.x;
  viewPortY = view.y;
  pageSampleX = page.x;
  pageSampleY = page.y;
  if (!mScrollRect) return;
  mScrollRect->dragsFromPointer = false;  // this controller decides where the drags go
  if (verticalScroll) {
    // The listener sits on the scroll view, so it holds a handle and tests it in case this
    // controller is gone when the value changes.
    eng::Handle<UIScrollRectController> self = this;
    mScrollRect->onValueChanged.AddListener([self](eng::Vec2) {
      if (self) self->SetVerticalItemsVisible();
    });
  }
}

// ---- Direction -----------------------------------------------------------------------------

bool UIScrollRectController::IsHorizontal() const {
  // The content has to match as well as the flags, because MakeHorizontal skips its work whenever
  // this returns true.
  return mScrollRect && mScrollRect->horizontal && !mScrollRect->vertical &&
         mScrollRect->content == horizontalScrollArea.Get();
}

void UIScrollRectController::MakeHorizontal() {
  if (!mScrollRect || IsHorizontal()) return;
  mScrollRect->StopMovement();
  mScrollRect->vertical = false;
  mScrollRect->horizontal = true;
  mScrollRect->content = horizontalScrollArea;
}

void UIScrollRectController::MakeVertical() {
  eng::GameObject* page = CurrentPage();
  if (!mScrollRect || !page) return;
  // The content is compared too, since the current page may be another object than when a list
  // last scrolled.
  if (!mScrollRect->horizontal && mScrollRect->vertical && mScrollRect->content == page) return;
  mScrollRect->StopMovement();
  mScrollRect->horizontal = false;
  mScrollRect->vertical = true;
  mScrollRect->content = page;
}

eng::GameObject* UIScrollRectController::CurrentPage() const {
  return InRange(pages, currentPageIndex) ? pages[currentPageIndex].Get() : nullptr;
}

// ---- Drags ---------------------------------------------------------------------------------

void UIScrollRectController::OnBeginDrag(const eng::PointerEventData& data) {
  // No direction is chosen yet; until OnDrag sees a movement, nothing is passed to the scroll
  // view.
  isReady = false;
  beginDragPosition = data.position;
  StopAutoScroll();
}

void UIScrollRectController::OnDrag(const eng::PointerEventData& data) {
  currentDragPosition = data.position;
  if (!isReady && currentDragPosition != beginDragPosition) {
    // The first movement picks the direction for the whole drag; a diagonal scrolls the list.
    const eng::Vec2 moved = currentDragPosition - beginDragPosition;
    if (std::fabs(moved.x) > std::fabs(moved.y))
      MakeHorizontal();
    else
      MakeVertical();
    isReady = true;
    // The scroll view gets its begin event only now, after its axis and content are set, so its
    // drag starts on the right object. The rate is restored here because page turns set it to 0.
    if (mScrollRect) {
      mScrollRect->decelerationRate = decelerationRate;
      mScrollRect->OnBeginDrag(data);
    }
  }
  if (isReady && mScrollRect) mScrollRect->OnDrag(data);
}

void UIScrollRectController::OnEndDrag(const eng::PointerEventData& data) {
  if (isReady && mScrollRect) mScrollRect->OnEndDrag(data);
  if (IsHorizontal() && horizontalScrollPage) {
    // Only the sign counts, not the distance: a drag from x 500 to 480 gives -20 and turns to the
    // next page, or stays on the last one. A press without movement gives 0 and settles the row on
    // the page already recorded.
    const float moved = isReady ? currentDragPosition.x - beginDragPosition.x : 0;
    const int32_t target = moved < 0 ? currentPageIndex + 1 : moved > 0 ? currentPageIndex - 1 : currentPageIndex;
    mScrollRect->decelerationRate = 0;
    LocateTargetHorizontalItem(target, 0, true, false);
    // Paging by itself goes on only where it was asked for.
    if (autoScroll) {
      StopAutoScroll();
      autoScrollCoroutine = StartCoroutine(AutoScrollSequence());
    }
  }
  isReady = false;
  beginDragPosition = currentDragPosition = {};
}

void UIScrollRectController::OnScroll(eng::Vec2 notches) {
  if (isReady) return;  // a drag holds the view
  if (notches.x != 0 && horizontalScrollPage) {
    const int32_t target = notches.x > 0 ? currentPageIndex + 1 : currentPageIndex - 1;
    if (mScrollRect) mScrollRect->decelerationRate = 0;
    LocateTargetHorizontalItem(target, 0, true, false);
    return;
  }
  eng::GameObject* page = CurrentPage();
  if (notches.y == 0 || !page || !mScrollRect) return;
  // Back to the list only when the page row stands on a page (not mid-move between two).
  if (moveCoroutine_.IsRunning()) return;
  MakeVertical();
  // One notch is one item with its gap: items 100 high and 10 apart move the list by 110. Without
  // a positive pitch, the scroll view's own sensitivity is the step.
  const float pitch = verticalItemHeight + verticalitemHeightSpacing;
  const float step = pitch > 0 ? pitch : mScrollRect->scrollSensitivity;
  mScrollRect->SetContentPosition(page->transform().anchoredPosition() - eng::Vec2{0, notches.y * step});
  SetVerticalItemsVisible();
}

// ---- Moves ---------------------------------------------------------------------------------

void UIScrollRectController::LocateTargetHorizontalItem(int32_t index, int32_t preItemNum, bool playAnim,
                                                        bool longer) {
  MakeHorizontal();
  eng::GameObject* area = horizontalScrollArea.Get();
  if (!area) return;
  // Five pages of 720 in a 720 view make a row 3600 wide with a cap of 2880. Index 7 becomes page
  // 4 and puts the row at -2880; with preItemNum 1 it stops one page earlier, at -2160, yet page 4
  // is still the one recorded.
  const int32_t p = index < 0 || pageNum <= 0 ? 0 : std::min(index, pageNum - 1);
  const int32_t k = preItemNum < 0 ? 0 : std::min(preItemNum, p);
  const float cap = std::max(area->transform().RectSize().x - viewPortX, 0.0f);
  const float offset = std::min(static_cast<float>(k != 0 && p > 0 ? p - k : p) * pageSampleX, cap);
  if (playAnim) {
    StartStepAnimation(area, true, -offset, longer);
  } else {
    SetX(*area, -offset);
  }
  currentPageIndex = p;
  if (!playAnim) UpdateTitlesAndToggles();
}

void UIScrollRectController::LocateTargetVerticalItem(int32_t index, int32_t preItemNum, bool playAnim, bool longer) {
  MakeVertical();
  eng::GameObject* page = CurrentPage();
  if (!page) return;
  // The index has no upper check; the cap stops the list at its end instead. Items 100 high and 10
  // apart with index 5 and preItemNum 2 give (5 - 2) * 110 = 330, so two items before the target
  // stay in view.
  const int32_t m = std::max(index, 0);
  const int32_t k = preItemNum < 0 ? 0 : std::min(preItemNum, m);
  const float cap = std::max(page->transform().RectSize().y - viewPortY, 0.0f);
  const float y = std::min(static_cast<float>(index <= 0 || k == 0 ? m : m - k) *
                               (verticalItemHeight + verticalitemHeightSpacing),
                           cap);
  if (playAnim) {
    StartStepAnimation(page, false, y, longer);
  } else {
    SetY(*page, y);
    SetVerticalItemsVisible();
  }
}

void UIScrollRectController::StartStepAnimation(eng::GameObject* target, bool horizontal, float to, bool longer) {
  moveCoroutine_.Stop();  // a new move takes over from one still running
  moveCoroutine_ = StartCoroutine(StepAnimation(target, horizontal, to, longer));
}

// The start is read once, before the first wait, and each step is computed from it rather than
// from the current position, so rounding does not build up.
eng::Task UIScrollRectController::StepAnimation(eng::Handle<eng::GameObject> target, bool horizontal, float to,
                                                bool longer) {
  const eng::Vec2 at = target ? target->transform().anchoredPosition() : eng::Vec2{};
  const float start = horizontal ? at.x : at.y;
  co_await eng::NextFrame();
  const int n = longer ? kLongerSteps : kSteps;
  const float step = (to - start) / static_cast<float>(n);
  for (int i = 1; i <= n; ++i) {
    // The target may be destroyed during a wait, so it is tested before each step.
    if (!target) co_return;
    const float value = start + static_cast<float>(i) * step;
    if (horizontal) {
      SetX(*target, value);
    } else {
      SetY(*target, value);
      SetVerticalItemsVisible();
    }
    if (i % 2 == 0) co_await eng::NextFrame();
  }
  if (horizontal) UpdateTitlesAndToggles();
}

// ---- Automatic paging ----------------------------------------------------------------------

void UIScrollRectController::StartAutoScroll(float time) {
  autoScroll = true;
  autoScrollTime = time;
  autoScrollOrder = true;
  StopAutoScroll();
  autoScrollCoroutine = StartCoroutine(AutoScrollSequence());
}

// Stops the timer only: autoScroll stays set, so the end of the next page drag starts paging
// again.
void UIScrollRectController::StopAutoScroll() { autoScrollCoroutine.Stop(); }

eng::Task UIScrollRectController::AutoScrollSequence() {
  while (true) {
    // Both branches wait, since a pass without a wait would loop forever inside one frame.
    if (autoScrollTime > 0)
      co_await eng::WaitForSeconds(autoScrollTime);
    else
      co_await eng::NextFrame();
    // The direction turns round at either end: three pages starting from page 0 run 1, 2, 1, 0, 1.
    // With a single page the target is clamped back to 0.
    if (autoScrollOrder && currentPageIndex + 1 >= pageNum)
      autoScrollOrder = false;
    else if (!autoScrollOrder && currentPageIndex - 1 < 0)
      autoScrollOrder = true;
    const int32_t target = autoScrollOrder ? currentPageIndex + 1 : currentPageIndex - 1;
    if (mScrollRect) mScrollRect->decelerationRate = 0;
    LocateTargetHorizontalItem(target, 0, true, true);
  }
}

// ---- Visibility ----------------------------------------------------------------------------

void UIScrollRectController::SetVerticalItemsVisible() {
  verticalItemVisibleCoroutine.Stop();
  verticalItemVisibleCoroutine = StartCoroutine(VisibilityPass());
}

eng::Task UIScrollRectController::VisibilityPass() {
  if (eng::GameObject* page = CurrentPage()) {
    const float pageY = page->transform().anchoredPosition().y;
    // An item counts as in view with half its height to spare, plus the gap at the bottom. With
    // height 100, gap 10 and a view 500 high, y must lie strictly between -560 and 50; an item at
    // -160 on a page scrolled to 330 gives 170 and is told it is out of view.
    const float top = verticalItemHeight * 0.5f;
    const float bottom = -(viewPortY + verticalItemHeight * 0.5f + verticalitemHeightSpacing);
    // Indexed: an item may add to the page while it is told.
    for (size_t i = 0; i < page->children().size(); ++i) {
      eng::GameObject* child = page->children()[i].get();
      auto* item = child->GetComponent<UIItem>();
      if (!item) continue;
      const float y = child->transform().localPosition().y + pageY;
      item->UpdateState(y < top && y > bottom);
    }
  }
  co_await eng::NextFrame();
}

// ---- Pages, titles and dots ----------------------------------------------------------------

void UIScrollRectController::SetAreaWidth(int32_t num) {
  if (eng::GameObject* area = horizontalScrollArea.Get()) {
    eng::Transform& t = area->transform();
    t.SetSizeDelta({static_cast<float>(num) * pageSampleX, t.sizeDelta().y});
  }
}

// A page's place follows from its index alone, so this must run after the list grows or changes
// order.
void UIScrollRectController::PlacePages() {
  for (size_t i = 0; i < pages.size(); ++i)
    if (eng::GameObject* page = pages[i].Get()) SetX(*page, static_cast<float>(i) * pageSampleX);
}

// The sample itself serves as entry 0 of each empty list, and the makers fill up the rest. A
// smaller number destroys nothing: surplus pages are hidden and come back when the number grows. A
// maker that is unset or returns null ends the filling, so a list can be shorter than pageNum and
// lookups need InRange.
void UIScrollRectController::SetMaxPageNum(int32_t num) {
  num = std::max(num, 0);
  pageNum = num;
  if (eng::GameObject* sample = pageSample.Get()) {
    if (pages.empty()) pages.emplace_back(sample);
    eng::GameObject* parent = sample->parent();
    while (static_cast<int32_t>(pages.size()) < num && makePage) {
      eng::GameObject* page = makePage(parent, static_cast<int>(pages.size()));
      if (!page) break;
      pages.emplace_back(page);
    }
  }
  PlacePages();
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]) pages[i]->SetActive(static_cast<int32_t>(i) < num);
  SetAreaWidth(num);
  if (eng::Text* sample = titleSample.Get()) {
    if (titles.empty()) titles.emplace_back(sample);
    while (static_cast<int32_t>(titles.size()) < num && makeTitle) {
      eng::Text* title = makeTitle(sample->gameObject()->parent(), static_cast<int>(titles.size()));
      if (!title) break;
      titles.emplace_back(title);
    }
  }
  if (eng::GameObject* sample = toggleSample.Get()) {
    if (toggles.empty()) toggles.emplace_back(sample);
    while (static_cast<int32_t>(toggles.size()) < num && makeToggle) {
      eng::GameObject* toggle = makeToggle(sample->parent(), static_cast<int>(toggles.size()));
      if (!toggle) break;
      toggles.emplace_back(toggle);
    }
  }
  UpdateTogglesLayout(num);
  UpdateTitlesAndToggles();
}

// Makes no pages, so only those already in the list can appear.
void UIScrollRectController::SetPageNum(int32_t num) {
  pageNum = std::max(num, 0);
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]) pages[i]->SetActive(static_cast<int32_t>(i) < pageNum);
  SetAreaWidth(pageNum);
  UpdateTogglesLayout(pageNum);
  UpdateTitlesAndToggles();
}

void UIScrollRectController::RemovePage(eng::GameObject* page) {
  // A null page could match a handle whose object is gone, so the next test rejects null as well
  // as a miss.
  auto it = std::find_if(pages.begin(), pages.end(), [page](const auto& h) { return h.Get() == page; });
  if (!page || it == pages.end()) return;
  page->SetActive(false);
  pages.erase(it);
  // The page goes to the back as a hidden spare. With A, B, C shown and B removed, the list
  // becomes A, C, B, C moves to place 1, and a pageNum of 2 keeps B hidden.
  pages.emplace_back(page);
  PlacePages();
  SetPageNum(pageNum - 1);
  UpdateTitlesAndToggles();
}

void UIScrollRectController::UpdateTogglesLayout(int32_t num) {
  eng::HorizontalLayoutGroup* layout = togglesLayout.Get();
  if (!layout || !toggleSample) return;
  const float w = SizeOf(toggleSample).x;
  const float row = layout->transform().RectSize().x;
  // Centres the dots: five dots 20 wide in a row of 400 take 5 * 30 + 4 * 4 = 166, leaving 234, so
  // 117 on either side.
  const float dots = static_cast<float>(num) * kDotCell * w + static_cast<float>(num - 1) * kDotGap * w;
  const int padding = static_cast<int>(std::trunc(row - dots)) / 2;
  layout->paddingLeft = layout->paddingRight = padding;
  layout->cellWidth = kDotCell * w;
  layout->spacing = kDotGap * w;
  layout->LayoutNow();
}

void UIScrollRectController::UpdateTitlesAndToggles() {
  if (!titles.empty()) {
    for (auto& title : titles)
      if (title) title->gameObject()->SetActive(false);
    if (InRange(titles, currentPageIndex) && titles[currentPageIndex])
      titles[currentPageIndex]->gameObject()->SetActive(true);
  }
  auto marker = [](eng::GameObject& dot) -> eng::GameObject* {
    return dot.children().empty() ? nullptr : dot.children().front().get();
  };
  for (auto& toggle : toggles) {
    if (!toggle) continue;
    toggle->SetActive(false);
    if (eng::GameObject* m = marker(*toggle)) m->SetActive(false);
  }
  for (int32_t i = 0; i < pageNum && InRange(toggles, i); ++i)
    if (toggles[i]) toggles[i]->SetActive(true);
  if (InRange(toggles, currentPageIndex) && toggles[currentPageIndex])
    if (eng::GameObject* m = marker(*toggles[currentPageIndex])) m->SetActive(true);
  // Laid out last, once the set of active dots is final.
  if (eng::HorizontalLayoutGroup* layout = togglesLayout.Get()) layout->LayoutNow();
}

}  // namespace game
