#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Text.h"
#include "ui/UIDialog.h"

/// What the classic screen and the daily challenge's screen share: the drag guide, the score and
/// coin labels, the lost game's floor, the player held while pop-ups stand over the field, the
/// back key and the pause, the two props sold through the pay confirmation, the banners' pop,
/// hold and return. The dialogs opened over a game (pause, one more chance) reach the screen that
/// opened them through this base (see PlayScreenOf), never by asking which mode it is.
namespace game {

class Player;

class PlayScreen : public UIDialog {
 public:
  eng::Handle<eng::GameObject> mDragGuide;
  eng::Handle<eng::Text> mScore;
  eng::Handle<eng::Text> mCoin;
  int32_t mCurrentScore = 0;
  int32_t gameOverFloorIndex = -1;

  /// The mode code the screen hands to the dialogs it opens.
  [[nodiscard]] virtual int32_t ModeType() const = 0;

  // Dialog hooks.
  void AfterClose() override;
  void SignInFloatSonDialog(UIFloatDialog* floatson) override;
  void SignOutFloatSonDialog(UIFloatDialog* floatson) override;
  void OnBackKey() override;

  // What the dialogs over the game ask of it.
  virtual void GameContinue() = 0;
  virtual void GameRetry() = 0;
  /// Leaves the game (from the pause or a result dialog): kept for later when `saveProgress`, in a
  /// mode that keeps games.
  virtual void LeaveGame(bool saveProgress) = 0;
  /// Where leaving the game from the pause goes: the home screen.
  [[nodiscard]] virtual UIDialog* LeaveTarget(bool saveProgress) const;
  /// The lost game's offer ran out: what the mode offers next.
  virtual void ShowLostOffer() = 0;

  // Labels and buttons.
  void UpdateDataState();
  void ShowDragGuide();
  void CloseDragGuide();
  void PauseGame();
  void BallsSpeedUp();
  void FallDownBalls();

 protected:
  [[nodiscard]] virtual Player* ScreenPlayer() const = 0;
  /// Whether the props can be bought now: not once the game is lost.
  [[nodiscard]] virtual bool PropsOnSale() const { return gameOverFloorIndex == -1; }
  /// Whether the player takes up the game again when the last pop-up over it closes.
  [[nodiscard]] virtual bool ResumesUnderPopups() const { return true; }
  /// Whether the pause may open now.
  [[nodiscard]] virtual bool MayPause() const { return true; }

  /// Opens the pay confirmation for a prop; once it is paid for (the confirmation takes the coins),
  /// `useProp` acts on the board and the coin label follows.
  void BuyProp(const char* text, int32_t price, std::function<void()> useProp);

  static constexpr size_t kMaxBanners = 3;
  /// Restarts banner `index`'s pop, hold and return (an earlier showing of it stops).
  void PlayBannerOf(size_t index, eng::Handle<eng::TweenClip> banner);
  /// Stops the banners' sequences and puts the given banners back out of sight.
  void PutAwayBanners(std::initializer_list<const eng::Handle<eng::TweenClip>*> banners);

 private:
  std::array<eng::CoroutineHandle, kMaxBanners> mBannerCoroutines;
};

}  // namespace game
