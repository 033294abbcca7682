#pragma once
#include <functional>
#include <string>

/// The platform's one way of opening a link (a store page, a web page): SDL's URL opener on the desktop,
/// a recording fake in tests. Main thread only.
namespace eng::UrlOpener {

/// Hands `url` to the platform; false when the platform could not open it.
using Backend = std::function<bool(const std::string& url)>;

/// The phone's store link of an app, and the store's web page of it that a desktop or a browser can show.
inline constexpr const char* kStoreLinkPrefix = "market://details?id=";
inline constexpr const char* kStoreWebPagePrefix = "https://play.google.com/store/apps/details?id=";

/// What this platform's opener is handed for `url`: no store app lives here, so a store link becomes
/// the store's web page of the same app; any other link stays as it is.
[[nodiscard]] std::string PlatformLink(const std::string& url);
/// Hands PlatformLink(url) to the backend.
bool Open(const std::string& url);
/// Replaces the platform call; an empty backend restores SDL's.
void SetBackend(Backend backend);

}  // namespace eng::UrlOpener
