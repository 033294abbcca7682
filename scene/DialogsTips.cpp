/*
 * Builds the small tip pop-ups and registers them, together with the guide dialog's builder, under
 * their prefab keys. Tips that only carry a message share one template, while rating, purchase,
 * coins, gift and new-item tips have builders of their own. Fields a dialog must fill later start
 * empty and are handed over as pointers. Buttons either just close the pop-up or call a dialog
 * method when a tap has to do more. The rating stars are drawn by code, with one painter serving
 * both the lit and the unlit state.
 */
#include <array>
#include <cmath>

#include "engine/core/Prefabs.h"
#include "engine/platform/Painter.h"
#include "engine/ui/Graphic.h"
#include "scene/DialogKit.h"
#include "scene/Dialogs.h"
#include "scene/GuideDialog.h"
#include "scene/PiecePrefabs.h"
#include "scene/Theme.h"
#include "services/GameRate.h"
#include "ui/GameContext.h"
#include "ui/UITipGetGift.h"
#include "ui/UITipNoStars.h"
#include "ui/UITipPayConfirm.h"
#include "ui/UITipPropsGuide.h"
#include "ui/UITipRate.h"
#include "ui/UITips.h"
#include "ui/UIToggle.h"

namespace game {

namespace {

using dialogkit::CloseDialog;
using dialogkit::MakeBody;
using dialogkit::MakeClickButton;
using dialogkit::OnDialog;
using dialogkit::Row;

const eng::Vec2 kButton{theme::kButtonWidth, theme::kButtonHeight};
const eng::Vec2 kBodySize{theme::kPanelWidth - 100, 260};
constexpr float kStarsY = -10;
constexpr float kPayButtonsY = -225;

/// A tip with a message and one button that closes it.
template <class T>
eng::GameObject* MessageTip(eng::GameObject* parent, const char* name, const char* title, const char* message,
                            const char* buttonText) {
  // T must derive from UIDialog, since its pointer goes to CloseDialog. It needs no fields for the
  // builder to fill, as the text is fixed at build time.
  dialogkit::Popup p;
  auto* tip = dialogkit::MakePopup<T>(parent, name, title, {theme::kPanelWidth, 700}, &p);
  MakeBody(p.panel, "Message", message, Row(60, kBodySize), theme::kFontBody);
  MakeClickButton(p.panel, "OK", Row(-220, kButton), theme::kButtonPrimary, buttonText, CloseDialog(tip));
  return p.root;
}

void PaintStar(eng::Painter& painter, eng::Rect rect, eng::Color color) {
  const eng::Vec2 c = rect.Center();
  // The star fits the shorter side of the rectangle: at 130 by 130 the tips lie 62.4 from the
  // centre and the notches about 26.2.
  const float outer = std::min(rect.w, rect.h) * 0.48f;
  const float inner = outer * 0.42f;
  std::array<eng::Vec2, 10> points;
  // Ten points, 36 degrees apart and clockwise from the top, alternate between tip (even) and
  // notch (odd). Point 0 is straight up, and point 1 is the notch to its right.
  for (int i = 0; i < 10; ++i) {
    const float radius = i % 2 == 0 ? outer : inner;
    const float angle = static_cast<float>(i) * 0.1f * 2 * 3.14159265f;
    points[i] = {c.x + radius * std::sin(angle), c.y - radius * std::cos(angle)};  // painter y is down
  }
  // One triangle per tip, joined to the notch on either side: i = 0 uses points 9, 0 and 1, and i
  // = 8 uses 7, 8 and 9. Only the lower neighbour needs the modulo, because i + 1 never passes 9.
  for (int i = 0; i < 10; i += 2)
    painter.FillTriangle(points[(i + 9) % 10], points[i], points[i + 1], color);
  // The five triangles leave the middle open, and this pentagon fills it. It is 2% larger than the
  // notch radius so that it overlaps the triangles' bases and leaves no hairline seams. The 36
  // matches the angle of the first notch.
  painter.FillRegularPolygon(c, inner * 1.02f, 5, 36, color);
}

eng::Toggle* MakeStar(eng::GameObject* parent, int index, float x) {
  // Row centres the star horizontally, so the position is set again to bring in x.
  eng::GameObject* star = widgets::RectChild(parent, "Star" + std::to_string(index), Row(kStarsY, {130, 130}));
  star->transform().SetAnchoredPosition({x, kStarsY});
  // Unlit stars in the secondary button colour: they must read as tappable on the panel.
  eng::Image* off = widgets::AddImage(star, eng::Shape::None, theme::kButtonSecondary);
  // The unlit image covers the whole star and stays active in both states, so it is the one that
  // takes the tap.
  off->raycastTarget = true;
  off->decoration = [](eng::DrawContext& ctx, eng::Rect r, eng::Color tint) { PaintStar(ctx.painter, r, tint); };
  eng::GameObject* lit = widgets::FullRectChild(star, "Lit");
  eng::Image* on = widgets::AddImage(lit, eng::Shape::None, theme::kGold);
  // Both images can share the painter because the colour arrives as the tint argument and isn't
  // captured.
  on->decoration = off->decoration;
  // Hidden to match a toggle that starts off; the lit star lies over the unlit one and covers it
  // when shown.
  lit->SetActive(false);
  auto* toggle = star->AddComponent<UIToggle>();
  toggle->targetGraphic = off;
  toggle->graphic = lit;
  return toggle;
}

eng::GameObject* BuildRate(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* rate = dialogkit::MakePopup<UITipRate>(parent, "UITipRate", "Rate Us", {theme::kPanelWidth, 700}, &p);
  MakeBody(p.panel, "Message", "Enjoying the game? Tap a star!", Row(170, {theme::kPanelWidth - 100, 90}),
           theme::kFontBody);
  for (int i = 0; i < static_cast<int>(UITipRate::kStarCount); ++i) {
    // Index 2 is the middle of five stars, giving x = -300, -150, 0, 150 and 300, with 20 between
    // stars 130 wide. Another kStarCount needs another middle index to keep the row centred.
    eng::Toggle* star = MakeStar(p.panel, i + 1, (static_cast<float>(i) - 2) * 150);
    // The stars rate the game: the rated state and, above three stars, the store page.
    star->onValueChanged.AddListener([stars = i + 1, dialog = eng::Handle<UITipRate>(rate)](bool isOn) {
      // Switching a star off reports false and must not rate. The handle is tested too, since the
      // listener may run after the dialog is gone.
      if (isOn && dialog) dialog->Context().Rating()->Rate(stars);
    });
    // Pushed in order, so mStars[0] is the one-star toggle and index i stands for i + 1 stars.
    rate->mStars.push_back(star);
  }
  MakeClickButton(p.panel, "Later", Row(-220, kButton), theme::kButtonSecondary, "Later", CloseDialog(rate));
  return p.root;
}

eng::GameObject* BuildPayConfirm(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* pay = dialogkit::MakePopup<UITipPayConfirm>(parent, "UITipPayConfirm", "Confirm", {theme::kPanelWidth, 760}, &p);
  // Description and price start empty; the dialog gets both labels to fill in for the goods on
  // offer.
  pay->mGoodsDesc = MakeBody(p.panel, "GoodsDesc", "", Row(165, {theme::kPanelWidth - 100, 120}), theme::kFontBody);
  pay->mGoodsDesc->color = theme::kText;
  // Coin and amount as one group centred under the description (prices have two digits).
  eng::GameObject* price = widgets::RectChild(p.panel, "Price", Row(15, {180, 100}));
  // The coin takes the left 80 of the group's 180 units and the text the right 84, which leaves 16
  // between them. Longer prices need a wider text box and group.
  dialogkit::MakeCoin(price, {{0, 0.5f}, {0, 0.5f}, {80, 80}, {0, 0}});
  eng::GameObject* priceText = widgets::RectChild(price, "PriceText", {{1, 0.5f}, {1, 0.5f}, {84, 100}, {0, 0}});
  pay->mPriceText = widgets::AddText(priceText, "", theme::kFontHeading, theme::kGold, true);
  pay->mPriceText->alignment = eng::HAlign::Left;
  // Each button's centre is half its width plus 10 from the middle, so the pair has a gap of 20.
  // Together they span the panel width less 120, which leaves a margin of 60 on either side.
  const eng::Vec2 half{(theme::kPanelWidth - 140) / 2, theme::kButtonHeight};
  MakeClickButton(p.panel, "Cancel", {{0.5f, 0.5f}, {0.5f, 0.5f}, half, {-half.x / 2 - 10, kPayButtonsY}},
                  theme::kButtonSecondary, "Cancel", CloseDialog(pay));
  MakeClickButton(p.panel, "Buy", {{0.5f, 0.5f}, {0.5f, 0.5f}, half, {half.x / 2 + 10, kPayButtonsY}},
                  theme::kButtonPrimary, "Buy", OnDialog(pay, &UITipPayConfirm::PayConfirm));
  return p.root;
}

eng::GameObject* BuildNoStars(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* tip = dialogkit::MakePopup<UITipNoStars>(parent, "UITipNoStars", "Not Enough Coins",
                                                 {theme::kPanelWidth, 820}, &p);
  // The amount is plain text here, not read from a constant, so a change to the reward must be
  // made in this sentence too.
  MakeBody(p.panel, "Message", "Watch a video to get 10 coins.", Row(140, kBodySize), theme::kFontBody);
  MakeClickButton(p.panel, "WatchAd", Row(-110, {theme::kButtonWidth + 160, theme::kButtonHeight}),
                  theme::kButtonPrimary, "Watch Video", OnDialog(tip, &UITipNoStars::WatchAd));
  MakeClickButton(p.panel, "Close", Row(-280, kButton), theme::kButtonSecondary, "Close", CloseDialog(tip));
  return p.root;
}

eng::GameObject* MakeGiftBox(eng::GameObject* parent) {
  eng::GameObject* gift = widgets::RectChild(parent, "GiftBulb", Row(150, {200, 180}));
  widgets::AddImage(gift, eng::Shape::RoundedRect, theme::kGold, theme::kRadiusSmall);
  // The ribbons are children of the box, so whatever the dialog does to GiftBulb moves or hides
  // the whole gift. They run its full height and width, crossing 20 above the centre.
  eng::GameObject* ribbonV = widgets::RectChild(gift, "RibbonV", Row(0, {36, 180}));
  widgets::AddImage(ribbonV, eng::Shape::Rect, theme::kDanger);
  eng::GameObject* ribbonH = widgets::RectChild(gift, "RibbonH", Row(20, {200, 36}));
  widgets::AddImage(ribbonH, eng::Shape::Rect, theme::kDanger);
  return gift;
}

eng::GameObject* BuildGetGift(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* gift = dialogkit::MakePopup<UITipGetGift>(parent, "UITipGetGift", "Gift", {theme::kPanelWidth, 900}, &p);
  gift->mGiftBulb = MakeGiftBox(p.panel);
  eng::GameObject* num = widgets::RectChild(p.panel, "TipsNum", Row(10, {400, 100}));
  gift->mTipsNum = widgets::AddText(num, "", theme::kFontHeading, theme::kGold, true);
  gift->mTipsDesc = MakeBody(p.panel, "TipsDesc", "", Row(-130, {theme::kPanelWidth - 100, 160}), theme::kFontBody);
  gift->mTipsDesc->color = theme::kText;
  // Calls the dialog's own handler where plain message tips use CloseDialog.
  MakeClickButton(p.panel, "OK", Row(-320, kButton), theme::kButtonPrimary, "OK", OnDialog(gift, &UITipGetGift::OKBtn));
  return p.root;
}

// The pick-up as it looks on the field, above its words.
eng::GameObject* GuidePage(eng::GameObject* panel, const char* name, PieceLook look, const char* text) {
  eng::GameObject* page = widgets::RectChild(panel, name, Row(-5, {theme::kPanelWidth - 100, 560}));
  // The icon spans 50 to 210 and the text -130 to 30 around the page's centre, so 20 units
  // separate them. The 160 passed to MakePieceLook matches the icon's box; change both together.
  MakePieceLook(widgets::RectChild(page, "Icon", Row(130, {160, 160})), look, 160);
  MakeBody(page, "Text", text, Row(-50, {theme::kPanelWidth - 100, 160}), theme::kFontBody);
  return page;
}

eng::GameObject* BuildPropsGuide(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* guide =
      dialogkit::MakePopup<UITipPropsGuide>(parent, "UITipPropsGuide", "New Item", {theme::kPanelWidth, 820}, &p);
  // The three pages occupy the same place, and none is hidden here. The dialog holds a pointer to
  // each, and picking the one to show is left to it.
  guide->mAddBall = GuidePage(p.panel, "AddBall", PieceLook::AddBall,
                              "Extra ball: hit it to fire one more ball from the next turn on.");
  guide->mDoubleLife = GuidePage(p.panel, "DoubleLife", PieceLook::DoubleLife,
                                 "Double life: a ball passing through it gets one extra life.");
  guide->mFaker = GuidePage(p.panel, "Faker", PieceLook::Faker,
                            "Faker: a ball passing through it splits in two.");
  MakeClickButton(p.panel, "OK", Row(-280, kButton), theme::kButtonPrimary, "OK", CloseDialog(guide));
  return p.root;
}

}  // namespace

void RegisterTipDialogPrefabs() {
  // For the builders above, the key's last part equals the root name they pass to MakePopup.
  eng::Prefabs::Register("Prefabs/UITipPayConfirm", BuildPayConfirm);
  eng::Prefabs::Register("Prefabs/UITipNoStars", BuildNoStars);
  eng::Prefabs::Register("Prefabs/UITipGetGift", BuildGetGift);
  eng::Prefabs::Register("Prefabs/UITipGuide", BuildGuideDialog);
  eng::Prefabs::Register("Prefabs/UITipPropsGuide", BuildPropsGuide);
  eng::Prefabs::Register("Prefabs/UITipRate", BuildRate);
  // The message tips are wrapped in lambdas because a registered builder receives only the parent,
  // while MessageTip also needs its name and texts. The name is written twice, in the key and in
  // the call, and the two must agree.
  eng::Prefabs::Register("Prefabs/UITipVideoOpen", [](eng::GameObject* parent) {
    return MessageTip<UITipVideoOpen>(parent, "UITipVideoOpen", "Video", "Your video is on its way...", "Close");
  });
  eng::Prefabs::Register("Prefabs/UITipVideoUnavailable", [](eng::GameObject* parent) {
    return MessageTip<UITipVideoUnavailable>(parent, "UITipVideoUnavailable", "No Video",
                                             "No video is available right now.\nPlease try again later.", "OK");
  });
  eng::Prefabs::Register("Prefabs/UITipLevelUnavailable", [](eng::GameObject* parent) {
    return MessageTip<UITipLevelUnavailable>(parent, "UITipLevelUnavailable", "Level Unavailable",
                                             "This day's level cannot be played right now.\nTry another day, or the classic game.",
                                             "OK");
  });
}

}  // namespace game
