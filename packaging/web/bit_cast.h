#pragma once
// Emscripten 3.1.6's libc++ predates std::bit_cast, which the numeric tests
// compare results with; its compiler has the builtin that std::bit_cast is.

#include <bit>
#include <version>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
