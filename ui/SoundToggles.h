#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"

/// The sound-effects and music switches shared by the pause and options pop-ups.
namespace game {

class UIDialog;

/// For each switch present: installs its handler, then sets it to the stored setting. The handlers
/// act through `owner`'s managers and controller, and do nothing once it is gone.
void InstallSoundToggles(UIDialog& owner, const eng::Handle<eng::Toggle>& toggleSound,
                         const eng::Handle<eng::Toggle>& toggleMusic);
void ClickToggleSound(const UIDialog& owner, bool isOn);
void ClickToggleMusic(const UIDialog& owner, bool isOn);

}  // namespace game
