#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/physics2d/ScenePhysics.h"

namespace eng {
namespace {
Scene* gCurrent = nullptr;
}

Scene::Scene() {
  static uint64_t nextSerial = 1;
  serial_ = nextSerial++;
  // Remembers the scene that was current, so the destructor can put it back.
  previous_ = gCurrent;
  gCurrent = this;
  root_ = std::make_unique<GameObject>(*this, "Root");
}

Scene::~Scene() {
  coroutines_.StopAll();
  // The end of the run: every component hears OnDisable and OnDestroy while all still exist.
  root_->RunDestroyCallbacks();
  // Callbacks may have started new sequences, so they are stopped a second time before the tree
  // goes.
  coroutines_.StopAll();
  FlushDestroyed();
  root_.reset();
  // Physics is released after the tree, so it still exists while the components are being
  // destroyed.
  physics_.reset();
  if (gCurrent == this) gCurrent = previous_;
}

Scene& Scene::Current() {
  assert(gCurrent && "no scene");
  return *gCurrent;
}
bool Scene::HasCurrent() { return gCurrent != nullptr; }
Time& GameTime() { return Scene::Current().time(); }

ScenePhysics& Scene::physics() {
  if (!physics_) physics_ = std::make_unique<ScenePhysics>(*this);
  return *physics_;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  return (parent ? parent : root_.get())->AddChild(std::move(name));
}

void Scene::Destroy(GameObject* object) {
  // The root is never destroyed this way. Objects below an already destroyed one are marked too,
  // so destroying them again does nothing.
  if (!object || object->IsDestroyRequested() || object == root_.get()) return;
  object->MarkDestroyed();
  destroyQueue_.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->IsDestroyRequested()) return;
  coroutines_.StopAllOwnedBy(component);
  component->Invalidate();
  componentDestroyQueue_.push_back(component);
}

GameObject* Scene::Find(std::string_view path) {
  Transform* t = root_->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

void Scene::RemoveFixedStepSystem(FixedStepSystem* system) { std::erase(fixedSystems_, system); }

// Idle components (started, with no per-frame or per-step calls) would only be called to do
// nothing: they are left out, and a subtree found to hold nothing else is passed by until
// something changes in it (GameObject::NoteWork). Thousands of balls in flight cost nothing here.
void Scene::CollectActive(GameObject& g, std::vector<Component*>& out) {
  if (!g.activeInHierarchy() || g.IsDestroyRequested() || g.idleSubtree_) return;
  bool idle = true;
  for (const auto& c : g.components()) {
    if (!c->enabled() || c->IsDestroyRequested() || c->Idle()) continue;
    out.push_back(c.get());
    idle = false;
  }
  for (const auto& child : g.children()) {
    CollectActive(*child, out);
    if (child->activeInHierarchy() && !child->IsDestroyRequested() && !child->idleSubtree_) idle = false;
  }
  g.idleSubtree_ = idle;
}

void Scene::FixedStep() {
  fixedComponents_.clear();
  CollectActive(*root_, fixedComponents_);
  // State is checked again before each call because an earlier callback may have disabled or
  // destroyed the component. started_ holds back FixedUpdate until Start has run in Update.
  for (Component* c : fixedComponents_)
    if (!c->IsDestroyRequested() && c->isActiveAndEnabled() && c->started_) c->FixedUpdate();
  for (FixedStepSystem* s : fixedSystems_) s->Step(Time::kFixedDeltaSeconds);
  ++time_.fixedStepCount;
  coroutines_.ResumeFixedStep();
}

void Scene::Update(float realSeconds) {
  // A negative duration becomes 0 and a long one is cut, which bounds the number of fixed steps.
  realSeconds = std::clamp(realSeconds, 0.0f, Time::kMaxFrameSeconds);
  time_.unscaledDeltaTime = realSeconds;
  // Fixed at the start of the frame, so a time scale changed by a callback counts from the next
  // frame.
  time_.deltaTime = realSeconds * time_.timeScale;
  ++time_.frameCount;
  clock_.frame = time_.frameCount;

  time_.fixedAccumulator += time_.deltaTime;
  // The remainder carries over: 0.05 game seconds from an empty accumulator run two steps and
  // leave about 0.01. The small tolerance keeps rounding from postponing a step that is due.
  while (time_.fixedAccumulator >= Time::kFixedDeltaSeconds - 1e-6) {
    time_.fixedAccumulator -= Time::kFixedDeltaSeconds;
    FixedStep();
  }

  time_.time += time_.deltaTime;
  time_.realTime += realSeconds;
  clock_.gameTime = time_.time;
  clock_.realTime = time_.realTime;

  frameComponents_.clear();
  CollectActive(*root_, frameComponents_);
  for (Component* c : frameComponents_) {
    if (c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start may have disabled or destroyed its own component, in which case Update must not
      // follow.
      if (c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
    }
    c->Update();
  }
  coroutines_.ResumeFrame();
  tweens_.Update(time_.deltaTime, time_.unscaledDeltaTime);
  // Uses the list gathered before Update, so components added during this frame wait for the next
  // one.
  for (Component* c : frameComponents_)
    if (!c->IsDestroyRequested() && c->isActiveAndEnabled() && c->started_) c->LateUpdate();
}

void Scene::EndFrame() {
  coroutines_.ResumeEndOfFrame();
  FlushDestroyed();
}

void Scene::FlushDestroyed() {
  // Destruction callbacks may destroy more objects: loop until the queues stay empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : components) {
      GameObject* owner = c->gameObject();
      if (c->enabledCalled_) { c->enabledCalled_ = false; c->OnDisable(); }
      if (c->awoken_) c->OnDestroy();
      if (owner && !owner->IsDestroyRequested()) owner->ReleaseDestroyedComponents();
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* g : objects) g->RunDestroyCallbacks();
    // Free only the outermost queued objects: inner ones go with them. An object is inner when
    // one of its ancestors is queued too (a walk up, not a search of the queue).
    const std::unordered_set<const GameObject*> queued(objects.begin(), objects.end());
    std::vector<GameObject*> outermost;
    for (GameObject* g : objects) {
      bool inside = false;
      for (const GameObject* p = g->parent(); p && !inside; p = p->parent()) inside = queued.count(p) > 0;
      if (!inside) outermost.push_back(g);
    }
    for (GameObject* g : outermost)
      if (GameObject* p = g->parent()) p->DetachChild(g).reset();
  }
}

}  // namespace eng
