// The road through the built package: every choice of the probability and
// random sampling menus, a random number table printed and saved, the saved
// table fetched back by descriptive statistics and its report written to a
// results file, and Quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>

#include "files/data_file.h"
#include "framework/numbers.h"
#include "platform/files.h"
#include "tests/prob/prra_fixture.h"
#include "tests/support/aids_road.h"
#include "tests/support/report_lines.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

TEST(Road, EveryChoiceOfBothMenusAndTheSavedTableFetchedByDescriptiveStatistics) {
  TempDir home;
  const fs::path keys = home.path() / "keys.txt";
  const fs::path printer = home.path() / "printer.txt";
  const fs::path screen = home.path() / "screen.txt";
  const fs::path trace = home.path() / "trace.txt";
  std::ofstream(keys, std::ios::binary) <<
      "N\n\nN\n"                         // no change of drives, the notices, no structure charts
      "3\n"                              // main menu: probability functions
      "1\n1\n10\n.5\n5\nY\n3\n"          // binomial: one value, copied to the printer; back
      "2\n2\n2\n0\n3\nN\n3\n"            // Poisson: a range
      "3\n3\n0\n1\n-1\n2\nN\n4\n"        // normal: between two values
      "4\n\n"                            // quick review
      "5\n"                              // main menu
      "4\n"                              // random sampling
      "1\nP\nP\n10\nY\nRNUM\n"           // ten rows on the printer, saved as I-RNUM
      "2\nS\n30\nN\nY\nS\nM\nL\nC\nX\n"  // the sampling demo on the screen
      "3\nS\n2\n10\n.05\n1.96\n2\n\n"    // sample size from the sampling error
      "4\n\n"                            // quick review
      "5\n"                              // main menu
      "2\n2\nRNUM\nR\n5\n"               // descriptive statistics of I-RNUM's five-digit column
      "7\nN\nD\nRSTAT\nR\n"              // run it, its report in O-RSTAT
      "8\n4\n6\n";                       // back to random sampling, and Quit
  ASSERT_EQ(runZorBothWays({"--home", home.path().string(), "--keys", keys.string(), "--printer", printer.string(),
                            "--screen", screen.string(), "--trace", trace.string(), "--clock", "2026-01-05 10:00:00"},
                           home.path()),
            0);
  EXPECT_EQ(contentLines(readHostFile(screen)).size(), 0u) << "Quit clears the screen";

  // What the screens showed on the way; the values are R's: dbinom(5, 10, .5),
  // ppois(3, 2), pnorm(2) - pnorm(-1), ceiling(96.04).
  const std::string seen = readHostFile(trace);
  for (const char* text : {"P(X =  5 ) is 0.2461", "P( 0  <= X <= 3 ) is 0.8571", "P(-1  < X < 2 ) is 0.8186",
                           "PROBABILITY FUNCTIONS  -  QUICK REVIEW", "RANDOM SAMPLING  -  QUICK REVIEW",
                           "Sample Size: 30", "S A M P L I N G   D I S T R I B U T I O N S", "Sample Size is  97"}) {
    EXPECT_NE(seen.find(text), std::string::npos) << text;
  }

  // The saved table: five columns of ten numbers of one to five digits.
  const DataSet set = readDataFile(readHostFile(home.path() / "B" / "I-RNUM"));
  ASSERT_EQ(set.columns.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(set.columns[k].name, "X " + std::to_string(k + 1));
    ASSERT_EQ(set.columns[k].values.size(), 10u);
    for (double v : set.columns[k].values) EXPECT_LT(v, std::pow(10, k + 1));
  }

  // The printer: the binomial screen, then the table with its closing lines.
  const std::vector<std::string> printed = contentLines(readHostFile(printer));
  EXPECT_NE(std::find(printed.begin(), printed.end(), "P(X =  5 ) is 0.2461"), printed.end());
  const auto table = std::find(printed.begin(), printed.end(), std::string(33, ' ') + "Random Numbers");
  ASSERT_NE(table, printed.end());
  ASSERT_GE(printed.end() - table, 12);
  for (int j = 1; j <= 10; ++j) {
    std::string row = formatUsing("     ###_=  ", j);
    for (std::size_t k = 0; k < 5; ++k) row += formatUsing("  ######## ", set.columns[k].values[static_cast<std::size_t>(j - 1)]);
    EXPECT_EQ(table[j], row.substr(0, row.find_last_not_of(' ') + 1)) << j;
  }

  // Descriptive statistics of the fetched column: its mean.
  const std::vector<double>& x5 = set.columns[4].values;
  const double mean = std::accumulate(x5.begin(), x5.end(), 0.0) / 10;
  const std::vector<std::string> report = contentLines(readHostFile(home.path() / "B" / "O-RSTAT"));
  std::size_t at = 0;
  EXPECT_EQ(after(report, "Number of Data points:", at), "10");
  std::string shown = after(report, "Mean:", at);
  shown.erase(std::remove(shown.begin(), shown.end(), ','), shown.end());
  EXPECT_NEAR(val(shown), mean, 0.00005) << shown;
}

}  // namespace
}  // namespace zor::test
