/*
 * Ties the two switches to the stored settings; sound changes go straight to the Speaker, music
 * changes through UIControl.
 */
#include "ui/SoundToggles.h"

#include "play/Speaker.h"
#include "save/DataSetting.h"
#include "ui/UIControl.h"

namespace game {

void InstallSoundToggles(const eng::Handle<eng::Toggle>& toggleSound, const eng::Handle<eng::Toggle>& toggleMusic) {
  if (eng::Toggle* sound = toggleSound.Get()) {
    sound->onValueChanged.AddListener(ClickToggleSound);
    sound->SetIsOn(DataSetting::Instance()->GetGameSound());
  }
  if (eng::Toggle* music = toggleMusic.Get()) {
    music->onValueChanged.AddListener(ClickToggleMusic);
    music->SetIsOn(DataSetting::Instance()->GetGameMusic());
  }
}

void ClickToggleSound(bool isOn) { Speaker::Instance()->SetGameSound(isOn); }

// With no UIControl registered the music change is dropped.
void ClickToggleMusic(bool isOn) {
  if (UIControl::gUIControl) UIControl::gUIControl->ControlGameMusic(isOn);
}

}  // namespace game
