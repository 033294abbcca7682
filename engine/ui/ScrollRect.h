#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/DragEvents.h"

/// A scroll view: drags move its content inside its viewport, across, up and down or both, and
/// after a release the content glides on, slowing by `decelerationRate` each second (0 stops it
/// at once). The content never leaves the viewport's edges. Positions are the content's anchored
/// position, in the units of the content's parent (put the content under the viewport).
namespace eng {

class ScrollRect : public Component, public DragHandler, public ScrollHandler {
 public:
  Handle<GameObject> content;
  /// The visible area; null: this object.
  Handle<GameObject> viewport;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  /// Part of the speed left after one second of gliding.
  float decelerationRate = 0.135f;
  /// Off when another component passes this scroll view its drags (and its wheel).
  bool dragsFromPointer = true;
  /// Content units one notch of the mouse wheel moves the content.
  float scrollSensitivity = 120;
  /// Told the content's anchored position whenever the content moves (moved by someone else
  /// too: told at the end of that frame).
  UnityEventLike<Vec2> onValueChanged;

  [[nodiscard]] bool AcceptsPointerDrags() const override { return dragsFromPointer; }
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  [[nodiscard]] bool AcceptsPointerScroll() const override { return dragsFromPointer; }
  /// Moves the content along its axis (a view that only goes across takes the wheel across too).
  void OnScroll(Vec2 notches) override;
  void LateUpdate() override;

  [[nodiscard]] bool dragging() const { return dragging_; }
  /// Content speed, anchored units per second.
  [[nodiscard]] Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  /// Moves the content to `anchored`, kept inside the viewport's edges, and tells the listeners.
  void SetContentPosition(Vec2 anchored);

 private:
  [[nodiscard]] Transform* ViewTransform() const;
  /// A screen point in the content parent's units.
  [[nodiscard]] Vec2 ToContentParent(Vec2 screen) const;
  /// The content position nearest to `anchored` that keeps the content over the viewport.
  [[nodiscard]] Vec2 Clamped(Vec2 anchored) const;
  void Tell(GameObject& content);

  Vec2 pointerStart_, contentStart_, velocity_, lastPosition_, told_;
  Handle<GameObject> toldContent_;
  bool dragging_ = false;
};

}  // namespace eng
