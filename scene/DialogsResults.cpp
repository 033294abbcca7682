/*
 * Builds the two pop-ups that end a daily challenge level, one for a win and one for a loss, and
 * registers them as prefabs. The win panel stacks score, reward plate and buttons, and hands its
 * changing parts to the dialog through public fields; the loss panel is fixed text with two
 * buttons. Taps go to the dialog's own methods, which also decide when the pop-up closes.
 */
#include "engine/core/Prefabs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSystem.h"
#include "levels/screens/UIDailyChallengeLose.h"
#include "levels/screens/UIDailyChallengeWin.h"
#include "scene/DialogKit.h"
#include "scene/Dialogs.h"
#include "scene/Glyphs.h"
#include "scene/Theme.h"

namespace game {

namespace {

using dialogkit::MakeClickButton;
using dialogkit::OnDialog;
using dialogkit::Row;

const eng::Vec2 kWideButton{theme::kButtonWidth + 160, theme::kButtonHeight};
constexpr float kStep = theme::kButtonHeight + dialogkit::kRowGap;

/// One burst of confetti from a point of the panel.
eng::ParticleSystem* Confetti(eng::GameObject* panel, const char* name, eng::Vec2 at, eng::Color color) {
  // Row takes only a height and centres the spot, so the position is set again to apply at.x as
  // well. For the win burst at {0, 330} both give the same point.
  eng::GameObject* spot = widgets::RectChild(panel, name, Row(at.y, {10, 10}));
  spot->transform().SetAnchoredPosition(at);
  return dialogkit::AddConfetti(spot, color, 60);
}

eng::GameObject* BuildWin(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* win = dialogkit::MakePopup<UIDailyChallengeWin>(parent, "UIDailyChallengeWin", "Level Cleared!",
                                                        {theme::kPanelWidth, 940}, &p);
  // The frame's title is restyled after MakePopup, which fills p with the parts it built.
  p.title->color = theme::kSuccess;
  p.title->fontSize = theme::kFontTitle;
  win->mParticle = Confetti(p.panel, "Particle", {0, 330}, theme::kGold);

  widgets::AddText(widgets::RectChild(p.panel, "ScoreCaption", Row(250, {600, 60})), "Score", theme::kFontSmall,
                   theme::kTextMuted);
  win->mScoreText = widgets::AddText(widgets::RectChild(p.panel, "Score", Row(165, {600, 130})), "0",
                                     theme::kFontTitle + 20, theme::kText, true);
  win->mScoreText->shadowOffset = {0, -5};
  win->mScoreText->shrinkToFit = true;  // the longest score stays on the panel

  // The radius 65 is half the height of 130, which rounds the plate into a pill. Inside its 520
  // units the coin spans 40 to 130 and the text 150 to 490, leaving 30 at the right end.
  eng::GameObject* reward = widgets::RectChild(p.panel, "Reward", Row(20, {520, 130}));
  eng::Image* plate = widgets::AddImage(reward, eng::Shape::RoundedRect, theme::kBackground, 65);
  plate->outlineColor = theme::kGold;
  plate->outlineWidth = theme::kBorderWidth;
  dialogkit::MakeCoin(reward, {{0, 0.5f}, {0, 0.5f}, {90, 90}, {40, 0}});
  eng::GameObject* rewardText = widgets::RectChild(reward, "Text", {{0, 0.5f}, {0, 0.5f}, {340, 110}, {150, 0}});
  win->mRewardText = widgets::AddText(rewardText, "+  0", theme::kFontTitle, theme::kGold, true);
  // Left alignment keeps the amount next to the coin however many digits it has.
  win->mRewardText->alignment = eng::HAlign::Left;

  float y = -155;
  // The leading spaces shift the centred label right, clear of the video icon that spans 70 to 134
  // from the button's left edge.
  UIButton* twice = MakeClickButton(p.panel, "DoubleReward", Row(y, kWideButton), theme::kButtonSecondary,
                                    "      Double Reward", OnDialog(win, &UIDailyChallengeWin::GetDoubleReward));
  eng::GameObject* icon = widgets::RectChild(twice->gameObject(), "Video", {{0, 0.5f}, {0, 0.5f}, {64, 48}, {70, 0}});
  widgets::AddImage(icon, eng::Shape::None, theme::kGold)->decoration = glyphs::PaintVideoBadge;
  win->mDoubleRewardBtn = twice->gameObject();
  // A plate without a click handler, in the same place and size as the button above. It starts
  // hidden, and the dialog holds both objects so that it can swap one for the other. Move or
  // resize them together.
  eng::GameObject* doubled = widgets::RectChild(p.panel, "DisdoubleReward", Row(y, kWideButton));
  widgets::AddImage(doubled, eng::Shape::RoundedRect, theme::kButtonDisabled, theme::kRadiusButton);
  widgets::FillLabel(doubled, "Label", "Reward Doubled!", theme::kFontBody, theme::kGold, true);
  doubled->SetActive(false);
  win->mDisdoubleRewardBtn = doubled;
  y -= kStep;
  MakeClickButton(p.panel, "Collect", Row(y, kWideButton), theme::kButtonPrimary, "Collect",
                  OnDialog(win, &UIDailyChallengeWin::GetReward), theme::kFontHeading);
  return p.root;
}

eng::GameObject* BuildLose(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* lose = dialogkit::MakePopup<UIDailyChallengeLose>(parent, "UIDailyChallengeLose", "Level Failed",
                                                          {theme::kPanelWidth, 800}, &p);
  p.title->color = theme::kDanger;
  p.title->fontSize = theme::kFontTitle;
  // The line break is part of the text; the box is 160 high to hold both lines.
  dialogkit::MakeBody(p.panel, "Message", "The bricks reached the line.\nTry this day's level again?",
                      Row(130, {theme::kPanelWidth - 100, 160}), theme::kFontBody);
  MakeClickButton(p.panel, "Retry", Row(-70, kWideButton), theme::kButtonPrimary, "Retry",
                  OnDialog(lose, &UIDailyChallengeLose::Retry), theme::kFontHeading);
  // Goes through the dialog's Quit and not a plain CloseDialog, so leaving for the calendar stays
  // the dialog's decision.
  MakeClickButton(p.panel, "Quit", Row(-70 - kStep, kWideButton), theme::kButtonSecondary, "Back to Calendar",
                  OnDialog(lose, &UIDailyChallengeLose::Quit));
  return p.root;
}

}  // namespace

void RegisterResultDialogPrefabs() {
  // Each key ends in the root name given to MakePopup, so the two must change together.
  eng::Prefabs::Register("Prefabs/UIDailyChallengeWin", BuildWin);
  eng::Prefabs::Register("Prefabs/UIDailyChallengeLose", BuildLose);
}

}  // namespace game
