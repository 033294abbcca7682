/*
 * Maps resource paths to factories in one process-wide registry and runs the matching factory to
 * build an object.
 */
#include "engine/core/Prefabs.h"

#include <map>

#include "engine/core/Scene.h"
#include "engine/services/Log.h"

namespace eng {
namespace {
// std::less<> lets find take a string_view without building a string.
std::map<std::string, PrefabFactory, std::less<>>& Registry() {
  static std::map<std::string, PrefabFactory, std::less<>> registry;
  return registry;
}
}  // namespace

void Prefabs::Register(std::string path, PrefabFactory factory) { Registry()[std::move(path)] = std::move(factory); }

bool Prefabs::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }

GameObject* Prefabs::Instantiate(std::string_view path, GameObject* parent) {
  auto it = Registry().find(path);
  if (it == Registry().end()) {
    Log::Error("Resource not found: " + std::string(path));
    return nullptr;
  }
  // Without a parent there must be a current scene, because Scene::Current() asserts one.
  if (!parent) parent = &Scene::Current().root();
  return it->second(parent);
}

void Prefabs::Clear() { Registry().clear(); }

}  // namespace eng
