#include "ui/UIOption.h"

#include "ui/SoundToggles.h"
#include "ui/UIControl.h"

namespace game {

void UIOption::Start() { InstallSoundToggles(ToggleSound, ToggleMusic); }

void UIOption::HowToPlay() {
  if (UIControl::gUIControl) UIControl::gUIControl->ShowGuide();
}

void UIOption::QuitApp() {
  if (UIControl::gQuitApp) UIControl::gQuitApp();
}

}  // namespace game
