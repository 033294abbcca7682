#include "scene/FieldScreen.h"

#include <algorithm>
#include <string>

#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/LineRenderer.h"
#include "engine/physics2d/ScenePhysics.h"
#include "play/BottomBorderCheck.h"
#include "play/LayerManager.h"
#include "play/Player.h"
#include "play/PlayField.h"
#include "play/PropPrices.h"
#include "scene/DialogKit.h"
#include "scene/FieldFeedback.h"
#include "scene/PhysicsLayers.h"
#include "scene/PieceParts.h"
#include "scene/Theme.h"
#include "scene/VolleyPainter.h"
#include "scene/Widgets.h"
#include "ui/AimGuide.h"

namespace game {

namespace {

using eng::Vec2;

constexpr float kWallThickness = 200;
constexpr float kBorderTopY = -kFieldBallRadius;  // balls rest with their centre on the launcher line
constexpr float kButtonsCentreY = play_layout::kButtonBarHeight / 2;  // above the layout's bottom
constexpr float kInTurnButtonWidth = 400;
constexpr float kPropButtonWidth = 400;
constexpr float kButtonGap = 40;
constexpr float kOffScreenDrop = 700;  // how far the bottom buttons travel out, below the tallest screens
constexpr float kButtonSlideSeconds = 0.3f;
constexpr float kScoreWidth = 420;
constexpr float kDragTextGap = 4;
constexpr float kCountBelowBall = -46;  // the ball count's centre under the resting ball
constexpr Vec2 kFingerSize{34, 76};  // the drag hint's finger  // between the resting ball and the drag hint's words

// A solid (or trigger) box of the field, `centre`/`size` in field units.
eng::GameObject* FieldBox(eng::GameObject* field, std::string name, Vec2 centre, Vec2 size, int layer,
                          bool trigger) {
  // Anchored at the field's lower left corner with the pivot in the middle, so `centre` can be
  // used directly as the position.
  eng::GameObject* g = widgets::RectChild(field, std::move(name), {{0, 0}, {0.5f, 0.5f}, size, centre});
  g->SetLayer(layer);
  auto* box = g->AddComponent<eng::BoxCollider2D>();
  box->size = size;
  box->isTrigger = trigger;
  // Comes last, once layer, size and trigger flag are set, so that the collider is built from the
  // final values.
  box->Rebuild();
  return g;
}

// A bottom button's slide; the button takes taps only at rest at the clip's `shownEnd`.
eng::TweenClip* SlideClip(eng::GameObject* object, Vec2 from, Vec2 to, eng::TweenClip::Touchable shownEnd) {
  auto* clip = object->AddComponent<eng::TweenClip>();
  clip->touchable = shownEnd;
  clip->AddTrack({eng::TweenTrack::Kind::AnchoredPosition, from, to, 0, kButtonSlideSeconds, eng::Ease::OutQuad});
  return clip;
}

// Keeps the ball count under the resting ball inside the field: near a wall it slides inwards, so
// a count like "x104" is never cut at the field's (and the screen's) edge.
class CountInField : public eng::Component {
 public:
  eng::Handle<eng::Text> count;
  float halfField = 0;  // the launcher stands in the middle of the field
  float y = 0;          // under the ball

  void LateUpdate() override {
    eng::GameObject* ball = gameObject()->parent();
    if (!ball || !count) return;
    const float ballX = ball->transform().localPosition().x;
    // The words' half width, as wide as a bold digit is at most.
    const float half = std::min(transform().RectSize().x / 2,
                                0.32f * count->fontSize * static_cast<float>(count->text.size()) + 4);
    const float x = std::clamp(0.0f, -halfField + half - ballX, halfField - half - ballX);
    transform().SetAnchoredPosition({x, y});
  }
};

}  // namespace

// The order of creation is the order of drawing: back plate, column guides, deadline glow and
// mark, then the clip area, so that bricks cover the lines behind them. The colliders follow and
// draw nothing. The parts that later steps need are returned in FieldParts.
FieldParts BuildField(eng::GameObject* screen, const FieldLayout& layout) {
  FieldParts parts;
  const float width = layout.Width(), height = layout.fieldHeight;
  parts.field = play_layout::BuildFieldRoot(screen, layout.Size());
  eng::GameObject* field = parts.field;

  const float pad = layout.framePad;
  // The plate reaches past the field by framePad at the left, right and top, and by belowLine
  // under the launcher line. Its lower left corner is therefore at (-pad, -belowLine), and both
  // amounts are added to its size.
  eng::GameObject* back = widgets::RectChild(
      field, "FieldBack", {{0, 0}, {0, 0}, {width + 2 * pad, height + layout.belowLine + pad}, {-pad, -layout.belowLine}});
  auto* backImage = widgets::AddImage(back, eng::Shape::RoundedRect, theme::kField, theme::kRadiusPanel);
  backImage->outlineColor = theme::kFieldBorder;
  backImage->outlineWidth = theme::kBorderWidth;

  // Faint column guides and the deadline mark.
  const float cell = layout.grid.cellSize;
  // Starts at 1 and stops before the column count, so guides stand only between columns: six
  // columns give five lines. Each runs from the top of the deadline band to the top of the field.
  for (int c = 1; c < layout.grid.columns; ++c) {
    eng::GameObject* guide = widgets::RectChild(
        field, "ColumnGuide" + std::to_string(c),
        {{0, 0}, {0.5f, 0}, {2, height - layout.deadlineTopY}, {c * cell, layout.deadlineTopY}});
    widgets::AddImage(guide, eng::Shape::Rect, theme::kFieldBorder.WithAlpha(0.25f));
  }
  eng::GameObject* deadlineGlow = widgets::RectChild(
      field, "DeadlineGlow",
      {{0, 0}, {0, 0}, {width, layout.deadlineTopY - layout.deadlineBottomY}, {0, layout.deadlineBottomY}});
  // Fully transparent at first; DeadlineAlarm changes only its alpha.
  parts.deadlineGlow = widgets::AddImage(deadlineGlow, eng::Shape::Rect, theme::kDanger.WithAlpha(0));
  eng::GameObject* deadlineMark =
      widgets::RectChild(field, "DeadlineMark", {{0, 0}, {0, 0.5f}, {width, 4}, {0, layout.deadlineTopY}});
  // This colour and the height of 4 are the quiet look that DeadlineAlarm stores in Start and
  // restores later. The pivot is at mid-height, so the mark thickens evenly up and down while it
  // pulses.
  parts.deadlineMark = widgets::AddImage(deadlineMark, eng::Shape::Rect, theme::kDanger.WithAlpha(0.45f));

  // The mask covers exactly the field, so pieces that stand above its top edge are cut off.
  parts.clip = widgets::RectChild(field, "Clip", {{0, 0}, {0, 0}, {width, height}, {0, 0}});
  parts.clip->AddComponent<eng::RectMask2D>();

  // Walls: left, right and top are the walls a ball bounces off; the bottom border sits on the
  // launcher line; the deadline trigger lies below the warning row.
  const float wallHeight = height + 2 * kWallThickness;
  // With a thickness of 200 the centre is at x = -100 and the inner face at x = 0. The three walls
  // share the kUI layer, one of the two the aim guide looks for in BuildLauncher.
  FieldBox(field, "WallLeft", {-kWallThickness / 2, height / 2}, {kWallThickness, wallHeight}, layers::kUI, false);
  FieldBox(field, "WallRight", {width + kWallThickness / 2, height / 2}, {kWallThickness, wallHeight}, layers::kUI,
           false);
  FieldBox(field, "WallTop", {width / 2, height + kWallThickness / 2}, {width + 2 * kWallThickness, kWallThickness},
           layers::kUI, false);
  // On its own layer, so the aim guide does not hit it. Its top face lies one ball radius below y
  // = 0, which makes a landing ball stop with its centre on the launcher line.
  eng::GameObject* bottom = FieldBox(field, "BottomBorder", {width / 2, kBorderTopY - kWallThickness / 2},
                                     {width + 2 * kWallThickness, kWallThickness}, kLayerBottomBorder, false);
  bottom->AddComponent<BottomBorderCheck>();
  // A trigger, so bricks are detected without being blocked. It is 20 narrower than the field,
  // which keeps it 10 clear of each side wall.
  parts.deadline = FieldBox(field, "DeadLine", {width / 2, (layout.deadlineTopY + layout.deadlineBottomY) / 2},
                            {width - 20, layout.deadlineTopY - layout.deadlineBottomY}, kLayerDeadLine, true);
  return parts;
}

// Creates the moving board and, inside it, the container the pieces are added to, which is
// returned through `pieces`. Pieces keep their place in the container; moving the board alone
// brings all of them down.
eng::GameObject* BuildBoardObject(eng::GameObject* clip, const FieldLayout& layout, eng::GameObject** pieces) {
  const float cell = layout.grid.cellSize, startY = layout.grid.startAnchoredY;
  // Pieces stand with their centre at (cell c, cell r) in the container; the board moves one cell
  // down per floor from its start, so this offset puts the newest floor's centre where it belongs.
  const Vec2 containerOffset{cell / 2, layout.newestFloorCentreY - (startY - cell)};
  eng::GameObject* boardRect = widgets::RectChild(clip, "Board", {{0, 0}, {0, 0}, {layout.Width(), 0}, {0, startY}});
  *pieces = widgets::RectChild(boardRect, "Bricks", {{0, 0}, {0.5f, 0.5f}, {0, 0}, containerOffset});
  return boardRect;
}

void AddDeadlineAlarm(const FieldParts& field, PlayField* board, int32_t warningDistance) {
  auto* alarm = field.field->AddComponent<DeadlineAlarm>();
  alarm->mark = field.deadlineMark;
  alarm->glow = field.deadlineGlow;
  // The condition holds a handle instead of the raw pointer, so after the board is destroyed it
  // simply reports no warning and the mark goes quiet.
  eng::Handle<PlayField> watched = board;
  alarm->warning = [watched, warningDistance] { return watched && WarningRowTaken(*watched, warningDistance); };
}

eng::GameObject* BuildScreenRoot(eng::GameObject* canvas, const char* name) {
  eng::GameObject* screen = widgets::FullRectChild(canvas, name);
  screen->SetLayer(layers::kUI);
  // Added first, so whatever is put on the screen later lies over it.
  widgets::AddImage(widgets::FullRectChild(screen, "Background"), eng::Shape::Rect, theme::kBackground);
  return screen;
}

LauncherParts BuildLauncher(eng::GameObject* field, const FieldLayout& layout) {
  LauncherParts parts;
  eng::GameObject* launcher =
      widgets::RectChild(field, "Launcher", {{0, 0}, {0.5f, 0.5f}, {0, 0}, {layout.Width() / 2, 0}});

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
  guide->ballRadius = kFieldBallRadius * play_layout::kWorldUnitsPerFieldUnit;
  guide->layerMask = eng::LayerMask({layers::kUI, layers::kBrick});
  parts.aim->SetActive(false);
  // Every ball in use is a child of the gun, drawn by this one painter.
  auto* volley = parts.gun->AddChild("Volley")->AddComponent<VolleyPainter>();
  volley->ballRadius = kFieldBallRadius;
  volley->ringColor = pieces::kLifeGreen;

  // The ball resting at the launcher between turns, with the ball count under it.
  parts.ball = launcher->AddChild("RestingBall");
  auto* face = parts.ball->AddComponent<eng::SpriteRenderer>();
  face->shape = eng::Shape::Circle;
  face->size = {2 * kFieldBallRadius, 2 * kFieldBallRadius};
  face->color = theme::kAccent;
  eng::GameObject* countObject =
      widgets::RectChild(parts.ball, "BallCount", {{0.5f, 0.5f}, {0.5f, 0.5f}, {200, 56}, {0, kCountBelowBall}});
  parts.count = widgets::AddText(countObject, "", theme::kFontSmall + 8, theme::kText, true);
  parts.count->shrinkToFit = true;
  auto* inField = countObject->AddComponent<CountInField>();
  inField->count = parts.count;
  inField->halfField = layout.Width() / 2;
  inField->y = kCountBelowBall;
  return parts;
}

eng::GameObject* BuildDragGuide(eng::GameObject* screen, const FieldLayout& layout) {
  eng::GameObject* hint = widgets::RectChild(screen, "DragGuide", {{0.5f, 0.5f}, {0.5f, 0}, {0, 190}, {0, 0}});
  // A finger, not a ball: the resting ball alone marks where the volley leaves from.
  eng::GameObject* hand = widgets::RectChild(hint, "Hand", {{0.5f, 1}, {0.5f, 1}, kFingerSize, {0, -40}});
  auto* fingertip = widgets::AddImage(hand, eng::Shape::RoundedRect, theme::kText.WithAlpha(0.35f), kFingerSize.x / 2);
  fingertip->outlineColor = theme::kAccent.WithAlpha(0.8f);
  fingertip->outlineWidth = 4;
  eng::GameObject* arrow = widgets::RectChild(hand, "Arrow", {{0.5f, 1}, {0.5f, 0}, {40, 32}, {0, 6}});
  widgets::AddImage(arrow, eng::Shape::Triangle, theme::kAccent);
  auto* sway = hand->AddComponent<eng::TweenClip>();
  sway->loops = -1;
  sway->autoPlay = true;
  sway->AddTrack({eng::TweenTrack::Kind::AnchoredPosition, {-120, -40}, {120, -40}, 0, 0.9f, eng::Ease::InOutSine});
  sway->AddTrack({eng::TweenTrack::Kind::AnchoredPosition, {120, -40}, {-120, -40}, 0.9f, 0.9f, eng::Ease::InOutSine});
  eng::GameObject* textObject = widgets::RectChild(hint, "Text", {{0.5f, 0}, {0.5f, 0}, {0, 60}, {0, 0}});
  widgets::AddText(textObject, "Drag to aim, release to shoot", theme::kFontBody, theme::kTextMuted);
  // The hint stands on the launcher line; its words clear above the resting ball, under the hand.
  eng::Handle<eng::GameObject> heldHint = hint, heldText = textObject;
  const float launcherX = layout.Width() / 2;
  play_layout::ViewOf(screen).Follow([heldHint, heldText, launcherX](const play_layout::Placement& p) {
    if (!heldHint || !heldText) return;
    heldHint->transform().SetSizeDelta({p.frameSize.x, 190});
    heldHint->transform().SetAnchoredPosition(p.FieldToCanvas({launcherX, 0}));
    heldText->transform().SetSizeDelta({p.frameSize.x, 60});
    heldText->transform().SetAnchoredPosition({0, kFieldBallRadius * p.zoom + kDragTextGap});
  });
  return hint;
}

// A HUD label whose words follow the layout's HUD text scale (a landscape window enlarges them).
void FollowHudText(eng::GameObject* screen, eng::Text* label) {
  eng::Handle<eng::Text> held = label;
  const float fontSize = label->fontSize;
  play_layout::ViewOf(screen).Follow([held, fontSize](const play_layout::Placement& p) {
    if (held) held->fontSize = fontSize * p.hudTextScale;
  });
}

eng::Text* BuildTopBar(eng::GameObject* screen, const FieldLayout& layout, eng::GameObject** bar,
                       const FieldButtons& buttons) {
  eng::GameObject* top =
      play_layout::BlockBar(screen, "TopBar", 1, play_layout::kHudHeight);
  *bar = top;
  dialogkit::MakeClickButton(top, "PauseButton", {{0, 1}, {0, 1}, {theme::kIconButton, theme::kIconButton}, {0, -30}},
                             theme::kButton, "II", buttons.pause, theme::kFontHeading);
  eng::Text* coin = dialogkit::MakeCoinBadge(top, {{1, 1}, {1, 1}, dialogkit::kCoinBadgeSize, {0, -30}});
  coin->gameObject()->AddComponent<LabelPop>()->label = coin;
  FollowHudText(screen, coin);
  if (eng::Text* pause = top->transform().Find("PauseButton")->gameObject().GetComponentInChildren<eng::Text>())
    FollowHudText(screen, pause);
  return coin;
}

eng::Text* AddTopBarTitle(eng::GameObject* bar, const std::string& text) {
  // Between the pause button and the coins, whatever its number.
  eng::GameObject* object = widgets::RectChild(bar, "Score", {{0.5f, 1}, {0.5f, 1}, {kScoreWidth, 130}, {0, -16}});
  eng::Text* score = widgets::AddText(object, text, theme::kFontTitle + 20, theme::kText, true);
  score->shrinkToFit = true;  // the highest floors stay clear of the pause button and the coins
  FollowHudText(bar->parent(), score);
  return score;
}

eng::Text* AddTopBarSubtitle(eng::GameObject* bar, const char* name, const std::string& text, eng::Color color,
                             float width) {
  eng::GameObject* object = widgets::RectChild(bar, name, {{0.5f, 1}, {0.5f, 1}, {width, 56}, {0, -146}});
  eng::Text* label = widgets::AddText(object, text, theme::kFontSmall, color);
  FollowHudText(bar->parent(), label);
  return label;
}

Player& BuildBottomBarAndShooter(eng::GameObject* screen, const FieldLayout& layout, const LauncherParts& launcher,
                                 const FieldButtons& buttons,
                                 const std::function<Player&(eng::GameObject*)>& addShooter) {
  eng::GameObject* bottom = play_layout::BlockBar(screen, "BottomBar", 0, play_layout::kButtonBarHeight);
  const float leftX = -(kPropButtonWidth + kButtonGap) / 2, rightX = (kPropButtonWidth + kButtonGap) / 2;
  const Vec2 propsIn{0, 0}, propsOut{0, -kOffScreenDrop};
  eng::GameObject* props = widgets::RectChild(
      bottom, "Props", {{0.5f, 0}, {0.5f, 0}, {2 * kPropButtonWidth + kButtonGap, play_layout::kButtonBarHeight}, propsIn});
  auto* propsClip = SlideClip(props, propsIn, propsOut, eng::TweenClip::Touchable::AtRestAtStart);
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
  propButton("HalveButton", leftX, "Halve", kHalvePrice, buttons.halve);
  propButton("BreakRowButton", rightX, "Break row", kBreakRowPrice, buttons.breakRow);

  const Vec2 inTurnSize{kInTurnButtonWidth, theme::kButtonHeight};
  eng::GameObject* ballsDown =
      dialogkit::MakeClickButton(bottom, "BallsDownButton",
                                 {{0.5f, 0}, {0.5f, 0.5f}, inTurnSize, {leftX, kButtonsCentreY - kOffScreenDrop}},
                                 theme::kButton, "Recall  balls", buttons.ballsDown)
          ->gameObject();
  auto* ballsDownClip = SlideClip(ballsDown, {leftX, kButtonsCentreY - kOffScreenDrop}, {leftX, kButtonsCentreY},
                                 eng::TweenClip::Touchable::AtRestAtEnd);

  eng::GameObject* speedUp =
      dialogkit::MakeClickButton(bottom, "SpeedUpButton",
                                 {{0.5f, 0}, {0.5f, 0.5f}, inTurnSize, {rightX, kButtonsCentreY - kOffScreenDrop}},
                                 theme::kButton, "", buttons.speedUp)
          ->gameObject();
  eng::GameObject* gaugeObject = widgets::FullRectChild(speedUp, "Gauge");
  auto* gauge = widgets::AddImage(gaugeObject, eng::Shape::RoundedRect, theme::kButtonPrimary, theme::kRadiusButton);
  gauge->fillMethod = eng::Image::FillMethod::Horizontal;
  gauge->SetFillAmount(0);
  speedUp->AddComponent<SpeedUpCaption>()->label =
      widgets::FillLabel(speedUp, "Label", SpeedUpCaption::kCaption, theme::kFontBody, theme::kText, true);
  auto* speedUpClip = SlideClip(speedUp, {rightX, kButtonsCentreY - kOffScreenDrop}, {rightX, kButtonsCentreY},
                                 eng::TweenClip::Touchable::AtRestAtEnd);

  // The drag line, over everything but the pop-ups.
  eng::GameObject* dragLineObject = screen->AddChild("DragLine");
  auto* dragLine = dragLineObject->AddComponent<eng::LineRenderer>();
  dragLine->color = theme::kText.WithAlpha(0.35f);
  dragLine->width = 8;

  Player& player = addShooter(screen->AddChild("Player"));
  player.mGun = launcher.gun;
  player.mBall = launcher.ball;
  player.mBallsNumText = launcher.count;
  player.mLine = launcher.aim;
  player.mLineRenderer = dragLine;
  player.mBtnBallsDown = ballsDownClip;
  player.mBtnBricksTools = propsClip;
  player.mBtnSpeedUp = speedUpClip;
  player.mBtnSpeedUpImage = gauge;
  // The ball count pops when the stock shown between turns changes, not while a volley counts down.
  auto* countPop = launcher.count->gameObject()->AddComponent<LabelPop>();
  countPop->label = launcher.count;
  eng::Handle<Player> shooter = &player;
  countPop->atRest = [shooter] { return shooter && !shooter->InputLocked(); };
  return player;
}

}  // namespace game
