#pragma once
#include <string>

#include "engine/platform/UrlOpener.h"

/// Opens links that come from the remote settings or the game itself through the platform's link opener.
/// Only a store page ("market://details?id=" and a package id of letters, digits, dots and underscores)
/// or an https link made only of the characters a link needs (letters, digits and "-._~:/?#@=%+,") is
/// opened; anything else is logged and refused.
namespace game {

[[nodiscard]] bool IsOpenableLink(const std::string& url);
/// Whether `url` is an app's store page: the store link or the store's web page, with a package id.
[[nodiscard]] bool IsStorePage(const std::string& url);
/// Whether the link was handed to the platform.
bool OpenLink(const std::string& url);
/// Percent escapes decoded ("%3A" to ":"); a "%" not followed by two hex digits stays as it is.
[[nodiscard]] std::string UnescapeLink(const std::string& url);

/// The store page of the app with `packageId`.
inline constexpr const char* kStoreLinkPrefix = eng::UrlOpener::kStoreLinkPrefix;

}  // namespace game
