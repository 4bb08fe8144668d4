#pragma once
// The coroutine library under its C++20 names. A standard library that still ships it as
// <experimental/coroutine> (libc++ before 15) gets the same names in std, which its compiler
// accepts for C++20 coroutines; the routines' code is the same either way.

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
