#pragma once
#include <functional>
#include <string>
#include <string_view>

/// Resource templates: "Prefabs/" + name resolves to a factory registered by the scene
/// content, which builds the object with its components and children under a parent.
namespace eng {

class GameObject;

using PrefabFactory = std::function<GameObject*(GameObject* parent)>;

class Prefabs {
 public:
  /// Registers (or replaces) the factory of `path`, e.g. "Prefabs/NewBrick".
  static void Register(std::string path, PrefabFactory factory);
  [[nodiscard]] static bool Has(std::string_view path);
  /// Builds the template under `parent` (null: the scene root). Unknown path: logged, null.
  static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
  /// Typed form: the T component of the new object (searched in its children too).
  template <class T>
  static T* Instantiate(std::string_view path, GameObject* parent = nullptr);
  static void Clear();
};

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {
template <class T>
T* Prefabs::Instantiate(std::string_view path, GameObject* parent) {
  GameObject* g = Instantiate(path, parent);
  return g ? g->GetComponentInChildren<T>(true) : nullptr;
}
}  // namespace eng
