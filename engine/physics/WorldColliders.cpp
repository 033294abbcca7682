// The world's collider bookkeeping: tree proxies, the changed region, collider-vs-trigger pairs.
#include "engine/physics/WorldState.h"

namespace eng {
using namespace world;

void PhysicsWorld::State::NoteChange(uint32_t index, const b2AABB& where) {
  ColliderSlot& s = colliders[index];
  if (!s.dirty) {
    s.dirty = true;
    dirtyColliders.push_back(index);
  }
  if (anyColliderChanged) {
    changedRegion.Combine(where);
  } else {
    changedRegion = where;
    anyColliderChanged = true;
  }
}

void PhysicsWorld::State::SyncProxy(uint32_t index) {
  ColliderSlot& s = colliders[index];
  bool wanted = s.alive && s.def.enabled && !s.geometry.IsEmpty();
  if (!wanted) {
    if (s.proxy != b2_nullNode) {
      tree.DestroyProxy(s.proxy);
      gridDirty = true;
    }
    s.proxy = b2_nullNode;
    return;
  }
  const b2AABB& box = s.geometry.bounds;
  if (s.proxy == b2_nullNode) {
    s.proxy = tree.CreateProxy(box, reinterpret_cast<void*>(static_cast<uintptr_t>(index)));
    gridDirty = true;
  } else {
    // No look-ahead from the displacement: colliders are placed by the scene, not integrated, and a field
    // slid down thousands of floors in one tween would otherwise get boxes spanning hundreds of floors.
    // A box still inside its fattened one leaves the tree (and so the grid) as it was.
    if (tree.MoveProxy(s.proxy, box, b2Vec2_zero)) gridDirty = true;
  }
}

void PhysicsWorld::State::ForgetPairsOf(uint32_t index) {
  std::erase_if(triggerPairs, [index](uint64_t key) {
    return static_cast<uint32_t>(key >> 32) == index || static_cast<uint32_t>(key) == index;
  });
}

void PhysicsWorld::State::EmitColliderTrigger(uint32_t a, uint32_t b) {
  const ColliderSlot& sa = colliders[a];
  const ColliderSlot& sb = colliders[b];
  // Side B is the trigger; of two triggers, the one in the higher slot.
  bool swap = !sb.def.isTrigger || (sa.def.isTrigger && a > b);
  if (swap) std::swap(a, b);
  const ColliderSlot& ca = colliders[a];
  const ColliderSlot& cb = colliders[b];
  ContactEvent e;
  e.kind = ContactKind::Trigger;
  e.colliderA = IdOf(a);
  e.colliderB = IdOf(b);
  e.userDataA = ca.def.userData;
  e.userDataB = cb.def.userData;
  e.layerA = ca.def.layer;
  e.layerB = cb.def.layer;
  b2Vec2 lo = b2Max(ca.geometry.bounds.lowerBound, cb.geometry.bounds.lowerBound);
  b2Vec2 hi = b2Min(ca.geometry.bounds.upperBound, cb.geometry.bounds.upperBound);
  e.point = {0.5f * (lo.x + hi.x), 0.5f * (lo.y + hi.y)};
  events.push_back(e);
}

void PhysicsWorld::State::UpdateColliderTriggerPairs() {
  if (dirtyColliders.empty()) return;
  std::sort(dirtyColliders.begin(), dirtyColliders.end());
  b2Transform identity;
  identity.SetIdentity();
  for (uint32_t x : dirtyColliders) {
    ColliderSlot& sx = colliders[x];
    sx.dirty = false;
    if (!sx.alive) continue;
    partners.clear();
    if (sx.proxy != b2_nullNode && triggerCount > 0) {
      QueryTree(tree, sx.geometry.bounds, [&](int32 proxy) {
        uint32_t y = IndexOf(proxy);
        if (y == x) return;
        const ColliderSlot& sy = colliders[y];
        if (!sx.def.isTrigger && !sy.def.isTrigger) return;
        if (!Collide(sx.def.layer, sy.def.layer)) return;
        if (b2TestOverlap(&sx.geometry.Shape(), 0, &sy.geometry.Shape(), 0, identity, identity)) partners.push_back(y);
      });
      std::sort(partners.begin(), partners.end());
    }
    std::erase_if(triggerPairs, [&](uint64_t key) {
      uint32_t lo = static_cast<uint32_t>(key >> 32), hi = static_cast<uint32_t>(key);
      if (lo != x && hi != x) return false;
      uint32_t other = lo == x ? hi : lo;
      return !std::binary_search(partners.begin(), partners.end(), other);
    });
    for (uint32_t y : partners) {
      uint64_t key = PairKey(x, y);
      auto at = std::lower_bound(triggerPairs.begin(), triggerPairs.end(), key);
      if (at != triggerPairs.end() && *at == key) continue;
      triggerPairs.insert(at, key);
      EmitColliderTrigger(x, y);
    }
  }
  dirtyColliders.clear();
}

void PhysicsWorld::State::RefreshGrid() {
  if (!gridDirty) return;
  grid.Rebuild(tree, [&](int32 proxy) { return IndexOf(proxy); });
  gridDirty = false;
}

}  // namespace eng
