/*
 * Checks typed file names against the disk's naming rule and sets out lists of names in columns.
 * The two functions share no state.
 */
#include "framework/file_names.h"

#include <algorithm>

#include "platform/dosname.h"

namespace zor {

std::optional<std::string> acceptedFileName(std::string_view typed) {
  if (typed.empty()) return std::nullopt;
  std::string name = dos::upper(typed);
  const std::size_t point = name.find('.');
  if (point == std::string::npos) {
    if (name.size() > 6) return std::nullopt;
  } else {
    if (name.find('.', point + 1) != std::string::npos) return std::nullopt;
    // ABCDEF.TXT just fits: the point is at index 6 and 10 - 6 - 1 = 3 characters follow it.
    if (point > 6 || name.size() - point - 1 > 3) return std::nullopt;
    if (name.size() == 1) return std::nullopt;  // a point alone names no file
  }
  for (char c : name) {
    if (c != '.' && !dos::isNameChar(c)) return std::nullopt;
  }
  return dos::canonical(name);
}

std::vector<std::string> directoryLines(const std::vector<std::string>& names) {
  constexpr std::size_t kWidth = 16;
  constexpr std::size_t kPerLine = 5;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < names.size(); i += kPerLine) {
    std::string line;
    const std::size_t end = std::min(names.size(), i + kPerLine);
    for (std::size_t j = i; j < end; ++j) {
      line += names[j];
      // Pads to a multiple of 16 from the line's start, so the third name begins at offset 32; max
      // keeps a longer name from being cut.
      if (j + 1 < end) line.resize(std::max(line.size(), (j - i + 1) * kWidth), ' ');
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace zor
