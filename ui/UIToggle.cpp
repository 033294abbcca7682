#include "ui/UIToggle.h"

#include "ui/UIDialog.h"

namespace game {

void UIToggle::OnClick() {
  // Unlike a button, a switch may be flipped again and again while its dialog is up.
  if (UIDialog* dialog = UIDialog::Of(gameObject()); dialog && !dialog->TakesInput()) return;
  eng::Toggle::OnClick();
}

}  // namespace game
