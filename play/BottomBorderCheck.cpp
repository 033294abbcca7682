#include "play/BottomBorderCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "play/FieldContext.h"
#include "play/LayerManager.h"
#include "play/NewBall.h"

namespace game {

void BottomBorderCheck::OnCollisionEnter2D(const eng::Collision2D& collision) {
  // The border is the same on both fields: the ball's type code says whose field it is.
  NewBall* ball = NewBall::Of(collision.ball);
  if (!ball) return;
  const LayerManager& layers = *ContextOf(ball->mType).Layers();
  if (collision.otherLayer != layers.LayerBall && collision.otherLayer != layers.LayerFallingBall) return;
  ball->CheckDead();
}

}  // namespace game
