#pragma once
// A float's bits and back, for the tests that compare results to the bit. Not
// std::bit_cast: the web build's standard library (Emscripten 3.1.6's libc++)
// has none.

#include <cstdint>
#include <cstring>

namespace testing {

inline std::uint32_t floatBits(float value) {
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float floatOfBits(std::uint32_t bits) {
    float value = 0.0F;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace testing
