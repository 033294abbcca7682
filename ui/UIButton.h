#pragma once
#include <string>

#include "engine/ui/Controls.h"

/// The interface's button: plays its click sound, then does its bound actions. A press is
/// refused (silently) when the dialog it belongs to does not take it (UIDialog::TakeButtonPress).
namespace game {

class UIButton : public eng::Button {
 public:
  static constexpr const char* kDefaultClickSound = "btn_click.mp3";
  /// Sound file under "Sound/"; the default click when left empty.
  std::string mAudioName;

  void Awake() override;

 protected:
  void OnClick() override;

 private:
  uint32_t mLastPress = 0;  // the showing of its dialog in which it last acted
};

}  // namespace game
