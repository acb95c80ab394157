#pragma once

// A shared array of `count` value-initialised elements. One allocation where the library has
// make_shared of arrays; two (the array and its count) where it does not (the web build's libc++).

#include <cstddef>
#include <memory>
#include <version>

namespace Engine {

template <class T>
std::shared_ptr<T[]> MakeSharedArray(std::size_t count) {
#if defined(__cpp_lib_shared_ptr_arrays) && __cpp_lib_shared_ptr_arrays >= 201707L
    return std::make_shared<T[]>(count);
#else
    return std::shared_ptr<T[]>(new T[count]());
#endif
}

} // namespace Engine
