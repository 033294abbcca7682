/*
 * Builds the daily challenge calendar screen and registers the three templates of its calendar.
 * The builders create the objects and store them in the fields of the calendar components; the
 * day, weekday, month and day-count labels start empty. Taps come back through listeners: a cell
 * selects itself, a play button calls the month item, and the arrows and the back button call the
 * screen. Most positions derive from the grid's size, so a new cell size also moves the arrows,
 * the progress bar and the play buttons.
 */
#include "scene/DailyChallengeScreen.h"

#include <array>

#include "engine/core/Prefabs.h"
#include "engine/platform/Painter.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Text.h"
#include "levels/screens/UIDailyChallenge.h"
#include "levels/screens/UIDailyChallengeCalendarDateItem.h"
#include "levels/screens/UIDailyChallengeCalendarMonthItem.h"
#include "levels/screens/UIDailyChallengeCalendarWeekItem.h"
#include "scene/DialogKit.h"
#include "scene/Glyphs.h"
#include "scene/Theme.h"
#include "scene/Widgets.h"

namespace game {

namespace {

using eng::Vec2;
using widgets::Place;

// The grid: 7 columns of day cells under one row of weekday headers.
constexpr Vec2 kCellSize{136, 112};
constexpr Vec2 kCellSpacing{8, 8};
// One header row and six weeks. A 31-day month that starts in the last column needs 6 + 31 = 37
// cells, more than the 35 of five weeks.
constexpr int kGridRows = 7;
// Gaps lie only between cells, hence one fewer than the cells: 7 * 136 + 6 * 8 = 1000 wide and 7 *
// 112 + 6 * 8 = 832 high.
constexpr Vec2 kGridSize{7 * kCellSize.x + 6 * kCellSpacing.x, kGridRows * kCellSize.y + (kGridRows - 1) * kCellSpacing.y};
constexpr float kGridPadding = 24;
constexpr float kScreenWidth = 1080;  // the reference canvas
// The top bar's back button and coins line up with the month's arrows, over the grid's edges.
constexpr float kBarInset = (kScreenWidth - kGridSize.x) / 2;
constexpr float kCellRadius = 22;
constexpr float kMarkWidth = 6;
constexpr Vec2 kPlayButtonSize{640, theme::kButtonHeight};
// Measured down from the month panel's centre. The panel ends at 832 / 2 + 24 = 440, a gap of 40
// follows, and half the button's height brings its top edge to exactly 480.
constexpr float kPlayPanelY = -(kGridSize.y / 2 + kGridPadding + 40 + theme::kButtonHeight / 2);
constexpr float kMonthItemY = -40;  // the grid's centre above the screen's centre
constexpr float kScreenPopSeconds = 0.22f;

// Day looks: done, today, past (unlocked by a video) and future read apart at a glance.
constexpr eng::Color kDayArrived = theme::kButton;
constexpr eng::Color kDayFuture = theme::kButtonDisabled;
constexpr eng::Color kDayDone = theme::kSuccess;
constexpr eng::Color kDayToday = theme::kAccent;
constexpr eng::Color kDaySelected = theme::kGold;

// The future, playable and finished looks all take their number from here, so it keeps its size
// and place when a cell changes its look.
eng::Text* DayNumber(eng::GameObject* parent, const char* name, eng::Color color) {
  return widgets::FillLabel(parent, name, "", theme::kFontBody - 4, color, true);
}

// Template of a weekday header. It has the size of a day cell because it fills the first row of
// the same grid; the label is held 10 units above the cell's bottom edge, close to the days below
// it.
eng::GameObject* BuildWeekItem(eng::GameObject* parent) {
  eng::GameObject* root = widgets::RectChild(parent, "UIDailyChallengeCalendarWeekItem", {{0.5f, 0.5f}, {0.5f, 0.5f}, kCellSize, {}});
  auto* week = root->AddComponent<UIDailyChallengeCalendarWeekItem>();
  eng::GameObject* label = widgets::RectChild(root, "Text", {{0.5f, 0}, {0.5f, 0}, {kCellSize.x, 60}, {0, 10}});
  week->mText = widgets::AddText(label, "", theme::kFontSmall, theme::kTextMuted, true);
  return root;
}

// Template of a day cell. It holds all the looks of a day stacked on each other, and the component
// gets a handle to each one to switch them. Only the unplayable dim and the selection frame are
// switched off here; the other looks are left active, so a new cell shows a proper day only once
// its state has been set.
eng::GameObject* BuildDateItem(eng::GameObject* parent) {
  eng::GameObject* root = widgets::RectChild(parent, "UIDailyChallengeCalendarDateItem", {{0.5f, 0.5f}, {0.5f, 0.5f}, kCellSize, {}});
  auto* date = root->AddComponent<UIDailyChallengeCalendarDateItem>();
  // All that is drawn hangs under Content, so hiding this one object can blank a cell while its
  // root still holds its place in the grid.
  eng::GameObject* content = widgets::FullRectChild(root, "Content");
  date->mContent = content;

  eng::GameObject* future = widgets::FullRectChild(content, "NotArrived");
  widgets::AddImage(future, eng::Shape::RoundedRect, kDayFuture, kCellRadius);
  // mText ends up with three labels in this order: future, playable, finished. The day's number
  // has to be written to each of them, since any one may be the visible one.
  date->mText.push_back(DayNumber(future, "Text", theme::kTextMuted));
  date->mNotArrived = future;

  // The arrived look carries the tap, so days to come cannot be selected.
  eng::GameObject* arrived = widgets::FullRectChild(content, "Arrived");
  eng::Image* arrivedBack = widgets::AddImage(arrived, eng::Shape::RoundedRect, kDayArrived, kCellRadius);
  arrivedBack->raycastTarget = true;
  auto* tap = arrived->AddComponent<eng::Button>();
  tap->targetGraphic = arrivedBack;
  // The listener keeps a handle instead of a raw pointer, so a tap that comes after the component
  // is gone does nothing.
  eng::Handle<UIDailyChallengeCalendarDateItem> cell = date;
  tap->onClick.AddListener([cell] {
    if (cell) cell->Select();
  });
  date->mArrived = arrived;

  // Drawn in child order: today's tint and the past day's badge under the number; a completed
  // day's green face over everything.
  eng::GameObject* today = widgets::FullRectChild(arrived, "Today");
  // The tint is a quarter opaque, so the plate of the arrived look still shows through it; the
  // full-strength outline is what marks today.
  eng::Image* ring = widgets::AddImage(today, eng::Shape::RoundedRect,
                                       eng::Color{kDayToday.r, kDayToday.g, kDayToday.b, 0.25f}, kCellRadius);
  ring->outlineColor = kDayToday;
  ring->outlineWidth = kMarkWidth;
  date->mToday = today;

  // A past day asks for a video: a small play badge in the corner.
  eng::GameObject* past = widgets::RectChild(arrived, "PastDay", {{1, 1}, {1, 1}, {26, 19}, {-19, -16}});
  eng::Image* badge = widgets::AddImage(past, eng::Shape::None, theme::kTextMuted);
  badge->decoration = glyphs::PaintVideoBadge;
  date->mPastDay = past;

  // PlayableDay holds nothing but the number and UnfinishDay has no graphic at all, so the plate,
  // today's tint and the badge stay visible beneath them. The unplayable dim comes later in child
  // order and therefore darkens the number too.
  eng::GameObject* playable = widgets::FullRectChild(arrived, "PlayableDay");
  date->mText.push_back(DayNumber(playable, "Text", theme::kText));
  date->mPlayableDay = playable;
  date->mUnfinishDay = widgets::FullRectChild(arrived, "UnfinishDay");
  eng::GameObject* unplayable = widgets::FullRectChild(arrived, "UnplayableDay");
  widgets::AddImage(unplayable, eng::Shape::RoundedRect, theme::kDim, kCellRadius);
  unplayable->SetActive(false);
  date->mUnplayableDay = unplayable;

  eng::GameObject* finished = widgets::FullRectChild(arrived, "FinishDay");
  widgets::AddImage(finished, eng::Shape::RoundedRect, kDayDone, kCellRadius);
  date->mText.push_back(DayNumber(finished, "Text", theme::kTextOnAccent));
  eng::GameObject* check = widgets::RectChild(finished, "Check", {{1, 1}, {1, 1}, {24, 20}, {-17, -15}});
  eng::Image* tick = widgets::AddImage(check, eng::Shape::None, theme::kTextOnAccent);
  tick->decoration = glyphs::PaintCheck;
  date->mFinishDay = finished;

  // The frame is a child of Content and not of the arrived look, and comes last, so it is drawn
  // over whichever face is showing. Its fill is clear, which leaves only the outline visible.
  eng::GameObject* selected = widgets::FullRectChild(content, "Selected");
  eng::Image* frame = widgets::AddImage(selected, eng::Shape::RoundedRect, eng::colors::kClear, kCellRadius);
  frame->outlineColor = kDaySelected;
  frame->outlineWidth = kMarkWidth + 2;
  selected->SetActive(false);
  date->mSelected = selected;
  return root;
}

/// One mode of the play panel: its active button and the greyed look standing in for it.
void BuildPlayMode(eng::GameObject* panel, const char* name, const char* label, eng::Color color, bool video,
                   UIDailyChallengeCalendarMonthItem* month, eng::Handle<eng::GameObject>& modeOut,
                   eng::Handle<eng::GameObject>& buttonOut, eng::Handle<eng::GameObject>& maskOut) {
  eng::GameObject* mode = widgets::FullRectChild(panel, name);
  const Place place{{0.5f, 0.5f}, {0.5f, 0.5f}, kPlayButtonSize, {0, 0}};
  UIButton* button = dialogkit::MakeClickButton(mode, std::string(name) + "Button", place, color, label,
                                                dialogkit::OnDialog(month, &UIDailyChallengeCalendarMonthItem::Play),
                                                theme::kFontHeading);
  // The mask shares the button's place and has no click handler, so swapping the two changes the
  // look and stops the taps without moving anything.
  eng::GameObject* mask = widgets::RectChild(mode, std::string(name) + "ButtonMask", place);
  widgets::AddImage(mask, eng::Shape::RoundedRect, theme::kButtonDisabled, theme::kRadiusButton);
  widgets::FillLabel(mask, "Label", label, theme::kFontHeading, theme::kTextMuted, true);
  if (video) {
    // Both looks get their own badge, so it stays in place when they are swapped; the one on the
    // mask is muted like its label.
    for (eng::GameObject* owner : {button->gameObject(), mask}) {
      eng::GameObject* icon = widgets::RectChild(owner, "Video", {{0, 0.5f}, {0, 0.5f}, {64, 48}, {60, 0}});
      eng::Image* glyph = widgets::AddImage(icon, eng::Shape::None, owner == mask ? theme::kTextMuted : theme::kText);
      glyph->decoration = glyphs::PaintVideoBadge;
    }
  }
  // A mode starts hidden with its real button chosen over the mask, so showing the mode alone
  // gives a working button.
  mask->SetActive(false);
  mode->SetActive(false);
  modeOut = mode;
  buttonOut = button->gameObject();
  maskOut = mask;
}

// Template of a month: the bordered panel, an empty grid for the headers and days, and the play
// modes. The play panel is a child of the root yet lies below its plate, so the buttons move with
// the month.
eng::GameObject* BuildMonthItem(eng::GameObject* parent) {
  eng::GameObject* root = widgets::RectChild(parent, "UIDailyChallengeCalendarMonthItem",
                                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {kGridSize.x + 2 * kGridPadding, kGridSize.y + 2 * kGridPadding}, {}});
  auto* month = root->AddComponent<UIDailyChallengeCalendarMonthItem>();
  eng::Image* back = widgets::AddImage(root, eng::Shape::RoundedRect, theme::kPanel, theme::kRadiusPanel);
  back->outlineColor = theme::kPanelBorder;
  back->outlineWidth = theme::kBorderWidth;

  eng::GameObject* grid = widgets::RectChild(root, "Dates", {{0.5f, 0.5f}, {0.5f, 0.5f}, kGridSize, {}});
  auto* layout = grid->AddComponent<eng::GridLayoutGroup>();
  layout->columns = 7;
  layout->cellSize = kCellSize;
  layout->spacing = kCellSpacing;
  month->mDateItemParent = grid;

  eng::GameObject* panel = widgets::RectChild(root, "PlayPanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, kPlayButtonSize, {0, kPlayPanelY}});
  // The three modes share one spot and one handler, Play on the month item; the handler has to
  // tell from its own state which of them was tapped. Each call fills the month's own handles
  // through the reference parameters.
  BuildPlayMode(panel, "Play", "Play", theme::kButtonPrimary, false, month, month->mPlay, month->mPlayButton,
                month->mPlayButtonMask);
  // The leading spaces push the word to the right, clear of the video badge at the button's left
  // end.
  BuildPlayMode(panel, "VideoPlay", "     Unlock", theme::kButtonSecondary, true, month, month->mVideoPlay,
                month->mVideoPlayButton, month->mVideoPlayButtonMask);
  BuildPlayMode(panel, "Replay", "Replay", theme::kSuccess, false, month, month->mReplay, month->mReplayButton,
                month->mReplayButtonMask);
  // This has to follow the Replay call above, which sets mReplayButton. Only the real button's
  // label is recoloured to read on the green; the mask keeps its muted text.
  if (eng::Text* label = month->mReplayButton->GetComponentInChildren<eng::Text>()) label->color = theme::kTextOnAccent;
  return root;
}

// Square button with a chevron, centred on its parent's middle and shifted by `x`. The label is
// empty because the arrow is a painted child.
UIButton* PageButton(eng::GameObject* parent, const char* name, float x, bool left,
                     std::function<void()> onClick) {
  UIButton* button = dialogkit::MakeClickButton(parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {theme::kIconButton, theme::kIconButton}, {x, 0}},
                                                theme::kButton, "", std::move(onClick));
  eng::GameObject* arrow = widgets::RectChild(button->gameObject(), "Arrow", {{0.5f, 0.5f}, {0.5f, 0.5f}, {50, 60}, {0, 0}});
  eng::Image* glyph = widgets::AddImage(arrow, eng::Shape::None, theme::kText);
  glyph->decoration = left ? glyphs::PaintChevronLeft : glyphs::PaintChevronRight;
  return button;
}

}  // namespace

// Has to run before anything instantiates these templates. The keys are the components' own
// kTemplate constants, so registration and use cannot drift apart.
void RegisterCalendarPrefabs() {
  eng::Prefabs::Register(UIDailyChallengeCalendarWeekItem::kTemplate, BuildWeekItem);
  eng::Prefabs::Register(UIDailyChallengeCalendarDateItem::kTemplate, BuildDateItem);
  eng::Prefabs::Register(UIDailyChallengeCalendarMonthItem::kTemplate, BuildMonthItem);
}

UIDailyChallenge* BuildDailyChallengeScreen(eng::GameObject* canvas) {
  eng::GameObject* screen = widgets::FullRectChild(canvas, "UIDailyChallenge");
  // The background takes raycasts, so touches that miss the controls stop here and do not reach
  // what lies behind the screen.
  widgets::AddImage(screen, eng::Shape::Rect, theme::kBackground)->raycastTarget = true;
  auto* daily = screen->AddComponent<UIDailyChallenge>();

  // Top bar: back, title, coins.
  eng::GameObject* top = widgets::RectChild(screen, "TopBar", {{0.5f, 1}, {0.5f, 1}, {kScreenWidth, 240}, {0, 0}});
  // DoClose belongs to the base class, so the template argument is spelled out to have the screen
  // passed as a UIDialog.
  UIButton* back = PageButton(top, "Back", 0, true, dialogkit::OnDialog<UIDialog>(daily, &UIDialog::DoClose));
  // Replaces the centred placement from PageButton: the button's top left corner now sits 40 units
  // in, since (1080 - 1000) / 2 = 40, and 70 down.
  back->transform().MakeRect({0, 1}, {0, 1}, {0, 1}, {theme::kIconButton, theme::kIconButton}, {kBarInset, -70});
  // Between the back button and the coins, whatever the width of the screen.
  eng::GameObject* title = widgets::RectChild(top, "Title", {{0.5f, 1}, {0.5f, 1}, {400, 130}, {-20, -70}});
  eng::Text* titleText = widgets::AddText(title, "Daily Challenge", theme::kFontHeading, theme::kText, true);
  titleText->shadowOffset = {0, -4};
  titleText->shrinkToFit = true;
  daily->mCoin = dialogkit::MakeCoinBadge(top, {{1, 1}, {1, 1}, dialogkit::kCoinBadgeSize, {-kBarInset, -70}});

  // Everything below the bar pops in as one block.
  eng::GameObject* body = widgets::RectChild(screen, "Body", {{0.5f, 0.5f}, {0.5f, 0.5f}, {kScreenWidth, 1500}, {0, -40}});
  auto* pop = body->AddComponent<eng::TweenClip>();
  // Runs on unscaled time, so the pop still plays while game time is slowed or stopped.
  pop->unscaledTime = true;
  pop->AddTrack({eng::TweenTrack::Kind::Scale, {0.85f, 0.85f}, {1, 1}, 0, kScreenPopSeconds, eng::Ease::OutBack});
  // Puts the body at its starting scale of 0.85 at once, so it is not seen at full size before the
  // pop plays.
  pop->GotoStart();
  daily->anims = {pop};

  // Top edge of the month panel in the body's coordinates: -40 + 416 + 24 = 400. The progress row
  // is centred 60 above it, at 460, and the month header 180 above it, at 580.
  const float gridTop = kMonthItemY + kGridSize.y / 2 + kGridPadding;
  eng::GameObject* header = widgets::RectChild(body, "Month", {{0.5f, 0.5f}, {0.5f, 0.5f}, {kGridSize.x, theme::kIconButton}, {0, gridTop + 180}});
  // Half a button is taken off the offset so that the arrow's outer edge, not its centre, meets
  // the grid's edge at 500 from the middle.
  daily->mLastPage = PageButton(header, "LastPage", -kGridSize.x / 2 + theme::kIconButton / 2, true,
                                dialogkit::OnDialog(daily, &UIDailyChallenge::LastPage))->gameObject();
  daily->mNextPage = PageButton(header, "NextPage", kGridSize.x / 2 - theme::kIconButton / 2, false,
                                dialogkit::OnDialog(daily, &UIDailyChallenge::NextPage))->gameObject();
  eng::GameObject* monthName = widgets::RectChild(header, "Name", {{0.5f, 0.5f}, {0.5f, 0.5f}, {600, theme::kIconButton}, {0, 0}});
  daily->mCalendarMonth = widgets::AddText(monthName, "", theme::kFontTitle, theme::kText, true);
  daily->mCalendarMonth->shadowOffset = {0, -5};

  // The month's progress: a bar and the number of days it counts.
  eng::GameObject* progress = widgets::RectChild(body, "Progress", {{0.5f, 0.5f}, {0.5f, 0.5f}, {kGridSize.x, 60}, {0, gridTop + 60}});
  // The 200 units left free hold the count and its caption: the bar ends at 800, the count spans
  // 820 to 910 and the caption 920 to 1000.
  const float barWidth = kGridSize.x - 200;
  eng::GameObject* track = widgets::RectChild(progress, "Bar", {{0, 0.5f}, {0, 0.5f}, {barWidth, 32}, {0, 0}});
  widgets::AddImage(track, eng::Shape::RoundedRect, theme::kButtonDisabled, 16);
  eng::Image* fill = widgets::AddImage(widgets::FullRectChild(track, "Fill"), eng::Shape::RoundedRect, kDayDone, 16);
  // The fill has the full size of the track and is revealed from the side by its fill amount, so
  // progress is set as a share from 0 to 1 and never by resizing. It starts empty.
  fill->fillMethod = eng::Image::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  daily->mMonthCompleteProgress = fill;
  eng::GameObject* days = widgets::RectChild(progress, "Days", {{1, 0.5f}, {1, 0.5f}, {90, 60}, {-90, 0}});
  daily->mMonthDateMax = widgets::AddText(days, "", theme::kFontBody, theme::kText, true);
  daily->mMonthDateMax->alignment = eng::HAlign::Right;
  eng::GameObject* daysCaption = widgets::RectChild(progress, "DaysCaption", {{1, 0.5f}, {1, 0.5f}, {80, 60}, {0, -2}});
  widgets::AddText(daysCaption, "days", theme::kFontSmall, theme::kTextMuted);

  // The screen's own month is made by calling the template's builder directly, so it matches the
  // registered template. Moving its root by -40 carries the grid and the play buttons along, which
  // is the offset gridTop already counts in.
  eng::GameObject* monthItem = BuildMonthItem(body);
  monthItem->transform().SetAnchoredPosition({0, kMonthItemY});
  daily->mCalendarMonthItem = monthItem->GetComponent<UIDailyChallengeCalendarMonthItem>();
  return daily;
}

}  // namespace game
