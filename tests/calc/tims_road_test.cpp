// Two roads of a time series through the built package: the example trend
// problem run, read on the screen, printed with its residuals and charted
// with a printer copy of the chart; and a quarterly series fetched from the
// data disk, run as a seasonal analysis and written to a results file, with
// no chart offered. Both go back to the main menu and Exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/road.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

TEST(TimsRoad, ExampleTrendRunPrintedAndCharted) {
  Road road;
  road.drive(std::string(kStart) +
             "12\n"         // main menu: time series
             "3\n"          // options menu: the example problem
             "7\n"          // run
             "S\n\n\nN\n"   // the screen: two pages, no residuals
             "P\nP\nY\n"    // the printer, with the residuals
             "R\n"          // leave the output menu
             "Y\nY\nP\n"    // the chart, and its copy on the printer
             "8\n13\n");    // back to the main menu, Exit

  // The example: 12 enrolments, least squares with the trend form not asked,
  // which is linear. R: summary(lm(y ~ t)), fitted(f)[10], residuals(f)[10].
  const std::vector<std::string> out = contentLines(readHostFile(road.printer));
  std::size_t at = 0;
  EXPECT_EQ(after(out, "Model Type:", at), "Trend - Least Squares - linear");
  EXPECT_EQ(after(out, "Number of Periods:", at), "12");
  EXPECT_EQ(after(out, "B0 Coefficient:", at), "1,205.8333");
  EXPECT_EQ(after(out, "B1 Coefficient:", at), "40.5769");
  EXPECT_EQ(after(out, "Coefficient of Determination:", at), "0.9807");
  EXPECT_EQ(after(out, "Standard Error Estimate:", at), "21.5066");
  EXPECT_EQ(after(out, "Standard Error B1:", at), "1.7985");
  EXPECT_EQ(after(out, "Model:", at), "Enrol = 1205.833  +  40.577 * (time)");
  EXPECT_EQ(after(out, "Residual Analysis", at), "");
  EXPECT_EQ(after(out, "10", at), "1,610            1,611.6026          -1.6026");
  EXPECT_EQ(after(out, "*** End of Results ***", at), "");

  // The chart: values in thousands (1.2464103 to 1.7 over 20 rows), the
  // trend line from row 21 to row 2 in twenty runs of two or three from the
  // first period's column to the last one's, the values as "o", periods 5
  // columns apart from column 18.
  ASSERT_EQ(out.size() - at, 24u);
  const std::vector<std::string> chart(out.begin() + static_cast<long>(at), out.end());
  // The 45-character title from column round(22.5) = 22.
  EXPECT_EQ(chart[0], std::string(9, ' ') + std::string(12, '*') + "   R E G R E S S I O N    ( L I N E A R )    " +
                          std::string(13, '*'));
  EXPECT_EQ(chart[1], "   1.7   *" + std::string(60, ' ') + "--o");
  EXPECT_EQ(chart[10].substr(0, 10), " (000)   *");
  EXPECT_EQ(chart[12].substr(0, 10), "actual o *");
  EXPECT_EQ(chart[20], "1.24641  *       o-");
  EXPECT_EQ(chart[21], std::string(9, ' ') + std::string(70, '*'));
  EXPECT_EQ(chart[22], std::string(62, ' ') + "1");
  EXPECT_EQ(chart[23], std::string(17, ' ') + "1    2    3    4    5    6    7    8    9    0    1    2");
}

TEST(TimsRoad, QuarterlySeriesFetchedRunAsSeasonalAndSaved) {
  Road road;
  // The data disk gets the series (its folder is laid down as the first run's).
  fs::create_directories(road.home.path() / "B");
  fs::copy_file(testDataDir() / "tims" / "I-UKGAS", road.home.path() / "B" / "I-UKGAS");
  road.drive(std::string(kStart) +
             "12\n"       // main menu: time series
             "2\n"        // options menu: a data file
             "UKGAS\n"    // I-UKGAS
             "2\nY\n"     // classical, seasonal
             "7\n"        // run
             "D\nY\n"     // a results file named after the data file
             "R\n"        // leave the output menu: no chart is offered
             "8\n13\n");  // back to the main menu, Exit

  const std::vector<std::string> file = contentLines(road.dataDisk("O-UKGAS"));
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file[0], "ZOR-Time Series Analysis         I-UKGAS      O-UKGAS     01-05-2026 - 10:00:00");
  std::size_t at = 0;
  EXPECT_EQ(after(file, "Model Type:", at), "Classical - Seasonal Analysis");
  EXPECT_EQ(after(file, "Number of Periods:", at), "10");
  // The series by year and quarter, two columns of twenty quarters.
  EXPECT_EQ(after(file, "Period  Quarter", at), "Value                Period  Quarter   Value");
  EXPECT_EQ(file[at], "     1        1     160.1                   6        1     185.7");
  EXPECT_EQ(file[at + 19], "              4     123.3                            4     153.7");
  // R: cma <- stats::filter(y, c(.5, 1, 1, 1, .5) / 4); y / cma, then the
  // ratios' averages by quarter and the indices from their exact sum (as
  // decompose(ts(y, frequency = 4), "multiplicative")$figure).
  EXPECT_EQ(after(file, "Classical Time Series (Seasonal)", at), "");
  EXPECT_EQ(after(file, "1       1", at), "160.1000               -                   -");
  EXPECT_EQ(after(file, "3", at), "84.8000            123.6750              0.6857");
  EXPECT_EQ(after(file, "9       1", at), "227.3000            169.3000              1.3426");
  EXPECT_EQ(after(file, "Seasonal Index by Quarter", at), "");
  EXPECT_EQ(after(file, "1", at), "1.3344              1.3319");
  EXPECT_EQ(after(file, "2", at), "1.0985              1.0964");
  EXPECT_EQ(after(file, "3", at), "0.6814              0.6802");
  EXPECT_EQ(after(file, "4", at), "0.8932              0.8915");
  EXPECT_EQ(file.back(), "*** End of Results ***");
  EXPECT_TRUE(!fs::exists(road.printer) || readHostFile(road.printer).empty()) << "nothing printed";
}

}  // namespace
}  // namespace zor::test
