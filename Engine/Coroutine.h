// The one place that picks the coroutine header: <coroutine> where the library has it, else the experimental one.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
// Clang 14 warns at every coroutine that the experimental names are going away; they are the only ones
// this library has, so the warning says nothing actionable here.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace Engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::coro
#else
#error "No coroutine support in this standard library"
#endif
