#include "scene/ChallengeScreen.h"

#include "challenge/BoardChallenge.h"
#include "challenge/DeadLineCheckChallenge.h"
#include "challenge/PlayerChallenge.h"
#include "challenge/UIGameChallenge.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "play/LayerManager.h"
#include "scene/FieldScreen.h"
#include "scene/Theme.h"
#include "scene/Widgets.h"

namespace game {

UIGameChallenge* BuildChallengeScreen(eng::GameObject* canvas) {
  constexpr const FieldLayout& L = kChallengeFieldLayout;
  eng::GameObject* screen = widgets::FullRectChild(canvas, "UIGameChallenge");
  screen->SetLayer(layers::kUI);
  auto* ui = screen->AddComponent<UIGameChallenge>();
  eng::Handle<UIGameChallenge> game(ui);

  widgets::AddImage(widgets::FullRectChild(screen, "Background"), eng::Shape::Rect, theme::kBackground);

  FieldParts field = BuildField(screen, L);
  field.deadline->AddComponent<DeadLineCheckChallenge>();
  eng::GameObject* pieces = nullptr;
  auto* board = BuildBoardObject(field.clip, L, &pieces)->AddComponent<BoardChallenge>();
  board->mBrickParent = pieces;
  ui->mBoard = board;
  LauncherParts launcher = BuildLauncher(field.field, L);
  ui->mDragGuide = BuildDragGuide(field.field, L);

  FieldButtons buttons;
  buttons.pause = [game] { if (game) game->PauseGame(); };
  buttons.halve = [game] { if (game) game->BricksCutValue(); };
  buttons.breakRow = [game] { if (game) game->BricksCutRow(); };
  buttons.ballsDown = [game] { if (game) game->FallDownBalls(); };
  buttons.speedUp = [game] { if (game) game->BallsSpeedUp(); };

  // Top bar: pause, the score with the rows still to come under it, coins.
  eng::GameObject* top = nullptr;
  ui->mCoin = BuildTopBar(screen, &top, buttons);
  eng::GameObject* scoreObject = widgets::RectChild(top, "Score", {{0.5f, 1}, {0.5f, 1}, {500, 130}, {0, -60}});
  ui->mScore = widgets::AddText(scoreObject, "0", theme::kFontTitle + 20, theme::kText, true);
  eng::GameObject* rowsObject = widgets::RectChild(top, "RemainRows", {{0.5f, 1}, {0.5f, 1}, {560, 60}, {0, -195}});
  ui->mRemainRow = widgets::AddText(rowsObject, "", theme::kFontSmall, theme::kAccent);

  ui->mPlayer = static_cast<PlayerChallenge*>(&BuildBottomBarAndShooter(
      screen, launcher, buttons, [](eng::GameObject* g) -> Player& { return *g->AddComponent<PlayerChallenge>(); }));
  return ui;
}

}  // namespace game
