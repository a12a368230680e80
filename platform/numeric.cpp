/*
 * Reads a number from the front of a text and leaves whatever follows it alone. scanNumber finds
 * where the number ends and copies it in a spelling that std::from_chars accepts; convert then
 * turns that copy into a double or a float. The length handed back counts characters of the
 * original text, which can differ from the length of the copy.
 */
#include "platform/numeric.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zor {
namespace {

// Copies the number at the start of text into a form from_chars reads.
bool scanNumber(std::string_view text, std::size_t& length, std::string& out) {
  std::size_t i = 0;
  out.clear();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // from_chars refuses a leading plus, so only a minus is copied.
    if (text[i] == '-') out += '-';
    ++i;
  }
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    out += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    out += '.';
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      out += text[i++];
      digits = true;
    }
  }
  // A sign or a point alone is no number; length is left untouched then.
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    // from_chars does not know D as an exponent letter, so 1.5D+3 is copied as 1.5e+3.
    std::string exp = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    bool expDigits = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      exp += text[j++];
      expDigits = true;
    }
    // An exponent letter without digits is not part of the number: 12E+ gives 12 with length 2.
    if (expDigits) {
      out += exp;
      i = j;
    }
  }
  length = i;
  return true;
}

template <typename T>
std::optional<T> convert(std::string_view text, std::size_t& length) {
  std::string s;
  if (!scanNumber(text, length, s)) return std::nullopt;
  T value{};
  // from_chars ignores the locale, so the point is the decimal mark on any system.
  auto res = std::from_chars(s.data(), s.data() + s.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large gives infinity, too small gives zero.
    bool negative = !s.empty() && s[0] == '-';
    std::size_t e = s.find('e');
    bool hugeExp = e == std::string::npos || (s.size() > e + 1 && s[e + 1] != '-');
    if (hugeExp) return negative ? -HUGE_VAL : HUGE_VAL;
    return negative ? -0.0 : 0.0;
  }
  if (res.ec != std::errc()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> parseNumberPrefix(std::string_view text, std::size_t& length) {
  return convert<double>(text, length);
}

std::optional<float> parseSinglePrefix(std::string_view text, std::size_t& length) {
  return convert<float>(text, length);
}

}  // namespace zor
