#pragma once
#include <cmath>
#include <cstdint>

namespace lumiroll {

// Floating point to integer, truncating toward zero; both are defined for every input and
// differ only outside the signed 32-bit range.

// Infinities, NaN and values outside the range give -2147483648 (the "integer indefinite"
// value), as the point projection needs for a point it cannot place.
constexpr int32_t truncToInt32OrMin(double value) {
    if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int32_t>(value);
    return INT32_MIN;
}

// Values beyond the range saturate to its nearer end and NaN gives 0, as the rotozoomer's
// steps need for any float scale.
inline int32_t truncToInt32Saturating(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return INT32_MAX;
    if (value <= -2147483649.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace lumiroll
