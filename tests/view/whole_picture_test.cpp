// The printers of the results record choose the whole-number picture only
// for a value whose decimals would all print as 0: a small decimal keeps
// its digits, and a value a hair from a whole number prints whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/routine.h"
#include "view/report.h"

namespace zor::test {
namespace {

// Puts known values into the shared state, runs one printer of the report on a simulated machine
// and looks for the expected text on its screen. In each case setUp fills the state before print
// runs, shown must then appear, and notShown, the same value in the wrong picture, must not. The
// blanks inside these texts come from the pictures, so they also check the column widths.
struct Case {
  const char* what;
  std::function<void(SharedState&)> setUp;
  std::function<void(view::Report&)> print;
  std::string shown;
  std::string notShown;
};

// Fills row 1 with three values although tableColumns is 2, because the columns count from 0. Both
// pictures passed in have the same width, so the columns stay aligned whichever one a value takes.
void tableRow(SharedState& s, const char* whole, const char* decimal, std::array<double, 3> row) {
  ResultsRecord& r = s.results;
  r.tableFormat[0] = whole;
  r.tableFormat[1] = decimal;
  r.tableRows = 1;
  r.tableColumns = 2;
  r.tableRowLabel[1] = "          1";
  for (int c = 0; c < 3; ++c) r.resultTable[1][c] = row[static_cast<std::size_t>(c)];
}

// One data point spread over columns 21 to 23 of the data table. The two list formats are both 17
// characters wide, so whole and decimal values can stand side by side in a row.
void listingRow(SharedState& s, std::array<double, 3> row) {
  ResultsRecord& r = s.results;
  r.listFormat[0] = "###,###,###      ";
  r.listFormat[1] = "###,###,###.#### ";
  r.listNumberFormat = "          #####    ";
  s.pointCount[1] = 1;
  for (int c = 0; c < 3; ++c) s.dataTable[21 + c][1] = row[static_cast<std::size_t>(c)];
}

TEST(WholePicture, ThePrintersOfTheResultsRecordUseOneRule) {
  const Case cases[] = {
      {"a power curve's beta of 0.000845 beside 0.999155",
       [](SharedState& s) {
         tableRow(s, "    ###,###,###     ", "    ###,###,###.####", {1.2345, 0.000845, 0.999155});
       },
       [](view::Report& r) { r.printResultTable(); }, "1.2345              0.0008              0.9992",
       "0     "},
      {"an analysis-of-variance F a hair below 21",
       [](SharedState& s) { tableRow(s, "##,###,###     ", "##,###,###.### ", {2, 3.5, 20.99999999}); },
       [](view::Report& r) { r.printResultTable(); }, "2              3.500         21     ", "21.000"},
      {"a cyclical index of 1.00036 among four-decimal values",
       [](SharedState& s) { listingRow(s, {5, 4.99826, 1.00036}); }, [](view::Report& r) { r.printPointListing(); },
       "5                4.9983           1.0004 ", ""},
      {"a residual of a perfect fit a hair above -2",
       [](SharedState& s) { listingRow(s, {3, 5, -1.99999999}); }, [](view::Report& r) { r.printPointListing(); },
       "3                5               -2      ", "-2.0000"},
      {"a result line of 0.0005 and one of 56.99999999",
       [](SharedState& s) {
         s.results.resultLabel[1] = "Small:";
         s.results.resultValue[1] = 0.0005;
         s.results.resultLabel[2] = "Total:";
         s.results.resultValue[2] = 56.99999999;
       },
       [](view::Report& r) { r.printLabelledValues(1, 2); }, "0.0005", "57.0000"},
      {"a listed total of 56.99999999 among decimals",
       [](SharedState& s) {
         // The third point is the total itself, 12.345 + 44.65499999 = 56.99999999, so pointCount
         // includes the totals row.
         s.columnCount = 1;
         s.pointCount[1] = 3;
         s.columnName[1] = "Exp";
         s.dataTable[1][1] = 12.345;
         s.dataTable[1][2] = 44.65499999;
         s.dataTable[1][3] = 56.99999999;
       },
       [](view::Report& r) { r.printColumnListing(true); }, " Total   57    ", "57.000"},
  };
  for (const Case& c : cases) {
    // A new machine for each case keeps formats and values of one case out of the next.
    TestMachine m;
    m.state.moduleName = "Test";
    m.state.levelCount = 1;
    c.setUp(m.state);
    runRoutine(m, [&](RoutineProgram& p) {
      OutputRun out(p.ui, p.machine);
      view::Report r(p.ui, p.s, p.machine, out);
      p.con.locate(5, 1);
      c.print(r);
      p.endRun();
    });
    EXPECT_TRUE(m.shows(c.shown)) << c.what << "\n" << m.screen();
    // An empty notShown means that the case has no wrong picture to rule out.
    if (!c.notShown.empty()) {
      EXPECT_FALSE(m.shows(c.notShown)) << c.what << "\n" << m.screen();
    }
  }
}

}  // namespace
}  // namespace zor::test
