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
  ui->mDragGuide = BuildDragGuide(screen, L);

  FieldButtons buttons;
  buttons.pause = [game] { if (game) game->PauseGame(); };
  buttons.halve = [game] { if (game) game->BricksCutValue(); };
  buttons.breakRow = [game] { if (game) game->BricksCutRow(); };
  buttons.ballsDown = [game] { if (game) game->FallDownBalls(); };
  buttons.speedUp = [game] { if (game) game->BallsSpeedUp(); };

  // Top bar: pause, the score with the rows still to come under it, coins.
  eng::GameObject* top = nullptr;
  ui->mCoin = BuildTopBar(screen, L, &top, buttons);
  ui->mScore = AddTopBarTitle(top, "0");
  ui->mRemainRow = AddTopBarSubtitle(top, "RemainRows", "", theme::kAccent, 560);

  ui->mPlayer = static_cast<PlayerChallenge*>(&BuildBottomBarAndShooter(
      screen, L, launcher, buttons, [](eng::GameObject* g) -> Player& { return *g->AddComponent<PlayerChallenge>(); }));
  return ui;
}

}  // namespace game
