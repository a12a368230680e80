// Reading a report as the built package leaves it in a results file or the
// printer file: its lines without their blanks at the end, and the value
// printed after a label.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace zor::test {

// The lines of a CR LF text, trailing blanks removed, empty lines dropped.
inline std::vector<std::string> contentLines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

// The text after the label on the first line from index `at` on that starts
// with the label (after blanks), its leading blanks removed; `at` moves past
// that line.
inline std::string after(const std::vector<std::string>& lines, const std::string& label, std::size_t& at) {
  for (std::size_t i = at; i < lines.size(); ++i) {
    const std::size_t p = lines[i].find_first_not_of(' ');
    if (p != std::string::npos && lines[i].compare(p, label.size(), label) == 0) {
      at = i + 1;
      std::string rest = lines[i].substr(p + label.size());
      return rest.substr(std::min(rest.find_first_not_of(' '), rest.size()));
    }
  }
  at = lines.size();
  return "(missing)";
}

}  // namespace zor::test
