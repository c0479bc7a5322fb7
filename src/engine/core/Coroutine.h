#pragma once
// The coroutine support the routines stand on. The browser build's standard
// library (libc++ 13) has it only as <experimental/coroutine>; its names are
// brought into std here, so the rest of the code writes std::coroutine_handle
// on every build. The one place that knows.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
