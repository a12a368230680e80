// The road of one bi-variate regression through the built package: typed at
// the keyboard, run, the report on the screen with the residual listing and
// an interval estimate, the report on the printer with a second estimate,
// the regression chart and its printer copy, back to the main menu and Exit.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.h"
#include "tests/support/aids_road.h"
#include "tests/support/test_machine.h"
#include "tests/view/view_support.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// The index of the first line from `from` on that holds the text.
std::size_t find(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return i;
  }
  return lines.size();
}

TEST(SregRoad, KeyboardDataToReportIntervalEstimatesAndChart) {
  TempDir home;
  const fs::path printer = home.path() / "printer.txt";
  const fs::path screen = home.path() / "screen.txt";
  const fs::path trace = home.path() / "trace.txt";
  const fs::path keys = home.path() / "keys.txt";
  std::ofstream(keys, std::ios::binary) << std::string(
      "N\n\nN\n"                  // start-up: no changes, the notices, no structure charts
      "7\n"                       // main menu: bi-variate regression
      "1\n"                       // options menu: enter data from the keyboard
      "5\n.05\n3.182\n"           // 5 points, alpha, the critical t (qt(0.975, 3) = 3.182)
      "HOURS\nSCORE\n{END}Y\n"    // the names, set up correctly
      "1\n2\n3\n4\n5\n52\n55\n61\n64\n70\nF"  // the table, column by column
      "N\n"                       // no data file
      "7\n"                       // run
      "S\n\n\nY\n\n"              // the screen: two pages, the residual listing
      "Y\n6\nN\n"                 // an interval estimate at 6
      "P\nP\nN\nY\n2.5\nN\n"      // the printer: no listing, an estimate at 2.5
      "R\n"                       // leave the output menu
      "Y\nY\nP\n"                 // the chart and its printer copy
      "8\n13\n");                 // back to the main menu, Exit
  const int rc = runZorBothWays({"--home", home.path().string(), "--keys", keys.string(), "--printer",
                                 printer.string(), "--screen", screen.string(), "--trace", trace.string(), "--clock",
                                 "2026-01-05 10:00:00"}, home.path());
  ASSERT_EQ(rc, 0);
  // Exit clears the screen: the script reached the end of the road.
  EXPECT_EQ(readHostFile(screen).find_first_not_of(" \n"), std::string::npos) << readHostFile(screen);

  // R: f <- lm(y ~ x) for x = 1:5, y = c(52, 55, 61, 64, 70): B0 46.9, B1 4.5,
  // SSR 202.5, SSE 2.7, R^2 .9868421, r .9933993, sigma .9486833, SB1 .3,
  // t 15; predict(f, data.frame(x = c(6, 2.5)), se.fit = TRUE) with se.fit
  // times 3.182 as the set-up keeps it: 73.9 +/- 3.16605, 58.15 +/- 1.4319;
  // residuals(f) .6, -.9, .6, -.9, .6.
  const std::string shown = readHostFile(trace);
  EXPECT_NE(shown.find("Interval:    73.9   +/-  3.166 "), std::string::npos);
  EXPECT_NE(shown.find("              1             52               51.4000           0.6000 "), std::string::npos);
  EXPECT_NE(shown.find("              2             55               55.9000          -0.9000 "), std::string::npos);

  const std::vector<std::string> printed = crlfLines(readHostFile(printer));
  const std::size_t results = find(printed, "Results");
  ASSERT_LT(results, printed.size());
  const std::pair<const char*, const char*> lines[] = {
      {"B0 Coefficient:", "46.9000"},         {"B1 Coefficient:", "4.5000"},
      {"Mean of X:", "3"},                   {"Mean of Y:", "60.4000"},
      {"Sum of Squares Regression:", "202.5000"}, {"Sum of Squares Error:", "2.7000"},
      {"Sum of Squares Total:", "205.2000"},  {"Coefficient of Determination:", "0.9868"},
      {"Correlation Coefficient:", "0.9934"}, {"Standard Error Estimate:", "0.9487"},
      {"Standard Error B1:", "0.3000"},       {"Computed T-Score:", "15"},
      {"Critical T-Value", "3.1820"}};
  std::size_t at = results;
  for (const auto& [label, value] : lines) {
    at = find(printed, label, at);
    ASSERT_LT(at, printed.size()) << label;
    const std::string field = printed[at].substr(44, 20);
    EXPECT_EQ(field.substr(field.find_first_not_of(' '), std::string(value).size()), value) << label;
  }
  EXPECT_LT(find(printed, "R E J E C T    N U L L    H Y P O T H E S I S", at), printed.size());
  const std::size_t form = find(printed, "   Interval Estimate   ", at);
  ASSERT_LT(form + 10, printed.size());
  EXPECT_EQ(printed[form + 2].substr(14, 35), "Model:  SCORE =  46.9  +  4.5 HOURS");
  EXPECT_EQ(printed[form + 5].substr(14, 25), "Value of HOURS:       2.5");
  EXPECT_EQ(printed[form + 9].substr(14, 32), "Interval:    58.15   +/-  1.432 ");
  EXPECT_EQ(printed[form + 13], "*** End of Results ***");
  // The chart's copy follows: the frame, the largest and smallest Y, the
  // points (the first at column 14 on row 21, the last at 76 on row 2).
  const std::size_t chart = find(printed, "R E G R E S S I O N    M O D E L", form);
  ASSERT_EQ(printed.size(), chart + 24);
  EXPECT_EQ(printed[chart + 1].substr(0, 9), "    70   ");
  EXPECT_EQ(printed[chart + 1][75], 'o');
  EXPECT_EQ(printed[chart + 19].substr(0, 9), "    52   ");
  EXPECT_EQ(printed[chart + 20][13], 'o');
  EXPECT_NE(printed[chart + 22].find("SCORE =  46.9  +  4.5 HOURS"), std::string::npos);
}

}  // namespace
}  // namespace zor::test
