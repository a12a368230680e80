/*
 * Upper-cases a typed file name and refuses it at the first broken rule.
 */
#include "framework/file_names.h"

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
    // For ABCDEF.DAT point is 6 and 10 - 6 - 1 = 3, so it just fits; ABC. leaves 0 after the point
    // and passes.
    if (point > 6 || name.size() - point - 1 > 3) return std::nullopt;
    if (name.size() == 1) return std::nullopt;  // a point alone names no file
  }
  for (char c : name) {
    if (c != '.' && !dos::isNameChar(c)) return std::nullopt;
  }
  return name;
}

}  // namespace zor
