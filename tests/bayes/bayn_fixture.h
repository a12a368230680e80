// ZORBAYN on a test machine: a Bayesian problem put into the shared state as
// the table editor leaves it, keys in, then every screen that waited for a
// key, the printer's lines, a results file's lines, and the tables read back
// from a report's lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/modules.h"
#include "framework/programs.h"
#include "tests/support/test_machine.h"

namespace zor::test {

using Rows = std::vector<std::vector<double>>;  // [state][prediction]

// The 20 x 20 problem: weights (s x c) mod 7 + 1, each state's row divided by
// its total, priors s / 210.
inline Rows wideConditional() {
  Rows t(20, std::vector<double>(20));
  for (int s = 1; s <= 20; ++s) {
    double total = 0;
    for (int c = 1; c <= 20; ++c) total += (s * c) % 7 + 1;
    for (int c = 1; c <= 20; ++c) t[s - 1][c - 1] = ((s * c) % 7 + 1) / total;
  }
  return t;
}
inline std::vector<double> widePriors() {
  std::vector<double> p(20);
  for (int s = 1; s <= 20; ++s) p[s - 1] = s / 210.0;
  return p;
}

// A screen that waited for a key: its 25 rows (UTF-8).
using ScreenRows = std::vector<std::string>;

class BaynRun {
 public:
  BaynRun() {
    m.use({registerZorBayn});
    selectModule(m.state, Module::BAYN);
    m.state.dataState = 0;
    m.face.setTrace(&trace_);
  }

  // A problem in the kept places of the data table, dataState 1.
  void problem(const Rows& conditional, const std::vector<double>& priors) {
    SharedState& s = m.state;
    s.observationCount = static_cast<int>(priors.size());
    s.columnCount = static_cast<int>(conditional.front().size());
    for (std::size_t st = 0; st < priors.size(); ++st) {
      for (std::size_t c = 0; c < conditional[st].size(); ++c) s.dataTable[c + 1][40 + st] = conditional[st][c];
      s.dataTable[1][80 + st] = priors[st];
    }
    s.dataState = 1;
  }

  RunResult run(const std::string& keys) {
    m.keys(keys);
    return m.run("ZORBAYN");
  }

  // Every screen at which a key was waited for, in order.
  std::vector<ScreenRows> screens() const {
    std::vector<ScreenRows> out;
    std::istringstream in(trace_.str());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("--- key ", 0) == 0) {
        out.emplace_back();
      } else if (!out.empty()) {
        out.back().push_back(line);
      }
    }
    return out;
  }

  // The printer's lines and a results file's lines, as written (CR LF ends).
  std::vector<std::string> printerLines() const { return crlf(m.printerOutput()); }
  std::vector<std::string> fileLines(const std::string& name) const { return crlf(m.readFile('B', name)); }

  TestMachine m;

 private:
  static std::vector<std::string> crlf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find("\r\n", start);
      if (end == std::string::npos) {
        lines.push_back(text.substr(start));
        break;
      }
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  std::ostringstream trace_;
};

inline std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

inline bool isWhole(const std::string& w) { return !w.empty() && w.find_first_not_of("0123456789") == std::string::npos; }

// The values of a table as a report prints it, by (row, column): every place
// where the heading stands (each block and each continued page), then the
// column numbers when the table has several columns, then the rows up to the
// first line that is not one. "undefined" stands for every column of its row.
using Printed = std::map<std::pair<int, int>, std::string>;
inline Printed readTable(const std::vector<std::string>& lines, const std::string& heading, bool severalColumns) {
  const std::vector<std::string> head = words(heading);
  Printed out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (words(lines[i]) != head) continue;
    std::size_t j = i + 1;
    auto skipEmpty = [&] {
      while (j < lines.size() && words(lines[j]).empty()) ++j;
    };
    skipEmpty();
    std::vector<int> columns = {1};
    if (severalColumns) {
      columns.clear();
      if (j >= lines.size()) break;
      for (const std::string& w : words(lines[j])) columns.push_back(std::stoi(w));
      ++j;
    }
    for (skipEmpty(); j < lines.size(); ++j, skipEmpty()) {
      const std::vector<std::string> w = words(lines[j]);
      if (w.empty() || !isWhole(w[0])) break;
      const int row = std::stoi(w[0]);
      if (w.size() == 2 && w[1] == "undefined") {
        for (int c : columns) out[{row, c}] = "undefined";
      } else if (w.size() == columns.size() + 1) {
        for (std::size_t k = 0; k < columns.size(); ++k) out[{row, columns[k]}] = w[k + 1];
      } else {
        break;
      }
    }
  }
  return out;
}

// A probability with four decimals, as worked out by the test.
inline std::string fourDecimals(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

}  // namespace zor::test
