#pragma once
#include <string_view>

#include "engine/core/Math.h"

/// Placement of a scene object relative to its parent: local position, rotation about Z
/// (degrees), scale and sibling order; objects of the UI also carry a rect (anchors, pivot,
/// size, anchored position), and their local position then follows from the parent's rect.
/// The world placement and the rect size are kept until something changes them: every setter,
/// and a new parent, marks this transform and everything under it to be worked out again.
namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  [[nodiscard]] GameObject& gameObject() const { return owner_; }
  [[nodiscard]] Transform* parent() const;

  /// A world root's local placement is its world placement: its parents order, show and hide it
  /// but do not move or scale it (a play field whose physics must not follow the layout above it).
  void SetWorldRoot(bool on) {
    worldRoot_ = on;
    MarkMoved();
  }

  // Local placement.
  [[nodiscard]] Vec3 localPosition() const;
  void SetLocalPosition(Vec3 p);
  void SetLocalPosition(Vec2 p) { SetLocalPosition(Vec3{p, localZ_}); }
  [[nodiscard]] float localRotation() const { return rotation_; }
  void SetLocalRotation(float degrees) {
    rotation_ = degrees;
    MarkMoved();
  }
  [[nodiscard]] Vec3 localScale() const { return scale_; }
  void SetLocalScale(Vec3 s) {
    scale_ = s;
    MarkMoved();
  }
  void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }

  // World placement.
  [[nodiscard]] const Affine2& LocalToWorld() const {
    Refresh();
    return world_;
  }
  [[nodiscard]] Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  [[nodiscard]] Affine2 ParentToWorld() const;
  [[nodiscard]] Vec3 position() const;
  void SetPosition(Vec3 world);
  void SetPosition(Vec2 world) { SetPosition(Vec3{world, localZ_}); }
  [[nodiscard]] float rotation() const {
    Refresh();
    return worldRotation_;
  }
  void SetRotation(float worldDegrees);
  [[nodiscard]] Vec2 lossyScale() const { return LocalToWorld().Scale(); }
  [[nodiscard]] Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  [[nodiscard]] Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

  // Rect of a UI object. Anchors and pivot are fractions of the parent's rect and of this rect.
  [[nodiscard]] bool isRect() const { return isRect_; }
  void MakeRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition);
  [[nodiscard]] Vec2 anchorMin() const { return anchorMin_; }
  [[nodiscard]] Vec2 anchorMax() const { return anchorMax_; }
  [[nodiscard]] Vec2 pivot() const { return pivot_; }
  [[nodiscard]] Vec2 sizeDelta() const { return sizeDelta_; }
  [[nodiscard]] Vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    MarkMoved();
  }
  void SetPivot(Vec2 p) {
    pivot_ = p;
    MarkMoved();
  }
  void SetSizeDelta(Vec2 s) {
    sizeDelta_ = s;
    MarkMoved();
  }
  void SetAnchoredPosition(Vec2 p) {
    anchoredPosition_ = p;
    MarkMoved();
  }
  /// Size of the rect in local units (for a plain object: zero).
  [[nodiscard]] Vec2 RectSize() const {
    Refresh();
    return rectSize_;
  }
  /// The rect in local coordinates: lower-left corner at -pivot × size.
  [[nodiscard]] Rect LocalRect() const;

  // Sibling order.
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  [[nodiscard]] int childCount() const;
  [[nodiscard]] Transform* GetChild(int index) const;
  /// Child by path "a/b/c" of child names, or null.
  [[nodiscard]] Transform* Find(std::string_view path) const;

  /// Internal: this placement (or the parent) changed; it and its subtree are worked out again
  /// when next read.
  void MarkMoved();

 private:
  /// Works out the world placement and rect size again if something changed since the last time.
  void Refresh() const {
    if (stale_) Recompute();
  }
  void Recompute() const;
  /// Where the rect's pivot sits in the parent's local space before the anchored offset.
  [[nodiscard]] Vec2 AnchorReference() const;
  /// The parent this placement is relative to: none for a world root.
  [[nodiscard]] Transform* placementParent() const { return worldRoot_ ? nullptr : parent(); }

  GameObject& owner_;
  Vec2 localXY_{};
  float localZ_ = 0;
  float rotation_ = 0;
  Vec3 scale_{1, 1, 1};
  bool isRect_ = false;
  bool worldRoot_ = false;
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{}, anchoredPosition_{};
  // Worked out from the placement and the parent's; a stale parent always has stale children.
  mutable Affine2 world_{};
  mutable Vec2 rectSize_{};
  mutable float worldRotation_ = 0;
  mutable bool stale_ = true;
};

}  // namespace eng
