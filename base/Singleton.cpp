/*
 * Gives a type's short readable name, used in the singletons' log messages and object names.
 */
#include "base/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string SingletonTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, so the pointer's deleter is std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // The game's own names, without their namespace.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace game
