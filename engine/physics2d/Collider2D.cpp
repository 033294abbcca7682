/*
 * Connects collider components to their counterparts in the physics world and packs component
 * handles into the 64-bit user data that contacts carry. Awake creates and registers the world
 * collider, except for a circle that belongs to a body. After that, Sync compares the object with
 * the last pushed values and sends placement, layer and enabled state only on a difference, while
 * shape changes go through Rebuild. A null id_ means there is no world collider, and Sync, Rebuild
 * and OnDestroy then do nothing.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ScenePhysics.h"

namespace eng {
namespace {
PhysicsTransform WorldPlacement(const Transform& t) {
  Affine2 m = t.LocalToWorld();
  return {m.Apply({0, 0}), m.RotationDegrees(), m.Scale()};
}


// The kind in the top two bits, the object's slot in the next thirty, its generation below
// (a system ball: the system's key in the low bits).
constexpr uint64_t kColliderKind = uint64_t{1} << 62;
constexpr uint64_t kBodyKind = uint64_t{2} << 62;
constexpr uint64_t kSystemBallKind = uint64_t{3} << 62;
constexpr uint64_t kKindMask = uint64_t{3} << 62;
constexpr uint32_t kSlotMask = (1u << 30) - 1;

// A null object or a slot beyond 30 bits packs to 0, whose kind bits match none of the three
// kinds, so it unpacks to null. A collider in slot 5 with generation 2 becomes 0x4000000500000002.
uint64_t Pack(const Object* object, uint64_t kind) {
  if (!object || object->SlotIndex() > kSlotMask) return 0;
  return kind | (static_cast<uint64_t>(object->SlotIndex()) << 32) | object->Generation();
}

Object* Unpack(uint64_t data, uint64_t kind) {
  if ((data & kKindMask) != kind) return nullptr;
  // After the shift the kind still sits in the top two bits of the 32-bit value; the mask strips
  // it to leave the slot.
  return Object::Lookup(static_cast<uint32_t>(data >> 32) & kSlotMask, static_cast<uint32_t>(data & 0xffffffffu));
}
}  // namespace

uint64_t PackUserData(const Collider2D* collider) { return Pack(collider, kColliderKind); }
uint64_t PackUserData(const Rigidbody2D* body) { return Pack(body, kBodyKind); }
// The kind says what the object is: only these two calls make data of that kind.
Collider2D* ColliderOfUserData(uint64_t data) { return static_cast<Collider2D*>(Unpack(data, kColliderKind)); }
Rigidbody2D* BodyOfUserData(uint64_t data) { return static_cast<Rigidbody2D*>(Unpack(data, kBodyKind)); }
uint64_t PackSystemBallUserData(uint32_t key) { return kSystemBallKind | key; }

bool SystemBallOfUserData(uint64_t data, uint32_t* key) {
  if ((data & kKindMask) != kSystemBallKind) return false;
  if (key) *key = static_cast<uint32_t>(data & 0xffffffffu);
  return true;
}

// An object waiting to be destroyed already counts as out.
bool TakesPartInPhysics(const Component& component) {
  return component.isActiveAndEnabled() && !component.IsDestroyRequested();
}

// Only circles are given up to a body; a box, polygon or edge beside a Rigidbody2D keeps its own
// world collider.
bool Collider2D::OwnedByBody() const {
  return dynamic_cast<const CircleCollider2D*>(this) && gameObject()->GetComponent<Rigidbody2D>();
}

void Collider2D::Awake() {
  // Covers a body that is already on the object. One added later takes the circle in its own Awake
  // through ReleaseToBody.
  if (OwnedByBody()) return;
  CreateInWorld();
  ScenePhysics::Of(scene()).Register(this);
}

void Collider2D::CreateInWorld() {
  ColliderDef def = WorldDef();
  id_ = ScenePhysics::Of(scene()).world().CreateCollider(def);
  // Recording what was just sent keeps the next Sync from pushing it again.
  pushedWorld_ = transform().LocalToWorld();
  pushedLayer_ = def.layer;
  pushedOn_ = def.enabled;
}

ColliderDef Collider2D::WorldDef() const {
  ColliderDef def = Shape();
  def.transform = WorldPlacement(transform());
  def.layer = gameObject()->layer();
  def.isTrigger = isTrigger;
  def.enabled = TakesPartInPhysics(*this);
  def.userData = PackUserData(this);
  return def;
}

// The component lives on with a null id_, so its real OnDestroy later finds nothing left to
// release.
void Collider2D::ReleaseToBody() { OnDestroy(); }

// The component stays registered, but id_ is replaced, so callers must read id() again afterwards.
void Collider2D::Rebuild() {
  if (id_.IsNull()) return;
  ScenePhysics& physics = ScenePhysics::Of(scene());
  physics.world().DestroyCollider(id_);
  CreateInWorld();
}

void Collider2D::OnEnable() { Sync(); }
void Collider2D::OnDisable() { Sync(); }

void Collider2D::OnDestroy() {
  if (id_.IsNull()) return;
  ScenePhysics& physics = ScenePhysics::Of(scene());
  physics.world().DestroyCollider(id_);
  physics.Unregister(this);
  id_ = {};
}

void Collider2D::Sync() {
  if (id_.IsNull()) return;
  const bool on = TakesPartInPhysics(*this);
  const int layer = gameObject()->layer();
  // While off, moves and layer changes are ignored. Turning on differs from pushedOn_, so the
  // current placement and layer are then sent even if pushedWorld_ is out of date. A changed
  // isTrigger or shape is not noticed here.
  if (on == pushedOn_ && (!on || (layer == pushedLayer_ && transform().LocalToWorld() == pushedWorld_))) return;
  PhysicsWorld& world = ScenePhysics::Of(scene()).world();
  world.SetColliderEnabled(id_, on);
  pushedOn_ = on;
  if (!on) return;
  world.SetColliderTransform(id_, WorldPlacement(transform()));
  world.SetColliderLayer(id_, layer);
  pushedWorld_ = transform().LocalToWorld();
  pushedLayer_ = layer;
}

ColliderDef BoxCollider2D::Shape() const {
  ColliderDef d;
  d.shape = ColliderShape::Box;
  // The world takes half sizes: a size of 2 by 1 becomes 1 by 0.5.
  d.halfExtents = size * 0.5f;
  d.offset = offset;
  return d;
}

ColliderDef CircleCollider2D::Shape() const {
  ColliderDef d;
  d.shape = ColliderShape::Circle;
  d.radius = radius;
  d.offset = offset;
  return d;
}

// There is no separate offset; the points themselves place the polygon relative to the object.
ColliderDef PolygonCollider2D::Shape() const {
  ColliderDef d;
  d.shape = ColliderShape::Polygon;
  d.vertices = points;
  return d;
}

ColliderDef EdgeCollider2D::Shape() const {
  ColliderDef d;
  d.shape = ColliderShape::Edge;
  d.edgeStart = start;
  d.edgeEnd = end;
  return d;
}

}  // namespace eng
