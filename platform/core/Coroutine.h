#pragma once
// The coroutine library's names, from <coroutine>, or from <experimental/coroutine> where the
// standard library is older than its compiler (Emscripten's libc++ 14 for the web page).

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::co
#endif
