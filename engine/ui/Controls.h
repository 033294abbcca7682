#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

/// Touchable controls: buttons (click) and toggles (value changed), fed by the EventSystem.
namespace eng {

/// A list of listeners called in the order added.
template <class... Args>
class UnityEventLike {
 public:
  void AddListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;  // a listener may add or remove listeners
    for (auto& f : copy) f(args...);
  }
  [[nodiscard]] size_t Count() const { return listeners_.size(); }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

/// Base of the controls: reacts to a press that began and ended on its object's graphic.
class Selectable : public Component {
 public:
  bool interactable = true;
  /// The graphic that catches the touch (defaults to the first graphic of the object).
  Handle<Graphic> targetGraphic;
  [[nodiscard]] Graphic* HitGraphic() const;
  [[nodiscard]] bool IsPressed() const { return pressed_; }

  /// Internal: called by the event system. A press counts only while the control is
  /// interactable and active; lifting the finger inside its graphic then clicks it.
  virtual void OnPointerDown();
  virtual void OnPointerUp(bool inside);
  virtual void OnPointerExit() { pressed_ = false; }
  void OnDisable() override { OnPointerExit(); }

 protected:
  virtual void OnClick() {}

 private:
  bool pressed_ = false;
};

/// Clicks on a tap; shrinks its object to `pressedScale` while the finger is down on it.
class Button : public Selectable {
 public:
  UnityEventLike<> onClick;
  float pressedScale = 0.94f;
  /// Simulates a tap (tests, the autoplay bot).
  void Click() { if (interactable && isActiveAndEnabled()) OnClick(); }

  void OnPointerDown() override;
  void OnPointerUp(bool inside) override;
  void OnPointerExit() override;

 protected:
  void OnClick() override { onClick.Invoke(); }

 private:
  void RestoreScale();
  Vec3 restingScale_{1, 1, 1};
  bool shrunk_ = false;
};

class Toggle : public Selectable {
 public:
  UnityEventLike<bool> onValueChanged;
  /// Shown while the toggle is on (a check mark, a lit switch).
  Handle<GameObject> graphic;

  [[nodiscard]] bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnEnable() override { Refresh(); }
  /// Also on the first frame, for a mark assigned after the toggle was added.
  void Start() override { Refresh(); }

 protected:
  void OnClick() override { SetIsOn(!isOn_); }

 private:
  void Refresh();
  bool isOn_ = false;
};

/// Fades its subtree and can make it ignore touches.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

/// Clips the drawing of its subtree to its rect.
class RectMask2D : public Component {};

}  // namespace eng
