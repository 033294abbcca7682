/*
 * Pop-ups form a chain through floatParentDialog: opening one registers it with the dialog
 * PopupHost picks and makes it the controller's top dialog, and a plain close hands the top back
 * to that parent. A pop-up goes by a close, a jump or a dismissal, and each path ends by asking
 * the scene to destroy its game object. The paths differ in which callbacks run and in when the
 * pop-up signs out of its parent.
 */
#include "ui/UIFloatDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "ui/UIControl.h"

namespace game {

namespace {

std::string DescribeDialog(const UIDialog& dialog) {
  return dialog.gameObject()->name() + " (" + SingletonTypeName(typeid(dialog)) + ")";
}

}  // namespace

void UIFloatDialog::MakeRelationship() {
  UIControl* control = Controller();
  if (!control) return;
  if (UIDialog* top = PopupHost(control); top && top != this) {
    eng::Log::Info("UIControl.gUIControl.mCurrentTopDialog = " + DescribeDialog(*top));
    top->SignInFloatSonDialog(this);
  }
  control->mCurrentTopDialog = this;
}

void UIFloatDialog::Show(bool playAnim) {
  // Drawn above everything already on the canvas.
  transform().SetAsLastSibling();
  UIDialog::Show(playAnim);
}

// The parent becomes the top dialog and drops this pop-up from its list before the closing
// animation starts, not after it. The IsClosing check keeps a second call from repeating that
// hand-over.
void UIFloatDialog::Close(bool playAnim) {
  if (IsClosing()) return;
  if (UIDialog* parent = floatParentDialog.Get()) {
    if (UIControl* control = Controller()) control->mCurrentTopDialog = parent;
    parent->SignOutFloatSonDialog(this);
  }
  UIDialog::Close(playAnim);
}

void UIFloatDialog::DoAfterClose() {
  RunOnce(afterCloseCallback);
  AfterClose();
  eng::Scene::Current().Destroy(gameObject());
}

void UIFloatDialog::DoJumpTo(UIDialog* targetdialog) {
  UIDialog* parent = floatParentDialog.Get();
  if (!parent || IsClosing()) return;
  eng::Handle<UIDialog> parentHandle = parent;
  eng::Handle<UIDialog> target = targetdialog;
  // The callback waits on this pop-up until its own close has finished, so it holds handles:
  // either dialog may be gone by then.
  JumpToCallback = [parentHandle, target] {
    if (parentHandle) parentHandle->DoJumpTo(target.Get());
  };
  // A copy: each brother signs itself out of the parent's list as it closes.
  std::vector<eng::Handle<UIFloatDialog>> brothers = parent->GetFloatSonDialog();
  // Brothers close from the newest back. Those other than the caller skip their animation, and the
  // jump callback set above sits on the caller alone.
  for (auto it = brothers.rbegin(); it != brothers.rend(); ++it)
    if (UIFloatDialog* brother = it->Get()) brother->CloseToJump(brother == this);
}

void UIFloatDialog::CloseToJump(bool playAnim) { UIDialog::CloseToJump(playAnim); }

void UIFloatDialog::SignOutFloatSonDialog(UIFloatDialog* floatson) {
  UIDialog::SignOutFloatSonDialog(floatson);
  // A button stores the mShowing value at which it last acted. If it acted at 1 and opened a
  // pop-up, the count becomes 2 when that pop-up goes, the two differ, and the button answers
  // again.
  if (LiveFloatSonCount() == 0) ++mShowing;
}

bool UIFloatDialog::TakeButtonPress(uint32_t& lastPress) {
  if (!UIDialog::TakeButtonPress(lastPress) || lastPress == mShowing) return false;
  lastPress = mShowing;
  return true;
}

void UIFloatDialog::Dismiss() {
  if (gameObject()->IsDestroyRequested()) return;
  // The result is ignored on purpose of the flow here: a pop-up already playing its close is still
  // removed at once.
  BeginClosing();
  std::vector<eng::Handle<UIFloatDialog>> above = floatSonDialog;
  for (auto it = above.rbegin(); it != above.rend(); ++it)
    if (UIFloatDialog* son = it->Get()) son->Dismiss();
  // Only the list: the screen below must not resume what the replacing dialog holds.
  if (UIDialog* parent = floatParentDialog.Get()) parent->UIDialog::SignOutFloatSonDialog(this);
  JumpToCallback = nullptr;
  afterJumpToCallback = nullptr;
  afterCloseCallback = nullptr;
  AfterClose();
  eng::Scene::Current().Destroy(gameObject());
}

UIDialog* UIFloatDialog::ScreenUnder(UIDialog* dialog) {
  while (auto* popup = dynamic_cast<UIFloatDialog*>(dialog)) dialog = popup->floatParentDialog.Get();
  return dialog;
}

void UIFloatDialog::DoCloseToJump() {
  // Signing out comes first, so the parent no longer lists this pop-up when JumpToCallback makes
  // it jump in turn.
  if (UIDialog* parent = floatParentDialog.Get()) parent->SignOutFloatSonDialog(this);
  RunOnce(JumpToCallback);
  RunOnce(afterJumpToCallback);
  RunOnce(afterCloseCallback);
  AfterClose();
  eng::Scene::Current().Destroy(gameObject());
}

}  // namespace game
