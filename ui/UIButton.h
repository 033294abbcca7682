#pragma once
#include <string>

#include "engine/ui/Controls.h"

/// The interface's button: plays its click sound, then does its bound actions.
namespace game {

class UIButton : public eng::Button {
 public:
  static constexpr const char* kDefaultClickSound = "btn_click.mp3";
  /// Sound file under "Sound/"; the default click when left empty.
  std::string mAudioName;

  void Awake() override;

 protected:
  void OnClick() override;
};

}  // namespace game
