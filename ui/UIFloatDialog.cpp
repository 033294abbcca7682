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
  UIControl* control = UIControl::gUIControl;
  if (!control) return;
  if (UIDialog* top = control->mCurrentTopDialog.Get(); top && top != this) {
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

void UIFloatDialog::Close(bool playAnim) {
  if (mClosing) return;
  mClosing = true;
  if (UIDialog* parent = floatParentDialog.Get()) {
    if (UIControl::gUIControl) UIControl::gUIControl->mCurrentTopDialog = parent;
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
  if (!parent) return;
  eng::Handle<UIDialog> parentHandle = parent;
  eng::Handle<UIDialog> target = targetdialog;
  JumpToCallback = [parentHandle, target] {
    if (parentHandle) parentHandle->DoJumpTo(target.Get());
  };
  // A copy: each brother signs itself out of the parent's list as it closes.
  std::vector<eng::Handle<UIFloatDialog>> brothers = parent->GetFloatSonDialog();
  for (auto it = brothers.rbegin(); it != brothers.rend(); ++it)
    if (UIFloatDialog* brother = it->Get()) brother->CloseToJump(brother == this);
}

void UIFloatDialog::CloseToJump(bool playAnim) {
  if (mClosing) return;
  mClosing = true;
  UIDialog::CloseToJump(playAnim);
}

void UIFloatDialog::DoCloseToJump() {
  if (UIDialog* parent = floatParentDialog.Get()) parent->SignOutFloatSonDialog(this);
  RunOnce(JumpToCallback);
  RunOnce(afterJumpToCallback);
  RunOnce(afterCloseCallback);
  AfterClose();
  eng::Scene::Current().Destroy(gameObject());
}

}  // namespace game
