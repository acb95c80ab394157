#pragma once

// C++20 coroutines for every standard library the game builds with. Where a library has only the
// earlier <experimental/coroutine> (the web build's libc++), its types are named in std as
// <coroutine> names them, so routines are written once against std::.

#include <version>

#if defined(__cpp_lib_coroutine)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using experimental::coroutine_handle;
using experimental::coroutine_traits;
using experimental::noop_coroutine;
using experimental::suspend_always;
using experimental::suspend_never;
} // namespace std
#endif
