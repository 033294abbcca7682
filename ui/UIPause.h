#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "play/FieldLinks.h"
#include "ui/UIFloatDialog.h"

/// The pause pop-up over a game: continue, retry, back home (the game is kept), quit (the game
/// is dropped), how to play, and the sound and music switches. `mType` is the mode code.
namespace game {

struct GameContext;

class UIPause : public UIFloatDialog {
 public:
  eng::Handle<eng::Toggle> ToggleSound, ToggleMusic;
  int32_t mType = kClassicType;

  void SetType(int32_t type) { mType = type; }
  void Start() override;

  void ContinueGame();
  void Retry();
  void BackHome();
  void Quit();
  void HowToPlay();

 private:
  /// Jumps where the game's screen says (home; a quit challenge: its calendar); then the
  /// interstitial offer and the game kept or dropped as the screen's mode does.
  void LeaveGame(bool saveProgress);
};

/// Offers an interstitial paced by the number of games played.
void OfferInterstitial(const GameContext& context);

}  // namespace game
