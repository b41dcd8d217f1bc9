#pragma once
// The coroutine names the timed routines use. They come from <coroutine> where the
// C++ library has it, and from the coroutines TS header (compiled with
// -fcoroutines-ts) where that is all it has.
#if __has_include(<coroutine>)
#include <coroutine>

namespace kel::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace kel::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>

namespace kel::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace kel::coro
#else
#error "this C++ library has no coroutine support"
#endif
