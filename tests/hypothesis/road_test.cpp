// The road of one hypothesis test through the built package: two samples
// typed at the keyboard, saved, tested, the report on the screen, the printer
// and a results file, the normal-curve chart and its printer copy, back to
// the options menu, the main menu and Exit.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.h"
#include "tests/support/aids_road.h"
#include "tests/support/report_lines.h"
#include "tests/support/road.h"
#include "tests/support/test_machine.h"
#include "tests/view/view_support.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

TEST(HyptRoad, TwoSamplesFromTheKeyboardToPrintedResultsAChartAndExit) {
  TempDir home;
  const fs::path printer = home.path() / "printer.txt";
  const fs::path screen = home.path() / "screen.txt";
  const fs::path keys = home.path() / "keys.txt";
  std::ofstream(keys, std::ios::binary) << std::string(
      "N\n\nN\n"                  // no change of drives or colours, the notices, no structure charts
      "5\n1\n"                    // hypothesis testing, enter data from the keyboard
      "2\nS\nM\n2\nU\nY\n0\nF"    // two sided, sample variance, means, two unmatched populations
                                  // with equal variances, no difference; finished
      "R\n"                       // raw data
      "5\n8\nFA\nB\n{END}Y\n"     // the sizes and names of the samples, set up correctly
      "12.5\n14.25\n11.75\n13.5\n15.25\n"
      "10.75\n12.5\n13\n11.75\n12\n10.5\n11.75\n12.75\nF"  // the table
      ".05\n2.201\n"              // alpha and the critical t of 11 degrees of freedom
      "Y\nHYP1\n"                 // saved as I-HYP1
      "7\n"                       // run
      "S\n\n\n\nY\n\n"            // the screen: three pages, the power curve and its page
      "P\nP\nY\n"                 // the printer, the power curve
      "D\nY\nY\n"                 // a results file named after the data file, the power curve
      "R\n"                       // leave the output menu
      "Y\nY\nP\n"                 // the chart, and its copy on the printer
      "8\n13\n");                 // back to the main menu, Exit
  const int rc = runZorBothWays({"--home", home.path().string(), "--keys", keys.string(), "--printer",
                                 printer.string(), "--screen", screen.string(), "--clock", "2026-01-05 10:00:00"},
                                home.path());
  ASSERT_EQ(rc, 0);
  // Exit clears the screen: the script reached the end of the road.
  EXPECT_EQ(contentLines(readHostFile(screen)).size(), 0u) << readHostFile(screen);

  EXPECT_EQ(readHostFile(home.path() / "B" / "I-HYP1"),
            " 1 \r\n 2 \r\n 5 \r\n 8 \r\n 12.5 \r\n 14.25 \r\n 11.75 \r\n 13.5 \r\n 15.25 \r\n 10.75 \r\n 12.5 \r\n"
            " 13 \r\n 11.75 \r\n 12 \r\n 10.5 \r\n 11.75 \r\n 12.75 \r\nA\r\nB\r\n");

  // The numbers from R: t.test(x1, x2, var.equal = TRUE) gives the means
  // 13.45 and 11.875, sd 1.385189517719507 and 0.896421457000795, stderr
  // 0.626860866105506 and t 2.512519260908708; the limits are -+2.201 (as a
  // single) x stderr = 1.37972075075487; beta = pnorm((up - a) / se) -
  // pnorm((lo - a) / se) at a = 1.01 ... 0.98 x the upper limit.
  const std::vector<std::string> file = contentLines(readHostFile(home.path() / "B" / "O-HYP1"));
  ASSERT_FALSE(file.empty());
  std::size_t at = 0;
  EXPECT_EQ(after(file, "Test Procedure:", at), "Two Sided");
  EXPECT_EQ(after(file, "Alpha Error:", at), "0.0500");
  EXPECT_EQ(after(file, "Test Statistic (Critical T-value)", at), "2.2010");
  EXPECT_EQ(after(file, "Population Mean:", at), "0");
  EXPECT_EQ(after(file, "Sample Size for Group 1:", at), "5");
  EXPECT_EQ(after(file, "Sample Size for Group 2:", at), "8");
  EXPECT_EQ(after(file, "Sample Mean for Group 1:", at), "13.4500");
  EXPECT_EQ(after(file, "Sample Mean for Group 2:", at), "11.8750");
  EXPECT_EQ(after(file, "Standard Deviation for Group 1:", at), "1.3852");
  EXPECT_EQ(after(file, "Standard Deviation for Group 2:", at), "0.8964");
  EXPECT_EQ(after(file, "A", at), "B");
  EXPECT_EQ(after(file, "8 =", at), "12.75");
  EXPECT_EQ(after(file, "Results", at), "");
  EXPECT_EQ(after(file, "Standard Error of Mean:", at), "0.6269");
  EXPECT_EQ(after(file, "Lower Limit:", at), "-1.3797");
  EXPECT_EQ(after(file, "Null Hypothesis:", at), "0");
  EXPECT_EQ(after(file, "Upper Limit:", at), "1.3797");
  EXPECT_EQ(after(file, "Mean 1  -  Mean 2:", at), "1.5750");
  EXPECT_EQ(after(file, "Alpha Error:", at), "0.0500");
  EXPECT_EQ(after(file, "Degrees of Freedom:", at), "11");
  EXPECT_EQ(after(file, "Test Statistic (Critical T-value)", at), "2.2010");
  EXPECT_EQ(after(file, "Computed T-value:", at), "2.5125");
  EXPECT_EQ(after(file, "R E J E C T", at), "N U L L    H Y P O T H E S I S");
  EXPECT_EQ(after(file, "Power Curve", at), "");
  EXPECT_EQ(after(file, "Actual", at), "Beta               1-Beta");
  EXPECT_EQ(after(file, "1", at), "1.4073              0.4824              0.5176");
  EXPECT_EQ(after(file, "2", at), "1.3935              0.4912              0.5088");
  EXPECT_EQ(after(file, "3", at), "1.3797              0.5000              0.5000");
  EXPECT_EQ(after(file, "4", at), "1.3659              0.5088              0.4912");
  EXPECT_EQ(after(file, "5", at), "1.3521              0.5175              0.4825");
  EXPECT_EQ(file.back(), "*** End of Results ***");

  // The printer has the same report (its headings name no results file),
  // then the chart: both critical lines, the words, the statistic's mark at
  // column (1.575 / (2.7594 / 60)) + 40 = 74.2, beyond the upper line.
  const std::vector<std::string> printed = contentLines(readHostFile(printer));
  std::size_t next = 0;
  ASSERT_EQ(firstUnprinted(file, printed, next), "");
  const std::vector<std::string> chart(printed.begin() + static_cast<long>(next), printed.end());
  ASSERT_GE(chart.size(), 23u);
  EXPECT_EQ(chart[0], std::string(23, '*') + "   Standard Normal Distribution   " + std::string(22, '*'));
  EXPECT_EQ(chart[12], "*reject              :              accept                :             reject");
  EXPECT_EQ(chart[20], "*      *" + std::string(63, ' ') + "* X");
  EXPECT_EQ(chart[21], std::string(79, '*'));
  EXPECT_EQ(chart[22], "-1.379721" + std::string(31, ' ') + "0" + std::string(29, ' ') + "1.379721");
}

TEST(HyptRoad, ANullHypothesisOfNineDigitsIsTheOneTestedReportedChartedAndFiled) {
  // One population of summary data: 36 values of mean 123456.801 (s = .06)
  // against 123456.789, whose single would be 123456.7890625 (123456.79 as
  // its shortest text, giving Z 1.1). By hand and R: SE = .06 / 6 = .01,
  // limits 123456.789 -/+ 1.96 x .01 = 123456.7694 and 123456.8086, Z =
  // .012 / .01 = 1.2; the power curve about the upper limit, beta =
  // pnorm((up - a) / se) - pnorm((lo - a) / se) at a = 1.02 ... .98 x it.
  Road road;
  road.drive(std::string(kStart) +
             "5\n1\n"                            // hypothesis testing, keyboard
             "2\nS\nM\n1\n123456.789\nF"       // two sided, sample variance, means, one population
             "S\n36\n123456.801\n.06\nF"       // summary data
             ".05\n"                             // alpha; the critical Z of 36 values is the table's 1.96
             "7\n"                               // run
             "P\nP\nY\n"                        // the report on the printer, with the power curve
             "D\nHYP9\nY\n"                     // and in the results file O-HYP9
             "R\n"                               // leave the output menu
             "Y\nY\nP\n"                        // the chart, and its copy on the printer
             "8\n13\n");                        // back to the main menu, Exit
  const std::vector<std::string> file = contentLines(road.dataDisk("O-HYP9"));
  ASSERT_FALSE(file.empty());
  std::size_t at = 0;
  EXPECT_EQ(after(file, "Test Statistic (Critical Z-value)", at), "1.9600");
  EXPECT_EQ(after(file, "Population Mean:", at), "123,456.7890");
  EXPECT_EQ(after(file, "Sample Mean:", at), "123,456.8010");
  EXPECT_EQ(after(file, "Results", at), "");
  EXPECT_EQ(after(file, "Standard Error of Mean:", at), "0.0100");
  EXPECT_EQ(after(file, "Lower Limit:", at), "123,456.7694");
  EXPECT_EQ(after(file, "Null Hypothesis:", at), "123,456.7890");
  EXPECT_EQ(after(file, "Upper Limit:", at), "123,456.8086");
  EXPECT_EQ(after(file, "Computed Z-value:", at), "1.2000");
  EXPECT_EQ(after(file, "A C C E P T", at), "N U L L    H Y P O T H E S I S");
  EXPECT_EQ(after(file, "1", at), "125,925.9448              0                   1");
  EXPECT_EQ(after(file, "3", at), "123,456.8086              0.5000              0.5000");
  EXPECT_EQ(after(file, "5", at), "120,987.6724              0                   1");
  EXPECT_EQ(file.back(), "*** End of Results ***");

  // The printer has the same report, then the chart: the null hypothesis on
  // the axis as typed, and the statistic's mark at column .012 / (2 x 1.96 x
  // .01 / 60) + 40 = 58.4, inside the upper critical line.
  const std::vector<std::string> printed = contentLines(readHostFile(road.printer));
  std::size_t next = 0;
  ASSERT_EQ(firstUnprinted(file, printed, next), "");
  const std::vector<std::string> chart(printed.begin() + static_cast<long>(next), printed.end());
  ASSERT_GE(chart.size(), 23u);
  EXPECT_NE(chart[22].find(" 123456.789 "), std::string::npos) << chart[22];
  EXPECT_EQ(chart[20].find('X'), 57u) << chart[20];
  EXPECT_EQ(chart[12].find("accept"), 36u) << chart[12];
}

TEST(HyptRoad, PairedSleepDataWithTheAidsShowTheCriticalTAndThePValue) {
  // R's sleep data: the extra hours of sleep of ten patients under drug 1
  // and drug 2. R: t.test(extra ~ group, data = sleep, paired = TRUE) gives
  // t = -4.0621, df = 9, p-value = 0.002833; qt(0.975, 9) = 2.262157.
  Road road;
  road.drive(std::string(kStart) +
             "5\n1\n"                           // hypothesis testing, keyboard
             "2\nS\nM\n2\nM\n0\nF"             // two sided, sample variance, means, two matched samples, 0
             "10\nDRUG1\nDRUG2\n{END}Y\n"       // ten pairs, the names; set up correctly
             "0.7\n-1.6\n-0.2\n-1.2\n-0.1\n3.4\n3.7\n0.8\n0\n2\n"
             "1.9\n0.8\n1.1\n0.1\n-0.1\n4.4\n5.5\n1.6\n4.6\n3.4\nF"  // the table
             ".05\n2.262\n"                     // alpha and the critical t, as the aid gives it
             "Y\nSLEEP\n"                       // saved as I-SLEEP
             "7\n"                              // run
             "S\n\n\n\nN\n"                     // the screen: three pages, no power curve
             "P\nP\nN\n"                        // the printer
             "D\nY\nN\n"                        // a results file named after the data file
             "R\nN\n"                           // leave the output menu, no chart
             "8\n13\n");                        // back to the main menu, Exit

  // At the prompt for the critical value, the aid on the row below it.
  const std::vector<std::vector<std::string>> screens = traceScreens(readHostFile(road.aided.path() / kBothWaysTrace));
  bool prompted = false;
  for (const auto& screen : screens) {
    if (screen.size() == 25 && screen[17].find("Enter Test Statistic (Critical T-value)") != std::string::npos) {
      EXPECT_EQ(screen[18], line({{5, "t, 9 DOF, alpha .05 two sided: 2.262"}}) + " ");
      prompted = true;
    }
  }
  EXPECT_TRUE(prompted);

  // The report: the p-value on the free row above the decision, on the
  // screen, the printer and in the results file.
  bool shown = false;
  for (const auto& screen : screens) {
    if (screen.size() == 25 && screen[13].find("Computed T-value:") != std::string::npos) {
      EXPECT_EQ(screen[13], line({{5, "Computed T-value:"}, {54, "    -4.0621"}}) + " ");
      EXPECT_EQ(screen[14], line({{54, "p = 0.00283"}}) + " ");
      EXPECT_EQ(screen[15], line({{18, "R E J E C T    N U L L    H Y P O T H E S I S"}}) + " ");
      shown = true;
    }
  }
  EXPECT_TRUE(shown);
  for (const std::string& text : {readHostFile(road.aided.path() / "printer.txt"),
                                  readHostFile(road.aided.path() / "B" / "O-SLEEP")}) {
    const std::vector<std::string> lines = contentLines(text);
    std::size_t at = 0;
    EXPECT_EQ(after(lines, "Degrees of Freedom:", at), "9");
    EXPECT_EQ(after(lines, "Computed T-value:", at), "-4.0621");
    EXPECT_EQ(after(lines, "p = ", at), "0.00283");
    EXPECT_EQ(after(lines, "R E J E C T", at), "N U L L    H Y P O T H E S I S");
  }
  // Without the aids neither is there (the road compared both ways).
  EXPECT_EQ(readHostFile(road.home.path() / "B" / "O-SLEEP").find("p = "), std::string::npos);
}

}  // namespace
}  // namespace zor::test
