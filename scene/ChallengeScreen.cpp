/*
 * Builds the challenge screen under the canvas and wires its parts into the UIGameChallenge it
 * returns. The field comes first, because the deadline check, board, alarm and launcher attach to
 * what it yields; the shooter comes last, as it takes the launcher and the buttons.
 */
#include "scene/ChallengeScreen.h"

#include "challenge/BoardChallenge.h"
#include "challenge/DeadLineCheckChallenge.h"
#include "challenge/PlayerChallenge.h"
#include "challenge/UIGameChallenge.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "play/LayerManager.h"
#include "play/NewBrick.h"
#include "scene/FieldScreen.h"
#include "scene/Theme.h"
#include "scene/Widgets.h"

namespace game {

UIGameChallenge* BuildChallengeScreen(eng::GameObject* canvas) {
  constexpr const FieldLayout& L = kChallengeFieldLayout;
  eng::GameObject* screen = BuildScreenRoot(canvas, "UIGameChallenge");
  auto* ui = screen->AddComponent<UIGameChallenge>();
  eng::Handle<UIGameChallenge> game(ui);

  FieldParts field = BuildField(screen, L);
  field.deadline->AddComponent<DeadLineCheckChallenge>();
  auto* board = AddBoard<BoardChallenge>(field, L);
  ui->mBoard = board;
  AddDeadlineAlarm(field, board, NewBrick::kChallengeWarningDistance);
  LauncherParts launcher = BuildLauncher(field.field, L);
  ui->mDragGuide = BuildDragGuide(screen, L);

  const FieldButtons buttons = ScreenButtons(game);

  // Top bar: pause, the score with the rows still to come under it, coins.
  eng::GameObject* top = nullptr;
  // Fills in top, which the title and subtitle below need as their parent.
  ui->mCoin = BuildTopBar(screen, L, &top, buttons);
  ui->mScore = AddTopBarTitle(top, "0");
  ui->mRemainRow = AddTopBarSubtitle(top, "RemainRows", "", theme::kAccent, 560);

  // The downcast holds only because the lambda adds a PlayerChallenge; if it created another kind
  // of Player, using the pointer would be undefined.
  ui->mPlayer = static_cast<PlayerChallenge*>(&BuildBottomBarAndShooter(
      screen, L, launcher, buttons, [](eng::GameObject* g) -> Player& { return *g->AddComponent<PlayerChallenge>(); }));
  return ui;
}

}  // namespace game
