#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/DragEvents.h"

namespace eng {
class ScrollRect;
class Text;
class HorizontalLayoutGroup;
}  // namespace eng

/// Turns one scroll view into a row of pages, each page a vertical list: a drag steers the row
/// or the current page's list, whichever way it first moves. Horizontal drags snap to the next
/// or previous page, pages can swing back and forth on their own, each page has a title and a
/// dot, moves to a page or an item run as a short stepped animation, and list items are told
/// whether they are in view. Takes the finger's drags itself and passes them to the scroll view.
///
/// The scene sets the fields before the object first becomes active (the sizes are read then).
/// Further pages, titles and dots are made by the scene's makers from the same template as
/// their samples.
namespace game {

class UIScrollRectController : public eng::Component, public eng::DragHandler, public eng::ScrollHandler {
 public:
  eng::Handle<eng::ScrollRect> mScrollRect;
  float decelerationRate = 0.168f;
  eng::Handle<eng::GameObject> viewPort;
  float viewPortX = 0, viewPortY = 0;
  eng::Handle<eng::Text> titleSample;
  std::vector<eng::Handle<eng::Text>> titles;
  eng::Handle<eng::GameObject> horizontalScrollArea;
  eng::Handle<eng::GameObject> pageSample;
  float pageSampleX = 0, pageSampleY = 0;
  std::vector<eng::Handle<eng::GameObject>> pages;
  int32_t pageNum = 0;
  eng::Handle<eng::HorizontalLayoutGroup> togglesLayout;
  /// A page dot; its first child is the "current" marker.
  eng::Handle<eng::GameObject> toggleSample;
  std::vector<eng::Handle<eng::GameObject>> toggles;
  bool verticalScroll = false;
  bool horizontalScrollPage = false;
  float verticalItemHeight = 0, verticalitemHeightSpacing = 0;
  eng::CoroutineHandle verticalItemVisibleCoroutine;
  int32_t currentPageIndex = 0;
  bool autoScroll = false;
  float autoScrollTime = 0;
  bool autoScrollOrder = true;
  eng::CoroutineHandle autoScrollCoroutine;
  bool isReady = false;
  eng::Vec2 beginDragPosition, currentDragPosition;

  /// Make one more page, title and dot (index i) under `parent`, as the samples were made.
  std::function<eng::GameObject*(eng::GameObject* parent, int index)> makePage;
  std::function<eng::Text*(eng::GameObject* parent, int index)> makeTitle;
  std::function<eng::GameObject*(eng::GameObject* parent, int index)> makeToggle;

  void Awake() override;

  void SetMaxPageNum(int32_t num);
  void SetPageNum(int32_t num);
  void RemovePage(eng::GameObject* page);
  [[nodiscard]] const std::vector<eng::Handle<eng::GameObject>>& GetPages() const { return pages; }
  void LocateTargetHorizontalItem(int32_t index, int32_t preItemNum, bool playAnim, bool longer);
  void LocateTargetVerticalItem(int32_t index, int32_t preItemNum, bool playAnim, bool longer);
  void StartAutoScroll(float time);
  void StopAutoScroll();
  void SetVerticalItemsVisible();
  void UpdateTogglesLayout(int32_t num);
  void UpdateTitlesAndToggles();

  [[nodiscard]] bool AcceptsPointerDrags() const override { return true; }
  void OnBeginDrag(const eng::PointerEventData& data) override;
  void OnDrag(const eng::PointerEventData& data) override;
  void OnEndDrag(const eng::PointerEventData& data) override;
  /// The mouse wheel: up and down it moves the current page's list by whole items, across it
  /// turns the pages.
  void OnScroll(eng::Vec2 notches) override;

  /// Whether the scroll view now scrolls the page row (else the current page's list).
  [[nodiscard]] bool IsHorizontal() const;

 private:
  void MakeHorizontal();
  void MakeVertical();
  [[nodiscard]] eng::GameObject* CurrentPage() const;
  void PlacePages();
  void SetAreaWidth(int32_t num);
  /// Moves `target`'s anchored x (horizontal) or y from where it is to `to` in 10 or 25 steps,
  /// two a frame.
  void StartStepAnimation(eng::GameObject* target, bool horizontal, float to, bool longer);
  eng::Task StepAnimation(eng::Handle<eng::GameObject> target, bool horizontal, float to, bool longer);
  eng::Task AutoScrollSequence();
  eng::Task VisibilityPass();

  eng::CoroutineHandle moveCoroutine_;
};

}  // namespace game
