#pragma once

namespace eng {

/// Whether this build may start threads of its own. The browser build has none: a page may only run
/// them when it is served with cross-origin isolation headers, which a phone's home-screen copy cannot count on.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace eng
