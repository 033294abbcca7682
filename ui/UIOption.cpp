#include "ui/UIOption.h"

#include "save/DataFastVolleys.h"
#include "ui/SoundToggles.h"
#include "ui/UIControl.h"

namespace game {

void UIOption::Start() {
  InstallSoundToggles(ToggleSound, ToggleMusic);
  if (eng::Toggle* fast = mToggleFastVolleys.Get()) {
    fast->onValueChanged.AddListener([](bool isOn) { DataFastVolleys::Instance()->SetOn(isOn); });
    fast->SetIsOnWithoutNotify(DataFastVolleys::Instance()->IsOn());
  }
}

void UIOption::HowToPlay() {
  if (UIControl::gUIControl) UIControl::gUIControl->ShowGuide();
}

void UIOption::QuitApp() {
  if (UIControl::gQuitApp) UIControl::gQuitApp();
}

}  // namespace game
