/*
 * Passes links to one replaceable handler kept for the whole process: Open calls the installed
 * backend, or SDL_OpenURL while the stored function is empty, and returns its success or failure.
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

bool Open(const std::string& url) {
  Backend& backend = Current();
  return backend ? backend(url) : OpenWithSdl(url);
}

void SetBackend(Backend backend) { Current() = std::move(backend); }

}  // namespace eng::UrlOpener
