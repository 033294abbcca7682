#pragma once
#include "engine/core/Object.h"

namespace game {

/// The manager set beforehand (a test's own), else the game's one, found or made at this moment by
/// its Instance(): a context that asks each time makes every manager exactly when the game would.
template <class T>
[[nodiscard]] T* SetOrInstance(const eng::Handle<T>& set) {
  if (T* manager = set.Get()) return manager;
  return T::Instance();
}

}  // namespace game
