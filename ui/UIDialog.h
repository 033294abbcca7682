#pragma once
#include <string>
#include <vector>

#include "base/Callback.h"
#include "base/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefabs.h"
#include "engine/tween/TweenClip.h"

/// Every screen and pop-up is a dialog: shown with a chain of entry animations played one after
/// another, closed with the same chain played backwards, with one-shot callbacks before and
/// after showing and after closing, jumps from one dialog to another, and the back key.
/// Full-screen dialogs live with the scene; float dialogs (pop-ups) are made when opened and
/// destroy themselves when closed.
namespace game {

class UIFloatDialog;
class UIControl;
struct GameContext;

class UIDialog : public eng::Component {
 public:
  /// Entry animations; empty handles are skipped.
  std::vector<eng::Handle<eng::TweenClip>> anims;
  eng::Handle<UIDialog> parentDialog;
  eng::Handle<UIDialog> sonDialog;
  std::vector<eng::Handle<UIFloatDialog>> floatSonDialog;
  Callback<> JumpToCallback;
  Callback<> beforeShowCallback;
  Callback<> afterShowCallback;
  Callback<> afterCloseCallback;
  Callback<> afterJumpToCallback;
  bool isAdaptive = false;
  /// The app controller that opened this pop-up or prepared this screen.
  eng::Handle<UIControl> mController;

  /// The controller the dialog answers to: the one that opened or prepared it, else the run's one.
  [[nodiscard]] UIControl* Controller() const;
  /// The managers the dialog works with: its controller's, else the game's own.
  [[nodiscard]] const GameContext& Context() const;
  /// The managers of the dialog a control belongs to (see Of), else the game's own.
  [[nodiscard]] static const GameContext& ContextOf(eng::GameObject* control);
  /// The controller of the dialog a control belongs to, else the run's one.
  [[nodiscard]] static UIControl* ControllerOf(eng::GameObject* control);

  virtual void SignInFloatSonDialog(UIFloatDialog* floatson);
  virtual void SignOutFloatSonDialog(UIFloatDialog* floatson);
  virtual void MakeRelationship();
  virtual void InitWidgets();
  virtual void AdaptiveScreen();
  virtual void Show(bool playAnim);
  virtual void BeforeShow() {}
  virtual void AfterShow() {}
  virtual void Close(bool playAnim);
  virtual void DoAfterClose();
  virtual void AfterClose() {}
  /// The back-key action.
  virtual void DoClose();
  virtual void DoJumpTo(UIDialog* targetdialog);
  virtual void CloseToJump(bool playAnim);
  virtual void DoCloseToJump();
  /// Plays an animation clip from its start and calls `afterPlay` once its length has passed.
  virtual void PalyAnimation(eng::TweenClip* anim, Callback<> afterPlay);

  void JumpTo(UIDialog* targetdialog) { DoJumpTo(targetdialog); }
  void SetSonDialog(UIDialog* son);
  [[nodiscard]] std::vector<eng::Handle<UIFloatDialog>>& GetFloatSonDialog() { return floatSonDialog; }
  void ClearFloatSonDialog();
  [[nodiscard]] bool IsShow() const;
  [[nodiscard]] bool GetDialogActiveSelf() const { return IsShow(); }
  /// Float dialogs still registered above this one (destroyed ones are not counted).
  [[nodiscard]] size_t LiveFloatSonCount() const;

  /// True from the start of a close or jump until the dialog is shown again. A closing dialog
  /// takes no input, no pop-up registers on it, and a second close or jump is ignored.
  [[nodiscard]] bool IsClosing() const { return mClosing; }
  /// Whether a press of one of this dialog's buttons may act now; `lastPress` is the button's own
  /// record of when it last acted. A hidden or closing dialog takes no press.
  [[nodiscard]] virtual bool TakeButtonPress(uint32_t& lastPress);
  /// Whether the dialog is shown and not closing.
  [[nodiscard]] bool TakesInput() const;
  /// The dialog a control belongs to: the nearest one at or above it, or null.
  [[nodiscard]] static UIDialog* Of(eng::GameObject* control);
  /// The dialog a pop-up that `control` opens now floats above: its top dialog, or the nearest pop-up
  /// below it that is neither hidden nor closing. Null when there is a top dialog but none of that
  /// chain can take a pop-up (a screen is closing).
  [[nodiscard]] static UIDialog* PopupHost(const UIControl* control);

  /// Checks the back key every frame (subclasses may replace the check).
  void Update() override;
  /// Whether this dialog answers the back key in its Update (the game screen handles it itself).
  virtual void OnBackKey();

 protected:
  /// Marks the start of a close or jump; false when one has already begun.
  bool BeginClosing();
  /// Counts the showings; pop-ups also count each return to the top.
  uint32_t mShowing = 0;

  /// The entry animations, one after another: forwards, then the after-show; or backwards from the
  /// last, then the end of the close. Without a live entry the next step comes at once.
  void PlayShowAnims();
  void PlayCloseAnims(bool toJump);
  void StartAfterShow();
  /// The end of a close: DoCloseToJump for a jump, else DoAfterClose.
  void FinishClose(bool toJump);

 private:
  bool mClosing = false;
  eng::Task BeforeShowSequence();
  eng::Task AfterShowSequence();
  [[nodiscard]] bool HasLiveAnim() const;
  eng::Task ShowAnimSequence();
  eng::Task CloseAnimSequence(bool toJump);
  eng::Task PlayThenCall(eng::Handle<eng::TweenClip> anim, Callback<> afterPlay);
};

/// Waits one play of a clip: real seconds for clips on the unscaled clock, game seconds otherwise.
eng::Task WaitClipDuration(float seconds, bool unscaledTime);

/// Loads "Prefabs/" + resourceName (T's name when empty) under `parent`, zeroes its local
/// position, sets its scale to one and its rect size to (0, 0), and returns its T.
template <class T>
T* Create(eng::GameObject* parent, const std::string& resourceName) {
  std::string name = resourceName.empty() ? SingletonTypeName(typeid(T)) : resourceName;
  eng::GameObject* g = eng::Prefabs::Instantiate("Prefabs/" + name, parent);
  if (!g) return nullptr;
  eng::Transform& t = g->transform();
  t.SetLocalPosition(eng::Vec2{0, 0});
  t.SetLocalScale(1.0f);
  if (t.isRect()) t.SetSizeDelta({0, 0});
  return g->GetComponentInChildren<T>(true);
}

}  // namespace game
