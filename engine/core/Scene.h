#pragma once
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

/// The one scene of the game: the object tree, its clocks, sequences, tweens and physics, and
/// the frame loop that drives them. The host calls BeginFrame/Update/EndFrame once per frame.
namespace eng {

/// Something stepped at the fixed physics rate after the FixedUpdate pass (the physics world).
class FixedStepSystem {
 public:
  virtual ~FixedStepSystem() = default;
  virtual void Step(float dt) = 0;
};

class ScenePhysics;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;

  /// The scene in use (the latest one created that is still alive).
  [[nodiscard]] static Scene& Current();
  [[nodiscard]] static bool HasCurrent();

  [[nodiscard]] GameObject& root() { return *root_; }
  /// Creates an object under `parent` (null: the root).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// Deferred destruction: handles read as gone at once, sequences stop at once, OnDisable and
  /// OnDestroy run and the memory is freed at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  /// Finds an object by path of names from the root ("Canvas/UIGame/Board"), or null.
  [[nodiscard]] GameObject* Find(std::string_view path);
  /// Every live component of type T on an active object (with includeInactive: on any object).
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    root_->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  /// Distinguishes scenes over the life of the process (a new scene is a new run of the app).
  [[nodiscard]] uint64_t serial() const { return serial_; }

  [[nodiscard]] Time& time() { return time_; }
  [[nodiscard]] CoroutineScheduler& coroutines() { return coroutines_; }
  [[nodiscard]] TweenManager& tweens() { return tweens_; }
  /// The scene's physics, made on first use.
  [[nodiscard]] ScenePhysics& physics();
  void AddFixedStepSystem(FixedStepSystem* system) { fixedSystems_.push_back(system); }
  void RemoveFixedStepSystem(FixedStepSystem* system);

  /// One frame: clocks, fixed steps (FixedUpdate, physics, step waits), Start and Update,
  /// frame and time waits, tweens, LateUpdate. `realSeconds` is the frame's real duration.
  void Update(float realSeconds);
  /// After drawing: end-of-frame waits, then deferred destruction.
  void EndFrame();
  /// Runs just the fixed-step part once (tests and tools).
  void FixedStep();

  /// Internal: frees what was destroyed during the frame.
  void FlushDestroyed();

 private:
  void CollectActive(GameObject& g, std::vector<Component*>& out);

  std::unique_ptr<GameObject> root_;
  Time time_;
  CoroutineClock clock_;
  CoroutineScheduler coroutines_{clock_};
  TweenManager tweens_;
  std::vector<FixedStepSystem*> fixedSystems_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  // Reused each frame and each physics step: the components to call, gathered before calling.
  std::vector<Component*> frameComponents_;
  std::vector<Component*> fixedComponents_;
  Scene* previous_ = nullptr;
  uint64_t serial_ = 0;
  std::unique_ptr<ScenePhysics> physics_;
};

}  // namespace eng
