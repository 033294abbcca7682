/*
 * Keeps the scene tree: it links and moves children, spreads the active state and runs component
 * callbacks. A parent owns its children through unique_ptr and parent_ is a plain back pointer, so
 * every move takes the owner out of one list and puts it in another. SetActive and SetParent both
 * end in RefreshActiveInHierarchy, which carries a change down the subtree. Destruction is split:
 * MarkDestroyed makes handles read as gone, RunDestroyCallbacks runs later, and the memory goes
 * last.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children first, then components: a component's destructor may still look at its children.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::AddChild(std::string name) {
  auto child = std::make_unique<GameObject>(scene_, std::move(name));
  GameObject* raw = child.get();
  raw->parent_ = this;
  raw->layer_ = layer_;
  // A child made under an inactive parent starts inactive, so components added to it wait for
  // their Awake.
  raw->activeInHierarchy_ = activeInHierarchy_ && raw->activeSelf_;
  children_.push_back(std::move(child));
  raw->NoteWork();
  return raw;
}

void GameObject::NoteWork() {
  // All the way up: an ancestor may have been found idle while this part of it was inactive.
  for (GameObject* g = this; g; g = g->parent_) g->idleSubtree_ = false;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->transform_.MarkMoved();
  return owned;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (!newParent) newParent = &scene_.root();
  // Refuses a move under itself or its own descendant, which would make a cycle, and any move of
  // the root, which has no parent.
  if (newParent == parent_ || newParent == this || newParent->IsChildOf(this) || !parent_) return;
  // Taken before the detach, because the world transform depends on the old parent.
  Affine2 world = transform_.LocalToWorld();
  std::unique_ptr<GameObject> self = parent_->DetachChild(this);
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  transform_.MarkMoved();
  // The new ancestors may be marked idle; a subtree that is itself idle gives them nothing to
  // visit.
  if (!idleSubtree_) NoteWork();
  if (worldPositionStays) {
    Affine2 local = transform_.ParentToWorld().Inverse() * world;
    Vec2 s = local.Scale();
    transform_.SetLocalPosition(Vec3{local.Apply({0, 0}), transform_.localPosition().z});
    transform_.SetLocalRotation(local.RotationDegrees());
    transform_.SetLocalScale(Vec3{s.x, s.y, s.x});
  }
  RefreshActiveInHierarchy();
}

void GameObject::MoveChild(GameObject* child, int index) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  // Clamped after the removal: with 3 children, 2 remain, so index 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(children_.size()));
  children_.insert(children_.begin() + index, std::move(owned));
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (active && !idleSubtree_) NoteWork();
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // No change here means none below, so the descent stops; a child switched off itself stays off
  // when its parent comes on.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: the callbacks may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroyRequested()) continue;
    if (now) {
      if (!c->awoken_) { c->awoken_ = true; c->Awake(); }
      // Awake may have deactivated this object, hence the second look at activeInHierarchy_. The
      // flag is set before the call so a nested refresh cannot run OnEnable twice.
      if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) { c->enabledCalled_ = true; c->OnEnable(); }
    } else {
      scene_.coroutines().StopAllOwnedBy(c);
      if (c->enabledCalled_) { c->enabledCalled_ = false; c->OnDisable(); }
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  // typeid of the dereferenced pointer gives the most derived class. It is set before Awake, so
  // casts made there can already use the table.
  c->typeIndex_ = detail::ComponentTypeIndex(typeid(*c));
  components_.push_back(std::move(component));
  NoteWork();
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_ && !c->IsDestroyRequested()) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
}

void GameObject::MarkDestroyed() {
  Invalidate();
  for (auto& c : components_) {
    scene_.coroutines().StopAllOwnedBy(c.get());
    c->Invalidate();
  }
  for (auto& child : children_) child->MarkDestroyed();
}

void GameObject::RunDestroyCallbacks() {
  // An object queued on its own and also below another queued one is reached twice; the flag lets
  // its callbacks run once.
  if (callbacksRan_) return;
  callbacksRan_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enabledCalled_) { c->enabledCalled_ = false; c->OnDisable(); }
    // A component that never awoke gets no OnDestroy.
    if (c->awoken_) { c->awoken_ = false; c->OnDestroy(); }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyCallbacks();
}

void GameObject::ReleaseDestroyedComponents() {
  std::erase_if(components_, [](const auto& c) { return c->IsDestroyRequested(); });
}

}  // namespace eng
