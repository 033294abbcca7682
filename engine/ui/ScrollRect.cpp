#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {
constexpr float kStoppedSpeed = 1;  // anchored units per second
constexpr float kVelocityFollow = 10;
}  // namespace

Transform* ScrollRect::ViewTransform() const {
  if (GameObject* v = viewport.Get()) return &v->transform();
  return &transform();
}

Vec2 ScrollRect::ToContentParent(Vec2 screen) const {
  const Canvas* canvas = Canvas::Main();
  GameObject* c = content.Get();
  if (!canvas || !c) return screen;
  const Transform* parent = c->transform().parent();
  const Vec2 world = canvas->ScreenToWorld(screen);
  return parent ? parent->InverseTransformPoint(world) : world;
}

Vec2 ScrollRect::Clamped(Vec2 anchored) const {
  GameObject* c = content.Get();
  const Transform* view = ViewTransform();
  if (!c || !view) return anchored;
  Transform& t = c->transform();
  // Where the content's rect and the viewport's rect lie in the content parent's units.
  const Vec2 shift = anchored - t.anchoredPosition();
  const Rect local = t.LocalRect();
  const Vec2 at = t.localPosition().xy() + shift;
  const Rect box{at.x + local.x, at.y + local.y, local.w, local.h};
  const Transform* parent = t.parent();
  Rect v = view->LocalRect();
  if (parent && parent != view) {
    const Vec2 a = parent->InverseTransformPoint(view->TransformPoint({v.x, v.y}));
    const Vec2 b = parent->InverseTransformPoint(view->TransformPoint({v.x + v.w, v.y + v.h}));
    v = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
  Vec2 fix{};
  // Content narrower than the view keeps to the view's left edge, shorter content to its top.
  if (box.w <= v.w)
    fix.x = v.x - box.x;
  else if (box.x > v.x)
    fix.x = v.x - box.x;
  else if (box.x + box.w < v.x + v.w)
    fix.x = v.x + v.w - (box.x + box.w);
  if (box.h <= v.h)
    fix.y = v.y + v.h - (box.y + box.h);
  else if (box.y > v.y)
    fix.y = v.y - box.y;
  else if (box.y + box.h < v.y + v.h)
    fix.y = v.y + v.h - (box.y + box.h);
  // Only the axes the view scrolls along are held: the other is someone else's to place.
  return anchored + Vec2{horizontal ? fix.x : 0, vertical ? fix.y : 0};
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
  GameObject* c = content.Get();
  if (!c) return;
  const Vec2 next = Clamped(anchored);
  if (next == c->transform().anchoredPosition()) return;
  c->transform().SetAnchoredPosition(next);
  Tell(*c);
}

void ScrollRect::Tell(GameObject& c) {
  told_ = c.transform().anchoredPosition();
  toldContent_ = &c;
  onValueChanged.Invoke(told_);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  GameObject* c = content.Get();
  if (!c || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = {};
  pointerStart_ = ToContentParent(data.position);
  contentStart_ = lastPosition_ = c->transform().anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  GameObject* c = content.Get();
  if (!dragging_ || !c) return;
  const Vec2 moved = ToContentParent(data.position) - pointerStart_;
  Vec2 target = contentStart_;
  if (horizontal) target.x += moved.x;
  if (vertical) target.y += moved.y;
  SetContentPosition(target);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(Vec2 notches) {
  GameObject* c = content.Get();
  if (!c || dragging_) return;
  // Away from the player shows what comes before: the content moves down (or right).
  Vec2 move{};
  if (vertical) move.y = -notches.y;
  if (horizontal) move.x = vertical ? -notches.x : -notches.x + notches.y;
  StopMovement();
  SetContentPosition(c->transform().anchoredPosition() + move * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
  GameObject* c = content.Get();
  if (!c) return;
  const float dt = scene().time().unscaledDeltaTime;
  if (dt <= 0) return;
  const Vec2 now = c->transform().anchoredPosition();
  if (toldContent_.Get() != c) {
    told_ = now;  // a new content: nothing has moved yet
    toldContent_ = c;
  } else if (now != told_) {
    Tell(*c);
  }
  if (dragging_) {
    // The speed the finger gives the content, smoothed over the last frames.
    velocity_ = Lerp(velocity_, (now - lastPosition_) / dt, Clamp01(dt * kVelocityFollow));
    lastPosition_ = now;
    return;
  }
  if (!inertia) velocity_ = {};
  velocity_ *= std::pow(Clamp01(decelerationRate), dt);
  if (!horizontal) velocity_.x = 0;
  if (!vertical) velocity_.y = 0;
  if (velocity_.Length() < kStoppedSpeed) {
    velocity_ = {};
    return;
  }
  SetContentPosition(now + velocity_ * dt);
  // Stopped by an edge: the speed in that direction is spent.
  const Vec2 after = c->transform().anchoredPosition();
  if (after.x == now.x) velocity_.x = 0;
  if (after.y == now.y) velocity_.y = 0;
}

}  // namespace eng
