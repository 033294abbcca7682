/*
 * Builds the home and loading screens as object trees under the canvas. Each builder adds its
 * screen component early, then hands it the texts, images and clips it will drive, so this code
 * sets only their starting state. Home buttons are bound to UIHome methods, which is why that
 * component must exist before the menu is made. The entry clips are parked at their first frame
 * and stored in `anims`; nothing here plays them.
 */
#include "scene/ShellScreens.h"

#include "base/GameInfo.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "scene/DialogKit.h"
#include "scene/Theme.h"
#include "ui/UIHome.h"
#include "ui/UILoadingScene.h"

namespace game {

namespace {

using widgets::Place;

constexpr float kTitleDropSeconds = 0.3f;
constexpr float kButtonsPopSeconds = 0.2f;
// Both the title's resting height and the end of its drop, so the clip finishes exactly where the
// title was laid out.
constexpr float kTitleY = 520;
constexpr float kBestFloorY = 340;  // between the title and the checkpoint line
constexpr float kCalendarInset = 110;  // the daily challenge button's calendar badge and its margin
constexpr float kMenuGap = 30;

// `y` is the title's centre measured from the parent's centre. The home screen animates the
// returned text's object; the loading screen leaves it still.
eng::Text* Title(eng::GameObject* parent, float y) {
  eng::GameObject* title = widgets::RectChild(parent, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 220}, {0, y}});
  eng::Text* text = widgets::AddText(title, kGameTitle, theme::kFontTitle * 1.4f, theme::kText, true);
  text->shadowOffset = {0, -6};
  return text;
}

}  // namespace

UIHome* BuildHomeScreen(eng::GameObject* canvas) {
  eng::GameObject* screen = widgets::FullRectChild(canvas, "UIHome");
  widgets::AddImage(screen, eng::Shape::Rect, theme::kBackground);
  auto* home = screen->AddComponent<UIHome>();

  eng::Text* title = Title(screen, kTitleY);
  auto* drop = title->gameObject()->AddComponent<eng::TweenClip>();
  // Runs on unscaled time, so a slowed or stopped game clock cannot hold the title off its place.
  drop->unscaledTime = true;
  drop->AddTrack({eng::TweenTrack::Kind::AnchoredPosition, {0, kTitleY + 500}, {0, kTitleY}, 0, kTitleDropSeconds,
                  eng::Ease::OutBack});
  // Parks the title at 520 + 500 = 1020, almost wholly above the reference canvas's top edge at
  // 960, so it is not seen at rest before the drop plays.
  drop->GotoStart();

  eng::GameObject* menu = widgets::RectChild(screen, "Menu", {{0.5f, 0.5f}, {0.5f, 0.5f}, {900, 900}, {0, -160}});
  auto* pop = menu->AddComponent<eng::TweenClip>();
  pop->unscaledTime = true;
  // Scales the menu object itself, so the checkpoint line and all the buttons grow together;
  // anything to be part of the pop must be its child.
  pop->AddTrack({eng::TweenTrack::Kind::Scale, {0.6f, 0.6f}, {1, 1}, 0, kButtonsPopSeconds, eng::Ease::OutBack});
  pop->GotoStart();
  home->anims = {drop, pop};

  // The player's progress: the best floor under the title, the coins in the top corner.
  eng::GameObject* best = widgets::RectChild(screen, "BestFloor", {{0.5f, 0.5f}, {0.5f, 0.5f}, {900, 70}, {0, kBestFloorY}});
  // The text starts empty and is reached later through this pointer, as are the coin badge and the
  // checkpoint line.
  home->mBestFloor = widgets::AddText(best, "", theme::kFontBody, theme::kGold, true);
  home->mCoin = dialogkit::MakeCoinBadge(screen, {{1, 1}, {1, 1}, dialogkit::kCoinBadgeSize, {-30, -30}});

  eng::GameObject* checkpoint = widgets::RectChild(menu, "Checkpoint", dialogkit::Row(380, {900, 90}));
  home->mCheckpointText = widgets::AddText(checkpoint, "", theme::kFontBody, theme::kSuccess, true);

  // One gap between the rows and between the two small buttons.
  const eng::Vec2 big{theme::kButtonWidth + 240, theme::kButtonHeight + 40};
  // Two small buttons and their gap span one big button: (660 - 30) / 2 = 315 each.
  const eng::Vec2 half{(big.x - kMenuGap) / 2, theme::kButtonHeight};
  dialogkit::MakeClickButton(menu, "Play", dialogkit::Row(big.y + kMenuGap, big), theme::kButtonPrimary, "Play",
                             dialogkit::OnDialog(home, &UIHome::ShowGame), theme::kFontHeading);

  UIButton* daily = dialogkit::MakeClickButton(menu, "DailyChallenge", dialogkit::Row(0, big), theme::kButton,
                                               "Daily Challenge", dialogkit::OnDialog(home, &UIHome::ShowDailyChallenge));
  eng::GameObject* dailyObject = daily->gameObject();
  // The label moves right of the calendar badge so the two never touch.
  if (eng::Text* label = dailyObject->GetComponentInChildren<eng::Text>()) {
    eng::Transform& t = label->gameObject()->transform();
    t.SetSizeDelta({-kCalendarInset, 0});
    // Narrowing a stretched label by 110 pulls both edges in by 55; shifting it right by 55 then
    // puts the left edge 110 in and the right edge back where it was.
    t.SetAnchoredPosition({kCalendarInset / 2, 0});
  }
  eng::GameObject* calendar =
      widgets::RectChild(dailyObject, "Calendar", {{0, 0.5f}, {0, 0.5f}, {96, 96}, {30, 0}});
  widgets::AddImage(calendar, eng::Shape::RoundedRect, theme::kText, theme::kRadiusSmall);
  home->mDailyChallengeDate = widgets::FillLabel(calendar, "Date", "", theme::kFontBody, theme::kTextOnAccent, true);
  // The dot's centre is 14 in from the button's top right corner and its radius is 22, so it juts
  // 8 units past both edges.
  eng::GameObject* tip = widgets::RectChild(dailyObject, "Tip", {{1, 1}, {0.5f, 0.5f}, {44, 44}, {-14, -14}});
  widgets::AddImage(tip, eng::Shape::Circle, theme::kDanger);
  // Hidden from the start, so no mark shows until something switches it on through
  // `mDailyChallengeTip`.
  tip->SetActive(false);
  home->mDailyChallengeTip = tip;

  // Half of each height plus the gap below the daily button's centre: -(180 + 140) / 2 - 30 =
  // -190. The daily button ends at -90 and the small ones begin at -120.
  const float smallY = -(big.y + half.y) / 2 - kMenuGap;
  // The centres lie 172.5 to either side, so the inner edges are 30 apart and the outer ones, at
  // 330, line up with the big buttons.
  dialogkit::MakeClickButton(menu, "Options", {{0.5f, 0.5f}, {0.5f, 0.5f}, half, {-(half.x + kMenuGap) / 2, smallY}},
                             theme::kButtonSecondary, "Options", dialogkit::OnDialog(home, &UIHome::ShowOption));
  dialogkit::MakeClickButton(menu, "Rate", {{0.5f, 0.5f}, {0.5f, 0.5f}, half, {(half.x + kMenuGap) / 2, smallY}},
                             theme::kButtonSecondary, "Rate Us", dialogkit::OnDialog(home, &UIHome::ShowRate));
  return home;
}

UILoadingScene* BuildLoadingScreen(eng::GameObject* canvas) {
  eng::GameObject* screen = widgets::FullRectChild(canvas, "UILoadingScene");
  eng::Image* back = widgets::AddImage(screen, eng::Shape::Rect, theme::kBackground);
  back->raycastTarget = true;  // nothing below takes touches while loading
  auto* loading = screen->AddComponent<UILoadingScene>();
  Title(screen, 200);
  eng::GameObject* progress =
      widgets::RectChild(screen, "Progress", {{0.5f, 0.5f}, {0.5f, 0.5f}, {600, 120}, {0, -120}});
  loading->uiLoadingProgress = widgets::AddText(progress, "0%", theme::kFontHeading, theme::kAccent, true);
  // The percentage ends at -180, the bar spans -196 to -224 and the hint starts at -240, which
  // leaves 16 units between them; move or resize them together.
  eng::GameObject* track = widgets::RectChild(screen, "Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {640, 28}, {0, -210}});
  widgets::AddImage(track, eng::Shape::RoundedRect, theme::kPanel, 14);
  eng::Image* bar = widgets::AddImage(widgets::FullRectChild(track, "Fill"), eng::Shape::RoundedRect, theme::kAccent, 14);
  bar->fillMethod = eng::Image::FillMethod::Horizontal;
  // Starts empty to agree with the "0%" above. The fill keeps the track's full rect, and progress
  // changes only the fill amount.
  bar->SetFillAmount(0);
  loading->mProgressBar = bar;
  eng::GameObject* hint = widgets::RectChild(screen, "Hint", {{0.5f, 0.5f}, {0.5f, 0.5f}, {800, 80}, {0, -280}});
  widgets::AddText(hint, "Loading", theme::kFontSmall, theme::kTextMuted);
  return loading;
}

}  // namespace game
