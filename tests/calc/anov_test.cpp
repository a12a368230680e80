// ZORCALC's analysis of variance on the test machine: the critical-value
// screen, the table and decisions it stores, the refusal of unequal cells,
// and the report the viewer makes of them.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/modules/anov.h"
#include "tests/calc/calc_fixture.h"

namespace zor::test {
namespace {

// Each test describes a design with cells(), queues the critical F values with keys() and then
// calls run(); both must be in place first, because the program takes its data and answers while
// it runs. What comes back is read from the screen and from the results record in the shared
// state, where expectRow compares stored table rows through table(). The plain tests look at what
// the calculation leaves for the viewer. The report tests wrap the same machine with both programs
// registered and check the printed page.
class AnovMachine : public CalcMachine {
 public:
  AnovMachine() {
    state.moduleCode = "ANOV";
    state.moduleName = "Analysis of Variance";
    state.alphaError = 0.05;
  }

  // rows x columns cells, row after row; one row is a one-way problem.
  void cells(int rows, int columns, const std::vector<std::vector<double>>& values) {
    // The caller must pass rows x columns inner vectors; nothing here compares the two.
    state.levelCount = rows;
    state.columnCount = columns;
    for (std::size_t k = 0; k < values.size(); ++k) {
      // Cells are numbered from 1 straight through the rows: in a 2 x 3 design, row 2 column 1 is
      // values[3] and goes to dataTable[4].
      const int col = static_cast<int>(k) + 1;
      state.pointCount[col] = static_cast<int>(values[k].size());
      state.columnName[col] = "C" + std::to_string(col);
      for (std::size_t j = 0; j < values[k].size(); ++j) state.dataTable[col][static_cast<int>(j) + 1] = values[k][j];
    }
  }

  // Rows count from 1 but columns from 0, so table(2, 0) is the error sum of squares of a one-way
  // table.
  double table(int row, int column) const { return state.results.resultTable[row][column]; }
};

// A table row: sum of squares, degrees of freedom, mean square, F.
void expectRow(const AnovMachine& m, int row, const std::string& label, std::initializer_list<double> values) {
  SCOPED_TRACE(label);
  // Callers pad the label to eight characters; with five blanks before and two after, it fills the
  // 15 characters that the report gives to the row label.
  EXPECT_EQ(m.state.results.tableRowLabel[row], "     " + label + "  ");
  int c = 0;
  // Only the values listed are compared. A shorter list, as for the error and totals rows, leaves
  // the remaining columns unchecked.
  for (double v : values) {
    // NaN is unequal even to itself, so an expected undefined value needs its own test.
    if (std::isnan(v)) {
      EXPECT_TRUE(std::isnan(m.table(row, c))) << "column " << c;
    } else {
      // The tolerance is relative above 1 and absolute below: 32000 may be off by 3.2E-5, 0.0133
      // by 1E-9.
      EXPECT_NEAR(m.table(row, c), v, 1e-9 * std::max(1.0, std::fabs(v))) << "column " << c;
    }
    ++c;
  }
}

TEST(AnovCalc, OneWayScreenTableAndDecision) {
  AnovMachine m;
  m.cells(1, 2, {{1, 2, 3}, {4, 5, 6}});
  m.keys("7.71\n");  // qf(0.95, 1, 4)
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  // 2 goes with stored results; the refused design further down leaves 1.
  EXPECT_EQ(m.state.dataState, 2);

  EXPECT_EQ(m.text(4, 29, 23), "Input Critical F-Value ");
  EXPECT_EQ(m.fg(4, 29), m.state.miscColor[3]);
  EXPECT_EQ(m.text(7, 5, 19), "Alpha Error:  .05  ");
  EXPECT_EQ(m.fg(7, 5), m.state.inputColor[3]);
  // Two groups give 2 - 1 = 1 numerator degree of freedom, and six values in two groups give 6 - 2
  // = 4 for the denominator.
  const std::string prompt = "Column effects:  1DOF(N), 4 DOF(D), Enter value & hit ENTER ";
  EXPECT_EQ(m.text(10, 5, static_cast<int>(prompt.size())), prompt);
  EXPECT_EQ(m.fg(10, 5), m.state.messageColor[3]);
  EXPECT_EQ(m.row(12), std::string(80, ' ')) << "one effect only";

  // T = 21, N = 6, Q = 91: SST 17.5, SSC 13.5, SSE 4, MSE 1, F 13.5.
  const ResultsRecord& r = m.state.results;
  ASSERT_EQ(r.tableRows, 3);
  EXPECT_EQ(r.tableColumns, 3);
  // The group means 2 and 5 each lie 1.5 from the overall 3.5, so SSC is 2 x 3 x 2.25 = 13.5.
  expectRow(m, 1, "Columns:", {13.5, 1, 13.5, 13.5});
  expectRow(m, 2, "Error:  ", {4, 4, 1});
  expectRow(m, 3, "Totals: ", {17.5, 5});
  EXPECT_EQ(r.tableTitle[0], "");
  EXPECT_EQ(r.tableTitle[1], "     Source of       Sum of      Degrees of         Mean          Computed");
  EXPECT_EQ(r.tableTitle[2], "     Variance       Squares        Freedom         Squared        F-Value");
  EXPECT_EQ(r.tableTitle[3], "");
  // Both formats are 15 characters wide, so whole values and values with decimals stay in line
  // within a column.
  EXPECT_EQ(r.tableFormat[0], "##,###,###     ");
  EXPECT_EQ(r.tableFormat[1], "##,###,###.### ");
  EXPECT_EQ(r.resultCount, 1);
  EXPECT_EQ(r.resultLabel[1], "Critical F-Value (Col):");
  EXPECT_EQ(r.resultValue[1], 7.71);
  EXPECT_EQ(m.state.setupList[1], anov::kRejected);
}

TEST(AnovCalc, AnFAtItsCriticalValueIsAcceptedAndBoundsAreKept) {
  AnovMachine m;
  m.cells(1, 2, {{1, 2, 3}, {4, 5, 6}});
  // 0 and 1E+10 are beyond the bounds and read again.
  m.keys("0\n1E10\n13.5\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  EXPECT_EQ(m.state.results.resultValue[1], 13.5);
  // The same data rejected at 7.71; here F equals the critical value, and a tie does not reject.
  EXPECT_EQ(m.state.setupList[1], anov::kAccepted);
}

TEST(AnovCalc, AnFEqualToATypedDecimalCriticalValueIsAccepted) {
  // anova(lm(...))$F: 0.06 for (0, .5, 1) against (.1, .6, 1.1) (SSC .015,
  // MSE .25) and 2.94 for (0, 1, 2) against (1.4, 2.4, 3.4) (SSC 2.94, MSE
  // 1). Neither decimal has an exact binary form; typed as the critical
  // value, it is the F shown and accepted.
  const struct {
    std::vector<std::vector<double>> groups;
    const char* typed;
    int decision;
  } cases[] = {
      {{{0, 0.5, 1}, {0.1, 0.6, 1.1}}, "0.06\n", anov::kAccepted},
      {{{0, 0.5, 1}, {0.1, 0.6, 1.1}}, "0.0599\n", anov::kRejected},
      {{{0, 1, 2}, {1.4, 2.4, 3.4}}, "2.94\n", anov::kAccepted},
      {{{0, 1, 2}, {1.4, 2.4, 3.4}}, "2.939\n", anov::kRejected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    AnovMachine m;
    m.cells(1, 2, c.groups);
    m.keys(c.typed);
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW");
    // 0.0599 and 2.939 lie just below F and must still reject, so a comparison that forgives
    // rounding may not be as loose as 0.0001.
    EXPECT_EQ(m.state.setupList[1], c.decision);
  }
}

TEST(AnovCalc, TwoWayAsksThreeValuesAndAgreesWithR) {
  AnovMachine m;
  m.cells(2, 3, {{4.1, 3.9}, {5.2, 5.6}, {6.0, 6.8}, {3.5, 3.1}, {4.0, 4.4}, {7.9, 8.3}});
  m.keys("5.99\n5.14\n5.14\n");  // qf(0.95, 1, 6), qf(0.95, 2, 6) twice
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  EXPECT_EQ(m.text(4, 29, 23), "Input Critical F-Values");
  // Denominator: 12 values less 6 cells leave 6. Numerators: 2 - 1 = 1 for rows, 3 - 1 = 2 for
  // columns, and their product 2 for the interaction.
  EXPECT_EQ(m.text(10, 5, 36), "Row effects:     1DOF(N), 6 DOF(D), ");
  EXPECT_EQ(m.text(12, 5, 36), "Column effects:  2DOF(N), 6 DOF(D), ");
  EXPECT_EQ(m.text(14, 5, 36), "Inter effects:   2DOF(N), 6 DOF(D), ");

  // R: anova(lm(y ~ A * B)) with A the rows and B the columns.
  const ResultsRecord& r = m.state.results;
  ASSERT_EQ(r.tableRows, 5);
  expectRow(m, 1, "Rows:   ", {0.0133333333333, 1, 0.0133333333333, 0.121212121212125});
  expectRow(m, 2, "Columns:", {27.0466666666667, 2, 13.5233333333333, 122.939393939393483});
  expectRow(m, 3, "Inter:  ", {4.80666666666667, 2, 2.40333333333333, 21.848484848484834});
  expectRow(m, 4, "Error:  ", {0.66, 6, 0.11});
  expectRow(m, 5, "Totals: ", {32.5266666666667, 11});

  // Lines: rows, interaction, columns (read rows, columns, interaction).
  ASSERT_EQ(r.resultCount, 3);
  EXPECT_EQ(r.resultLabel[1], "Critical F-Value (Row):");
  EXPECT_EQ(r.resultLabel[2], "Critical F-Value (Int):");
  EXPECT_EQ(r.resultLabel[3], "Critical F-Value (Col):");
  EXPECT_EQ(r.resultValue[1], 5.99);
  EXPECT_EQ(r.resultValue[2], 5.14);
  EXPECT_EQ(r.resultValue[3], 5.14);
  // The decisions follow the order of the result lines, not of the questions, so slot 2 belongs to
  // the interaction.
  EXPECT_EQ(m.state.setupList[1], anov::kAccepted);  // F 0.12
  EXPECT_EQ(m.state.setupList[2], anov::kRejected);  // F 21.8
  EXPECT_EQ(m.state.setupList[3], anov::kRejected);  // F 122.9
}

TEST(AnovCalc, LargeSumsAreStoredInThousands) {
  AnovMachine m;
  m.cells(2, 2, {{1000, 3000}, {5000, 2000}, {4000, 6000}, {9000, 8000}});
  m.keys("7.71\n7.71\n7.71\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  // R: SS 32 000 000, 12 500 000, 2 000 000, 9 000 000 (MSE 2 250 000), total 55 500 000.
  expectRow(m, 1, "Rows:   ", {32000, 1, 32000, 14.222222222222214});
  // Sums of squares and mean squares are divided by 1000, while degrees of freedom and F stay as
  // they are: 12 500 / 2 250 is still 5.56.
  expectRow(m, 2, "Columns:", {12500, 1, 12500, 5.555555555555553});
  expectRow(m, 3, "Inter:  ", {2000, 1, 2000, 0.888888888888888});
  expectRow(m, 4, "Error:  ", {9000, 4, 2250});
  expectRow(m, 5, "Totals: ", {55500, 7});
  // The two marks stand over the sum of squares and mean square columns, the ones that are scaled.
  EXPECT_EQ(m.state.results.tableTitle[3], std::string(21, ' ') + "(000)" + std::string(26, ' ') + "(000)");
}

TEST(AnovCalc, UnequalCellsAreRefusedBeforeAnythingIsAsked) {
  AnovMachine m;
  m.cells(2, 2, {{1, 2}, {3, 4}, {5, 6, 7}, {8, 9}});
  // A marker value: finding 7 again after the run shows that the refusal left the earlier result
  // count alone.
  m.state.results.resultCount = 7;
  m.keys("\n");
  m.run("ZORCALC");
  EXPECT_EQ(m.lastProgram(), "ZORFULL");
  EXPECT_EQ(m.state.dataState, 1);
  EXPECT_TRUE(m.shows("A two-way analysis of variance needs the same number of values in every cell."));
  // The third cell is the odd one; with two columns to a row it is row 2, column 1.
  EXPECT_TRUE(m.shows("Row 2 Column 1 holds 3 values, Row 1 Column 1 holds 2 values."));
  EXPECT_TRUE(m.shows("No results were computed."));
  EXPECT_FALSE(m.shows("Critical"));
  EXPECT_EQ(m.state.results.resultCount, 7);
}

TEST(AnovCalc, NoErrorDegreesOfFreedomLeaveEveryFUndecided) {
  AnovMachine m;
  m.cells(2, 2, {{3}, {5}, {4}, {9}});
  m.keys("161\n161\n161\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  // Four values in four cells leave 4 - 4 = 0 for the error, yet the critical values are still
  // asked for.
  EXPECT_EQ(m.text(10, 5, 36), "Row effects:     1DOF(N), 0 DOF(D), ");
  // R: SS 6.25, 12.25 and 2.25 with one degree of freedom each; no error
  // degrees of freedom, so the error mean square and every F are NaN.
  const double NaN = std::nan("");
  expectRow(m, 1, "Rows:   ", {6.25, 1, 6.25, NaN});
  expectRow(m, 2, "Columns:", {12.25, 1, 12.25, NaN});
  expectRow(m, 3, "Inter:  ", {2.25, 1, 2.25, NaN});
  expectRow(m, 4, "Error:  ", {0, 0, NaN});
  // A comparison with NaN is false, so a plain "F greater than critical" would report acceptance;
  // the undefined F needs a third outcome.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(m.state.setupList[k], anov::kUndecided) << k;
}

// ---------------------------------------------------------------- report

class AnovReport : public ::testing::Test {
 protected:
  // With the viewer registered too, the run goes on from the calculation into the report.
  AnovReport() { m.use({registerZorCalc, registerZorView}); }
  AnovMachine m;
};

TEST_F(AnovReport, OneWayTableAndDecisionOnTheScreen) {
  m.cells(1, 2, {{1, 2, 3}, {4, 5, 6}});
  // The critical value; the screen; the information-entered page.
  m.keys("7.71\nS\n\n");
  m.run("ZORCALC");
  // The run stops when the typed keys are used up, which leaves the last page on the screen to be
  // read.
  ASSERT_EQ(m.result().how, RunEnd::ScriptEnded) << m.screen();
  EXPECT_TRUE(m.shows("Results")) << m.screen();
  const int top = 6;  // the first heading line
  EXPECT_EQ(m.row(top).substr(0, 74), "     Source of       Sum of      Degrees of         Mean          Computed");
  EXPECT_EQ(m.row(top + 3).substr(0, 75),
            "     Columns:  " "        13.500 " "         1     " "        13.500 " "        13.500 ");
  // Whole values print without decimals, and the error row has no F, so its last 15 characters are
  // blank.
  EXPECT_EQ(m.row(top + 4).substr(0, 75),
            "     Error:    " "         4     " "         4     " "         1     " + std::string(15, ' '));
  EXPECT_EQ(m.row(top + 5).substr(0, 75),
            "     Totals:   " "        17.500 " "         5     " + std::string(30, ' '));
  EXPECT_EQ(m.text(top + 8, 5, 29), "Critical F-Value (Col): 7.71 ");
  EXPECT_EQ(m.text(top + 8, 45, 22), "Reject Null Hypothesis");
  EXPECT_EQ(m.fg(top + 8, 45), m.state.miscColor[4]);
  // "Reject" fills columns 45 to 50 in one colour; from the blank at 51 the text has another.
  EXPECT_EQ(m.fg(top + 8, 51), m.state.messageColor[4]);
}

TEST_F(AnovReport, ThousandsLineAndUndefinedFsWithoutADecision) {
  // One large value per cell brings both cases together: sums beyond 999 999 and no error degrees
  // of freedom.
  m.cells(2, 2, {{1000}, {5000}, {4000}, {9000}});
  m.keys("161\n161\n161\nS\n\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.result().how, RunEnd::ScriptEnded) << m.screen();
  // Mean 4 750; row means 3 000 and 6 500, column means 2 500 and 7 000:
  // SS rows 2 x 2 x 1 750^2 = 12 250 000, columns 2 x 2 x 2 250^2 = 20 250 000,
  // interaction 4 x 250^2 = 250 000, shown in thousands.
  const int top = 6;
  EXPECT_EQ(m.row(top + 2).substr(0, 57), std::string(21, ' ') + "(000)" + std::string(26, ' ') + "(000)");
  // The thousands line moves the table down by one: its first row is at top + 4, against top + 3
  // in the one-way report.
  EXPECT_EQ(m.row(top + 4).substr(0, 75),
            "     Rows:     " "    12,250     " "         1     " "    12,250     " "      undefined");
  EXPECT_EQ(m.row(top + 5).substr(0, 75),
            "     Columns:  " "    20,250     " "         1     " "    20,250     " "      undefined");
  EXPECT_EQ(m.row(top + 7).substr(0, 60),
            "     Error:    " "         0     " "         0     " "      undefined");
  // The critical values are still listed, one line per effect; just the decision beside them stays
  // blank.
  for (int row = top + 11; row <= top + 13; ++row) {
    EXPECT_EQ(m.text(row, 5, 18), "Critical F-Value (") << m.screen();
    EXPECT_EQ(m.text(row, 45, 6), "      ") << "no decision on an undefined F";
  }
}

}  // namespace
}  // namespace zor::test
