/*
 * Injects pointer presses and releases into the input state, and finds buttons by name. Tap keeps
 * the pressed point, so Lift releases there even if the target has since moved.
 */
#include "engine/ui/ScriptedFinger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

namespace eng {

void ScriptedFinger::Tap(Transform& target) {
  const Canvas* canvas = Canvas::Main();
  if (!canvas || !input_) return;
  // The input state counts pixels from the top, as the painter does.
  at_ = canvas->WorldToPainter(target.TransformPoint(target.LocalRect().Center()));
  input_->InjectPointer(PointerAction::Down, at_);
  down_ = true;
}

bool ScriptedFinger::Lift() {
  if (!down_ || !input_) return false;
  input_->InjectPointer(PointerAction::Up, at_);
  down_ = false;
  return true;
}

Button* FindActiveButton(Transform& root, std::string_view name) {
  // An inactive object ends the search for its whole subtree.
  if (!root.gameObject().activeInHierarchy()) return nullptr;
  if (root.gameObject().name() == name) {
    // A matching name without an interactable button does not end the search; the children are
    // still tried.
    if (auto* button = root.gameObject().GetComponent<Button>(); button && button->interactable) return button;
  }
  for (int i = 0; i < root.childCount(); ++i)
    if (Button* found = FindActiveButton(*root.GetChild(i), name)) return found;
  return nullptr;
}

}  // namespace eng
