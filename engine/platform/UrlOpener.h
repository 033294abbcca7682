#pragma once
#include <functional>
#include <string>

/// The platform's one way of opening a link (a store page, a web page): SDL's URL opener on the desktop,
/// a recording fake in tests. Main thread only.
namespace eng::UrlOpener {

/// Hands `url` to the platform; false when the platform could not open it.
using Backend = std::function<bool(const std::string& url)>;

bool Open(const std::string& url);
/// Replaces the platform call; an empty backend restores SDL's.
void SetBackend(Backend backend);

}  // namespace eng::UrlOpener
