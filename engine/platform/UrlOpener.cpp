/*
 * Rewrites a link into the form this platform can show, then hands it to one process-wide backend,
 * or to SDL while that backend is empty.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include "engine/services/Log.h"

namespace eng::UrlOpener {
namespace {

Backend& Current() {
  static Backend backend;
  return backend;
}

bool OpenWithSdl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning(std::string("UrlOpener: cannot open ") + url + ": " + SDL_GetError());
  return false;
}

}  // namespace

std::string PlatformLink(const std::string& url) {
  const std::string store = kStoreLinkPrefix;
  if (!url.starts_with(store)) return url;
  // Whatever follows the prefix is carried over unchanged: an id "a.b" stands behind the web
  // prefix as "a.b".
  return kStoreWebPagePrefix + url.substr(store.size());
}

bool Open(const std::string& url) {
  const std::string link = PlatformLink(url);
  if (link != url) Log::Info("UrlOpener: the store link " + url + " opens as " + link);
  Backend& backend = Current();
  return backend ? backend(link) : OpenWithSdl(link);
}

void SetBackend(Backend backend) { Current() = std::move(backend); }

}  // namespace eng::UrlOpener
