#pragma once
/// Name and version of the engine layer, shown in the log at start-up.
namespace eng {
inline constexpr const char* kEngineName = "brickvolley-engine";
inline constexpr int kEngineVersion = 1;
const char* EngineBanner();
}  // namespace eng
