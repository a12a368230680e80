// Roads of chi-square tests for independence through the built package: one
// typed at the keyboard, run, the report on the printer with both tables,
// the chi-square chart and its printer copy, back to the main menu and Exit;
// one fetched from a file of raw values that the set-up sorts into
// categories before the run.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.h"
#include "tests/support/aids_road.h"
#include "tests/support/test_machine.h"
#include "tests/view/view_support.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

TEST(ChisRoad, KeyboardTableToReportAndChart) {
  TempDir home;
  const fs::path printer = home.path() / "printer.txt";
  const fs::path screen = home.path() / "screen.txt";
  const fs::path keys = home.path() / "keys.txt";
  std::ofstream(keys, std::ios::binary) << std::string(
      "N\n\nN\n"                     // start-up: no changes, the notices, no structure charts
      "6\n"                          // main menu: chi-square analysis
      "1\n"                          // options menu: enter data from the keyboard
      "2\n3\n2\n"                    // a test for independence of 3 columns and 2 rows
      ".05\n5.991\n"                 // alpha and the critical value (qchisq(0.95, 2) = 5.991)
      "MEN\nWOMEN\nKIDS\n{END}Y\n"   // the names, set up correctly
      "12\n5\n8\n7\n9\n14\nF"        // the table, row by row
      "N\n"                          // no data file
      "7\n"                          // run
      "P\nP\n"                       // the report on the printer
      "R\n"                          // leave the output menu
      "Y\nY\nP\n"                    // the chart and its printer copy
      "8\n13\n");                    // back to the main menu, Exit
  const int rc = runZorBothWays({"--home", home.path().string(), "--keys", keys.string(), "--printer",
                                 printer.string(), "--screen", screen.string(), "--clock", "2026-01-05 10:00:00"},
                                home.path());
  ASSERT_EQ(rc, 0);
  // Exit clears the screen: the script reached the end of the road.
  EXPECT_EQ(readHostFile(screen).find_first_not_of(" \n"), std::string::npos) << readHostFile(screen);

  // R: t <- chisq.test(matrix(c(12, 7, 5, 9, 8, 14), nrow = 2), correct =
  // FALSE): t$statistic 3.670802 on 2 degrees of freedom, t$expected
  // 8.636364, 10.363636 | 6.363636, 7.636364 | 10, 12.
  const std::vector<std::string> printed = crlfLines(readHostFile(printer));
  const std::vector<std::string> report = {
      line({{23, "Information Entered - Observations"}}),
      line({{5, "Number of Columns:"}, {45, " 3 "}}),
      line({{1, "        MEN   WOMEN KIDS  Total"}}),
      line({{1, "   1 =    12     5     8    25 "}}),
      line({{1, "   2 =     7     9    14    30 "}}),
      line({{1, " Total    19    14    22    55 "}}),
      line({{29, "Results - Expectations"}}),
      line({{1, "          MEN     WOMEN   KIDS    Total"}}),
      line({{1, "   1 =    8.636   6.364  10      25    "}}),
      line({{1, "   2 =   10.364   7.636  12      30    "}}),
      line({{1, " Total   19      14      22      55    "}}),
      line({{5, "Critical Chi Square Value:"}, {45, "              5.9910"}}),
      line({{5, "Computed Chi Square Value:"}, {45, "              3.6708"}}),
      line({{18, "A C C E P T    N U L L    H Y P O T H E S I S"}}),
      "*** End of Results ***",
  };
  std::size_t at = 0;
  for (const std::string& want : report) {
    while (at < printed.size() && printed[at] != want) ++at;
    ASSERT_LT(at, printed.size()) << want;
  }

  // The chart's copy: 24 rows of 79 columns after the report. Two degrees of
  // freedom take the reference value of one (3.841 at alpha .05), so a unit
  // is 68 / 3.841 columns: the critical line at 5.991 x 17.7 = 106, held at
  // column 78; the statistic at 3.6708 x 17.7 = 65.
  ASSERT_EQ(printed.size(), at + 1 + 24);
  const std::vector<std::string> chart(printed.begin() + static_cast<long>(at) + 1, printed.end());
  EXPECT_EQ(chart[0], std::string(27, '*') + "   C H I - S Q U A R E    " + std::string(26, '*'));
  EXPECT_EQ(chart[1], line({{1, "*"}, {12, ".*."}}));  // the first shape's top
  EXPECT_EQ(chart[14], line({{1, "*  :"}, {27, ":"}, {40, "Accept"}, {73, "Reject"}}));
  for (int row = 16; row <= 21; ++row) EXPECT_EQ(chart[static_cast<std::size_t>(row - 1)][77], '*') << row;
  EXPECT_EQ(chart[20], line({{1, "*"}, {65, "o"}, {78, "*"}}));
  EXPECT_EQ(chart[22], line({{72, "5.991"}}));
}

TEST(ChisRoad, RawFileSortedIntoCategoriesRuns) {
  TempDir home;
  fs::create_directories(home.path() / "B");
  // Two columns of raw values: A 1, 2, 3, 4 and B 4, 4, 3, 1.
  std::ofstream(home.path() / "B" / "I-RAW", std::ios::binary)
      << " 1 \r\n 2 \r\n 4 \r\n 4 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 4 \r\n 4 \r\n 3 \r\n 1 \r\nA\r\nB\r\n";
  const fs::path keys = home.path() / "keys.txt";
  std::ofstream(keys, std::ios::binary) << std::string(
      "N\n\nN\n"        // start-up
      "6\n2\nRAW\n"     // chi-square analysis from the data file I-RAW
      "2\nN\n3\n"       // a test for independence, not categorised: 3 categories
      ".05\n5.991\n"    // alpha and the critical value
      "7\n"             // run
      "D\nRAW\nR\n"     // the report in the results file O-RAW
      "N\n8\n13\n");    // no chart, the main menu, Exit
  ASSERT_EQ(runZorBothWays({"--home", home.path().string(), "--keys", keys.string(), "--clock", "2026-01-05 10:00:00"},
                           home.path()), 0);

  // The bounds 1, 2, 3, 4: the values on the inner bounds 2 and 3 go to the
  // lower category, so A counts 2, 1, 1 and B 1, 1, 2. R:
  // chisq.test(matrix(c(2, 1, 1, 1, 1, 2), nrow = 3), correct = FALSE)
  // gives 0.6666667 on 2 degrees of freedom, expected 1.5, 1, 1.5 in both.
  const std::vector<std::string> file = crlfLines(readHostFile(home.path() / "B" / "O-RAW"));
  const std::vector<std::string> report = {
      line({{5, "Degrees of Freedom:"}, {45, " 2 "}}),
      line({{1, "   1 =     2     1     3 "}}),
      line({{1, "   2 =     1     1     2 "}}),
      line({{1, "   3 =     1     2     3 "}}),
      line({{1, " Total     4     4     8 "}}),
      line({{29, "Results - Expectations"}}),
      line({{1, "   1 =    1.5   1.5   3  "}}),
      line({{1, "   2 =    1     1     2  "}}),
      line({{5, "Computed Chi Square Value:"}, {45, "              0.6667"}}),
      line({{18, "A C C E P T    N U L L    H Y P O T H E S I S"}}),
  };
  std::size_t at = 0;
  for (const std::string& want : report) {
    while (at < file.size() && file[at] != want) ++at;
    ASSERT_LT(at, file.size()) << want;
  }
}

}  // namespace
}  // namespace zor::test
