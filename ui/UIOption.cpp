/*
 * Links the option switches to the stored settings and passes the buttons on to the controller or
 * the quit hook.
 */
#include "ui/UIOption.h"

#include "save/DataFastVolleys.h"
#include "ui/GameContext.h"
#include "ui/SoundToggles.h"
#include "ui/UIControl.h"

namespace game {

void UIOption::Start() {
  InstallSoundToggles(*this, ToggleSound, ToggleMusic);
  DataFastVolleys* setting = Context().FastVolleys();
  if (eng::Toggle* fast = mToggleFastVolleys.Get(); fast && setting) {
    // The listener holds a handle, so a change arriving after the pop-up is destroyed does
    // nothing.
    fast->onValueChanged.AddListener([option = eng::Handle<UIOption>(this)](bool isOn) {
      if (!option) return;
      if (DataFastVolleys* s = option->Context().FastVolleys()) s->SetOn(isOn);
    });
    // Set without notifying, so that showing the stored value does not write it back through the
    // listener.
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
