/*
 * Assembles pop-ups and small controls from rectangles, images, texts and components, under a
 * parent the caller gives. A pop-up takes two steps: MakePopupFrame lays out dim, panel and title,
 * then AddPopupAnims adds clips to those same objects and lists them in the dialog, so frame and
 * dialog component must exist first. The control builders return the component or label that the
 * caller goes on to wire or update.
 */
#include "scene/DialogKit.h"

#include "engine/ui/Graphic.h"
#include "scene/Theme.h"
#include "ui/UIToggle.h"

namespace game::dialogkit {

namespace {
constexpr float kTitleHeight = 150;
constexpr float kSwitchWidth = 180;
constexpr float kSwitchHeight = 90;
constexpr float kBadgePad = 24;       // the coin badge's inner margin at each end
constexpr float kBadgeCoinSide = 70;
constexpr float kBadgeGap = 12;       // between the badge's coin and its number
}  // namespace

Popup MakePopupFrame(eng::GameObject* parent, const std::string& name, const std::string& title,
                     eng::Vec2 panelSize) {
  Popup popup;
  popup.panelSize = panelSize;
  popup.root = widgets::FullRectChild(parent, name);
  eng::Image* dim = widgets::AddImage(popup.root, eng::Shape::Rect, theme::kDim);
  dim->raycastTarget = true;  // nothing below a pop-up takes touches

  popup.panel = widgets::RectChild(popup.root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, panelSize, {0, 0}});
  eng::Image* back = widgets::AddImage(popup.panel, eng::Shape::RoundedRect, theme::kPanel, theme::kRadiusPanel);
  back->outlineColor = theme::kPanelBorder;
  back->outlineWidth = theme::kBorderWidth;
  // Taps on bare parts of the panel stop at the panel and do not fall through to the dim behind
  // it.
  back->raycastTarget = true;

  // Leaves 40 free on either side and hangs 20 below the panel's top, so a 900-wide panel gets an
  // 820-wide title.
  eng::GameObject* titleObject = widgets::RectChild(
      popup.panel, "Title", {{0.5f, 1}, {0.5f, 1}, {panelSize.x - 80, kTitleHeight}, {0, -20}});
  popup.title = widgets::AddText(titleObject, title, theme::kFontHeading, theme::kText, true);
  return popup;
}

void AddPopupAnims(UIDialog& dialog, const Popup& popup) {
  eng::Image* dim = popup.root->GetComponent<eng::Image>();
  eng::Handle<eng::Image> dimHandle = dim;
  // The target alpha has to be read before GotoStart below puts the fade at 0; read afterwards,
  // the dim would fade from 0 to 0 and stay invisible. Without an image on the root, the theme's
  // alpha stands in.
  const float dimAlpha = dim ? dim->color.a : theme::kDim.a;
  auto* fade = popup.root->AddComponent<eng::TweenClip>();
  // Both clips run on unscaled time, so a pop-up still opens while the game is paused by its time
  // scale.
  fade->unscaledTime = true;
  eng::TweenTrack fadeTrack;
  fadeTrack.kind = eng::TweenTrack::Kind::Custom;
  fadeTrack.from = {0, 0};
  fadeTrack.to = {dimAlpha, 0};
  fadeTrack.duration = kDimFadeSeconds;
  fadeTrack.ease = eng::Ease::Linear;
  // A custom track drives one number, held in the first component of from and to. A dim of alpha
  // 0.6 would pass 0.3 at 0.06 s, half of the linear 0.12 s fade. The handle guards against an
  // image destroyed in mid-fade.
  fadeTrack.setter = [dimHandle](float alpha) {
    if (eng::Image* image = dimHandle.Get()) image->color.a = alpha;
  };
  fade->AddTrack(std::move(fadeTrack));
  fade->GotoStart();

  auto* pop = popup.panel->AddComponent<eng::TweenClip>();
  pop->unscaledTime = true;
  pop->AddTrack({eng::TweenTrack::Kind::Scale, {kPanelPopFromScale, kPanelPopFromScale}, {1, 1}, 0, kPanelPopSeconds,
                 eng::Ease::OutBack});
  // Shrinks the panel to 0.6 at once, so it is not seen at full size before its clip plays.
  pop->GotoStart();

  // Appended, not assigned, so animations already in the dialog's list are kept. Calling this
  // twice for one pop-up would list a second pair.
  dialog.anims.push_back(fade);
  dialog.anims.push_back(pop);
}

widgets::Place Row(float y, eng::Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, y}}; }

// The image is both the tap area and the button's targetGraphic. An empty `onClick` adds no
// listener, since calling an empty std::function would throw, and an empty `label` creates no
// label object.
UIButton* MakeClickButton(eng::GameObject* parent, const std::string& name, const widgets::Place& place,
                          eng::Color color, const std::string& label, std::function<void()> onClick,
                          float fontSize) {
  eng::GameObject* object = widgets::RectChild(parent, name, place);
  eng::Image* image = widgets::AddImage(object, eng::Shape::RoundedRect, color, theme::kRadiusButton);
  image->raycastTarget = true;
  auto* button = object->AddComponent<UIButton>();
  button->targetGraphic = image;
  if (onClick) button->onClick.AddListener(std::move(onClick));
  if (!label.empty()) widgets::FillLabel(object, "Label", label, fontSize, theme::kText, true);
  return button;
}

// The toggle sits on the track, not on the row, so the object of the returned component is
// "Switch". The label gets what the 180-wide track leaves: 520 in a row of 700.
eng::Toggle* MakeSwitch(eng::GameObject* parent, const std::string& name, const std::string& label,
                        const widgets::Place& place) {
  eng::GameObject* row = widgets::RectChild(parent, name, place);
  eng::GameObject* text = widgets::RectChild(
      row, "Label", {{0, 0.5f}, {0, 0.5f}, {place.size.x - kSwitchWidth, place.size.y}, {0, 0}});
  eng::Text* labelText = widgets::AddText(text, label, theme::kFontBody, theme::kText, true);
  labelText->alignment = eng::HAlign::Left;

  eng::GameObject* track = widgets::RectChild(
      row, "Switch", {{1, 0.5f}, {1, 0.5f}, {kSwitchWidth, kSwitchHeight}, {0, 0}});
  eng::Image* trackImage =
      widgets::AddImage(track, eng::Shape::RoundedRect, theme::kButtonDisabled, kSwitchHeight / 2);
  trackImage->raycastTarget = true;
  // Off, the dark track is drawn round so it reads on the panel; on, the aqua face covers it.
  trackImage->outlineColor = theme::kPanelBorder;
  trackImage->outlineWidth = theme::kBorderWidth;
  // 90 - 16 = 74, which leaves 8 above and below the knob; the knobs' offsets of 8 and -8 give the
  // same margin at the ends.
  const float knob = kSwitchHeight - 16;
  eng::GameObject* offKnob =
      widgets::RectChild(track, "OffKnob", {{0, 0.5f}, {0, 0.5f}, {knob, knob}, {8, 0}});
  widgets::AddImage(offKnob, eng::Shape::Circle, theme::kTextMuted);

  // Added after the off knob, so the "on" face hides that knob along with the track when it is
  // active.
  eng::GameObject* on = widgets::FullRectChild(track, "On");
  widgets::AddImage(on, eng::Shape::RoundedRect, theme::kAccent, kSwitchHeight / 2);
  eng::GameObject* onKnob = widgets::RectChild(on, "OnKnob", {{1, 0.5f}, {1, 0.5f}, {knob, knob}, {-8, 0}});
  widgets::AddImage(onKnob, eng::Shape::Circle, theme::kText);
  on->SetActive(false);

  auto* toggle = track->AddComponent<UIToggle>();
  toggle->targetGraphic = trackImage;
  // Hands the whole "on" face, knob included, to the toggle as the graphic for its on state, so a
  // single switch changes both colour and knob position.
  toggle->graphic = on;
  return toggle;
}

eng::Text* MakeBody(eng::GameObject* parent, const std::string& name, const std::string& text,
                    const widgets::Place& place, float fontSize) {
  eng::GameObject* object = widgets::RectChild(parent, name, place);
  eng::Text* body = widgets::AddText(object, text, fontSize, theme::kTextMuted);
  body->wrap = true;
  return body;
}

// Adds the burst to `spot` itself, so the pieces start from that object. With playOnEnable off,
// showing the dialog throws nothing until someone plays the system.
eng::ParticleSystem* AddConfetti(eng::GameObject* spot, eng::Color color, int count) {
  auto* burst = spot->AddComponent<eng::ParticleSystem>();
  burst->startColor = color;
  burst->burstCount = count;
  burst->startLifetime = 1.4f;
  burst->startSpeedMin = 3;
  burst->startSpeedMax = 8;
  burst->startSize = 0.16f;
  burst->gravity = -7;
  burst->drag = 1.2f;
  burst->playOnEnable = false;
  return burst;
}

eng::GameObject* MakeCoin(eng::GameObject* parent, const widgets::Place& place) {
  eng::GameObject* coin = widgets::RectChild(parent, "Coin", place);
  eng::Image* disc = widgets::AddImage(coin, eng::Shape::Circle, theme::kGold);
  disc->outlineColor = eng::Color::FromBytes(0xC8, 0x96, 0x2E);
  disc->outlineWidth = 5;
  return coin;
}

eng::Text* MakeCoinBadge(eng::GameObject* parent, const widgets::Place& place) {
  eng::GameObject* coins = widgets::RectChild(parent, "Coins", place);
  // A corner radius of half the height turns the rectangle into a pill, whatever size the caller
  // passes.
  auto* back = widgets::AddImage(coins, eng::Shape::RoundedRect, theme::kPanel, place.size.y / 2);
  back->outlineColor = theme::kPanelBorder;
  back->outlineWidth = theme::kBorderWidth;
  MakeCoin(coins, {{0, 0.5f}, {0, 0.5f}, {kBadgeCoinSide, kBadgeCoinSide}, {kBadgePad, 0}});
  // The number takes the room right of the coin and shrinks to it: the largest count stays in the pill.
  const float valueWidth = place.size.x - 2 * kBadgePad - kBadgeCoinSide - kBadgeGap;
  eng::GameObject* value = widgets::RectChild(coins, "Value", {{1, 0.5f}, {1, 0.5f}, {valueWidth, 80}, {-kBadgePad, 0}});
  eng::Text* label = widgets::AddText(value, "", theme::kFontBody, theme::kText, true);
  label->alignment = eng::HAlign::Right;
  label->shrinkToFit = true;
  return label;
}

// Written out instead of using OnDialog, whose `action` takes no arguments, while Close is given
// one here. The handle makes the call do nothing once the dialog is gone.
std::function<void()> CloseDialog(UIDialog* dialog) {
  eng::Handle<UIDialog> handle = dialog;
  return [handle] {
    if (UIDialog* d = handle.Get()) d->Close(true);
  };
}

}  // namespace game::dialogkit
