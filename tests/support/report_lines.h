// Reading a report as the built package leaves it in a results file or the
// printer file: its lines without their blanks at the end, and the value
// printed after a label.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace zor::test {

// How every printing skipped after a printer failure ends, whatever the
// report: two empty lines and "output aborted", and nothing after them.
inline const std::string kSkippedEnd = "\r\n\r\noutput aborted\r\n";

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

// Finds the lines of a results file among the printer's lines, in order,
// passing over the page headings (the printer's name no results file); next
// starts where the search starts and ends past the last line found. Returns
// the first line not printed, or "" when every line was.
inline std::string firstUnprinted(const std::vector<std::string>& file, const std::vector<std::string>& printed,
                                  std::size_t& next) {
  for (const std::string& line : file) {
    if (line.rfind("ZOR-", 0) == 0) continue;
    auto it = std::find(printed.begin() + static_cast<long>(next), printed.end(), line);
    if (it == printed.end()) return line;
    next = static_cast<std::size_t>(it - printed.begin()) + 1;
  }
  return "";
}

}  // namespace zor::test
