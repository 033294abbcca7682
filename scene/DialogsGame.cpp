/*
 * Builds the pop-ups shown around a run (pause, options, the video offer and game over) and
 * registers each builder under its prefab key. A builder gets the frame and the dialog component
 * from MakePopup, fills the panel by rows measured from its centre, and stores the widgets the
 * dialog needs in that dialog's public fields. Buttons call back into the dialog, so what a tap
 * does is decided there and not in the builder. The pop-up's root is what each builder returns.
 * The last function also runs the registration of the tips and results, so one call covers every
 * group.
 */
#include "engine/core/Prefabs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSystem.h"
#include "scene/DialogKit.h"
#include "scene/Dialogs.h"
#include "scene/Theme.h"
#include "ui/UIContinue.h"
#include "ui/UIOneMoreChance.h"
#include "ui/UIOption.h"
#include "ui/UIPause.h"

namespace game {

namespace {

using dialogkit::MakeClickButton;
using dialogkit::OnDialog;
using dialogkit::Row;

// Distance between the centres of two stacked buttons: one button height plus the 36-unit gap.
constexpr float kStep = theme::kButtonHeight + dialogkit::kRowGap;
constexpr float kSwitchNoteHeight = 80;  // a one-line note under a switch
const eng::Vec2 kWideButton{theme::kButtonWidth + 160, theme::kButtonHeight};
const eng::Vec2 kSwitchRow{theme::kButtonWidth + 160, theme::kButtonHeight};

/// The sound and music switches of the pause or options pop-up, the first at row `y`; returns the
/// row of the second.
template <class T>
float AddSoundSwitches(eng::GameObject* panel, T* dialog, float y) {
  // T needs ToggleSound and ToggleMusic fields, as UIPause and UIOption have. Only the pointers
  // are handed over; no listener is added here.
  dialog->ToggleSound = dialogkit::MakeSwitch(panel, "Sound", "Sound", Row(y, kSwitchRow));
  // Switches stand closer than buttons: a row is one button height tall, so 36 - 20 leaves a gap
  // of 16.
  y -= kStep - 20;
  dialog->ToggleMusic = dialogkit::MakeSwitch(panel, "Music", "Music", Row(y, kSwitchRow));
  return y;
}

eng::GameObject* BuildPause(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* pause = dialogkit::MakePopup<UIPause>(parent, "UIPause", "Paused", {theme::kPanelWidth, 1420}, &p);
  // Rows are centres in a panel that reaches from 710 to -710. The five buttons take 440 down to
  // 440 - 4 * kStep, the sound switch 440 - 5 * kStep, and the music switch 20 above a full sixth
  // step. A row added in between moves all later ones down, so check the panel height with it.
  float y = 440;
  MakeClickButton(p.panel, "Continue", Row(y, kWideButton), theme::kButtonPrimary, "Continue",
                  OnDialog(pause, &UIPause::ContinueGame));
  y -= kStep;
  MakeClickButton(p.panel, "Retry", Row(y, kWideButton), theme::kButton, "Retry", OnDialog(pause, &UIPause::Retry));
  y -= kStep;
  MakeClickButton(p.panel, "BackHome", Row(y, kWideButton), theme::kButton, "Back Home",
                  OnDialog(pause, &UIPause::BackHome));
  y -= kStep;
  MakeClickButton(p.panel, "Quit", Row(y, kWideButton), theme::kButtonSecondary, "Quit",
                  OnDialog(pause, &UIPause::Quit));
  y -= kStep;
  MakeClickButton(p.panel, "HowToPlay", Row(y, kWideButton), theme::kButtonSecondary, "How to Play",
                  OnDialog(pause, &UIPause::HowToPlay));
  y -= kStep;
  // The returned row is dropped because nothing follows the switches.
  AddSoundSwitches(p.panel, pause, y);
  return p.root;
}

eng::GameObject* BuildOption(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* option = dialogkit::MakePopup<UIOption>(parent, "UIOption", "Options",
                                                {theme::kPanelWidth, 1280 + kSwitchNoteHeight}, &p);
  // The note makes the panel 80 taller, and a centred panel grows half of that upwards. Starting
  // at 370 instead of 330 keeps the first switch 310 below the top edge: 1360 / 2 - 370 equals
  // 1280 / 2 - 330.
  float y = AddSoundSwitches(p.panel, option, 330 + kSwitchNoteHeight / 2);
  y -= kStep - 20;
  option->mToggleFastVolleys = dialogkit::MakeSwitch(p.panel, "FastVolleys", "Fast volleys", Row(y, kSwitchRow));
  // What the switch does, in one line under it.
  y -= kSwitchNoteHeight;
  // The note's centre is 80 below the switch's. y stays at the note, so the next button lands
  // kStep below the note, not below the switch.
  eng::Text* note =
      widgets::AddText(widgets::RectChild(p.panel, "FastVolleysNote", Row(y, {theme::kPanelWidth - 100, 50})),
                       "Balls in bursts, speed-up ready at once at 4x", theme::kFontSmall - 2, theme::kTextMuted);
  note->shrinkToFit = true;
  y -= kStep;
  MakeClickButton(p.panel, "HowToPlay", Row(y, kWideButton), theme::kButton, "How to Play",
                  OnDialog(option, &UIOption::HowToPlay));
  y -= kStep;
  MakeClickButton(p.panel, "QuitApp", Row(y, kWideButton), theme::kButtonSecondary, "Quit Game",
                  OnDialog(option, &UIOption::QuitApp));
  y -= kStep;
  MakeClickButton(p.panel, "Close", Row(y, kWideButton), theme::kButtonPrimary, "Close",
                  dialogkit::CloseDialog(option));
  return p.root;
}

eng::GameObject* BuildOneMoreChance(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* offer = dialogkit::MakePopup<UIOneMoreChance>(parent, "UIOneMoreChance", "One More Chance?",
                                                      {theme::kPanelWidth, 980}, &p);
  const float ringSize = 360;
  // Track and countdown ring share place, size and width, and the track is added first so that it
  // lies underneath. It shows wherever the radial fill leaves the accent ring undrawn. Change the
  // geometry of both together.
  eng::GameObject* ringBack = widgets::RectChild(p.panel, "RingBack", Row(80, {ringSize, ringSize}));
  eng::Image* back = widgets::AddImage(ringBack, eng::Shape::Ring, theme::kButtonDisabled);
  back->ringWidth = 28;
  eng::GameObject* ring = widgets::RectChild(p.panel, "Ring", Row(80, {ringSize, ringSize}));
  eng::Image* ringImage = widgets::AddImage(ring, eng::Shape::Ring, theme::kAccent);
  ringImage->ringWidth = 28;
  ringImage->fillMethod = eng::Image::FillMethod::Radial360;
  // The dialog receives the ring and the seconds label; "5" is only the label's starting text.
  offer->mRingImage = ringImage;
  offer->mCountDownTime = widgets::FillLabel(ring, "Seconds", "5", theme::kFontTitle * 1.6f, theme::kText, true);
  dialogkit::MakeBody(p.panel, "Hint", "Watch a video to keep playing", Row(-180, {theme::kPanelWidth - 100, 80}),
                      theme::kFontSmall);
  MakeClickButton(p.panel, "WatchAd", Row(-340, kWideButton), theme::kButtonPrimary, "Watch Video",
                  OnDialog(offer, &UIOneMoreChance::WatchAd));
  return p.root;
}

/// Gold, aqua and green confetti thrown up from the badge.
void AddConfetti(eng::GameObject* badge) {
  // One child per colour, because a particle system is made with a single colour: 3 bursts of 16
  // give 48 pieces.
  for (const eng::Color color : {theme::kGold, theme::kAccent, theme::kSuccess})
    dialogkit::AddConfetti(badge->AddChild("Confetti"), color, 16);
}

/// "New  Best!" on a gold plate that keeps beating, with its confetti.
eng::GameObject* BuildNewBestBadge(eng::GameObject* panel, float y) {
  eng::GameObject* badge = widgets::RectChild(panel, "NewBest", Row(y, {400, 90}));
  widgets::AddImage(badge, eng::Shape::RoundedRect, theme::kGold, 45);
  AddConfetti(badge);  // under the words
  widgets::FillLabel(badge, "Text", "New  Best!", theme::kFontBody, theme::kTextOnAccent, true);
  auto* beat = badge->AddComponent<eng::TweenClip>();
  // An endless pulse: the second track takes over at 0.35, where the first ends, and returns to
  // the scale the first began with, so the loop restarts without a jump. Unscaled time keeps it
  // beating while game time is slowed or stopped.
  beat->loops = -1;
  beat->autoPlay = true;
  beat->unscaledTime = true;
  beat->AddTrack({eng::TweenTrack::Kind::Scale, {1, 1}, {1.12f, 1.12f}, 0, 0.35f, eng::Ease::OutQuad});
  beat->AddTrack({eng::TweenTrack::Kind::Scale, {1.12f, 1.12f}, {1, 1}, 0.35f, 0.45f, eng::Ease::InOutSine});
  badge->SetActive(false);
  return badge;
}

eng::GameObject* BuildContinue(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* cont = dialogkit::MakePopup<UIContinue>(parent, "UIContinue", "Game Over", {theme::kPanelWidth, 1180}, &p);
  // How the game went: the floor reached and the best.
  eng::GameObject* floor = widgets::RectChild(p.panel, "Floor", Row(330, {theme::kPanelWidth - 100, 130}));
  cont->mFloorText = widgets::AddText(floor, UIContinue::FloorLine(1), theme::kFontTitle, theme::kText, true);
  eng::GameObject* best = widgets::RectChild(p.panel, "Best", Row(235, {theme::kPanelWidth - 100, 70}));
  cont->mBestText = widgets::AddText(best, UIContinue::BestLine(1), theme::kFontBody, theme::kGold, true);
  // The badge and the ToBest line share row 140. The badge starts hidden and the line starts
  // empty, so the two don't overlap as built; the dialog gets both and should show one at a time.
  cont->mNewBest = BuildNewBestBadge(p.panel, 140);
  eng::GameObject* toBest = widgets::RectChild(p.panel, "ToBest", Row(140, {theme::kPanelWidth - 100, 70}));
  cont->mToBestText = widgets::AddText(toBest, "", theme::kFontSmall, theme::kTextMuted);
  dialogkit::MakeBody(p.panel, "Hint", "Clear the bottom rows and play on", Row(40, {theme::kPanelWidth - 100, 70}),
                      theme::kFontSmall);
  const float buttonsY = -90;
  // The label is centred, so its trailing spaces push the words left and clear the right end for
  // the coin, which sits 60 in from that edge. The price comes from the dialog's own constant, so
  // the label follows it.
  UIButton* pay = MakeClickButton(p.panel, "Continue", Row(buttonsY, kWideButton), theme::kButtonPrimary,
                                  "Continue   " + std::to_string(UIContinue::kContinuePrice) + "      ",
                                  OnDialog(cont, &UIContinue::Continue));
  dialogkit::MakeCoin(pay->gameObject(), {{1, 0.5f}, {1, 0.5f}, {64, 64}, {-60, 0}});
  MakeClickButton(p.panel, "Retry", Row(buttonsY - kStep, kWideButton), theme::kButton, "Retry",
                  OnDialog(cont, &UIContinue::Retry));
  MakeClickButton(p.panel, "BackHome", Row(buttonsY - 2 * kStep, kWideButton), theme::kButtonSecondary, "Back Home",
                  OnDialog(cont, &UIContinue::BackHome));
  return p.root;
}

}  // namespace

void RegisterGameDialogPrefabs() {
  // The part of each key after "Prefabs/" equals the root name its builder passes to MakePopup;
  // rename both together.
  eng::Prefabs::Register("Prefabs/UIPause", BuildPause);
  eng::Prefabs::Register("Prefabs/UIOption", BuildOption);
  eng::Prefabs::Register("Prefabs/UIOneMoreChance", BuildOneMoreChance);
  eng::Prefabs::Register("Prefabs/UIContinue", BuildContinue);
}

void RegisterDialogPrefabs() {
  // The groups use different keys, so their order doesn't matter.
  RegisterGameDialogPrefabs();
  RegisterTipDialogPrefabs();
  RegisterResultDialogPrefabs();
}

}  // namespace game
