/*
 * Turns local placement into cached world matrices, rotations and rectangle sizes, computed only
 * when needed. Setters store local values and call MarkMoved, which flags the subtree; Recompute
 * later brings the placement parent up to date and derives this node from it. Rectangles store an
 * offset from an anchor point in the parent, while other nodes store a plain local position.
 * Sibling order and path lookup work directly on the owners' child lists.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkMoved() {
  // Relies on a stale node never having a fresh descendant, which holds because Recompute
  // refreshes ancestors first.
  if (stale_) return;  // its subtree is stale already
  stale_ = true;
  for (const auto& child : owner_.children()) child->transform().MarkMoved();
}

void Transform::Recompute() const {
  Transform* p = placementParent();
  // Must come first: the size, matrix and rotation below all read the parent's cached values.
  if (p) p->Refresh();
  rectSize_ = {};
  if (isRect_) {
    Vec2 parentSize = p ? p->rectSize_ : Vec2{};
    // Anchors give a share of the parent and sizeDelta_ adds to it: a parent width of 200 with
    // anchors 0 to 1 and a delta of -20 gives 180. With equal anchors the size is the delta alone.
    rectSize_ = {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  }
  Affine2 local = Affine2::TRS(localPosition().xy(), rotation_, {scale_.x, scale_.y});
  world_ = p ? p->world_ * local : local;
  // Summed rather than read from the matrix, so it is not wrapped: 170 plus 20 stays 190.
  worldRotation_ = rotation_ + (p ? p->worldRotation_ : 0.0f);
  stale_ = false;
}

Rect Transform::LocalRect() const {
  Vec2 size = RectSize();
  // Puts the pivot at the local origin: size 100 by 40 with pivot (0.5, 0) gives a corner at (-50,
  // 0).
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Finds the point in parent space where anchoredPosition_ is zero. For a parent 200 wide with a
// centred pivot, anchors 0.25 to 0.75 start at -50, and an own pivot of 0.5 adds 50, giving 0.
Vec2 Transform::AnchorReference() const {
  Transform* p = placementParent();
  if (!p) return {};
  Rect pr = p->LocalRect();
  Vec2 anchorSpan = anchorMax_ - anchorMin_;
  Vec2 boxMin{pr.x + pr.w * anchorMin_.x, pr.y + pr.h * anchorMin_.y};  // lower-left of the anchor box
  return {boxMin.x + pr.w * anchorSpan.x * pivot_.x, boxMin.y + pr.h * anchorSpan.y * pivot_.y};
}

Vec3 Transform::localPosition() const {
  if (isRect_) return Vec3{AnchorReference() + anchoredPosition_, localZ_};
  return Vec3{localXY_, localZ_};
}

// Mirrors localPosition(): a rectangle keeps only the offset from its anchor point, so it follows
// when the parent is resized.
void Transform::SetLocalPosition(Vec3 p) {
  localZ_ = p.z;
  if (isRect_)
    anchoredPosition_ = p.xy() - AnchorReference();
  else
    localXY_ = p.xy();
  MarkMoved();
}

void Transform::MakeRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition) {
  // From here on localXY_ is no longer consulted; the anchored position replaces it, while localZ_
  // is kept.
  isRect_ = true;
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  anchoredPosition_ = anchoredPosition;
  MarkMoved();
}

Affine2 Transform::ParentToWorld() const {
  Transform* p = placementParent();
  return p ? p->LocalToWorld() : Affine2{};
}

// Depth is not accumulated through parents; SetPosition likewise writes z straight to the local
// value.
Vec3 Transform::position() const { return Vec3{LocalToWorld().Apply({0, 0}), localZ_}; }

void Transform::SetPosition(Vec3 world) {
  Vec2 local = ParentToWorld().Inverse().Apply(world.xy());
  SetLocalPosition(Vec3{local, world.z});
}

void Transform::SetRotation(float worldDegrees) {
  Transform* p = placementParent();
  // World rotation is the sum along the parents, so asking for 90 under a parent at 30 stores 60.
  SetLocalRotation(worldDegrees - (p ? p->rotation() : 0.0f));
}

int Transform::GetSiblingIndex() const {
  GameObject* p = owner_.parent();
  if (!p) return 0;
  const auto& kids = p->children();
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i].get() == &owner_) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (GameObject* p = owner_.parent()) p->MoveChild(&owner_, index);
}

void Transform::SetAsLastSibling() {
  // One less than the count is the end of the list once MoveChild has taken this child out.
  if (GameObject* p = owner_.parent()) p->MoveChild(&owner_, static_cast<int>(p->children().size()) - 1);
}

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& kids = owner_.children();
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return &kids[index]->transform();
}

// Follows the first child matching each name and does not backtrack to a namesake. Inactive
// children match too, and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    Transform* next = nullptr;
    for (const auto& child : current->owner_.children())
      if (child->name() == name) { next = &child->transform(); break; }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace eng
