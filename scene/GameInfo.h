#pragma once
/// The game's display name, used for the window title and the data folder.
namespace game {
inline constexpr const char* kGameTitle = "Brick Volley";
inline constexpr const char* kOrgName = "BrickVolleyStudio";
inline constexpr const char* kAppName = "BrickVolley";
}  // namespace game
