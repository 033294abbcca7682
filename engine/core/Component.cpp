/*
 * Ties a component to its owner: it forwards to the owner's transform and scene, pairs OnEnable
 * with OnDisable, runs coroutines in the scene with the component as their owner, and numbers
 * component types.
 */
#include "engine/core/Component.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

Component::~Component() = default;

int detail::ComponentTypeIndex(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<const std::type_info*, int> numbers;
  const std::lock_guard lock(mutex);
  // Numbers follow first use: the size before insertion gives 0, then 1, and a known type keeps
  // its own.
  return numbers.try_emplace(&type, static_cast<int>(numbers.size())).first->second;
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled && owner_ && !Idle()) owner_->NoteWork();
  // While the object is inactive, no callback runs and only the flag changes.
  if (!owner_ || !owner_->activeInHierarchy() || IsDestroyRequested()) return;
  // Marked before the callback, so a nested SetEnabled sees the right state.
  if (enabled && !enabledCalled_) { enabledCalled_ = true; OnEnable(); }
  if (!enabled && enabledCalled_) { enabledCalled_ = false; OnDisable(); }
}

CoroutineHandle Component::StartCoroutine(Task task) {
  // Like an inactive object, a destroyed one runs no sequences.
  if (!owner_ || IsDestroyRequested() || !owner_->activeInHierarchy()) return {};
  return scene().coroutines().Start(std::move(task), this);
}

void Component::StopCoroutine(CoroutineHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() { scene().coroutines().StopAllOwnedBy(this); }

}  // namespace eng
