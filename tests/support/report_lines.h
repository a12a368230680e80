// Reading what a road through the package left in its files: a file's
// bytes, the lines of a report, and the text after a label on a line.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zor::test {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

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

// The words of the text after the first line from index `at` on that starts
// with the label (after blanks); `at` moves past that line.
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

// Every line of the report (but its page headings) stands in the printed
// lines in the same order; the index after the last of them, or npos when a
// line is missing (missing then names it).
inline std::size_t findReportInPrinted(const std::vector<std::string>& report, const std::vector<std::string>& printed,
                                       std::string* missing = nullptr) {
  std::size_t next = 0;
  for (const std::string& line : report) {
    if (line.rfind("ZOR-", 0) == 0) continue;
    auto it = std::find(printed.begin() + static_cast<long>(next), printed.end(), line);
    if (it == printed.end()) {
      if (missing) *missing = line;
      return std::string::npos;
    }
    next = static_cast<std::size_t>(it - printed.begin()) + 1;
  }
  return next;
}

}  // namespace zor::test
