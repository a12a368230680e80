#include "bayes/bayes_report.h"

#include <algorithm>
#include <cmath>

#include "framework/modules/bayn.h"
#include "framework/numbers.h"

namespace zor::bayn {

namespace {

// The pictures of the tables: row and column numbers, values, whole values.
constexpr std::string_view kNumberPicture = "  ##   ";
constexpr std::string_view kValuePicture = " #.####";
constexpr std::string_view kWholePicture = " #     ";
constexpr int kIndent = 10;
// The printer and a results file get the blank area before the column
// numbers two characters narrower than the screen.
constexpr int kDeviceNarrowing = 2;

// A printer page is filled with empty lines up to this count, and the next
// page starts at the count the output run starts from.
constexpr int kPrinterPageEnd = 70;
constexpr int kPrinterPageStart = 5;
constexpr int kScreenPageStart = 3;
// A line end on this row would scroll the screen.
constexpr int kLastScrollingRow = 24;

int pageLinesFor(const OutputRun& out) {
  if (out.toScreen()) return kScreenPageLines;
  if (out.toPrinter()) return kPrinterPageLines;
  return 0;
}

std::string indent(const Matrix& m) { return m.indented ? blanks(kIndent) : std::string(); }

// The lines of a block's heading: the heading and an empty line, and the
// column numbers and an empty line when the table has more than one column.
int headingLines(const Matrix& m) { return m.columns > 1 ? 4 : 2; }

}  // namespace

Problem readProblem(const SharedState& s) {
  Problem p;
  p.states = states(s);
  p.predictions = predictions(s);
  for (int st = 1; st <= p.states; ++st) {
    std::vector<double> row;
    for (int c = 1; c <= p.predictions; ++c) row.push_back(conditional(s, st, c));
    p.conditional.push_back(std::move(row));
    p.priors.push_back(prior(s, st));
  }
  return p;
}

std::string matrixValue(double v) {
  return formatUsing(wholeOrDecimal(v, kWholePicture, kValuePicture), v);
}

BayesReport::BayesReport(Ui& ui, OutputRun& out)
    : ui_(ui), con_(ui.con()), line_(ui, out), pageLines_(pageLinesFor(out)) {}

void BayesReport::start() {
  if (toScreen()) {
    newScreenPage();
    return;
  }
  lines_ = kPrinterPageStart;
  line_.printLine(ui_.state().screenTitle);
  ++lines_;
  emptyLine();
}

void BayesReport::newScreenPage() {
  ui_.kind = kind::kEditData;
  ui_.clearScreenWithTitle();
  con_.newLine();
  lines_ = kScreenPageStart;
}

void BayesReport::endLine() {
  // The screen never scrolls its title line away: a line that would end on
  // the last scrolling row starts a new page instead.
  if (toScreen() && con_.row() >= kLastScrollingRow) {
    pageChange();
    return;
  }
  line_.endLine();
  ++lines_;
}

void BayesReport::pageChange() {
  if (toScreen()) {
    ui_.useInput();
    con_.locate(25, 1);
    ui_.waitForEnter(25);
    newScreenPage();
    return;
  }
  for (int n = lines_; n <= kPrinterPageEnd; ++n) line_.endLine();
  lines_ = kPrinterPageStart;
}

bool BayesReport::keepTogether(int lines) {
  if (pageLines_ == 0 || lines_ + lines <= pageLines_ - 1) return false;
  pageChange();
  return true;
}

void BayesReport::title(std::string_view text) {
  ui_.useMisc();
  line_.print(text);
  endLine();
}

void BayesReport::emptyLine() { endLine(); }

void BayesReport::count(std::string_view label, int n) {
  ui_.useInput();
  line_.print(formatUsing("     \\" + blanks(35) + "\\   ", label) + plainInteger(n));
  endLine();
}

void BayesReport::endSection(bool moreFollows) {
  if (!toScreen()) return;
  ui_.useInput();
  con_.locate(25, 1);
  ui_.waitForEnter(25);
  if (moreFollows) newScreenPage();
}

void BayesReport::blockHeading(const Matrix& m, int first, int last) {
  // A heading and its column numbers stay on the page of the block's first
  // row; on the screen nothing passes the last scrolling row either.
  if (toScreen() && lines_ + headingLines(m) > kLastScrollingRow) {
    pageChange();
  } else {
    keepTogether(headingLines(m) + std::max(m.spacing, 1));
  }
  ui_.useMessage();
  line_.print(m.heading);
  endLine();
  emptyLine();
  if (m.columns <= 1) return;
  const int area = static_cast<int>(kNumberPicture.size()) - (toScreen() ? 0 : kDeviceNarrowing);
  line_.print(indent(m) + blanks(area));
  for (int c = first; c <= last; ++c) line_.print(indent(m) + formatUsing(kNumberPicture, c));
  endLine();
  emptyLine();
}

void BayesReport::printRow(const Matrix& m, int row, int first, int last) {
  ui_.useMessage();
  line_.print(indent(m) + formatUsing(kNumberPicture, row));
  ui_.useInput();
  bool undefined = false;
  for (int c = first; c <= last; ++c) undefined = undefined || std::isnan(m.value(row, c));
  if (undefined) {
    // A row without values (a prediction that has no marginal probability)
    // says so once, in place of its numbers.
    line_.print(indent(m) + " undefined");
  } else {
    for (int c = first; c <= last; ++c) line_.print(indent(m) + matrixValue(m.value(row, c)));
  }
  endLine();
  if (m.spacing == 2) emptyLine();
}

void BayesReport::printMatrix(const Matrix& m) {
  const int spacing = std::max(m.spacing, 1);
  for (int first = 1; first <= m.columns; first += kBlockColumns) {
    const int last = std::min(first + kBlockColumns - 1, m.columns);
    blockHeading(m, first, last);
    bool freshPage = false;
    int row = 1;
    while (row <= m.rows) {
      int fit = m.rows - row + 1;
      if (pageLines_ > 0) {
        const int room = pageLines_ - lines_ - 1;
        if (spacing * fit > room) fit = std::max(room, 0) / spacing;
        // A new page always takes a row, however tall the heading.
        if (freshPage) fit = std::max(fit, 1);
      }
      for (int i = 0; i < fit && row <= m.rows; ++i) printRow(m, row++, first, last);
      if (row > m.rows) break;
      pageChange();
      blockHeading(m, first, last);
      freshPage = true;
    }
  }
}

void BayesReport::printTitledMatrix(std::string_view text, const Matrix& m) {
  // A new page needs no empty line above the title.
  if (!keepTogether(3 + headingLines(m) + std::max(m.spacing, 1))) emptyLine();
  title(text);
  emptyLine();
  printMatrix(m);
}

void printInformationEntered(BayesReport& r, const Problem& p) {
  r.title(blanks(20) + "Bayesian Analysis - Information Entered");
  r.emptyLine();
  r.count("Number of States (rows):", p.states);
  r.count("Number of Predictions (columns):", p.predictions);
  r.printTitledMatrix(blanks(31) + "Conditional Table",
                      {" States      Conditional Probabilities", false, 2, p.states, p.predictions, [&](int st, int c) {
                         return p.conditional[static_cast<std::size_t>(st - 1)][static_cast<std::size_t>(c - 1)];
                       }});
  r.printMatrix({blanks(10) + " States   Prior Probabilities", true, 1, p.states, 1,
                 [&](int st, int) { return p.priors[static_cast<std::size_t>(st - 1)]; }});
}

void printResults(BayesReport& r, const Problem& p, const Analysis& a) {
  if (!r.toScreen()) r.emptyLine();
  r.title(blanks(26) + "Bayesian Analysis - Results");
  r.emptyLine();
  r.printMatrix({blanks(6) + " Prediction     Marginal Probabilities", true, 1, p.predictions, 1,
                 [&](int c, int) { return a.marginal[static_cast<std::size_t>(c - 1)]; }});
  // A row per prediction, a column per state.
  r.printTitledMatrix(blanks(27) + "Revised Conditional Table",
                      {" Pred       Revised Probabilities", false, 2, p.predictions, p.states, [&](int c, int st) {
                         return a.revised[static_cast<std::size_t>(st - 1)][static_cast<std::size_t>(c - 1)];
                       }});
}

}  // namespace zor::bayn
