#include "play/FieldLinks.h"

#include <string>

#include "engine/core/GameObject.h"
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

namespace {
ChallengeLinks gChallengeLinks;
}  // namespace

void InstallChallengeLinks(ChallengeLinks links) { gChallengeLinks = links; }

PlayScreen* PlayScreenOf(int32_t type) {
  return type == kClassicType ? static_cast<PlayScreen*>(ClassicScreen()) : ChallengePlayScreen();
}

PlayScreen* ChallengePlayScreen() { return gChallengeLinks.screen ? gChallengeLinks.screen() : nullptr; }

PlayField* FieldOf(int32_t type, const char* who) {
  PlayField* field = type == kClassicType ? static_cast<PlayField*>(ClassicBoard())
                                          : (gChallengeLinks.board ? gChallengeLinks.board() : nullptr);
  if (!field) eng::Log::Warning(std::string(who) + ": no field to report to");
  return field;
}

void PlaceOnCell(eng::GameObject& piece, eng::GameObject* parent, int32_t row, int32_t column, int32_t type) {
  eng::Transform& t = piece.transform();
  piece.SetParent(parent);
  t.SetLocalPosition(eng::Vec3{0, 0, 0});
  t.SetLocalScale(1);
  const float cell = GridOf(type).cellSize;
  t.SetAnchoredPosition({static_cast<float>(column) * cell, static_cast<float>(row) * cell});
}

}  // namespace game
