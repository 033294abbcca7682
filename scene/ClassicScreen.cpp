#include "scene/ClassicScreen.h"

#include <string>

#include "engine/tween/TweenClip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "play/Board.h"
#include "play/DeadLineCheck.h"
#include "play/NewBrick.h"
#include "play/LayerManager.h"
#include "play/Player.h"
#include "scene/FieldFeedback.h"
#include "scene/FieldScreen.h"
#include "scene/PhysicsLayers.h"
#include "scene/PickupGuides.h"
#include "scene/Theme.h"
#include "scene/Widgets.h"
#include "ui/UIGame.h"

namespace game {

namespace {

using eng::Vec2;
constexpr const FieldLayout& L = kClassicFieldLayout;

constexpr float kBannerPopSeconds = 0.35f;
// "Level   1234   Checkpoint" fits on one line.
constexpr float kBannerWidth = 940;
constexpr float kBannerTextPad = 36;  // the words' margin inside the plate, at each end
// Banners stand over the field's upper half (field units).
constexpr float kBannerFieldY = 520;

eng::Text* BannerText(eng::GameObject* screen, std::string name, std::string text, eng::Color color,
                      eng::TweenClip** clipOut) {
  eng::GameObject* banner =
      widgets::RectChild(screen, std::move(name), {{0.5f, 0.5f}, {0.5f, 0.5f}, {kBannerWidth, 150}, {0, 0}});
  eng::Handle<eng::GameObject> held = banner;
  play_layout::ViewOf(screen).Follow([held](const play_layout::Placement& p) {
    if (held) held->transform().SetAnchoredPosition(p.FieldToCanvas({L.Width() / 2, kBannerFieldY}));
  });
  // A solid plate, so the words read over the bricks and pick-ups behind them.
  auto* plate = widgets::AddImage(banner, eng::Shape::RoundedRect, theme::kPanel, theme::kRadiusPanel);
  plate->outlineColor = color;
  plate->outlineWidth = theme::kBorderWidth;
  eng::Text* label = widgets::FillLabel(banner, "Text", std::move(text), theme::kFontHeading - 6, color, true);
  label->transform().SetSizeDelta({-2 * kBannerTextPad, 0});
  label->shrinkToFit = true;  // the highest checkpoints stay inside the plate
  label->shadowOffset = {0, -4};
  auto* clip = banner->AddComponent<eng::TweenClip>();
  clip->AddTrack({eng::TweenTrack::Kind::Scale, {0, 0}, {1, 1}, 0, kBannerPopSeconds, eng::Ease::OutBack});
  banner->transform().SetLocalScale(0);
  *clipOut = clip;
  return label;
}

}  // namespace

UIGame* BuildClassicScreen(eng::GameObject* canvas) {
  eng::GameObject* screen = BuildScreenRoot(canvas, "UIGame");
  auto* ui = screen->AddComponent<UIGame>();
  eng::Handle<UIGame> game(ui);

  FieldParts field = BuildField(screen, L);
  field.deadline->AddComponent<DeadLineCheck>();
  auto* board = AddBoard<Board>(field, L);
  ui->mBoard = board;
  AddDeadlineAlarm(field, board, NewBrick::kClassicWarningDistance);
  LauncherParts launcher = BuildLauncher(field.field, L);
  ui->mDragGuide = BuildDragGuide(screen, L);

  // Banners stand on the screen, unmagnified, over the field's upper half.
  eng::TweenClip* clip = nullptr;
  BannerText(screen, "CheckpointBanner", "New  Checkpoint!", theme::kSuccess, &clip);
  ui->mCheckpointAnim = clip;
  BannerText(screen, "ResumeBanner", "Welcome  Back!", theme::kAccent, &clip);
  ui->mResumeChallengeAnim = clip;
  ui->mStartCheckpointText = BannerText(screen, "StartCheckpointBanner", "", theme::kGold, &clip);
  ui->mStartCheckpointAnim = clip;

  const FieldButtons buttons = ScreenButtons(game);

  // Top bar: pause, score and best in the middle, coins.
  eng::GameObject* top = nullptr;
  ui->mCoin = BuildTopBar(screen, L, &top, buttons);
  ui->mScore = AddTopBarTitle(top, "");
  ui->mBestScore = AddTopBarSubtitle(top, "Best", "Best :  ", theme::kGold, 500);

  screen->AddComponent<PickupGuides>()->game = ui;
  ui->mPlayer = &BuildBottomBarAndShooter(screen, L, launcher, buttons,
                                          [](eng::GameObject* g) -> Player& { return *g->AddComponent<Player>(); });
  return ui;
}

}  // namespace game
