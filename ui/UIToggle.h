#pragma once
#include "engine/ui/Controls.h"

/// The interface's switch: a tap is refused (silently) while the dialog it belongs to is hidden or
/// closing, so a switch on a closing dialog stays as it is.
namespace game {

class UIToggle : public eng::Toggle {
 protected:
  void OnClick() override;
};

}  // namespace game
