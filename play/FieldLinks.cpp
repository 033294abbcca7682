/*
 * Keeps the lookup functions installed by the screens' folders and answers each query by calling
 * them afresh, so no screen or board pointer is stored here. A lookup not yet installed reads as
 * null, and the classic board and shooter are reached through their owner.
 */
#include "play/FieldLinks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "play/Board.h"
#include "play/ClassicFieldOwner.h"
#include "play/Player.h"

namespace game {

namespace {
// Null function pointers are constant-initialised, so an install made while the library loads is
// not overwritten afterwards.
ClassicLinks gClassicLinks;
ChallengeLinks gChallengeLinks;
}  // namespace

void InstallClassicLinks(ClassicLinks links) { gClassicLinks = links; }
void InstallChallengeLinks(ChallengeLinks links) { gChallengeLinks = links; }

ClassicFieldOwner* ClassicOwner() { return gClassicLinks.owner ? gClassicLinks.owner() : nullptr; }

Board* ClassicBoard() {
  ClassicFieldOwner* owner = ClassicOwner();
  return owner ? owner->mBoard.Get() : nullptr;
}

Player* ClassicPlayer() {
  ClassicFieldOwner* owner = ClassicOwner();
  return owner ? owner->mPlayer.Get() : nullptr;
}

FieldController* AppController() { return gClassicLinks.controller ? gClassicLinks.controller() : nullptr; }

PlayScreen* PlayScreenOf(int32_t type) {
  if (type != kClassicType) return ChallengePlayScreen();
  return gClassicLinks.screen ? gClassicLinks.screen() : nullptr;
}

PlayScreen* ChallengePlayScreen() { return gChallengeLinks.screen ? gChallengeLinks.screen() : nullptr; }

PlayField* ChallengeField() { return gChallengeLinks.board ? gChallengeLinks.board() : nullptr; }

PlayField* FieldOf(int32_t type, const char* who) {
  // Any code but kClassicType means the challenge, so its bricks can pass their shape number here.
  PlayField* field = type == kClassicType ? static_cast<PlayField*>(ClassicBoard()) : ChallengeField();
  if (!field) eng::Log::Warning(std::string(who) + ": no field to report to");
  return field;
}

void PlaceOnCell(eng::GameObject& piece, eng::GameObject* parent, int32_t row, int32_t column, int32_t type) {
  eng::Transform& t = piece.transform();
  // Parented first, because the local values set next are relative to the parent.
  piece.SetParent(parent);
  t.SetLocalPosition(eng::Vec3{0, 0, 0});
  t.SetLocalScale(1);
  const float cell = GridOf(type).cellSize;
  // Column gives x and row gives y: row 2, column 3 lands at (300, 200) on the classic grid and
  // (240, 160) on the challenge's.
  t.SetAnchoredPosition({static_cast<float>(column) * cell, static_cast<float>(row) * cell});
}

}  // namespace game
