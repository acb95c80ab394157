#pragma once

// std::bit_cast for every standard library the game builds with. A library without it (the web
// build's libc++) gets the compiler's own builtin under that name, with the same constraints.

#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#else
#include <type_traits>

namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
