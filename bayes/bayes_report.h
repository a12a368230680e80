// The Bayesian report, written a line at a time to the screen, the printer or
// a results file: the information entered (the numbers of states and
// predictions, the conditional table, the priors) and the results (the
// marginal probabilities, the revised conditional table).
//
// Every table goes through one matrix printer for all three destinations: a
// heading, the column numbers when the table has more than one column, and a
// row per state or prediction, at most 10 columns to a block; wider tables go
// on with the next 10 columns after the last row. A page holds 20 lines on
// the screen and 60 on the printer; a results file has no pages. A block
// whose rows do not fit below the lines used is cut, and goes on after the
// page change with its heading and column numbers again.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bayes/bayes_stats.h"
#include "framework/report_pager.h"
#include "framework/shared_state.h"

namespace zor::bayn {

inline constexpr int kScreenPageLines = 20;
inline constexpr int kPrinterPageLines = 60;
// At most this many columns of a table side by side.
inline constexpr int kBlockColumns = 10;

// The problem as the editor left it: conditional[s][c] the probability of
// prediction c + 1 in state s + 1, priors[s] that of state s + 1.
struct Problem {
  int states = 0;
  int predictions = 0;
  Table conditional;
  std::vector<double> priors;
};
Problem readProblem(const SharedState& s);

// A table as the matrix printer prints it.
struct Matrix {
  std::string heading;
  bool indented = false;  // ten blanks before every number
  int spacing = 1;        // 2: an empty line after every row
  int rows = 0;
  int columns = 0;
  // The value at a row and column counted from 1; NaN is "undefined".
  std::function<double(int row, int column)> value;
};

// A value as the tables show it: " #.####", or " #     " when its four
// decimals would all be 0 (so 0 and 1 show no decimals, 0.0005 shows them).
std::string matrixValue(double v);

class BayesReport {
 public:
  BayesReport(Ui& ui, OutputRun& out);

  // The start of the report: a cleared screen (screen kind 4) and an empty
  // line, or the title line and an empty line on the device.
  void start();
  // A line in the Misc. colour; an empty line.
  void title(std::string_view text);
  void emptyLine();
  // A line in the Input colour: the label in a field of 37 after 5 blanks,
  // 3 blanks, the count in the plain form.
  void count(std::string_view label, int n);
  void printMatrix(const Matrix& m);
  // An empty line, the table's title and an empty line, then the table: the
  // title stays on the page of the table's heading and first row.
  void printTitledMatrix(std::string_view title, const Matrix& m);
  // The end of a section: on the screen, the wait for ENTER at row 25, and
  // a cleared screen when more follows.
  void endSection(bool moreFollows);

  bool toScreen() const { return line_.toScreen(); }
  // Lines used on the page so far (the start value counts too).
  int linesUsed() const { return lines_; }

 private:
  void endLine();
  void pageChange();
  // The next lines stay on one page: a page that has no room for them ends
  // first, so that no heading is the last line of a page. True when the
  // page ended.
  bool keepTogether(int lines);
  void newScreenPage();
  void blockHeading(const Matrix& m, int first, int last);
  void printRow(const Matrix& m, int row, int first, int last);

  Ui& ui_;
  Console& con_;
  LineReport line_;
  int pageLines_;  // 0: no pages
  int lines_ = 0;
};

// The two sections of the report.
void printInformationEntered(BayesReport& r, const Problem& p);
void printResults(BayesReport& r, const Problem& p, const Analysis& a);

}  // namespace zor::bayn
