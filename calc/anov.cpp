// ZORCALC: analysis of variance. The one-way analysis takes the columns as
// the treatments; the two-way analysis with replication takes levelCount row
// groups of columnCount columns, every cell with the same number of values
// (a problem whose cells differ is refused before anything is asked). The
// user types the critical F of each effect; the table, the critical values
// and a decision per effect go to the results record.
#include <algorithm>
#include <string>
#include <vector>

#include "calc/anov_stats.h"
#include "calc/calc_unit.h"
#include "framework/aids.h"
#include "framework/modules/anov.h"
#include "framework/numbers.h"

namespace zor::anov {

namespace {

// The bounds of a typed critical value.
constexpr float kLowestCritical = 9E-09f;
constexpr float kHighestCritical = 9.000001E+09f;

struct Effect {
  const char* prompt;  // its line on the critical-value screen
  const Source* source;
  double critical = 0;  // as typed
};

class Calculation {
 public:
  explicit Calculation(CalcRun& run) : run_(run), ui(run.ui), s(run.s) {}

  bool run() {
    const int rows = rowLevels(s);
    const int columns = std::clamp(s.columnCount, 0, kTableColumns);
    Cells cells;
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= columns; ++c) {
        const auto v = columnValues(s, cellColumn(s, r, c));
        cells.emplace_back(v.begin(), v.end());
      }
    }
    if (isTwoWay(s) && !equalCells(cells)) {
      refuseUnequalCells(cells, columns);
      return false;
    }
    table_ = isTwoWay(s) ? twoWay(rows, columns, cells) : oneWay(cells);
    s.results = ResultsRecord{};
    clearSetupList(s);

    // Read in this order; stored as result lines rows, interaction, columns.
    std::vector<Effect> effects;
    if (isTwoWay(s)) {
      effects = {{"Row effects:   ", &table_.rows}, {"Column effects:", &table_.columns},
                 {"Inter effects: ", &table_.inter}};
    } else {
      effects = {{"Column effects:", &table_.columns}};
    }
    askCriticalValues(effects);
    storeTable();
    if (isTwoWay(s)) {
      storeLine(line::kRows, "Critical F-Value (Row):", effects[0]);
      storeLine(line::kInter, "Critical F-Value (Int):", effects[2]);
      storeLine(line::kColumns, "Critical F-Value (Col):", effects[1]);
      s.results.resultCount = 3;
    } else {
      storeLine(line::kOneWayColumns, "Critical F-Value (Col):", effects[0]);
      s.results.resultCount = 1;
    }
    return true;
  }

 private:
  void refuseUnequalCells(const Cells& cells, int columns) {
    // The first cell whose count differs from that of cell (1, 1).
    std::size_t k = 1;
    while (k < cells.size() && cells[k].size() == cells[0].size()) ++k;
    std::vector<std::string> why{"A two-way analysis of variance needs the same number of values in every cell."};
    if (k < cells.size() && columns > 0) {
      const int r = static_cast<int>(k) / columns + 1;
      const int c = static_cast<int>(k) % columns + 1;
      why.push_back("Row" + plainInteger(r) + "Column" + plainInteger(c) + "holds" +
                    plainInteger(static_cast<int>(cells[k].size())) + "values, Row 1 Column 1 holds" +
                    plainInteger(static_cast<int>(cells[0].size())) + "values.");
    } else {
      why.push_back("The cells hold no values.");
    }
    reportNoResults(run_, why);
  }

  // The "Input Critical F-Value(s)" screen: one line per effect with its own
  // and the error's degrees of freedom.
  void askCriticalValues(std::vector<Effect>& effects) {
    ui.kind = kind::kNewEntry;
    ui.clearScreenWithTitle();
    ui.useMisc();
    ui.printAt(4, 29, std::string("Input Critical F-Value") + (isTwoWay(s) ? "s" : ""));
    ui.useInput();
    ui.printAt(7, 5, "Alpha Error: " + plainDoubleExact(s.alphaError));
    int row = 10;
    for (Effect& e : effects) {
      ui.useMessage();
      ui.printAt(row, 5,
                 e.prompt + formatUsing("###", e.source->degreesOfFreedom) + "DOF(N)," +
                     textInteger(table_.error.degreesOfFreedom) + " DOF(D), " + "Enter value & " + s.promptSuffix);
      aids::showPromptAid(ui, row + 1, 5,
                          aids::fLine(s.alphaError, e.source->degreesOfFreedom, table_.error.degreesOfFreedom));
      ui.useInput();
      e.critical = ui.readValue(kLowestCritical, kHighestCritical);
      row += 2;
    }
  }

  void storeRow(int row, const char* label, const Source& source) {
    ResultsRecord& r = s.results;
    r.tableRowLabel[row] = blanks(5) + label + blanks(2);
    r.resultTable[row][table::kSumOfSquares] = resultOf(source.sumOfSquares);
    r.resultTable[row][table::kDegreesOfFreedom] = source.degreesOfFreedom;
    r.resultTable[row][table::kMeanSquare] = resultOf(source.meanSquare);
    r.resultTable[row][table::kF] = resultOf(source.f);
  }

  void storeTable() {
    ResultsRecord& r = s.results;
    const Table& t = table_;
    int row = 0;
    if (t.twoWay) storeRow(++row, "Rows:   ", t.rows);
    storeRow(++row, "Columns:", t.columns);
    if (t.twoWay) storeRow(++row, "Inter:  ", t.inter);
    // The error row has no F and the totals row no mean square: the report
    // prints neither.
    Source error = t.error;
    error.f = 0;
    storeRow(++row, "Error:  ", error);
    storeRow(++row, "Totals: ", Source{t.totalSumOfSquares, t.totalDegreesOfFreedom, 0, 0});
    r.tableRows = row;
    r.tableColumns = table::kF;
    r.tableTitle[0] = "";
    r.tableTitle[1] = blanks(5) + "Source of" + blanks(7) + "Sum of" + blanks(6) + "Degrees of" + blanks(9) + "Mean" +
                      blanks(10) + "Computed";
    r.tableTitle[2] = blanks(5) + "Variance" + blanks(7) + "Squares" + blanks(8) + "Freedom" + blanks(9) + "Squared" +
                      blanks(8) + "F-Value";
    r.tableTitle[3] = "";
    r.tableFormat[0] = "##,###,###     ";
    r.tableFormat[1] = "##,###,###.### ";
    if (inThousands(t)) {
      for (int i = 1; i <= row; ++i) {
        r.resultTable[i][table::kSumOfSquares] /= 1000;
        r.resultTable[i][table::kMeanSquare] /= 1000;
      }
      r.tableTitle[3] = blanks(21) + "(000)" + blanks(26) + "(000)";
    }
  }

  void storeLine(int k, const char* label, const Effect& e) {
    ResultsRecord& r = s.results;
    r.resultLabel[k] = label;
    r.resultValue[k] = e.critical;
    const int d = decision(e.source->f, e.critical);
    s.setupList[k] = d == 1 ? kAccepted : d == 0 ? kRejected : kUndecided;
  }

  CalcRun& run_;
  Ui& ui;
  SharedState& s;
  Table table_;
};

}  // namespace

bool runCalculation(CalcRun& run) { return Calculation(run).run(); }

}  // namespace zor::anov
