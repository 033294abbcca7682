#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

/// A node of the scene tree: a name, a physics layer, an active flag (inherited from the
/// parent), a transform, owned children and owned components. Created and destroyed through
/// the scene; everyone but the parent holds it by Handle<GameObject>.
namespace eng {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  [[nodiscard]] Scene& scene() const { return scene_; }
  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }

  // Hierarchy.
  [[nodiscard]] GameObject* parent() const { return parent_; }
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  /// Creates an empty child at the end of the children.
  GameObject* AddChild(std::string name);
  /// Moves this object under `newParent` (null: the scene root), last among its siblings.
  /// With worldPositionStays the world position, rotation and scale are kept.
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  [[nodiscard]] bool IsChildOf(const GameObject* ancestor) const;
  /// Internal: reorders a child; used by Transform::SetSiblingIndex.
  void MoveChild(GameObject* child, int index);

  // Activity.
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Internal: this object (or one below it) may have components for the scene to call: the
  /// scene's walks come down here again. See Scene::CollectActive.
  void NoteWork();

  /// Internal: called by the scene when the deferred destruction of this object is due.
  void RunDestroyCallbacks();
  /// Internal: marks this object and its subtree as destroyed (handles read as gone).
  void MarkDestroyed();
  /// Internal: frees components marked destroyed; called by the scene at the end of a frame.
  void ReleaseDestroyedComponents();
  /// Internal: removes and returns the owned pointer of a child.
  std::unique_ptr<GameObject> DetachChild(GameObject* child);

 private:
  friend class Scene;
  void AttachComponent(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy();

  Scene& scene_;
  std::string name_;
  int layer_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool callbacksRan_ = false;
  // Nothing in this subtree has a per-frame or per-step call: the scene's walks pass it by.
  bool idleSubtree_ = false;
};

}  // namespace eng
