/*
 * Links each toggle to the settings: the installer registers a listener and then sets the saved
 * state, and the listener forwards changes through the dialog's context or controller.
 */
#include "ui/SoundToggles.h"

#include "play/Speaker.h"
#include "save/DataSetting.h"
#include "ui/GameContext.h"
#include "ui/UIControl.h"
#include "ui/UIDialog.h"

namespace game {

void InstallSoundToggles(UIDialog& owner, const eng::Handle<eng::Toggle>& toggleSound,
                         const eng::Handle<eng::Toggle>& toggleMusic) {
  const eng::Handle<UIDialog> dialog = &owner;
  if (eng::Toggle* sound = toggleSound.Get()) {
    sound->onValueChanged.AddListener([dialog](bool isOn) {
      if (dialog) ClickToggleSound(*dialog, isOn);
    });
    sound->SetIsOn(owner.Context().Settings()->GetGameSound());
  }
  if (eng::Toggle* music = toggleMusic.Get()) {
    music->onValueChanged.AddListener([dialog](bool isOn) {
      if (dialog) ClickToggleMusic(*dialog, isOn);
    });
    music->SetIsOn(owner.Context().Settings()->GetGameMusic());
  }
}

void ClickToggleSound(const UIDialog& owner, bool isOn) { owner.Context().Sound()->SetGameSound(isOn); }

// Without a controller the music change is dropped, whereas the sound handler goes through
// Context(), which falls back to the shared managers.
void ClickToggleMusic(const UIDialog& owner, bool isOn) {
  if (UIControl* control = owner.Controller()) control->ControlGameMusic(isOn);
}

}  // namespace game
