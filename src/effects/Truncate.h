#pragma once
#include <cstdint>

namespace lumiroll {

// Floating point to integer, truncating toward zero. Infinities, NaN and values outside the
// signed 32-bit range give -2147483648 (the "integer indefinite" value), never undefined behaviour.
constexpr int32_t truncToInt32(double value) {
    if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int32_t>(value);
    return INT32_MIN;
}

}  // namespace lumiroll
