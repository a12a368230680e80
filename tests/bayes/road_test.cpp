// The road of Bayesian problems through the built package: the first example
// run and reported on the screen, then a problem typed through the table
// editor, run and reported on the printer and in a results file. The
// numbers are R's.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/bayes/bayn_fixture.h"
#include "tests/support/aids_road.h"
#include "tests/support/report_lines.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(BaynRoad, AnExampleAndATypedProblemOnTheScreenThePrinterAndInAResultsFile) {
  TempDir home;
  const fs::path printer = home.path() / "printer.txt";
  const fs::path screen = home.path() / "screen.txt";
  const fs::path keys = home.path() / "keys.txt";
  const fs::path trace = home.path() / "trace.txt";
  std::ofstream(keys, std::ios::binary) << std::string(
      "N\n\nN\n"                 // no change of drives or colours, the notices, no structure charts
      "11\n"                     // main menu: Bayesian analysis
      "2\n7\nS\n\n\n\n\nR\n"     // the first example, run, four screen pages, back to the menu
      "1\n3\n2\nY\n"             // three states, two predictions
      ".3\n.7\n.5\n.5\n1\n0\nF"  // the conditional table, a row of states at a time
      ".2\n.3\n.5\nF"            // the priors
      "7\nP\nP\nD\nROAD\nR\n");  // run: the printer, then the results file O-ROAD
  const int rc = runZorBothWays({"--home", home.path().string(), "--keys", keys.string(), "--printer",
                                 printer.string(), "--screen", screen.string(), "--trace", trace.string(), "--clock",
                                 "2026-01-05 10:00:00"}, home.path());
  ASSERT_EQ(rc, 0);
  EXPECT_NE(readAll(screen).find("PROGRAM OPTIONS MENU"), std::string::npos) << readAll(screen);

  // The first example on the screen: m <- colSums(cond * prior) gives 0.83
  // and 0.17, sweep(cond * prior, 2, m, "/") 0.9759, 0.0241 / 0.5294, 0.4706.
  const std::string shown = readAll(trace);
  EXPECT_NE(shown.find("             1              0.8300"), std::string::npos);
  EXPECT_NE(shown.find("             2              0.1700"), std::string::npos);
  EXPECT_NE(shown.find("   1    0.9759 0.0241"), std::string::npos);
  EXPECT_NE(shown.find("   2    0.5294 0.4706"), std::string::npos);

  // The typed problem: cond <- rbind(c(.3, .7), c(.5, .5), c(1, 0)),
  // prior <- c(.2, .3, .5); m = 0.71, 0.29; the revised table by
  // prediction 0.0845 0.2113 0.7042 / 0.4828 0.5172 0.
  const std::vector<std::string> file = contentLines(readAll(home.path() / "B" / "O-ROAD"));
  const std::vector<std::string> printed = contentLines(readAll(printer));
  for (const auto* lines : {&file, &printed}) {
    SCOPED_TRACE(lines == &file ? "results file" : "printer");
    ASSERT_FALSE(lines->empty());
    EXPECT_EQ(readTable(*lines, " States      Conditional Probabilities", true),
              (Printed{{{1, 1}, "0.3000"},
                       {{1, 2}, "0.7000"},
                       {{2, 1}, "0.5000"},
                       {{2, 2}, "0.5000"},
                       {{3, 1}, "1"},
                       {{3, 2}, "0"}}));
    EXPECT_EQ(readTable(*lines, "States Prior Probabilities", false),
              (Printed{{{1, 1}, "0.2000"}, {{2, 1}, "0.3000"}, {{3, 1}, "0.5000"}}));
    EXPECT_EQ(readTable(*lines, "Prediction Marginal Probabilities", false),
              (Printed{{{1, 1}, "0.7100"}, {{2, 1}, "0.2900"}}));
    EXPECT_EQ(readTable(*lines, "Pred Revised Probabilities", true),
              (Printed{{{1, 1}, "0.0845"},
                       {{1, 2}, "0.2113"},
                       {{1, 3}, "0.7042"},
                       {{2, 1}, "0.4828"},
                       {{2, 2}, "0.5172"},
                       {{2, 3}, "0"}}));
    EXPECT_EQ(lines->back(), "*** End of Results ***");
  }
  EXPECT_EQ(file, printed);
}

}  // namespace
}  // namespace zor::test
