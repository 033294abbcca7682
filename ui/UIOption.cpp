#include "ui/UIOption.h"

#include "save/DataFastVolleys.h"
#include "ui/SoundToggles.h"
#include "ui/UIControl.h"

namespace game {

void UIOption::Start() {
  InstallSoundToggles(ToggleSound, ToggleMusic);
  DataFastVolleys* setting = DataFastVolleys::Instance();
  if (eng::Toggle* fast = mToggleFastVolleys.Get(); fast && setting) {
    fast->onValueChanged.AddListener([](bool isOn) {
      if (DataFastVolleys* s = DataFastVolleys::Instance()) s->SetOn(isOn);
    });
    fast->SetIsOnWithoutNotify(setting->IsOn());
  }
}

void UIOption::HowToPlay() {
  if (UIControl* control = Controller()) control->ShowGuide();
}

void UIOption::QuitApp() {
  if (UIControl::gQuitApp) UIControl::gQuitApp();
}

}  // namespace game
