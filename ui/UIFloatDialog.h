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
  /// A pop-up whose last pop-up above has gone is back on top: its buttons answer again.
  void SignOutFloatSonDialog(UIFloatDialog* floatson) override;
  /// Besides the base rule, each button acts once while the pop-up is on top.
  [[nodiscard]] bool TakeButtonPress(uint32_t& lastPress) override;

  /// Takes the pop-up (and those above it) away at once, dropping the choices still pending in
  /// its callbacks: used when something more urgent replaces it.
  void Dismiss();
  /// The full-screen dialog under a chain of pop-ups (the dialog itself when it is one).
  [[nodiscard]] static UIDialog* ScreenUnder(UIDialog* dialog);
};

}  // namespace game
