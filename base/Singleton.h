#pragma once
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

/// Base of the managers that exist once (the save store, the pool, the speaker, the ads...):
/// `T::Instance()` finds the one T in the scene or creates a scene object for it, so the
/// manager's own Awake runs inside that first access. T derives from Singleton<T>.
namespace game {

std::string SingletonTypeName(const std::type_info& type);

template <class T>
class Singleton : public eng::Component {
 public:
  [[nodiscard]] static T* Instance() {
    eng::Scene& scene = eng::Scene::Current();
    if (applicationIsQuitting && quittingScene == scene.serial()) {
      eng::Log::Warning("[Singleton] Instance '" + SingletonTypeName(typeid(T)) +
                        "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    // The manager already found: no search and no lock (contact handlers ask every step).
    if (T* found = _instance.Get()) return found;
    std::lock_guard<std::mutex> lock(_lock);
    if (!_instance) {
      auto found = scene.FindObjectsOfType<T>();
      if (found.size() > 1) {
        eng::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
            "the scene might fix it.");
        _instance = found.front();
        return _instance.Get();
      }
      if (found.empty()) {
        std::string name = "(singleton) " + SingletonTypeName(typeid(T));
        eng::GameObject* holder = scene.CreateObject(name);
        _instance = holder->AddComponent<T>();
        eng::Log::Info("[Singleton] An instance of " + SingletonTypeName(typeid(T)) +
                       " is needed in the scene, so '" + name + "' was created with DontDestroyOnLoad.");
      } else {
        _instance = found.front();
        eng::Log::Info("[Singleton] Using instance already created: " + found.front()->gameObject()->name());
      }
    }
    return _instance.Get();
  }

  void OnDestroy() override {
    applicationIsQuitting = true;
    quittingScene = eng::Scene::Current().serial();
  }

 private:
  static inline eng::Handle<T> _instance;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
  static inline uint64_t quittingScene = 0;  // the quit flag holds only for the run that set it
};

}  // namespace game
