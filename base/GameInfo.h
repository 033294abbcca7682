#pragma once
/// The game's display name, used for the window title and the data folder.
namespace game {
inline constexpr const char* kGameTitle = "Brick Volley";
inline constexpr const char* kOrgName = "BrickVolleyStudio";
inline constexpr const char* kAppName = "BrickVolley";
}  // namespace game
namespace game {
/// The app's package identifier on the phone's store (its store page is "market://details?id=" + this).
inline constexpr const char* kPackageId = "com.brickvolleystudio.brickvolley";
}  // namespace game
