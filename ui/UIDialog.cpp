/*
 * Carries a dialog through showing and closing. Show activates the object, resets the state of the
 * last showing and plays the clips in order before the after-show steps; closing plays them in
 * reverse and ends in DoAfterClose or DoCloseToJump. mClosing is the shared gate: BeginClosing
 * sets it, a second close and TakesInput both heed it, and only the next Show clears it. Managers
 * come from the dialog's controller, then the global one, then a shared default.
 */
#include "ui/UIDialog.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "ui/UIControl.h"
#include "ui/UIFloatDialog.h"

namespace game {

eng::Task WaitClipDuration(float seconds, bool unscaledTime) {
  if (unscaledTime)
    co_await eng::WaitForRealSeconds(seconds);
  else
    co_await eng::WaitForSeconds(seconds);
}

// Links both ways: the pop-up learns its parent for PopupHost's walk, and its live entry here
// makes DoClose refuse until it signs out or is destroyed.
void UIDialog::SignInFloatSonDialog(UIFloatDialog* floatson) {
  if (!floatson) return;
  floatson->floatParentDialog = this;
  floatSonDialog.push_back(floatson);
}

void UIDialog::SignOutFloatSonDialog(UIFloatDialog* floatson) {
  auto it = std::find_if(floatSonDialog.begin(), floatSonDialog.end(),
                         [floatson](const eng::Handle<UIFloatDialog>& h) { return h.Get() == floatson; });
  if (it != floatSonDialog.end()) floatSonDialog.erase(it);
  // Pop-ups destroyed without closing leave dead entries behind; they count for nothing.
  std::erase_if(floatSonDialog, [](const eng::Handle<UIFloatDialog>& h) { return !h; });
}

UIControl* UIDialog::Controller() const {
  if (UIControl* control = mController.Get()) return control;
  return UIControl::gUIControl;
}

namespace {

const GameContext& GameManagers() {
  // Built on first use and kept for the whole run, so the references handed out by Context() stay
  // valid.
  static const GameContext kGameManagers;
  return kGameManagers;
}

}  // namespace

const GameContext& UIDialog::Context() const {
  if (const UIControl* control = Controller()) return control->Context();
  return GameManagers();
}

const GameContext& UIDialog::ContextOf(eng::GameObject* control) {
  const UIDialog* dialog = Of(control);
  return dialog ? dialog->Context() : GameManagers();
}

UIControl* UIDialog::ControllerOf(eng::GameObject* control) {
  const UIDialog* dialog = Of(control);
  return dialog ? dialog->Controller() : UIControl::gUIControl;
}

void UIDialog::MakeRelationship() {
  if (UIControl* control = Controller()) control->mCurrentTopDialog = this;
}

void UIDialog::InitWidgets() { gameObject()->SetActive(false); }

void UIDialog::AdaptiveScreen() {
  if (isAdaptive) return;
  const eng::Canvas* canvas = eng::Canvas::Main();
  if (!canvas) return;
  // The safe area as a part of the screen the canvas covers (all of it unless letter-boxed).
  const eng::Rect view = canvas->viewport();
  // An empty viewport would divide by zero. Leaving before isAdaptive is set lets the next Show
  // try again.
  if (view.w <= 0 || view.h <= 0) return;
  const eng::Rect safe = canvas->safeArea();
  eng::Transform& t = transform();
  // For a view at 0,0 of 1000 x 2000 and a safe area from y 100 with height 1800, the vertical
  // anchors become 0.05 and 0.95. Clamping keeps a safe area that reaches past the view within 0
  // to 1.
  t.SetAnchors({eng::Clamp01((safe.x - view.x) / view.w), eng::Clamp01((safe.y - view.y) / view.h)},
               {eng::Clamp01((safe.x + safe.w - view.x) / view.w), eng::Clamp01((safe.y + safe.h - view.y) / view.h)});
  isAdaptive = true;
}

void UIDialog::Show(bool playAnim) {
  gameObject()->SetActive(true);
  mClosing = false;
  // A new number for each showing lets a value remembered from an earlier one be told apart.
  ++mShowing;
  AdaptiveScreen();
  // A son set before Show is lost here, so SetSonDialog has to come afterwards. parentDialog is
  // kept, which lets a reshown dialog still return to its parent.
  sonDialog = nullptr;
  floatSonDialog.clear();
  MakeRelationship();
  StartCoroutine(BeforeShowSequence());
  if (playAnim && !anims.empty())
    PlayShowAnims();
  else
    StartAfterShow();
}

eng::Task UIDialog::BeforeShowSequence() {
  RunOnce(beforeShowCallback);
  co_await eng::NextFrame();
  BeforeShow();
}

eng::Task UIDialog::AfterShowSequence() {
  RunOnce(afterShowCallback);
  co_await eng::NextFrame();
  AfterShow();
}

void UIDialog::StartAfterShow() { StartCoroutine(AfterShowSequence()); }

bool UIDialog::HasLiveAnim() const {
  return std::any_of(anims.begin(), anims.end(), [](const eng::Handle<eng::TweenClip>& clip) { return bool(clip); });
}

void UIDialog::PlayShowAnims() {
  // The list may hold only clips that have been destroyed; then the after-show steps start
  // directly.
  if (HasLiveAnim())
    StartCoroutine(ShowAnimSequence());
  else
    StartAfterShow();
}

void UIDialog::PlayCloseAnims(bool toJump) {
  if (HasLiveAnim())
    StartCoroutine(CloseAnimSequence(toJump));
  else
    FinishClose(toJump);
}

eng::Task UIDialog::ShowAnimSequence() {
  for (size_t i = 0; i < anims.size(); ++i) {
    // Fetched afresh on each pass because a clip can be destroyed during the previous wait. Clips
    // run one after another: 0.2 and 0.3 seconds take about 0.5 in total.
    eng::TweenClip* clip = anims[i].Get();
    if (!clip) continue;
    clip->PlayForward();
    co_await WaitClipDuration(clip->Duration(), clip->unscaledTime);
  }
  StartAfterShow();
}

eng::Task UIDialog::CloseAnimSequence(bool toJump) {
  // The index is unsigned, so it is tested before it is lowered: three clips give 2, 1, 0, and an
  // empty list gives no pass.
  for (size_t i = anims.size(); i-- > 0;) {
    eng::TweenClip* clip = anims[i].Get();
    if (!clip) continue;
    clip->PlayBackwards();
    co_await WaitClipDuration(clip->Duration(), clip->unscaledTime);
  }
  FinishClose(toJump);
}

void UIDialog::FinishClose(bool toJump) {
  if (toJump)
    DoCloseToJump();
  else
    DoAfterClose();
}

bool UIDialog::BeginClosing() {
  if (mClosing) return false;
  mClosing = true;
  return true;
}

bool UIDialog::TakesInput() const { return gameObject()->activeInHierarchy() && !mClosing; }

// The base ignores the remembered press, so one button may act repeatedly during a showing; an
// override can be stricter.
bool UIDialog::TakeButtonPress(uint32_t& /*lastPress*/) { return TakesInput(); }

UIDialog* UIDialog::Of(eng::GameObject* control) {
  // The search starts at the control itself and the nearest dialog wins, so a pop-up nested in a
  // screen is found before the screen.
  for (eng::GameObject* g = control; g; g = g->parent())
    if (auto* dialog = g->GetComponent<UIDialog>()) return dialog;
  return nullptr;
}

UIDialog* UIDialog::PopupHost(const UIControl* control) {
  UIDialog* host = control ? control->mCurrentTopDialog.Get() : nullptr;
  // Steps down through pop-ups that are closing or hidden: a closing confirmation over an open
  // pause pop-up yields the pause. A plain screen has no float parent, so a closing one ends the
  // walk with null.
  while (host && !host->TakesInput()) {
    auto* popup = eng::ComponentCast<UIFloatDialog>(host);
    host = popup ? popup->floatParentDialog.Get() : nullptr;
  }
  return host;
}

void UIDialog::Close(bool playAnim) {
  if (!BeginClosing()) return;
  if (playAnim && !anims.empty())
    PlayCloseAnims(false);
  else
    DoAfterClose();
}

void UIDialog::DoAfterClose() {
  // The son takes precedence over the parent. Either is shown before the callback runs, so the
  // callback already finds the next dialog up.
  if (sonDialog)
    sonDialog->Show(true);
  else if (parentDialog)
    parentDialog->Show(true);
  RunOnce(afterCloseCallback);
  AfterClose();
  gameObject()->SetActive(false);
}

void UIDialog::DoClose() {
  if (LiveFloatSonCount() == 0) Close(true);
}

void UIDialog::DoJumpTo(UIDialog* targetdialog) {
  // Tested before JumpToCallback is replaced, so a refused jump cannot redirect one already
  // closing.
  if (IsClosing()) return;
  eng::Handle<UIDialog> target = targetdialog;
  JumpToCallback = [target] {
    if (target) target->Show(true);
  };
  CloseToJump(true);
}

void UIDialog::CloseToJump(bool playAnim) {
  if (!BeginClosing()) return;
  if (playAnim && !anims.empty())
    PlayCloseAnims(true);
  else
    DoCloseToJump();
}

void UIDialog::DoCloseToJump() {
  // The target is shown first, then the jump and close callbacks run. Son and parent are not
  // consulted, so a jump leaves that chain.
  RunOnce(JumpToCallback);
  RunOnce(afterJumpToCallback);
  RunOnce(afterCloseCallback);
  AfterClose();
  gameObject()->SetActive(false);
}

void UIDialog::PalyAnimation(eng::TweenClip* anim, Callback<> afterPlay) {
  // With no clip the callback runs inside this call; otherwise it waits out the clip's duration.
  if (!anim) {
    if (afterPlay) afterPlay();
    return;
  }
  StartCoroutine(PlayThenCall(anim, std::move(afterPlay)));
}

eng::Task UIDialog::PlayThenCall(eng::Handle<eng::TweenClip> anim, Callback<> afterPlay) {
  anim->Restart();
  co_await WaitClipDuration(anim->Duration(), anim->unscaledTime);
  if (afterPlay) afterPlay();
}

void UIDialog::SetSonDialog(UIDialog* son) {
  sonDialog = son;
  // Passing null clears only this side; a former son keeps its parentDialog.
  if (son) son->parentDialog = this;
}

void UIDialog::ClearFloatSonDialog() {
  eng::Log::Info("Clear!!!");
  floatSonDialog.clear();
}

bool UIDialog::IsShow() const { return gameObject()->activeSelf(); }

size_t UIDialog::LiveFloatSonCount() const {
  return static_cast<size_t>(std::count_if(floatSonDialog.begin(), floatSonDialog.end(),
                                           [](const eng::Handle<UIFloatDialog>& h) { return static_cast<bool>(h); }));
}

void UIDialog::Update() {
  if (eng::Input::BackKeyDown()) OnBackKey();
}

void UIDialog::OnBackKey() { DoClose(); }

}  // namespace game
