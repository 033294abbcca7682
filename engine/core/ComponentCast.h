#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
namespace detail {
/// A small number for a component class, the same for every component of that class.
int ComponentTypeIndex(const std::type_info& type);
inline constexpr std::ptrdiff_t kCastNotWorkedOut = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastFails = PTRDIFF_MAX;
}  // namespace detail

/// `component` as a T, or null when it is none: dynamic_cast's answer, worked out once for each
/// class of component and then read from a table. The draw walk and the event system ask it of
/// every component every frame, and a dynamic_cast between classes of the engine's and the game's
/// libraries compares type names. Scene objects live on one thread.
template <class T>
T* ComponentCast(Component* component) {
  if (!component) return nullptr;
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else {
    const int type = component->typeIndex();
    if (type < 0) return dynamic_cast<T*>(component);
    static std::vector<std::ptrdiff_t> offsets;  // by class number
    if (static_cast<size_t>(type) >= offsets.size()) offsets.resize(type + 1, detail::kCastNotWorkedOut);
    std::ptrdiff_t& offset = offsets[type];
    if (offset == detail::kCastNotWorkedOut) {
      T* cast = dynamic_cast<T*>(component);
      // A class's layout is fixed, so the step from its Component part to its T part is too.
      offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component) : detail::kCastFails;
      return cast;
    }
    if (offset == detail::kCastFails) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
  }
}

}  // namespace eng
