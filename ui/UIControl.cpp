/*
 * Runs start-up as one coroutine that prepares managers, levels, pool and screens over several
 * frames while mLoadingProgress climbs to 100, and opens pop-ups on request. The home screen comes
 * from the loading screen's completion callback, not from the coroutine's end. Openers share
 * OpenFloatDialog, where a live handle in the dialog's field blocks a second copy and
 * mCurrentTopDialog tells whether anything can host a new one. GiveGift uses the same host test to
 * choose between paying with a tip now and paying now with the tip later.
 */
#include "ui/UIControl.h"

#include <vector>

#include "ads/AdLogicManager.h"
#include "ads/AdSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/ui/ParticleSystem.h"
#include "levels/DataLevelManager.h"
#include "levels/LevelDatabaseFile.h"
#include "play/FieldLinks.h"
#include "play/Speaker.h"
#include "play/WidgetPool.h"
#include "save/DataSetting.h"
#include "save/DataStatistics.h"
#include "save/DataUser.h"
#include "ui/DailyChallengeLinks.h"
#include "ui/PlayScreen.h"
#include "ui/UIContinue.h"
#include "ui/UIFloatDialog.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UILoadingScene.h"
#include "ui/UIOneMoreChance.h"
#include "ui/UIOption.h"
#include "ui/UIPause.h"
#include "ui/UITipGetGift.h"
#include "ui/UITipNoStars.h"
#include "ui/UITipPayConfirm.h"
#include "ui/UITipPropsGuide.h"
#include "ui/UITipRate.h"
#include "ui/UITips.h"

namespace game {

namespace {

constexpr float kNarrowestHeightMatchRatio = 0.5625f;  // 9:16
constexpr float kWidestShownAspect = 0.75f;            // 3:4; wider screens letter-box the canvas
constexpr int32_t kGiftCoins = 10;

/// Creates the pop-up T from "Prefabs/" + `resourceName` under the canvas when `field` holds no
/// live dialog, stores it, lets `setUp` prepare it and shows it. Null when it was already up.
template <class T, class SetUp>
T* OpenFloatDialog(UIControl& control, eng::Handle<UIFloatDialog>& field, const std::string& resourceName,
                   SetUp&& setUp) {
  // Null also stands for a missing host or a failed creation, so callers may treat a non-null
  // result as "newly opened by this call". The handle empties when its dialog is destroyed, which
  // frees the field for the next opening.
  if (field) return nullptr;
  // Over a screen that is closing there is nothing the pop-up could stay on.
  if (control.mCurrentTopDialog && !UIDialog::PopupHost(&control)) {
    eng::Log::Warning("UIControl does not open " + resourceName + ": no dialog on top takes it");
    return nullptr;
  }
  T* dialog = Create<T>(control.canvas.Get(), resourceName);
  if (!dialog) {
    eng::Log::Error("UIControl cannot open dialog " + resourceName);
    return nullptr;
  }
  field = dialog;
  // The controller is set before setUp and Show, so Context() and Controller() inside the dialog
  // already resolve to this one. setUp runs before Show so that the type, text or price is in
  // place when showing begins.
  dialog->mController = &control;
  setUp(*dialog);
  dialog->Show(true);
  return dialog;
}

template <class T>
T* OpenFloatDialog(UIControl& control, eng::Handle<UIFloatDialog>& field, const std::string& resourceName) {
  return OpenFloatDialog<T>(control, field, resourceName, [](T&) {});
}

/// The win sound and the coin gift tip in `field`; false when no dialog could take it.
bool OpenGiftTipDialog(UIControl& control, eng::Handle<UIFloatDialog>& field) {
  control.Context().Sound()->PlayWin();
  return OpenFloatDialog<UITipGetGift>(control, field, "UITipGetGift",
                                       [](UITipGetGift& d) { d.SetGiftText(kGiftCoins); }) != nullptr;
}

void PlaceBurst(eng::GameObject* effect, eng::Vec3 position) {
  // A pool that returns no effect costs only the visual; the callers pass its result on unchecked.
  if (!effect) return;
  effect->transform().SetPosition(position);
}

void TintBurst(eng::GameObject* effect, eng::Color color) {
  if (!effect) return;
  std::vector<eng::ParticleSystem*> systems;
  effect->GetComponentsInChildren(systems, true);
  for (eng::ParticleSystem* system : systems) system->startColor = color;
}

}  // namespace

float UIControl::CheckCanvasScalerMatch(float width, float height) {
  // A zero height would divide by zero, so it counts as narrow. For example, 1080 x 1920 gives
  // exactly 0.5625 and returns 0, while 1536 x 2048 gives 0.75 and returns 1.
  if (height <= 0) return 0;
  return width / height <= kNarrowestHeightMatchRatio ? 0.0f : 1.0f;
}

void UIControl::Awake() {
  if (!canvasScaler) canvasScaler = gameObject()->GetComponent<eng::CanvasScaler>();
  eng::Canvas* fitted = gameObject()->GetComponent<eng::Canvas>();
  if (!fitted) fitted = eng::Canvas::Main();
  if (!canvasScaler || !fitted) return;
  // Every later fit (a resized window) chooses again; landscape windows show the portrait canvas.
  canvasScaler->matchForScreen = [](eng::Vec2 screen) { return CheckCanvasScalerMatch(screen.x, screen.y); };
  canvasScaler->maxAspect = kWidestShownAspect;
  // The match rule and the aspect limit are installed first so that this initial fit already
  // follows them.
  fitted->Fit(fitted->screenSize(), fitted->safeArea());
}

void UIControl::Start() { StartCoroutine(StartUp()); }

UIControl::UIControl() = default;
UIControl::~UIControl() { Detach(); }

void UIControl::OnDestroy() { Detach(); }

// Runs from both OnDestroy and the destructor, so it must bear repeating: the zeroed id keeps the
// second pass from removing a listener again. The global is cleared only while it still points
// here, which leaves a newer controller in place.
void UIControl::Detach() {
  if (mRewardedVideoListener) eng::Events().RemoveListener(mRewardedVideoListener);
  mRewardedVideoListener = 0;
  if (gUIControl == this) gUIControl = nullptr;
}

eng::Task UIControl::StartUp() {
  // Set before the first wait, because dialogs without their own mController fall back to this
  // global while loading is still under way.
  gUIControl = this;
  mBallSpeed = kDefaultBallSpeed;
  mLoadingProgress = 0;
  co_await eng::NextFrame();

  if (canvas) mContext.Services()->Init(canvas->transform());
  mContext.Ads()->HideBanner();
  if (UILoadingScene* loading = uiLoadingScene.Get()) {
    loading->mController = this;
    loading->Loading();
    loading->mLoadingCompleteCallback = [this] { ShowHomeAfterLoading(); };
  }
  mLoadingProgress = 10;
  co_await eng::NextFrame();

  InitLevelData();
  mLoadingProgress = 20;
  co_await eng::NextFrame();

  mContext.Pool()->Init();
  mLoadingProgress = 30;
  co_await eng::NextFrame();

  // The screens answer to the controller that prepares them.
  for (UIDialog* screen : {static_cast<UIDialog*>(uiHome.Get()), DailyChallengeScreen(*this),
                           static_cast<UIDialog*>(uiGame.Get()), static_cast<UIDialog*>(ChallengePlayScreen())})
    if (screen) screen->mController = this;

  if (uiHome) uiHome->InitWidgets();
  mLoadingProgress = 40;
  co_await eng::NextFrame();

  mLoadingProgress = 50;
  co_await eng::NextFrame();

  // The calendar screen, a layer above, is reached through the lookups it installs.
  if (UIDialog* calendar = DailyChallengeScreen(*this)) calendar->InitWidgets();
  mLoadingProgress = 60;
  co_await eng::NextFrame();

  if (uiGame) uiGame->InitWidgets();
  mLoadingProgress = 70;
  co_await eng::NextFrame();

  // The challenge's screen, a layer above, is reached through the play-screen base.
  if (PlayScreen* challenge = ChallengePlayScreen()) challenge->InitWidgets();
  mLoadingProgress = 80;
  co_await eng::NextFrame();

  mLoadingProgress = 90;
  co_await eng::NextFrame();

  eng::Handle<UIControl> self = this;
  // Registered only after the screens are prepared, so an ad reward cannot open its tip halfway
  // through start-up. The id is kept for Detach, and the handle makes a late event harmless once
  // the controller is gone.
  mRewardedVideoListener =
      eng::Events().AddListener(AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE, eng::EventBroadcaster::Listener([self] {
                                  if (self) self->ShowAdsGetGift();
                                }));
  mLoadingProgress = 100;
  co_await eng::NextFrame();

  mContext.Statistics()->OpenApp();
}

void UIControl::InitLevelData() {
  // A database supplied beforehand is kept. Ownership then moves to the level store; with no store
  // it stays in dbLevelManager.
  if (!dbLevelManager) dbLevelManager = OpenInstalledLevelDatabase();
  if (DataLevelManager* levels = mContext.Levels()) levels->Init(std::move(dbLevelManager));
}

void UIControl::ShowHomeAfterLoading() {
  if (UIHome* home = uiHome.Get()) {
    // StartUp hid the banner; it returns only once home has finished its opening animation. The
    // callback is set before Show because, with nothing to animate, the after-show steps start
    // within that call.
    home->afterShowCallback = [shown = eng::Handle<UIHome>(home)] {
      if (shown) shown->Context().Ads()->ShowBanner();
    };
    home->Show(true);
  }
  ControlGameMusic(mContext.Settings()->GetGameMusic());
}

void UIControl::ShowOption() { OpenFloatDialog<UIOption>(*this, uiOption, "UIOption"); }

void UIControl::ShowPause(int32_t type) {
  OpenFloatDialog<UIPause>(*this, uiPause, "UIPause", [type](UIPause& d) { d.SetType(type); });
}

void UIControl::ShowOneMoreChance(int32_t type) {
  // This check must precede the replacement below: an offer already up is itself a pop-up over the
  // same screen and would be dismissed.
  if (uiOneMoreChance) return;
  ReplacePopupsOverTheGame();
  OpenFloatDialog<UIOneMoreChance>(*this, uiOneMoreChance, "UIOneMoreChance",
                                   [type](UIOneMoreChance& d) { d.SetType(type); });
}

void UIControl::ReplacePopupsOverTheGame() {
  UIDialog* screen = UIFloatDialog::ScreenUnder(mCurrentTopDialog.Get());
  if (!screen) return;
  // Also those already closing: their pending choices (a purchase, a retry) must not follow.
  for (UIFloatDialog* popup : gameObject()->scene().FindObjectsOfType<UIFloatDialog>())
    if (UIFloatDialog::ScreenUnder(popup) == screen) popup->Dismiss();
  // The old top may be one of the pop-ups just dismissed. Pointing back at the screen gives the
  // next OpenFloatDialog call a host to find.
  mCurrentTopDialog = screen;
}

void UIControl::ShowContinue() { OpenFloatDialog<UIContinue>(*this, uiContinue, "UIContinue"); }

void UIControl::ShowChallengeWin(int32_t score) {
  // OpenFloatDialog makes the same test, but only after the win sound would have played again.
  if (uiDailyChallengeWin) return;
  mContext.Sound()->PlayWin();
  // The result dialogs stand a layer above: they are opened by their resource name.
  OpenFloatDialog<UIFloatDialog>(*this, uiDailyChallengeWin, "UIDailyChallengeWin",
                                 [score](UIFloatDialog& d) { SetChallengeWinScore(d, score); });
}

void UIControl::ShowChallengeLose() {
  OpenFloatDialog<UIFloatDialog>(*this, uiDailyChalengeLose, "UIDailyChallengeLose");
}

void UIControl::ShowRate() { OpenFloatDialog<UITipRate>(*this, uiRate, "UITipRate"); }

void UIControl::ShowNoStars() { OpenFloatDialog<UITipNoStars>(*this, uiNoStars, "UITipNoStars"); }

void UIControl::ShowPayConfirm(const std::string& desc, int32_t price, Callback<> confirmCallback) {
  // Capturing by reference works because setUp runs inside this call, before the arguments go
  // away. If the dialog does not open, the confirm callback is never moved and never run.
  OpenFloatDialog<UITipPayConfirm>(*this, uiPayConfirm, "UITipPayConfirm",
                                   [&](UITipPayConfirm& d) { d.SetData(desc, price, std::move(confirmCallback)); });
}

void UIControl::ShowGuide() { OpenFloatDialog<UITipGuide>(*this, uiGuide, "UITipGuide"); }

void UIControl::ShowPropsGuide(const std::string& type) {
  // Init follows Show here, unlike the dialogs prepared through setUp. A guide already up yields
  // null and keeps its earlier type.
  if (auto* guide = OpenFloatDialog<UITipPropsGuide>(*this, uiPropsGuide, "UITipPropsGuide")) guide->Init(type);
}

void UIControl::ShowVideoOpen() {
  // The video is requested only when the tip was newly opened, so repeated presses do not start a
  // second request. No finish callback is passed: the completion event registered in StartUp leads
  // to ShowAdsGetGift, which closes the tip and pays.
  if (OpenFloatDialog<UITipVideoOpen>(*this, uiVideoOpen, "UITipVideoOpen"))
    mContext.Ads()->ShowRewardedVideo(nullptr);
}

void UIControl::ShowVideoUnavailable() {
  OpenFloatDialog<UITipVideoUnavailable>(*this, uiVideoUnavailable, "UITipVideoUnavailable");
}

void UIControl::ShowLevelUnavailable() {
  OpenFloatDialog<UITipLevelUnavailable>(*this, uiLevelUnavailable, "UITipLevelUnavailable");
}

void UIControl::ShowVideoToPay(Callback<> videoFinishedCallback) {
  eng::Handle<UIControl> self = this;
  // Closes the waiting tip without animation before the caller's action runs. That action does not
  // depend on the controller and still runs if the controller has gone.
  Callback<> finish = [self, videoFinishedCallback] {
    if (self && self->uiVideoOpen) self->uiVideoOpen->Close(false);
    if (videoFinishedCallback) videoFinishedCallback();
  };
  if (OpenFloatDialog<UITipVideoOpen>(*this, uiVideoOpen, "UITipVideoOpen"))
    mContext.Ads()->ShowRewardedVideo(finish);
}

void UIControl::ShowAdsGetGift() {
  if (uiVideoOpen) uiVideoOpen->Close(false);
  GiveGift(uiGetGiftAds, mGiftAdsOwed);
}

void UIControl::ShowDownloadsGetGift() { GiveGift(uiGetGiftDownloads, mGiftDownloadsOwed); }

void UIControl::GiveGift(eng::Handle<UIFloatDialog>& field, bool& tipOwed) {
  // The owed flag matters because the field stays empty while a tip is waiting; without it, a
  // second gift could be paid during that wait.
  if (field || tipOwed) return;
  if (mCurrentTopDialog && !UIDialog::PopupHost(this)) {
    // A screen is closing: what the player earned is paid now, its tip waits for the next screen.
    tipOwed = true;
    mContext.User()->AddCoins(kGiftCoins);
    StartCoroutine(ShowOwedGiftTip(field, tipOwed));
    return;
  }
  // With a host available, payment depends on the tip: the 10 coins are added only if the dialog
  // was created.
  if (OpenGiftTipDialog(*this, field)) mContext.User()->AddCoins(kGiftCoins);
}

// Both references are used after the wait, so they must name members of this controller, never
// locals of a caller. The coins were added when the tip became owed, so only the sound and the tip
// remain to be delivered.
eng::Task UIControl::ShowOwedGiftTip(eng::Handle<UIFloatDialog>& field, bool& tipOwed) {
  // Resumes when no dialog is on top, or when the top dialog or one beneath it takes input again.
  co_await eng::WaitUntil([this] { return !mCurrentTopDialog || UIDialog::PopupHost(this); });
  tipOwed = false;
  if (!field) OpenGiftTipDialog(*this, field);
}

void UIControl::ControlGameMusic(bool isOn) { mContext.Sound()->SetGameMusic(isOn); }

// Refreshes every play and menu screen present, showing or not, so a hidden one does not come back
// with an old coin count.
void UIControl::UpdateCionsState() {
  if (uiHome) uiHome->UpdateDataState();
  if (uiGame) uiGame->UpdateDataState();
  UpdateDailyChallengeCoins(*this);
  if (PlayScreen* challenge = ChallengePlayScreen()) challenge->UpdateDataState();
}

void UIControl::ShowBrickBreakEffect(eng::Vec3 position, eng::Color color) {
  eng::GameObject* effect = mContext.Pool()->PopBrickBreakEffect();
  PlaceBurst(effect, position);
  TintBurst(effect, color);
}

void UIControl::ShowBrickBreakChallengeEffect(eng::Vec3 position, eng::Color color) {
  eng::GameObject* effect = mContext.Pool()->PopBrickBreakChallengeEffect();
  PlaceBurst(effect, position);
  TintBurst(effect, color);
}

void UIControl::ShowAddBallBreakEffect(eng::Vec3 position) {
  PlaceBurst(mContext.Pool()->PopAddBallBreakEffect(), position);
}

void UIControl::ShowAddCoinBreakEffect(eng::Vec3 position) {
  PlaceBurst(mContext.Pool()->PopAddCoinBreakEffect(), position);
}

}  // namespace game
