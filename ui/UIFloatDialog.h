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
};

}  // namespace game
