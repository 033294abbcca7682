#pragma once

/// Which platform this build runs on, for the few places where phones and the desktop differ.
namespace eng {

enum class RuntimePlatform { Android, IPhonePlayer, Desktop };

inline constexpr RuntimePlatform kRuntimePlatform = RuntimePlatform::Desktop;
/// A desktop development editor (not a player's build); this host never is one.
inline constexpr bool kIsDevelopmentEditor = false;

}  // namespace eng
