#pragma once
#include <functional>
#include <memory>
#include <string>

#include "base/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/services/EventBroadcaster.h"
#include "engine/ui/Canvas.h"
#include "levels/DataLevel.h"
#include "play/FieldController.h"
#include "ui/GameContext.h"

/// The root of the user interface and of the app's start-up: runs the start-up sequence, opens
/// every dialog (each opener does nothing while its dialog is up), places the break effects,
/// and holds the screens, the dialog on top and the values shared between screens.
/// Everything reaches it through UIControl::gUIControl; the pieces and the shooters reach it as their
/// FieldController (break effects, ball speed).
namespace game {

namespace sql {
class Database;
}
class UIDialog;
class UIHome;
class UIGame;
class UIGameChallenge;
class UIDailyChallenge;
class UILoadingScene;
class UIFloatDialog;

class UIControl : public eng::Component, public FieldController {
 public:
  static inline UIControl* gUIControl = nullptr;
  /// Ends the app (the quit button); installed by the host, empty in tests.
  static inline std::function<void()> gQuitApp;

  eng::Handle<eng::GameObject> canvas;
  eng::Handle<eng::CanvasScaler> canvasScaler;
  eng::Handle<UILoadingScene> uiLoadingScene;
  /// The level database handed to the level store at start-up; when none was set, the installed one.
  std::unique_ptr<sql::Database> dbLevelManager;
  int32_t mDailyChallengeCalendarPageIndex = 0, mDailyChallengeMonth = 0, mDailyChallengeDate = 0,
          mDailyChallengeId = 0;
  /// The level row of the chosen daily challenge, decoded by the challenge screen.
  DataLevel mChallengeLevel;

  eng::Handle<UIHome> uiHome;
  eng::Handle<UIDailyChallenge> uiDailyChallenge;
  eng::Handle<UIGame> uiGame;
  eng::Handle<UIGameChallenge> uiGameChallenge;

  // Pop-ups, made on demand (typed as their base: the openers know their classes).
  eng::Handle<UIFloatDialog> uiOption, uiPause, uiOneMoreChance, uiContinue;
  eng::Handle<UIFloatDialog> uiDailyChallengeWin, uiDailyChalengeLose;
  eng::Handle<UIFloatDialog> uiGetGiftAds, uiGetGiftDownloads;
  eng::Handle<UIFloatDialog> uiGuide, uiPropsGuide, uiNoStars, uiPayConfirm, uiRate, uiVideoOpen,
      uiVideoUnavailable;
  /// Our own tip for a daily level that cannot be played.
  eng::Handle<UIFloatDialog> uiLevelUnavailable;

  eng::Handle<UIDialog> mCurrentTopDialog;
  int32_t mLoadingProgress = 0;

  UIControl();
  ~UIControl() override;

  // Dialog openers.
  void ShowOption();
  void ShowPause(int32_t type);
  void ShowOneMoreChance(int32_t type);
  void ShowContinue();
  void ShowChallengeWin(int32_t score);
  void ShowChallengeLose();
  void ShowRate();
  void ShowNoStars();
  void ShowPayConfirm(const std::string& desc, int32_t price, Callback<> confirmCallback);
  void ShowGuide();
  void ShowPropsGuide(const std::string& type);
  void ShowVideoOpen();
  void ShowVideoUnavailable();
  void ShowLevelUnavailable();
  void ShowVideoToPay(Callback<> videoFinishedCallback);
  void ShowAdsGetGift();
  void ShowDownloadsGetGift();

  void ControlGameMusic(bool isOn);
  void UpdateCionsState();
  void ShowBrickBreakEffect(eng::Vec3 position, eng::Color color) override;
  void ShowBrickBreakChallengeEffect(eng::Vec3 position, eng::Color color) override;
  void ShowAddBallBreakEffect(eng::Vec3 position) override;
  void ShowAddCoinBreakEffect(eng::Vec3 position) override;

  /// The managers the controller and every dialog it opens or prepares work with.
  [[nodiscard]] const GameContext& Context() const { return mContext; }

  /// Screen width / height at most 0.5625 matches width (0), otherwise height (1).
  static float CheckCanvasScalerMatch(float width, float height);

 private:
  /// Fits the canvas to the screen.
  void Awake() override;
  /// Runs the start-up sequence.
  void Start() override;
  void OnDestroy() override;
  eng::Task StartUp();
  /// A lost game's offer replaces every pop-up still open over the screen on top, closing or not.
  void ReplacePopupsOverTheGame();
  void InitLevelData();
  void ShowHomeAfterLoading();
  /// Forgets the rewarded-video listener and the global (the scene may end without OnDestroy).
  void Detach();
  /// Pays a 10-coin gift with its tip in `field`; nothing while that tip is up or owed.
  void GiveGift(eng::Handle<UIFloatDialog>& field, bool& tipOwed);
  /// Opens a gift tip, already paid, once a dialog can take it.
  eng::Task ShowOwedGiftTip(eng::Handle<UIFloatDialog>& field, bool& tipOwed);
  GameContext mContext;
  eng::ListenerId mRewardedVideoListener = 0;
  bool mGiftAdsOwed = false, mGiftDownloadsOwed = false;
};

}  // namespace game
