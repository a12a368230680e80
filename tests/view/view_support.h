// Helpers of the viewer and output-routing tests.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_machine.h"

namespace zor::test {

// The lines of a text file or printer output (CR LF ends).
inline std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A 79-character page line with texts at their columns.
inline std::string line(std::initializer_list<std::pair<int, std::string>> pieces) {
  std::string s(79, ' ');
  for (const auto& [col, text] : pieces) s.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  s.resize(79, ' ');
  return s;
}

// Text padded with blanks (or cut) to a width.
inline std::string padTo(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The screens a trace recorded: each 25 rows of 80 characters (UTF-8).
inline std::vector<std::vector<std::string>> traceScreens(const std::string& trace) {
  std::vector<std::vector<std::string>> screens;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("--- key", 0) == 0) {
      screens.emplace_back();
      continue;
    }
    if (!screens.empty()) screens.back().push_back(line);
  }
  return screens;
}

// The screens at which a page waited for ENTER (row 25 holds the prompt).
inline std::vector<std::vector<std::string>> pageScreens(const std::string& trace) {
  std::vector<std::vector<std::string>> pages;
  for (auto& screen : traceScreens(trace)) {
    if (screen.size() != 25 || screen[24].substr(34, 10) != "hit ENTER ") continue;
    // The output menu and the yes/no boxes are drawn over the last page.
    bool overlay = false;
    for (const std::string& row : screen) {
      if (row.find("Enter letter from output menu") != std::string::npos ||
          row.find("Enter Y/N") != std::string::npos) {
        overlay = true;
      }
    }
    if (!overlay) pages.push_back(screen);
  }
  return pages;
}

}  // namespace zor::test
