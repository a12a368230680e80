// The road of one descriptive-statistics problem through the built package:
// typed at the keyboard, saved, run and converted into groups, the report on
// the screen, the printer and a results file, the grouped data kept, the
// chart and its printer copy, back to the main menu and Exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/support/aids_road.h"
#include "tests/support/report_lines.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Road, RawProblemFromTheKeyboardToPrintedResultsAChartAndExit) {
  TempDir home;
  const fs::path printer = home.path() / "printer.txt";
  const fs::path screen = home.path() / "screen.txt";
  const fs::path keys = home.path() / "keys.txt";
  std::ofstream(keys, std::ios::binary) << std::string(
      "N\n"             // no change of drives or colours
      "\n"              // the notices
      "N\n"             // no structure charts
      "2\n"             // main menu: descriptive statistics
      "1\n"             // options menu: enter data from the keyboard
      "R\n4\nSCORE\nY\n"  // raw data, 4 points, its name, set up correctly
      "3\n1\n2\n2\nF"   // the table: 3, 1, 2, 2, finished
      "Y\nTEST1\n"      // save it as I-TEST1
      "7\n"             // run
      "Y\n2\n1\nY\n"    // convert into 2 groups from 1, the computed interval
      "S\n\n\n\n\nY\n\n"  // the screen: four pages, the frequency table and its page
      "P\nP\nY\n"       // the printer, the frequency table
      "D\nY\nY\n"       // a results file named after the data file, the table
      "R\n"             // leave the output menu
      "Y\n"             // replace the raw data with the groups
      "Y\nY\nP\n"       // the chart, and its copy on the printer
      "8\n13\n");       // back to the main menu, Exit
  const int rc = runZorBothWays({"--home", home.path().string(), "--keys", keys.string(), "--printer",
                                 printer.string(), "--screen", screen.string(), "--clock", "2026-01-05 10:00:00"},
                                home.path());
  ASSERT_EQ(rc, 0);
  // Exit clears the screen: the script reached the end of the road.
  EXPECT_EQ(contentLines(slurp(screen)).size(), 0u) << slurp(screen);

  EXPECT_EQ(slurp(home.path() / "B" / "I-TEST1"), " 1 \r\n 1 \r\n 4 \r\n 3 \r\n 1 \r\n 2 \r\n 2 \r\nSCORE\r\n");

  // The results, worked out by hand. Raw: 3, 1, 2, 2 sort to 1 2 2 3; the
  // squares about 2 are 1 + 0 + 0 + 1, over 3. Groups of width
  // int((3 - 1) / 2 + .5) = 1 from 1: 1-2 holds 1, 2-3 (with its upper limit)
  // holds 2, 2, 3; midpoints 1.5 and 2.5 give 9 / 4; the second value lies in
  // the second class, 2 + (2 - 1) / 3; squares .75^2 + 3 x .25^2 over 3.
  const std::vector<std::string> file = contentLines(slurp(home.path() / "B" / "O-TEST1"));
  ASSERT_FALSE(file.empty());
  std::size_t at = 0;
  EXPECT_EQ(after(file, "Mean:", at), "2");
  EXPECT_EQ(after(file, "Median:", at), "2");
  EXPECT_EQ(after(file, "Mode:", at), "2");
  EXPECT_EQ(after(file, "Range:", at), "2");
  EXPECT_EQ(after(file, "Variance (S):", at), "0.6667");
  EXPECT_EQ(after(file, "Standard Deviation (S):", at), "0.8165");
  EXPECT_EQ(after(file, "Converted Data", at), "");
  EXPECT_EQ(after(file, "1 =", at), "1     2     1");
  EXPECT_EQ(after(file, "2 =", at), "2     3     3");
  EXPECT_EQ(after(file, "Group Data Results", at), "");
  EXPECT_EQ(after(file, "Mean:", at), "2.2500");
  EXPECT_EQ(after(file, "Median:", at), "2.3333");
  EXPECT_EQ(after(file, "Modal Class:", at), "2      -      3");
  EXPECT_EQ(after(file, "Interval:", at), "1");
  EXPECT_EQ(after(file, "Variance (S):", at), "0.2500");
  EXPECT_EQ(after(file, "Standard Deviation (S):", at), "0.5000");
  EXPECT_EQ(after(file, "Relative Frequency Table", at), "");
  EXPECT_EQ(after(file, "1", at), "1               2               1               0.250");
  EXPECT_EQ(after(file, "2", at), "2               3               3               0.750");
  EXPECT_EQ(file.back(), "*** End of Results ***");

  // The printer has the same report (its page headings name no results
  // file), then the chart: the first class's bar
  // (.25 of the largest .75, 6.7 rows) in X under a row of half blocks, the
  // second class filling 20 rows in O.
  const std::vector<std::string> printed = contentLines(slurp(printer));
  std::size_t next = 0;
  ASSERT_EQ(firstUnprinted(file, printed, next), "");
  const std::vector<std::string> chart(printed.begin() + static_cast<long>(next), printed.end());
  ASSERT_GE(chart.size(), 22u);
  EXPECT_EQ(chart[0], std::string(8, ' ') + std::string(15, '*') + "   R E L A T I V E    F R E Q U E N C Y   " +
                          std::string(14, '*'));
  EXPECT_EQ(chart[1], "0.7500  *" + std::string(36, ' ') + std::string(34, 'O'));
  EXPECT_EQ(chart[14], "        *  " + std::string(34, '*') + std::string(34, 'O'));
  EXPECT_EQ(chart[15], "        *  " + std::string(34, 'X') + std::string(34, 'O'));
  EXPECT_EQ(chart[21], "     0  " + std::string(71, '*'));
  EXPECT_EQ(chart[22], "         1                                2                                 3");
}

}  // namespace
}  // namespace zor::test
