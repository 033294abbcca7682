/*
 * Watches the field on every update and, when the game screen is quiet, looks for the three kinds
 * of pick-up that have a guide page. The first kind that is present and that the board reports as
 * new opens its page, and the rest wait for a later update.
 */
#include "scene/PickupGuides.h"

#include <algorithm>

#include "play/Board.h"
#include "play/CellCodes.h"
#include "play/Player.h"
#include "ui/UIControl.h"
#include "ui/UIFloatDialog.h"
#include "ui/UIGame.h"

namespace game {

namespace {

// A pick-up can only be on screen in the newest floors.
constexpr size_t kFloorsOnScreen = 10;

bool OnField(const Board& board, int32_t code) {
  const auto& floors = board.mBoardBrickList;
  // With 14 floors the search covers indices 4 to 13. Testing the size first keeps the unsigned
  // subtraction from wrapping when there are fewer than ten.
  const size_t from = floors.size() > kFloorsOnScreen ? floors.size() - kFloorsOnScreen : 0;
  return std::any_of(floors.begin() + static_cast<std::ptrdiff_t>(from), floors.end(),
                     [code](const IntRow& floor) { return std::find(floor.begin(), floor.end(), code) != floor.end(); });
}

}  // namespace

std::array<PickupGuides::Kind, 3> PickupGuides::Kinds() {
  // The order here is the order in which kinds present together are shown.
  return {{{cell::kAddBall, "AddBall", [](Board& b) { return b.showAddBallGuide(); }},
           {cell::kDoubleLife, "DoubleLife", [](Board& b) { return b.showDoubleLifeGuide(); }},
           {cell::kFaker, "Faker", [](Board& b) { return b.showFakerGuide(); }}}};
}

bool PickupGuides::Quiet(UIGame& screen) const {
  const UIControl* control = screen.Controller();
  const Player* player = screen.mPlayer.Get();
  return control && player && screen.IsShow() && !screen.IsClosing() && screen.gameOverFloorIndex == -1 &&
         !player->InputLocked() && screen.LiveFloatSonCount() == 0 && control->mCurrentTopDialog.Get() == &screen &&
         !control->uiPropsGuide;  // the last guide may still be closing
}

void PickupGuides::Update() {
  UIGame* screen = game.Get();
  Board* board = screen ? screen->mBoard.Get() : nullptr;
  if (!board || !Quiet(*screen)) return;
  for (Kind& kind : kinds_) {
    if (kind.asked || !OnField(*board, kind.cellCode)) continue;
    // Set before the answer is known, so the board is asked once per kind even when it says no.
    kind.asked = true;
    if (kind.firstTime(*board)) {
      if (UIControl* control = screen->Controller()) control->ShowPropsGuide(kind.page);
      return;  // one guide at a time; the next waits for the next quiet moment
    }
  }
}

}  // namespace game
