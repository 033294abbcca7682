#include "engine/core/Prefabs.h"
#include "engine/ui/Graphic.h"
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

constexpr float kStep = theme::kButtonHeight + dialogkit::kRowGap;
const eng::Vec2 kWideButton{theme::kButtonWidth + 160, theme::kButtonHeight};
const eng::Vec2 kSwitchRow{theme::kButtonWidth + 160, theme::kButtonHeight};

/// The sound and music switches of the pause or options pop-up, the first at row `y`; returns the
/// row of the second.
template <class T>
float AddSoundSwitches(eng::GameObject* panel, T* dialog, float y) {
  dialog->ToggleSound = dialogkit::MakeSwitch(panel, "Sound", "Sound", Row(y, kSwitchRow));
  y -= kStep - 20;
  dialog->ToggleMusic = dialogkit::MakeSwitch(panel, "Music", "Music", Row(y, kSwitchRow));
  return y;
}

eng::GameObject* BuildPause(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* pause = dialogkit::MakePopup<UIPause>(parent, "UIPause", "Paused", {theme::kPanelWidth, 1420}, &p);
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
  AddSoundSwitches(p.panel, pause, y);
  return p.root;
}

eng::GameObject* BuildOption(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* option = dialogkit::MakePopup<UIOption>(parent, "UIOption", "Options", {theme::kPanelWidth, 1080}, &p);
  float y = AddSoundSwitches(p.panel, option, 250);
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
  eng::GameObject* ringBack = widgets::RectChild(p.panel, "RingBack", Row(80, {ringSize, ringSize}));
  eng::Image* back = widgets::AddImage(ringBack, eng::Shape::Ring, theme::kButtonDisabled);
  back->ringWidth = 28;
  eng::GameObject* ring = widgets::RectChild(p.panel, "Ring", Row(80, {ringSize, ringSize}));
  eng::Image* ringImage = widgets::AddImage(ring, eng::Shape::Ring, theme::kAccent);
  ringImage->ringWidth = 28;
  ringImage->fillMethod = eng::Image::FillMethod::Radial360;
  offer->mRingImage = ringImage;
  offer->mCountDownTime = widgets::FillLabel(ring, "Seconds", "5", theme::kFontTitle * 1.6f, theme::kText, true);
  dialogkit::MakeBody(p.panel, "Hint", "Watch a video to keep playing", Row(-180, {theme::kPanelWidth - 100, 80}),
                      theme::kFontSmall);
  MakeClickButton(p.panel, "WatchAd", Row(-340, kWideButton), theme::kButtonPrimary, "Watch Video",
                  OnDialog(offer, &UIOneMoreChance::WatchAd));
  return p.root;
}

eng::GameObject* BuildContinue(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* cont = dialogkit::MakePopup<UIContinue>(parent, "UIContinue", "Continue?", {theme::kPanelWidth, 900}, &p);
  dialogkit::MakeBody(p.panel, "Hint", "Clear the bottom rows and play on", Row(200, {theme::kPanelWidth - 100, 80}),
                      theme::kFontSmall);
  UIButton* pay = MakeClickButton(p.panel, "Continue", Row(40, kWideButton), theme::kButtonPrimary,
                                  "Continue   " + std::to_string(UIContinue::kContinuePrice) + "      ",
                                  OnDialog(cont, &UIContinue::Continue));
  dialogkit::MakeCoin(pay->gameObject(), {{1, 0.5f}, {1, 0.5f}, {64, 64}, {-60, 0}});
  MakeClickButton(p.panel, "Retry", Row(40 - kStep, kWideButton), theme::kButton, "Retry",
                  OnDialog(cont, &UIContinue::Retry));
  MakeClickButton(p.panel, "BackHome", Row(40 - 2 * kStep, kWideButton), theme::kButtonSecondary, "Back Home",
                  OnDialog(cont, &UIContinue::BackHome));
  return p.root;
}

}  // namespace

void RegisterGameDialogPrefabs() {
  eng::Prefabs::Register("Prefabs/UIPause", BuildPause);
  eng::Prefabs::Register("Prefabs/UIOption", BuildOption);
  eng::Prefabs::Register("Prefabs/UIOneMoreChance", BuildOneMoreChance);
  eng::Prefabs::Register("Prefabs/UIContinue", BuildContinue);
}

void RegisterDialogPrefabs() {
  RegisterGameDialogPrefabs();
  RegisterTipDialogPrefabs();
  RegisterResultDialogPrefabs();
}

}  // namespace game
