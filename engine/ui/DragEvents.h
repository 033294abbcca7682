#pragma once
#include "engine/core/Math.h"

/// Drags of touch 0 as the event system hands them out: a drag begins once the finger has moved
/// far enough from where it went down, then follows every movement until the finger lifts.
namespace eng {

/// Where the finger is, in screen pixels (y up, lower-left origin).
struct PointerEventData {
  Vec2 position;
  Vec2 delta;          ///< movement since the last drag event
  Vec2 pressPosition;  ///< where the finger went down
};

/// A component that takes drags: the event system gives them to every drag handler on the
/// nearest object, from the touched graphic's own upwards, that has one which accepts them.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  /// False when something else passes this handler its drags (the event system skips it).
  [[nodiscard]] virtual bool AcceptsPointerDrags() const { return true; }
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

/// A component that takes the mouse wheel: the event system turns it over the nearest object,
/// from the graphic under the mouse upwards, that has a scroll handler which accepts it.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  [[nodiscard]] virtual bool AcceptsPointerScroll() const { return true; }
  /// `notches`: the wheel's turn, y > 0 away from the player (towards the content's start).
  virtual void OnScroll(Vec2 notches) = 0;
};

}  // namespace eng
