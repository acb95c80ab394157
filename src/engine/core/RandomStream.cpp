#include "engine/core/RandomStream.h"

namespace Engine {

void RandomStream::Seed(std::uint32_t seed) {
    // Each word follows from the last by the Mersenne Twister's initialisation step, so nearby
    // seeds give unrelated states and no state is all zero.
    _state.x = seed;
    _state.y = _state.x * 1812433253u + 1u;
    _state.z = _state.y * 1812433253u + 1u;
    _state.w = _state.z * 1812433253u + 1u;
    if ((_state.x | _state.y | _state.z | _state.w) == 0u) {
        _state.w = 1u;
    }
}

std::uint32_t RandomStream::NextUInt() {
    std::uint32_t t = _state.x ^ (_state.x << 11u);
    _state.x = _state.y;
    _state.y = _state.z;
    _state.z = _state.w;
    _state.w = _state.w ^ (_state.w >> 19u) ^ t ^ (t >> 8u);
    return _state.w;
}

float RandomStream::value() {
    // 23 random bits over 2^23 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float RandomStream::Range(float min, float max) {
    const float t = value();
    return min + (max - min) * t;
}

int RandomStream::Range(int min, int max) {
    if (min == max) {
        return min;
    }
    // The span may exceed the int range (e.g. a full-range mask), so work in 64 bits.
    const std::int64_t low = min;
    const std::int64_t high = max;
    if (low < high) {
        const std::uint64_t span = static_cast<std::uint64_t>(high - low);
        return static_cast<int>(low + static_cast<std::int64_t>(NextUInt() % span));
    }
    const std::uint64_t span = static_cast<std::uint64_t>(low - high);
    return static_cast<int>(low - static_cast<std::int64_t>(NextUInt() % span));
}

} // namespace Engine
