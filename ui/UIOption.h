#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "ui/UIFloatDialog.h"

/// The options pop-up of the home screen: how to play, the sound and music switches, the
/// fast-volley switch, and leaving the app.
namespace game {

class UIOption : public UIFloatDialog {
 public:
  eng::Handle<eng::Toggle> ToggleSound, ToggleMusic;
  eng::Handle<eng::Toggle> mToggleFastVolleys;

  void Start() override;
  void HowToPlay();
  /// Ends the app through the host's hook (nothing when none is installed).
  void QuitApp();
};

}  // namespace game
