#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Pointer.h"

namespace eng {
namespace {

// Whether the current touch went down on a raycast target, and in which frame that was decided.
bool gOverUI = false;
uint64_t gOverUIFrame = 0;

struct Hit {
  Graphic* graphic = nullptr;
  bool interactable = true;  // no non-interactable canvas group above it
};

// Walks the tree in drawing order, so the last graphic hit is the one drawn on top.
void Raycast(GameObject& g, const Canvas& canvas, Vec2 screen, bool interactable, Hit& top) {
  if (!g.activeInHierarchy() || g.IsDestroyRequested()) return;
  if (const auto* group = g.GetComponent<CanvasGroup>(); group && group->enabled()) {
    if (!group->blocksRaycasts) return;
    interactable = interactable && group->interactable;
  }
  // A control on its way in or out takes no press.
  if (const auto* clip = g.GetComponent<TweenClip>(); clip && clip->enabled() && !clip->LetsTouch())
    interactable = false;
  // What a mask hides cannot be touched either.
  if (const auto* mask = g.GetComponent<RectMask2D>(); mask && mask->enabled())
    if (!QuadContains(PainterCornersOf(g.transform(), canvas), canvas.ScreenToPainter(screen))) return;
  const auto& components = g.components();
  for (size_t i = 0; i < components.size(); ++i) {
    auto* graphic = ComponentCast<Graphic>(components[i].get());
    if (graphic && graphic->raycastTarget && graphic->enabled() && !graphic->IsDestroyRequested() &&
        graphic->HitTest(canvas, screen))
      top = {graphic, interactable};
  }
  const auto& children = g.children();
  for (size_t i = 0; i < children.size(); ++i) Raycast(*children[i], canvas, screen, interactable, top);
}

Hit RaycastHit(GameObject& root, const Canvas& canvas, Vec2 screen) {
  Hit top;
  // The groups above the root count too.
  for (GameObject* p = root.parent(); p; p = p->parent())
    if (const auto* group = p->GetComponent<CanvasGroup>(); group && group->enabled()) {
      if (!group->blocksRaycasts) return {};
      top.interactable = top.interactable && group->interactable;
    }
  const bool interactable = top.interactable;
  Raycast(root, canvas, screen, interactable, top);
  return top;
}

// The control that owns a graphic: one on the graphic's object that targets it, else the
// nearest control on the object or up its parents (an icon on a button presses the button).
Selectable* OwnerOf(Graphic& graphic) {
  GameObject* object = graphic.gameObject();
  for (const auto& c : object->components())
    if (auto* s = ComponentCast<Selectable>(c.get()); s && !s->IsDestroyRequested() && s->HitGraphic() == &graphic)
      return s;
  for (GameObject* g = object; g; g = g->parent())
    if (auto* s = g->GetComponent<Selectable>()) return s;
  return nullptr;
}

// The control a hit presses: none when the hit is blocked from interaction.
Selectable* ControlOf(const Hit& hit) { return hit.graphic && hit.interactable ? OwnerOf(*hit.graphic) : nullptr; }

// The drag handlers of the nearest object, from the hit graphic's own upwards, that has one.
std::vector<Handle<Component>> DragTargetsOf(const Hit& hit) {
  std::vector<Handle<Component>> targets;
  if (!hit.graphic || !hit.interactable) return targets;
  for (GameObject* g = hit.graphic->gameObject(); g && targets.empty(); g = g->parent())
    for (const auto& c : g->components())
      if (auto* handler = ComponentCast<DragHandler>(c.get());
          handler && handler->AcceptsPointerDrags() && c->isActiveAndEnabled() && !c->IsDestroyRequested())
        targets.emplace_back(c.get());
  return targets;
}

// The scroll handler of the nearest object, from the hit graphic's own upwards, that has one.
ScrollHandler* ScrollTargetOf(const Hit& hit) {
  if (!hit.graphic || !hit.interactable) return nullptr;
  for (GameObject* g = hit.graphic->gameObject(); g; g = g->parent())
    for (const auto& c : g->components())
      if (auto* handler = ComponentCast<ScrollHandler>(c.get());
          handler && handler->AcceptsPointerScroll() && c->isActiveAndEnabled() && !c->IsDestroyRequested())
        return handler;
  return nullptr;
}

}  // namespace

Graphic* EventSystem::RaycastTop(GameObject& root, const Canvas& canvas, Vec2 screen) {
  return RaycastHit(root, canvas, screen).graphic;
}

Selectable* EventSystem::ControlAt(GameObject& root, const Canvas& canvas, Vec2 screen) {
  return ControlOf(RaycastHit(root, canvas, screen));
}

bool EventSystem::PointerOverUI() {
  if (Input::touchCount() == 0) return false;
  const Touch touch = Input::GetTouch(0);
  // Asked before the event system's own update in the frame the finger went down: decide now.
  if (touch.phase == TouchPhase::Began && Scene::HasCurrent()) {
    const uint64_t frame = Scene::Current().time().frameCount;
    if (gOverUIFrame != frame) {
      gOverUIFrame = frame;
      Canvas* canvas = Canvas::Main();
      gOverUI = canvas && RaycastTop(*canvas->gameObject(), *canvas, touch.position);
    }
  }
  return gOverUI;
}

void EventSystem::Update() {
  Canvas* canvas = gameObject()->GetComponent<Canvas>();
  if (!canvas) canvas = Canvas::Main();
  if (!canvas) return;
  GameObject& root = *gameObject();

  // The wheel turns the scroll view under the mouse, pressed or not.
  if (const Vec2 notches = Input::mouseScrollDelta(); notches != Vec2{})
    if (ScrollHandler* target = ScrollTargetOf(RaycastHit(root, *canvas, Input::mousePosition())))
      target->OnScroll(notches);

  if (Input::touchCount() == 0) {
    if (Selectable* s = pressed_.Get()) s->OnPointerExit();
    pressed_.Reset();
    EndDrag(lastDragPosition_);
    gOverUI = false;
    return;
  }
  const Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    EndDrag(lastDragPosition_);
    const Hit hit = RaycastHit(root, *canvas, touch.position);
    gOverUIFrame = scene().time().frameCount;
    gOverUI = hit.graphic != nullptr;
    if (Selectable* old = pressed_.Get()) old->OnPointerExit();
    Selectable* target = ControlOf(hit);
    pressed_ = target;
    if (target) target->OnPointerDown();
    dragTargets_ = DragTargetsOf(hit);
    pressPosition_ = lastDragPosition_ = touch.position;
    return;
  }

  // A press that moves far enough becomes a drag, and stops being a press.
  if (!dragging_ && !dragTargets_.empty() &&
      (touch.position - pressPosition_).Length() >= kDragThresholdCanvasUnits * canvas->scaleFactor()) {
    dragging_ = true;
    if (Selectable* s = pressed_.Get()) s->OnPointerExit();
    pressed_.Reset();
    DeliverDrag(&DragHandler::OnBeginDrag, {touch.position, {}, pressPosition_});
  }
  if (dragging_ && touch.position != lastDragPosition_) {
    DeliverDrag(&DragHandler::OnDrag, {touch.position, touch.position - lastDragPosition_, pressPosition_});
    lastDragPosition_ = touch.position;
  }

  if (touch.phase == TouchPhase::Ended) {
    EndDrag(touch.position);
    Selectable* s = pressed_.Get();
    pressed_.Reset();
    if (!s) return;
    const Graphic* g = s->HitGraphic();
    const bool inside = ControlAt(root, *canvas, touch.position) == s ||
                        (g && g->isActiveAndEnabled() && g->HitTest(*canvas, touch.position));
    s->OnPointerUp(inside);
  }
}

void EventSystem::DeliverDrag(void (DragHandler::*event)(const PointerEventData&), const PointerEventData& data) {
  // A handler may end the drag's object; each is looked up again.
  for (const Handle<Component>& h : std::vector<Handle<Component>>(dragTargets_))
    if (Component* c = h.Get(); c && c->isActiveAndEnabled())
      if (auto* handler = ComponentCast<DragHandler>(c)) (handler->*event)(data);
}

void EventSystem::EndDrag(Vec2 position) {
  if (dragging_) {
    dragging_ = false;
    DeliverDrag(&DragHandler::OnEndDrag, {position, position - lastDragPosition_, pressPosition_});
  }
  dragTargets_.clear();
}

}  // namespace eng
