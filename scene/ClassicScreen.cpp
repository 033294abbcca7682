#include "scene/ClassicScreen.h"

#include <string>

#include "engine/tween/TweenClip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "play/Board.h"
#include "play/DeadLineCheck.h"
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
// Banners stand over the field's upper half (field units).
constexpr float kBannerFieldY = 520;

eng::Text* BannerText(eng::GameObject* parent, std::string name, std::string text, eng::Color color,
                      Vec2 centre, eng::TweenClip** clipOut) {
  eng::GameObject* banner =
      widgets::RectChild(parent, std::move(name), {{0.5f, 0.5f}, {0.5f, 0.5f}, {kBannerWidth, 150}, centre});
  // A solid plate, so the words read over the bricks and pick-ups behind them.
  auto* plate = widgets::AddImage(banner, eng::Shape::RoundedRect, theme::kPanel, theme::kRadiusPanel);
  plate->outlineColor = color;
  plate->outlineWidth = theme::kBorderWidth;
  eng::Text* label = widgets::FillLabel(banner, "Text", std::move(text), theme::kFontHeading - 6, color, true);
  label->shadowOffset = {0, -4};
  auto* clip = banner->AddComponent<eng::TweenClip>();
  clip->AddTrack({eng::TweenTrack::Kind::Scale, {0, 0}, {1, 1}, 0, kBannerPopSeconds, eng::Ease::OutBack});
  banner->transform().SetLocalScale(0);
  *clipOut = clip;
  return label;
}

}  // namespace

UIGame* BuildClassicScreen(eng::GameObject* canvas) {
  eng::GameObject* screen = widgets::FullRectChild(canvas, "UIGame");
  screen->SetLayer(layers::kUI);
  auto* ui = screen->AddComponent<UIGame>();
  eng::Handle<UIGame> game(ui);

  widgets::AddImage(widgets::FullRectChild(screen, "Background"), eng::Shape::Rect, theme::kBackground);

  FieldParts field = BuildField(screen, L);
  field.deadline->AddComponent<DeadLineCheck>();
  eng::GameObject* pieces = nullptr;
  auto* board = BuildBoardObject(field.clip, L, &pieces)->AddComponent<Board>();
  board->mBrickParent = pieces;
  ui->mBoard = board;
  auto* alarm = field.field->AddComponent<DeadlineAlarm>();
  alarm->mark = field.deadlineMark;
  alarm->glow = field.deadlineGlow;
  eng::Handle<Board> boardHandle = board;
  alarm->warning = [boardHandle] { return boardHandle && ClassicWarningRowTaken(*boardHandle); };
  LauncherParts launcher = BuildLauncher(field.field, L);
  ui->mDragGuide = BuildDragGuide(screen, L);

  // Banners stand on the screen, unmagnified, over the field's upper half.
  const Vec2 bannerCentre = L.Placement().FieldToCanvas({L.Width() / 2, kBannerFieldY});
  eng::TweenClip* clip = nullptr;
  BannerText(screen, "CheckpointBanner", "New  Checkpoint!", theme::kSuccess, bannerCentre, &clip);
  ui->mCheckpointAnim = clip;
  BannerText(screen, "ResumeBanner", "Welcome  Back!", theme::kAccent, bannerCentre, &clip);
  ui->mResumeChallengeAnim = clip;
  ui->mStartCheckpointText = BannerText(screen, "StartCheckpointBanner", "", theme::kGold, bannerCentre, &clip);
  ui->mStartCheckpointAnim = clip;

  FieldButtons buttons;
  buttons.pause = [game] { if (game) game->PauseGame(); };
  buttons.halve = [game] { if (game) game->BricksCutValue(); };
  buttons.breakRow = [game] { if (game) game->BricksCutRow(); };
  buttons.ballsDown = [game] { if (game) game->FallDownBalls(); };
  buttons.speedUp = [game] { if (game) game->BallsSpeedUp(); };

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
