// Code page 437: the character set of the text screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zor::cp437 {

// What the screen shows for each byte, as a Unicode code point.
extern const std::array<char32_t, 256> kToUnicode;

// The byte that shows the given code point, if any.
std::optional<std::uint8_t> fromUnicode(char32_t cp);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t cp);

// The screen text of code page 437 bytes as UTF-8.
std::string toUtf8(std::string_view bytes);

// Decodes one UTF-8 code point starting at text[pos]; advances pos. Invalid
// sequences give U+FFFD and advance one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace zor::cp437
