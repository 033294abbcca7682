/*
 * Turns pointer calls into clicks: a press is remembered on pointer down and becomes OnClick only
 * if the release is inside and the control is still usable. Button wraps this in a temporary
 * shrink, and Toggle flips its state.
 */
#include "engine/ui/Controls.h"

#include "engine/core/GameObject.h"

namespace eng {

Graphic* Selectable::HitGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::OnPointerDown() { pressed_ = interactable && isActiveAndEnabled(); }

void Selectable::OnPointerUp(bool inside) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (wasPressed && inside && interactable && isActiveAndEnabled()) OnClick();
}

void Button::OnPointerDown() {
  Selectable::OnPointerDown();
  // A repeated press must not record the shrunk scale as the resting one, or the button would stay
  // small.
  if (!IsPressed() || shrunk_) return;
  restingScale_ = transform().localScale();
  transform().SetLocalScale(Vec3{restingScale_.x * pressedScale, restingScale_.y * pressedScale,
                                 restingScale_.z * pressedScale});
  shrunk_ = true;
}

void Button::OnPointerUp(bool inside) {
  RestoreScale();  // before the click, which may hide or move the button
  Selectable::OnPointerUp(inside);
}

void Button::OnPointerExit() {
  RestoreScale();
  Selectable::OnPointerExit();
}

void Button::RestoreScale() {
  if (!shrunk_) return;
  shrunk_ = false;
  if (gameObject()) transform().SetLocalScale(restingScale_);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  // The graphic is updated first, so listeners see it match the new state.
  Refresh();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Refresh();
}

void Toggle::Refresh() {
  if (GameObject* g = graphic.Get()) g->SetActive(isOn_);
}

}  // namespace eng
