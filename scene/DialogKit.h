#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "scene/Theme.h"
#include "scene/Widgets.h"
#include "ui/UIButton.h"
#include "ui/UIDialog.h"

/// Builders for the pop-ups and shell screens in the game's look: a dimmed full-screen root
/// that blocks touches, a centred panel with a title, thumb-sized buttons that click, switches,
/// and the two entry animations every pop-up plays (the dim fades in, then the panel pops).
/// Sizes and positions are canvas units; everything belongs to its parent.
namespace game::dialogkit {

inline constexpr float kDimFadeSeconds = 0.12f;
inline constexpr float kPanelPopSeconds = 0.22f;
inline constexpr float kPanelPopFromScale = 0.6f;
inline constexpr float kRowGap = 36;

/// The parts of a pop-up under construction.
struct Popup {
  eng::GameObject* root = nullptr;
  eng::GameObject* panel = nullptr;
  eng::Text* title = nullptr;
  eng::Vec2 panelSize{};
};

/// A pop-up root named `name` under `parent` with a panel of `panelSize` and a title at its top.
Popup MakePopupFrame(eng::GameObject* parent, const std::string& name, const std::string& title, eng::Vec2 panelSize);

/// Gives `dialog` the pop-up's two entry animations (dim fade, panel pop), set at their start.
void AddPopupAnims(UIDialog& dialog, const Popup& popup);

/// Builds the frame, adds T on the root and its entry animations.
template <class T>
T* MakePopup(eng::GameObject* parent, const std::string& name, const std::string& title, eng::Vec2 panelSize,
             Popup* partsOut) {
  Popup popup = MakePopupFrame(parent, name, title, panelSize);
  T* dialog = popup.root->template AddComponent<T>();
  AddPopupAnims(*dialog, popup);
  if (partsOut) *partsOut = popup;
  return dialog;
}

/// A centre-anchored place in the panel: `y` is the row's centre above the panel's centre.
[[nodiscard]] widgets::Place Row(float y, eng::Vec2 size);

/// A rounded button that plays its click sound, with a centred label.
UIButton* MakeClickButton(eng::GameObject* parent, const std::string& name, const widgets::Place& place,
                          eng::Color color, const std::string& label, std::function<void()> onClick,
                          float fontSize = theme::kFontBody);

/// A labelled on/off switch: the label on the left, the switch on the right of the row.
eng::Toggle* MakeSwitch(eng::GameObject* parent, const std::string& name, const std::string& label,
                        const widgets::Place& place);

/// A wrapped body text block.
eng::Text* MakeBody(eng::GameObject* parent, const std::string& name, const std::string& text,
                    const widgets::Place& place, float fontSize);

/// A burst of `count` confetti pieces in `color` thrown from `spot`, falling back across the
/// panel; the dialog plays it when it celebrates.
eng::ParticleSystem* AddConfetti(eng::GameObject* spot, eng::Color color, int count);

/// A gold coin disc.
eng::GameObject* MakeCoin(eng::GameObject* parent, const widgets::Place& place);

/// The coin pill's size on the top bars: room for a ten-digit count at a readable size.
inline constexpr eng::Vec2 kCoinBadgeSize{300, theme::kIconButton};

/// The player's coins in a pill: a coin on the left, the returned label on the right.
/// `place.size` is best kCoinBadgeSize.
eng::Text* MakeCoinBadge(eng::GameObject* parent, const widgets::Place& place);

/// Calls `action` on the dialog while it lives (buttons outlive nothing, but taps may come late).
template <class T>
std::function<void()> OnDialog(T* dialog, void (T::*action)()) {
  eng::Handle<T> handle = dialog;
  return [handle, action] {
    if (T* d = handle.Get()) (d->*action)();
  };
}

/// Closes the dialog with its animations.
std::function<void()> CloseDialog(UIDialog* dialog);

}  // namespace game::dialogkit
