#pragma once
#include "ui/UIDialog.h"

/// A pop-up: floats above the dialog that was on top when it opened, and destroys itself when
/// closed. Not fitted to the safe area.
namespace game {

class UIFloatDialog : public UIDialog {
 public:
  eng::Handle<UIDialog> floatParentDialog;

  void SignInFloatParentDialog(UIDialog* parent) { floatParentDialog = parent; }
  void MakeRelationship() override;
  void AdaptiveScreen() override {}
  void Show(bool playAnim) override;
  void Close(bool playAnim) override;
  void DoAfterClose() override;
  void DoJumpTo(UIDialog* targetdialog) override;
  void DoCloseToJump() override;
  void CloseToJump(bool playAnim) override;

  /// True from the start of a close or jump; a second close or jump is then ignored, so the
  /// after-close callback runs once and the object is destroyed once.
  [[nodiscard]] bool IsClosing() const { return mClosing; }

 private:
  bool mClosing = false;
};

}  // namespace game
