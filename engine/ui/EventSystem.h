#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

/// Routes touch 0 to the controls: the top-most raycast-target graphic under the finger when it
/// goes down receives the press (a control on it, or nothing when it only blocks); lifting the
/// finger on the same control clicks it. Lives on the canvas.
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

 private:
  Handle<Selectable> pressed_;
};

}  // namespace eng
