/*
 * Converts between screen bytes, Unicode code points and UTF-8. One table serves both directions:
 * toUtf8 indexes it by byte and encodes through appendUtf8, while fromUnicode looks in a reverse
 * map built from it on the first call. decodeUtf8 takes one code point per call and moves the
 * caller's position.
 */
#include "platform/cp437.h"

#include <unordered_map>

namespace zor::cp437 {

std::optional<std::uint8_t> fromUnicode(char32_t cp) {
  static const std::unordered_map<char32_t, std::uint8_t> reverse = [] {
    std::unordered_map<char32_t, std::uint8_t> m;
    // Counting down lets the lowest byte win where several show the same code point. Byte 0 is
    // left out.
    for (int b = 255; b >= 1; --b) m[kToUnicode[b]] = static_cast<std::uint8_t>(b);
    m[U' '] = 0x20;
    return m;
  }();
  auto it = reverse.find(cp);
  if (it == reverse.end()) return std::nullopt;
  return it->second;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9: its upper bits go in the lead byte, its low six in the next.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string toUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) appendUtf8(out, kToUnicode[b]);
  return out;
}

char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The caller must keep pos below text.size(), as this read has no bounds check.
  unsigned char b0 = byte(pos);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++pos;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    // pos still stands on the lead byte here, so a broken sequence gives up only that byte and the
    // next call starts at the one after it.
    if (pos + i >= text.size() || (byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

}  // namespace zor::cp437
