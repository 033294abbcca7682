/*
 * Makes a weekday header from its template, placed at its parent's origin at normal scale; the
 * grid's arrangement is left to the caller.
 */
#include "levels/screens/UIDailyChallengeCalendarWeekItem.h"

#include "engine/core/Prefabs.h"

namespace game {

UIDailyChallengeCalendarWeekItem* UIDailyChallengeCalendarWeekItem::Create(eng::GameObject* parent) {
  eng::GameObject* g = eng::Prefabs::Instantiate(kTemplate, parent);
  if (!g) return nullptr;
  g->transform().SetLocalPosition(eng::Vec2{0, 0});
  g->transform().SetLocalScale(1.0f);
  return g->GetComponent<UIDailyChallengeCalendarWeekItem>();
}

}  // namespace game
