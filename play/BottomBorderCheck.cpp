#include "play/BottomBorderCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "play/LayerManager.h"
#include "play/NewBall.h"

namespace game {

void BottomBorderCheck::OnCollisionEnter2D(const eng::Collision2D& collision) {
  const LayerManager& layers = *LayerManager::Instance();
  if (collision.otherLayer != layers.LayerBall && collision.otherLayer != layers.LayerFallingBall) return;
  if (NewBall* ball = NewBall::Of(collision.ball)) ball->CheckDead();
}

}  // namespace game
