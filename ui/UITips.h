#pragma once
#include "ui/UIFloatDialog.h"

/// Tips with no behaviour beyond a pop-up's: how to play, a video is playing, no video, no level.
namespace game {

class UITipGuide : public UIFloatDialog {};
/// Stays up while the rewarded video plays; the controller closes it when the video completes.
class UITipVideoOpen : public UIFloatDialog {};
class UITipVideoUnavailable : public UIFloatDialog {};
/// The day's level cannot be played (the level store is missing or damaged).
class UITipLevelUnavailable : public UIFloatDialog {};

}  // namespace game
