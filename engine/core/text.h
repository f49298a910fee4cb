// Text forms of numbers as the game shows them: the same on every platform and in every locale.
#pragma once

#include <string>
#include <string_view>

namespace sk {

// Up to 7 significant digits, no trailing zeros, whole numbers without a point; exponent form
// ("1.234568E+07", "1E-05") exactly where printf's %.7g would use it. NaN -> "NaN",
// infinities -> "Infinity" / "-Infinity", both zeros -> "0".
std::string FormatGeneral(float v);

// Nearest whole number, halves to even (0.5 -> 0, 1.5 -> 2, -1.5 -> -2), whatever the current
// floating rounding mode. Saturates outside int's range; NaN gives 0.
int RoundToEven(float v);

// RoundToEven in decimal.
std::string FormatRounded(float v);

// Bytes of a file or argument made safe to print: printable ASCII stays, a backslash doubles,
// every other byte becomes \xNN, so a message never carries raw control or stray bytes.
std::string EscapedText(std::string_view bytes);

}  // namespace sk
