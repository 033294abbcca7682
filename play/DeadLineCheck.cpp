/*
 * Sorts what enters a deadline trigger, first by physics layer and then by component. Item pieces
 * are told to remove themselves, while a brick is handed back, and the classic trigger passes its
 * row to the classic screen as the floor that ended the game.
 */
#include "play/DeadLineCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "play/ClassicFieldOwner.h"
#include "play/FieldContext.h"
#include "play/FieldLinks.h"
#include "play/LayerManager.h"
#include "play/NewAddBall.h"
#include "play/NewAddCoin.h"
#include "play/NewBrick.h"
#include "play/NewColumnLaser.h"
#include "play/NewCrossLaser.h"
#include "play/NewDoubleLife.h"
#include "play/NewFaker.h"
#include "play/NewRowlaser.h"

namespace game {

NewBrick* DeadLineContact(eng::Collider2D* other, const FieldContext& context) {
  if (!other) return nullptr;
  eng::GameObject* g = other->gameObject();
  const LayerManager& layers = *context.Layers();
  // Anything on another layer, a ball for instance, leaves before the component lookups.
  if (g->layer() != layers.LayerBrick && g->layer() != layers.LayerProperty) return nullptr;
  // The comma runs the removal first and then yields null, so an item never reaches the caller as
  // a brick.
  if (auto* p = g->GetComponent<NewAddBall>()) return p->AddBallDead(), nullptr;
  if (auto* p = g->GetComponent<NewAddCoin>()) return p->AddCoinDead(), nullptr;
  if (auto* p = g->GetComponent<NewDoubleLife>()) return p->DoubleLifeDead(), nullptr;
  if (auto* p = g->GetComponent<NewFaker>()) return p->FakerDead(), nullptr;
  if (auto* p = g->GetComponent<NewRowlaser>()) return p->RowLaserDead(), nullptr;
  if (auto* p = g->GetComponent<NewColumnLaser>()) return p->ColumnLaserDead(), nullptr;
  if (auto* p = g->GetComponent<NewCrossLaser>()) return p->CrossLaserDead(), nullptr;
  return g->GetComponent<NewBrick>();
}

void DeadLineCheck::OnTriggerEnter2D(eng::Collider2D* other) {
  // Items are already removed inside the call, even when no classic screen exists to take the game
  // over.
  if (NewBrick* brick = DeadLineContact(other, ContextOf(kClassicType)))
    if (ClassicFieldOwner* screen = ClassicOwner()) screen->GameOver(brick->mRow);
}

}  // namespace game
