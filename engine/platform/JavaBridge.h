#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

/// The bridge to the phone's Java classes: classes and objects by name, static fields, static and
/// instance calls. The desktop has no Java side, so Bridge() answers null there; tests install a
/// recording fake.
namespace eng::java {

/// A Java class or object held through the bridge; 0 is none.
struct Ref {
  std::uint64_t id = 0;
  [[nodiscard]] explicit operator bool() const { return id != 0; }
  bool operator==(const Ref&) const = default;
};

using Value = std::variant<std::monostate, bool, int32_t, std::string, Ref>;

class Bridge {
 public:
  virtual ~Bridge() = default;
  /// The class of that name (dots, "$" for nested classes), or none.
  virtual Ref FindClass(const std::string& className) = 0;
  /// A new object of the class made with no constructor arguments, or none.
  virtual Ref NewObject(const std::string& className) = 0;
  virtual Value GetStatic(Ref cls, const std::string& field) = 0;
  virtual Value CallStatic(Ref cls, const std::string& method, const std::vector<Value>& args) = 0;
  virtual Value Call(Ref object, const std::string& method, const std::vector<Value>& args) = 0;
};

/// The installed bridge, null where there is no Java side.
[[nodiscard]] Bridge* Current();
void Install(Bridge* bridge);

/// The host engine's own Java player class, whose static "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "org.brickvolley.engine.Player";

}  // namespace eng::java
