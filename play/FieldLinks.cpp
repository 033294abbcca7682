#include "play/FieldLinks.h"

#include <string>

#include "engine/services/Log.h"
#include "play/Board.h"
#include "play/Player.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"

namespace game {

UIGame* ClassicScreen() { return UIControl::gUIControl ? UIControl::gUIControl->uiGame.Get() : nullptr; }

Board* ClassicBoard() {
  UIGame* screen = ClassicScreen();
  return screen ? screen->mBoard.Get() : nullptr;
}

Player* ClassicPlayer() {
  UIGame* screen = ClassicScreen();
  return screen ? screen->mPlayer.Get() : nullptr;
}

ChallengeLink* RequireChallengeLink(const char* who) {
  ChallengeLink* link = ChallengeLink::Current();
  if (!link) eng::Log::Warning(std::string(who) + ": no challenge field to report to");
  return link;
}

}  // namespace game
