#include "scene/ClassicScreen.h"

#include <string>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ScenePhysics.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"
#include "play/Board.h"
#include "play/BottomBorderCheck.h"
#include "play/DeadLineCheck.h"
#include "play/LayerManager.h"
#include "play/Player.h"
#include "scene/DialogKit.h"
#include "scene/PhysicsLayers.h"
#include "scene/Theme.h"
#include "scene/Widgets.h"
#include "ui/AimGuide.h"
#include "ui/UIGame.h"

namespace game {

namespace {

using eng::Vec2;
using widgets::Place;
namespace L = classic_layout;

constexpr float kWallThickness = 200;
constexpr float kBorderTopY = -L::kBallRadius;  // balls rest with their centre on the launcher line
constexpr float kBoardStartY = 790;
// Pieces stand with their centre at (100 c, 100 r) in the container; the board moves 100 down per
// floor from 790, so an offset of 90 puts the newest floor's centre at 780.
constexpr Vec2 kPieceContainerOffset{L::kCell / 2, L::kNewestFloorCentreY - (kBoardStartY - L::kCell)};
constexpr float kButtonsCentreY = field_layout::kButtonBarHeight / 2;  // above the block's bottom
constexpr float kInTurnButtonWidth = 400;
constexpr float kPropButtonWidth = 400;
constexpr float kButtonGap = 40;
constexpr float kOffScreenDrop = 700;   // how far the bottom buttons travel out, below the tallest screens
constexpr float kButtonSlideSeconds = 0.3f;
constexpr float kBannerPopSeconds = 0.35f;
// "Level   1234   Checkpoint" fits on one line.
constexpr float kBannerWidth = 940;
// Banners stand over the field's upper half (field units).
constexpr float kBannerFieldY = 520;

// A solid (or trigger) box of the field, `centre`/`size` in field units.
eng::GameObject* FieldBox(eng::GameObject* field, std::string name, Vec2 centre, Vec2 size, int layer,
                          bool trigger) {
  eng::GameObject* g = widgets::RectChild(field, std::move(name), {{0, 0}, {0.5f, 0.5f}, size, centre});
  g->SetLayer(layer);
  auto* box = g->AddComponent<eng::BoxCollider2D>();
  box->size = size;
  box->isTrigger = trigger;
  box->Rebuild();
  return g;
}

eng::TweenClip* SlideClip(eng::GameObject* object, Vec2 from, Vec2 to) {
  auto* clip = object->AddComponent<eng::TweenClip>();
  clip->AddTrack({eng::TweenTrack::Kind::AnchoredPosition, from, to, 0, kButtonSlideSeconds, eng::Ease::OutQuad});
  return clip;
}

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

struct FieldParts {
  eng::GameObject* field = nullptr;
  eng::GameObject* clip = nullptr;
};

FieldParts BuildField(eng::GameObject* screen) {
  FieldParts parts;
  // The field's own rect: lower-left corner at the launcher line's left end.
  parts.field = field_layout::BuildFieldRoot(screen, L::kField);
  eng::GameObject* field = parts.field;

  const float pad = L::kField.framePad;
  eng::GameObject* back = widgets::RectChild(
      field, "FieldBack",
      {{0, 0}, {0, 0}, {L::kFieldWidth + 2 * pad, L::kFieldHeight + L::kBelowLine + pad}, {-pad, -L::kBelowLine}});
  auto* backImage = widgets::AddImage(back, eng::Shape::RoundedRect, theme::kField, theme::kRadiusPanel);
  backImage->outlineColor = theme::kFieldBorder;
  backImage->outlineWidth = theme::kBorderWidth;

  // Faint column guides and the deadline mark.
  for (int c = 1; c < 7; ++c) {
    eng::GameObject* guide = widgets::RectChild(
        field, "ColumnGuide" + std::to_string(c),
        {{0, 0}, {0.5f, 0}, {2, L::kFieldHeight - L::kDeadlineTopY}, {c * L::kCell, L::kDeadlineTopY}});
    widgets::AddImage(guide, eng::Shape::Rect, theme::kFieldBorder.WithAlpha(0.25f));
  }
  eng::GameObject* deadlineMark = widgets::RectChild(
      field, "DeadlineMark", {{0, 0}, {0, 0.5f}, {L::kFieldWidth, 4}, {0, L::kDeadlineTopY}});
  widgets::AddImage(deadlineMark, eng::Shape::Rect, theme::kDanger.WithAlpha(0.45f));

  // Pieces are clipped to the field while they slide in from above.
  parts.clip = widgets::RectChild(field, "Clip", {{0, 0}, {0, 0}, {L::kFieldWidth, L::kFieldHeight}, {0, 0}});
  parts.clip->AddComponent<eng::RectMask2D>();

  // Walls: left, right and top are the walls a ball bounces off; the bottom border sits on the
  // launcher line; the deadline trigger lies below the warning row.
  const float wallHeight = L::kFieldHeight + 2 * kWallThickness;
  FieldBox(field, "WallLeft", {-kWallThickness / 2, L::kFieldHeight / 2}, {kWallThickness, wallHeight},
           layers::kUI, false);
  FieldBox(field, "WallRight", {L::kFieldWidth + kWallThickness / 2, L::kFieldHeight / 2},
           {kWallThickness, wallHeight}, layers::kUI, false);
  FieldBox(field, "WallTop", {L::kFieldWidth / 2, L::kFieldHeight + kWallThickness / 2},
           {L::kFieldWidth + 2 * kWallThickness, kWallThickness}, layers::kUI, false);
  eng::GameObject* bottom =
      FieldBox(field, "BottomBorder", {L::kFieldWidth / 2, kBorderTopY - kWallThickness / 2},
               {L::kFieldWidth + 2 * kWallThickness, kWallThickness}, kLayerBottomBorder, false);
  bottom->AddComponent<BottomBorderCheck>();
  eng::GameObject* deadline = FieldBox(
      field, "DeadLine", {L::kFieldWidth / 2, (L::kDeadlineTopY + L::kDeadlineBottomY) / 2},
      {L::kFieldWidth - 20, L::kDeadlineTopY - L::kDeadlineBottomY}, kLayerDeadLine, true);
  deadline->AddComponent<DeadLineCheck>();
  return parts;
}

Board* BuildBoard(eng::GameObject* clip) {
  eng::GameObject* boardRect = widgets::RectChild(clip, "Board", {{0, 0}, {0, 0}, {L::kFieldWidth, 0}, {0, kBoardStartY}});
  eng::GameObject* pieces = widgets::RectChild(boardRect, "Bricks", {{0, 0}, {0.5f, 0.5f}, {0, 0}, kPieceContainerOffset});
  auto* board = boardRect->AddComponent<Board>();
  board->mBrickParent = pieces;
  return board;
}

struct LauncherParts {
  eng::GameObject* gun = nullptr;
  eng::GameObject* ball = nullptr;
  eng::Text* count = nullptr;
  eng::GameObject* aim = nullptr;
};

LauncherParts BuildLauncher(eng::GameObject* field) {
  LauncherParts parts;
  eng::GameObject* launcher =
      widgets::RectChild(field, "Launcher", {{0, 0}, {0.5f, 0.5f}, {0, 0}, {L::kFieldWidth / 2, 0}});

  // The launcher: balls are fired from it, its rotation shows the aim.
  parts.gun = launcher->AddChild("Gun");
  parts.aim = parts.gun->AddChild("AimGuide");
  auto* aimLine = parts.aim->AddComponent<eng::LineRenderer>();
  aimLine->style = eng::LineRenderer::Style::Dotted;
  aimLine->color = theme::kAccent;
  aimLine->width = 12;
  aimLine->spacing = 34;
  aimLine->endAlpha = 0.35f;
  auto* guide = parts.aim->AddComponent<AimGuide>();
  guide->line = aimLine;
  guide->ballRadius = L::kBallRadius * field_layout::kWorldUnitsPerFieldUnit;
  guide->layerMask = eng::LayerMask({layers::kUI, layers::kBrick});
  parts.aim->SetActive(false);

  // The ball resting at the launcher between turns, with the ball count under it.
  parts.ball = launcher->AddChild("RestingBall");
  auto* face = parts.ball->AddComponent<eng::SpriteRenderer>();
  face->shape = eng::Shape::Circle;
  face->size = {2 * L::kBallRadius, 2 * L::kBallRadius};
  face->color = theme::kAccent;
  eng::GameObject* countObject = widgets::RectChild(parts.ball, "BallCount", {{0.5f, 0.5f}, {0.5f, 0.5f}, {200, 56}, {0, -46}});
  parts.count = widgets::AddText(countObject, "", theme::kFontSmall + 8, theme::kText, true);
  return parts;
}

// Over the deadline zone just above the launcher, where no brick of a game in play can stand.
eng::GameObject* BuildDragGuide(eng::GameObject* screen, const field_layout::Placement& placement) {
  eng::GameObject* hint = widgets::RectChild(
      screen, "DragGuide",
      {{0.5f, 0.5f}, {0.5f, 0}, {placement.frameSize.x, 190}, placement.FieldToCanvas({L::kFieldWidth / 2, 0})});
  eng::GameObject* hand = widgets::RectChild(hint, "Hand", {{0.5f, 1}, {0.5f, 1}, {64, 64}, {0, -40}});
  auto* fingertip = widgets::AddImage(hand, eng::Shape::Circle, theme::kText.WithAlpha(0.85f));
  fingertip->outlineColor = theme::kAccent;
  fingertip->outlineWidth = 6;
  eng::GameObject* arrow = widgets::RectChild(hand, "Arrow", {{0.5f, 1}, {0.5f, 0}, {40, 32}, {0, 6}});
  widgets::AddImage(arrow, eng::Shape::Triangle, theme::kAccent);
  auto* sway = hand->AddComponent<eng::TweenClip>();
  sway->loops = -1;
  sway->autoPlay = true;
  sway->AddTrack({eng::TweenTrack::Kind::AnchoredPosition, {-120, -40}, {120, -40}, 0, 0.9f, eng::Ease::InOutSine});
  sway->AddTrack({eng::TweenTrack::Kind::AnchoredPosition, {120, -40}, {-120, -40}, 0.9f, 0.9f, eng::Ease::InOutSine});
  eng::GameObject* textObject = widgets::RectChild(hint, "Text", {{0.5f, 0}, {0.5f, 0}, {placement.frameSize.x, 60}, {0, 6}});
  widgets::AddText(textObject, "Drag to aim, release to shoot", theme::kFontBody, theme::kTextMuted);
  return hint;
}

}  // namespace

UIGame* BuildClassicScreen(eng::GameObject* canvas) {
  eng::GameObject* screen = widgets::FullRectChild(canvas, "UIGame");
  screen->SetLayer(layers::kUI);
  auto* ui = screen->AddComponent<UIGame>();
  eng::Handle<UIGame> game(ui);

  widgets::AddImage(widgets::FullRectChild(screen, "Background"), eng::Shape::Rect, theme::kBackground);

  const field_layout::Placement placement = field_layout::Place(L::kField);
  FieldParts field = BuildField(screen);
  ui->mBoard = BuildBoard(field.clip);
  LauncherParts launcher = BuildLauncher(field.field);
  ui->mDragGuide = BuildDragGuide(screen, placement);

  const Vec2 bannerCentre = placement.FieldToCanvas({L::kFieldWidth / 2, kBannerFieldY});
  eng::TweenClip* clip = nullptr;
  BannerText(screen, "CheckpointBanner", "New  Checkpoint!", theme::kSuccess, bannerCentre, &clip);
  ui->mCheckpointAnim = clip;
  BannerText(screen, "ResumeBanner", "Welcome  Back!", theme::kAccent, bannerCentre, &clip);
  ui->mResumeChallengeAnim = clip;
  ui->mStartCheckpointText = BannerText(screen, "StartCheckpointBanner", "", theme::kGold, bannerCentre, &clip);
  ui->mStartCheckpointAnim = clip;

  // Top bar, as wide as the field's frame: pause, score and best in the middle, coins.
  eng::GameObject* top = field_layout::BlockBar(screen, "TopBar", placement, 1, field_layout::kHudHeight);
  dialogkit::MakeClickButton(top, "PauseButton",
                             {{0, 1}, {0, 1}, {theme::kIconButton, theme::kIconButton}, {0, -30}}, theme::kButton,
                             "II", [game] { if (game) game->PauseGame(); }, theme::kFontHeading);
  eng::GameObject* scoreObject = widgets::RectChild(top, "Score", {{0.5f, 1}, {0.5f, 1}, {500, 130}, {0, -16}});
  ui->mScore = widgets::AddText(scoreObject, "", theme::kFontTitle + 20, theme::kText, true);
  eng::GameObject* bestObject = widgets::RectChild(top, "Best", {{0.5f, 1}, {0.5f, 1}, {500, 56}, {0, -146}});
  ui->mBestScore = widgets::AddText(bestObject, "Best :  ", theme::kFontSmall, theme::kGold);
  eng::GameObject* coins = widgets::RectChild(top, "Coins", {{1, 1}, {1, 1}, {260, theme::kIconButton}, {0, -30}});
  auto* coinsBack = widgets::AddImage(coins, eng::Shape::RoundedRect, theme::kPanel, theme::kIconButton / 2);
  coinsBack->outlineColor = theme::kPanelBorder;
  coinsBack->outlineWidth = theme::kBorderWidth;
  dialogkit::MakeCoin(coins, {{0, 0.5f}, {0, 0.5f}, {70, 70}, {24, 0}});
  eng::GameObject* coinText = widgets::RectChild(coins, "Value", {{1, 0.5f}, {1, 0.5f}, {150, 80}, {-24, 0}});
  ui->mCoin = widgets::AddText(coinText, "", theme::kFontBody, theme::kText, true);
  ui->mCoin->alignment = eng::HAlign::Right;

  // Bottom bar: the props between turns, recall and speed-up during a turn.
  eng::GameObject* bottom =
      field_layout::BlockBar(screen, "BottomBar", placement, 0, field_layout::kButtonBarHeight);
  const float leftX = -(kPropButtonWidth + kButtonGap) / 2, rightX = (kPropButtonWidth + kButtonGap) / 2;
  const Vec2 propsIn{0, 0}, propsOut{0, -kOffScreenDrop};
  eng::GameObject* props = widgets::RectChild(
      bottom, "Props", {{0.5f, 0}, {0.5f, 0}, {placement.frameSize.x, field_layout::kButtonBarHeight}, propsIn});
  auto* propsClip = SlideClip(props, propsIn, propsOut);
  const Vec2 propSize{kPropButtonWidth, theme::kButtonHeight};
  auto propButton = [&](const char* name, float x, const char* title, int price, std::function<void()> onClick) {
    eng::GameObject* b = dialogkit::MakeClickButton(props, name, {{0.5f, 0}, {0.5f, 0.5f}, propSize, {x, kButtonsCentreY}},
                                                    theme::kButtonSecondary, "", std::move(onClick))
                             ->gameObject();
    eng::GameObject* titleObject = widgets::RectChild(b, "Title", {{0, 0.5f}, {0, 0.5f}, {250, 80}, {28, 0}});
    eng::Text* t = widgets::AddText(titleObject, title, theme::kFontSmall, theme::kText, true);
    t->alignment = eng::HAlign::Left;
    dialogkit::MakeCoin(b, {{1, 0.5f}, {1, 0.5f}, {44, 44}, {-92, 0}});
    eng::GameObject* priceObject = widgets::RectChild(b, "Price", {{1, 0.5f}, {1, 0.5f}, {64, 80}, {-22, 0}});
    eng::Text* p = widgets::AddText(priceObject, std::to_string(price), theme::kFontBody, theme::kGold, true);
    p->alignment = eng::HAlign::Right;
  };
  propButton("HalveButton", leftX, "Halve", 20, [game] { if (game) game->BricksCutValue(); });
  propButton("BreakRowButton", rightX, "Break row", 10, [game] { if (game) game->BricksCutRow(); });

  const Vec2 inTurnSize{kInTurnButtonWidth, theme::kButtonHeight};
  eng::GameObject* ballsDown =
      dialogkit::MakeClickButton(bottom, "BallsDownButton",
                                 {{0.5f, 0}, {0.5f, 0.5f}, inTurnSize, {leftX, kButtonsCentreY - kOffScreenDrop}},
                                 theme::kButton, "Recall  balls", [game] { if (game) game->FallDownBalls(); })
          ->gameObject();
  auto* ballsDownClip = SlideClip(ballsDown, {leftX, kButtonsCentreY - kOffScreenDrop}, {leftX, kButtonsCentreY});

  eng::GameObject* speedUp =
      dialogkit::MakeClickButton(bottom, "SpeedUpButton",
                                 {{0.5f, 0}, {0.5f, 0.5f}, inTurnSize, {rightX, kButtonsCentreY - kOffScreenDrop}},
                                 theme::kButton, "", [game] { if (game) game->BallsSpeedUp(); })
          ->gameObject();
  eng::GameObject* gaugeObject = widgets::FullRectChild(speedUp, "Gauge");
  auto* gauge = widgets::AddImage(gaugeObject, eng::Shape::RoundedRect, theme::kButtonPrimary, theme::kRadiusButton);
  gauge->fillMethod = eng::Image::FillMethod::Horizontal;
  gauge->SetFillAmount(0);
  widgets::FillLabel(speedUp, "Label", "Speed  x2", theme::kFontBody, theme::kText, true);
  auto* speedUpClip = SlideClip(speedUp, {rightX, kButtonsCentreY - kOffScreenDrop}, {rightX, kButtonsCentreY});

  // The drag line, over everything but the pop-ups.
  eng::GameObject* dragLineObject = screen->AddChild("DragLine");
  auto* dragLine = dragLineObject->AddComponent<eng::LineRenderer>();
  dragLine->color = theme::kText.WithAlpha(0.35f);
  dragLine->width = 8;

  auto* player = screen->AddChild("Player")->AddComponent<Player>();
  player->mGun = launcher.gun;
  player->mBall = launcher.ball;
  player->mBallsNumText = launcher.count;
  player->mLine = launcher.aim;
  player->mLineRenderer = dragLine;
  player->mBtnBallsDown = ballsDownClip;
  player->mBtnBricksTools = propsClip;
  player->mBtnSpeedUp = speedUpClip;
  player->mBtnSpeedUpImage = gauge;
  ui->mPlayer = player;
  return ui;
}

}  // namespace game
