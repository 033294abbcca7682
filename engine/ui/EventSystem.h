#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/DragEvents.h"
#include <vector>

/// Routes touch 0 to the controls: the top-most raycast-target graphic under the finger when it
/// goes down receives the press (a control on it, or nothing when it only blocks); lifting the
/// finger on the same control clicks it. A finger that moves far enough drags instead: the drag
/// handlers of the nearest object above the touched graphic get the drag, and the press is
/// let go (a button in a scrolled list does not click). Lives on the canvas.
namespace eng {

class Selectable;
class Graphic;
class Canvas;

class EventSystem : public Component {
 public:
  void Update() override;
  /// The top-most raycast target under a screen point (pixels, y up), or null.
  [[nodiscard]] static Graphic* RaycastTop(GameObject& root, const Canvas& canvas, Vec2 screen);
  /// The control that would receive a press at a screen point, or null.
  [[nodiscard]] static Selectable* ControlAt(GameObject& root, const Canvas& canvas, Vec2 screen);
  /// True when the finger went down on a raycast target this touch (game input can ignore it).
  [[nodiscard]] static bool PointerOverUI();
  /// How far (canvas units) the finger moves before a press becomes a drag.
  static constexpr float kDragThresholdCanvasUnits = 24;

 private:
  void DeliverDrag(void (DragHandler::*event)(const PointerEventData&), const PointerEventData& data);
  void EndDrag(Vec2 position);

  Handle<Selectable> pressed_;
  std::vector<Handle<Component>> dragTargets_;  // the drag handlers of the touched object
  Vec2 pressPosition_, lastDragPosition_;
  bool dragging_ = false;
};

}  // namespace eng
