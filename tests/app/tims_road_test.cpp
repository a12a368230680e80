// Two roads of a time series through the built package: the example trend
// problem run, read on the screen, printed with its residuals and charted
// with a printer copy of the chart; and a quarterly series fetched from the
// data disk, run as a seasonal analysis and written to a results file, with
// no chart offered. Both go back to the main menu and Exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// The lines of a CR LF text, trailing blanks removed.
std::vector<std::string> trimmedLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
    start = end + 2;
  }
  return out;
}

// The index of the first line from `from` on that is the given one (after
// its trailing blanks are removed), or -1.
int indexOf(const std::vector<std::string>& lines, std::string line, int from = 0) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  const auto it = std::find(lines.begin() + from, lines.end(), line);
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

int runWithKeys(const fs::path& home, const std::string& keys, const fs::path& screen, const fs::path& printer) {
  const fs::path script = home / "keys.txt";
  std::ofstream(script, std::ios::binary) << keys;
  return runZor({"--home", home.string(), "--keys", script.string(), "--printer", printer.string(), "--screen",
                 screen.string(), "--clock", "2026-01-05 10:00:00"});
}

bool blankScreen(const fs::path& screen) {
  const std::string text = readHostFile(screen);
  return text.find_first_not_of(" \n") == std::string::npos;
}

TEST(TimsRoad, ExampleTrendRunPrintedAndCharted) {
  TempDir home;
  const fs::path printer = home.path() / "printer.txt";
  const fs::path screen = home.path() / "screen.txt";
  const int rc = runWithKeys(home.path(),
                             "N\n"           // no change of drives or colours
                             "\n"            // the notices
                             "N\n"           // no structure charts
                             "12\n"          // main menu: time series
                             "3\n"           // options menu: the example problem
                             "7\n"           // run
                             "S\n\n\nN\n"    // the screen: two pages, no residuals
                             "P\nP\nY\n"     // the printer, with the residuals
                             "R\n"           // leave the output menu
                             "Y\nY\nP\n"     // the chart, and its copy on the printer
                             "8\n13\n",      // back to the main menu, Exit
                             screen, printer);
  ASSERT_EQ(rc, 0);
  EXPECT_TRUE(blankScreen(screen)) << readHostFile(screen);  // Exit: the road was gone to its end

  // The example: 12 enrolments, least squares with the trend form not
  // asked, which is linear. R: summary(lm(y ~ t)), fitted and residuals.
  const std::vector<std::string> out = trimmedLines(readHostFile(printer));
  const std::string blank(79, ' ');
  auto line = [&](std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string s = blank;
    for (const auto& [col, text] : pieces) s.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return s;
  };
  const int model = indexOf(out, line({{5, "Model Type:"}, {45, "Trend - Least Squares - linear"}}));
  ASSERT_GE(model, 0);
  const int b0 = indexOf(out, line({{5, "B0 Coefficient:"}, {55, "1,205.8333"}}), model);
  ASSERT_GT(b0, model);
  EXPECT_EQ(out[b0 + 2], line({{5, "B1 Coefficient:"}, {58, "40.5769"}}).substr(0, 64));
  EXPECT_EQ(out[b0 + 4], line({{5, "Coefficient of Determination:"}, {59, "0.9807"}}).substr(0, 64));
  EXPECT_EQ(out[b0 + 6], line({{5, "Standard Error Estimate:"}, {58, "21.5066"}}).substr(0, 64));
  EXPECT_EQ(out[b0 + 8], line({{5, "Standard Error B1:"}, {59, "1.7985"}}).substr(0, 64));
  const int equation = indexOf(out, "    Model:  Enrol = 1205.833  +  40.577 * (time)", b0);
  ASSERT_GT(equation, b0);
  const int residuals = indexOf(out, line({{32, "Residual Analysis"}}), equation);
  ASSERT_GT(residuals, equation);
  EXPECT_GT(indexOf(out, "             10          1,610            1,611.6026          -1.6026", residuals), residuals);
  const int end = indexOf(out, "*** End of Results ***", residuals);
  ASSERT_GT(end, residuals);

  // The chart: values in thousands (1.2464103 to 1.7 over 20 rows), the
  // trend line from row 21 to row 2 in twenty runs of three, the values as
  // "o", periods 5 columns apart from column 18.
  ASSERT_GE(out.size(), static_cast<std::size_t>(end + 24));
  const std::vector<std::string> chart(out.end() - 24, out.end());
  EXPECT_EQ(chart[0].substr(9, 15), std::string(12, '*') + "   ");
  EXPECT_NE(chart[0].find("R E G R E S S I O N    ( L I N E A R )"), std::string::npos);
  EXPECT_EQ(chart[1], "   1.7   *" + std::string(62, ' ') + "o---");
  EXPECT_EQ(chart[10].substr(0, 10), " (000)   *");
  EXPECT_EQ(chart[12].substr(0, 10), "actual o *");
  EXPECT_EQ(chart[20], "1.24641  *      -o-");
  EXPECT_EQ(chart[21], std::string(9, ' ') + std::string(70, '*'));
  EXPECT_EQ(chart[22], std::string(62, ' ') + "1");
  EXPECT_EQ(chart[23], std::string(17, ' ') + "1    2    3    4    5    6    7    8    9    0    1    2");
}

TEST(TimsRoad, QuarterlySeriesFetchedRunAsSeasonalAndSaved) {
  TempDir home;
  const fs::path printer = home.path() / "printer.txt";
  const fs::path screen = home.path() / "screen.txt";
  // The first run lays down the drives; the data disk then gets the series.
  ASSERT_EQ(runWithKeys(home.path(), "", screen, printer), 0);
  fs::copy_file(testDataDir() / "tims" / "I-UKGAS", home.path() / "B" / "I-UKGAS");
  const int rc = runWithKeys(home.path(),
                             "N\n\nN\n"   // start-up
                             "12\n"       // main menu: time series
                             "2\n"        // options menu: a data file
                             "UKGAS\n"    // I-UKGAS
                             "2\nY\n"     // classical, seasonal
                             "7\n"        // run
                             "D\nY\n"     // a results file named after the data file
                             "R\n"        // leave the output menu: no chart is offered
                             "8\n13\n",   // back to the main menu, Exit
                             screen, printer);
  ASSERT_EQ(rc, 0);
  EXPECT_TRUE(blankScreen(screen)) << readHostFile(screen);

  const std::vector<std::string> file = trimmedLines(readHostFile(home.path() / "B" / "O-UKGAS"));
  EXPECT_EQ(file[0], "ZOR-Time Series Analysis         I-UKGAS      O-UKGAS     01-05-2026 - 10:00:00");
  EXPECT_GT(indexOf(file, "    Number of Periods:                       10"), 0);
  // The series by year and quarter, two columns of twenty quarters.
  const int listing = indexOf(file, "  Period  Quarter   Value                Period  Quarter   Value");
  ASSERT_GT(listing, 0);
  EXPECT_EQ(file[listing + 2], "     1        1     160.1                   6        1     185.7");
  EXPECT_EQ(file[listing + 21], "              4     123.3                            4     153.7");
  // R: cma <- stats::filter(y, c(.5, 1, 1, 1, .5) / 4); y / cma, and the
  // averages and indices of the ratios by quarter.
  const int results = indexOf(file, "                       Classical Time Series (Seasonal)", listing);
  ASSERT_GT(results, listing);
  EXPECT_GT(indexOf(file, "            3                84.8000            123.6750              0.6857", results),
            results);
  EXPECT_GT(indexOf(file, "    9       1               227.3000            169.3000              1.3426", results),
            results);
  const int table = indexOf(file, "                           Seasonal Index by Quarter", results);
  ASSERT_GT(table, results);
  EXPECT_EQ(file[table + 5], "          1                   1.3344              1.3319");
  EXPECT_EQ(file[table + 6], "          2                   1.0985              1.0964");
  EXPECT_EQ(file[table + 7], "          3                   0.6814              0.6802");
  EXPECT_EQ(file[table + 8], "          4                   0.8932              0.8915");
  EXPECT_EQ(file.back(), "*** End of Results ***");
  EXPECT_TRUE(!fs::exists(printer) || readHostFile(printer).empty()) << "nothing printed";
}

}  // namespace
}  // namespace zor::test
