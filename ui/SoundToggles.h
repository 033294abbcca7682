#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"

/// The sound-effects and music switches shared by the pause and options pop-ups.
namespace game {

/// For each switch present: installs its handler, then sets it to the stored setting.
void InstallSoundToggles(const eng::Handle<eng::Toggle>& toggleSound, const eng::Handle<eng::Toggle>& toggleMusic);
void ClickToggleSound(bool isOn);
void ClickToggleMusic(bool isOn);

}  // namespace game
