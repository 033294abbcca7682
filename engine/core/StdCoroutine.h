#pragma once
// The coroutine types under their C++20 names. libc++ before 14 (the browser build's) keeps them
// in std::experimental only; the compiler finds them there by itself.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
