// The platform's conversion of text to a number.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zor {

// Reads the number that starts text (no blanks skipped): an optional sign,
// digits with at most one point, an optional exponent with E or D. Returns the
// value and sets length to the characters used, or nullopt when no number
// starts there. Values beyond the double range give +-infinity.
std::optional<double> parseNumberPrefix(std::string_view text, std::size_t& length);

// The same, rounded to single precision once (not through a double).
std::optional<float> parseSinglePrefix(std::string_view text, std::size_t& length);

}  // namespace zor
