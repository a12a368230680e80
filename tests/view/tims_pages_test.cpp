// ZORVIEW's time series pages, printed from the results ZORCALC computed:
// the problem description, the quarterly listing, the model's listing, its
// lines and model line, and the seasonal index table. The printed digits are
// R's values (named at each test) in the report's pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/programs.h"
#include "tests/calc/calc_fixture.h"
#include "tests/view/view_support.h"

namespace zor::test {
namespace {

// A 79-character page line with texts at their columns.
std::string at(std::initializer_list<std::pair<int, std::string>> pieces) {
  std::string s(79, ' ');
  for (const auto& [col, text] : pieces) s.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  s.resize(79, ' ');
  return s;
}

// A labelled result line: the label at column 5, the value's picture text at 45.
std::string resultLine(const std::string& label, const std::string& value) {
  return at({{5, label}, {45, std::string(20 - value.size(), ' ') + value}});
}

const std::vector<double> kEnrol = {1250, 1310, 1290, 1385, 1420, 1460, 1445, 1530, 1575, 1610, 1660, 1700};
const std::vector<double> kGas = {160.1, 129.7, 84.8,  120.1, 160.1, 124.9, 84.8,  116.9, 169.7, 140.9,
                                  89.7,  123.3, 187.3, 144.1, 92.9,  120.1, 176.1, 147.3, 89.7,  123.3,
                                  185.7, 155.3, 99.3,  131.3, 200.1, 161.7, 102.5, 136.1, 204.9, 176.1,
                                  112.1, 140.9, 227.3, 195.3, 115.3, 142.5, 244.9, 214.5, 118.5, 153.7};

// A time series computed by ZORCALC, then printed by ZORVIEW.
class TimsReport : public CalcMachine {
 public:
  TimsReport(int analysis, int model, int form, const std::vector<double>& y, const std::string& name) {
    use({registerZorView});
    state.moduleCode = "TIMS";
    state.moduleName = "Time Series Analysis";
    state.dependentVariable = 1;
    rawData(y);
    state.columnName[1] = name;
    state.problemOption1 = analysis;
    state.problemOption2 = model;
    state.problemOption3 = form;
  }

  // Runs the calculation, then prints the report with the answers to its
  // questions; the printed lines.
  std::vector<std::string> print(const std::string& answers = "") {
    run("ZORCALC");
    EXPECT_EQ(lastProgram(), "ZORVIEW");
    keys("P\nP\n" + answers + "R\n");
    run("ZORVIEW");
    EXPECT_EQ(lastProgram(), "ZORGRAPH");
    return crlfLines(printerOutput());
  }
};

// The index of the first line that is the given one, or -1.
int findLine(const std::vector<std::string>& lines, const std::string& line, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<std::size_t>(i)] == line) return i;
  }
  return -1;
}

// The index of the first line that starts with the text after its blanks, or -1.
int find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    const std::size_t start = lines[static_cast<std::size_t>(i)].find_first_not_of(' ');
    if (start != std::string::npos && lines[static_cast<std::size_t>(i)].compare(start, text.size(), text) == 0) return i;
  }
  return -1;
}

TEST(TimsPages, ExampleTrendPrintsItsLinesModelLineAndResiduals) {
  // The example problem: least squares with the trend form never asked.
  TimsReport m(0, 3, 0, kEnrol, "Enrol");
  const std::vector<std::string> out = m.print("Y\n");
  const int model = find(out, "Model Type:");
  ASSERT_GE(model, 0);
  EXPECT_EQ(out[static_cast<std::size_t>(model)], at({{5, "Model Type:"}, {45, "Trend - Least Squares - linear"}}));
  EXPECT_EQ(out[static_cast<std::size_t>(model + 1)], at({{5, "Number of Periods:"}, {45, " 12 "}}));
  // R: summary(lm(y ~ t)): 1205.8333, 40.5769, .98073, 21.50656, 1.79847
  const int b0 = find(out, "B0 Coefficient:");
  ASSERT_GE(b0, 0);
  EXPECT_EQ(out[static_cast<std::size_t>(b0)], resultLine("B0 Coefficient:", "1,205.8333"));
  EXPECT_EQ(out[static_cast<std::size_t>(b0 + 2)], resultLine("B1 Coefficient:", "40.5769"));
  EXPECT_EQ(out[static_cast<std::size_t>(b0 + 4)], resultLine("Coefficient of Determination:", "0.9807"));
  EXPECT_EQ(out[static_cast<std::size_t>(b0 + 6)], resultLine("Standard Error Estimate:", "21.5066"));
  EXPECT_EQ(out[static_cast<std::size_t>(b0 + 8)], resultLine("Standard Error B1:", "1.7985"));
  const int line = find(out, "Model:");
  ASSERT_GT(line, b0);
  EXPECT_EQ(out[static_cast<std::size_t>(line)], at({{5, "Model:  Enrol = 1205.833  +  40.577 * (time)"}}));
  // R: fitted(f)[c(1, 12)] 1246.41026, 1692.75641; residuals 3.58974, 7.24359
  const int title = find(out, "Residual Analysis", line);
  ASSERT_GT(title, line);
  EXPECT_EQ(out[static_cast<std::size_t>(title + 2)],
            std::string(11, ' ') + "Period" + std::string(9, ' ') + "Y-Actual" + std::string(11, ' ') + "Y-Pred" +
                std::string(10, ' ') + "Residual" + std::string(10, ' '));
  const int first = findLine(
      out, padTo(std::string(14, ' ') + "1    " + "      1,250      " + "      1,246.4103 " + "          3.5897 ", 79),
      title);
  ASSERT_EQ(first, title + 4);
  EXPECT_EQ(out[static_cast<std::size_t>(first + 11)],
            padTo(std::string(13, ' ') + "12    " + "      1,700      " + "      1,692.7564 " + "          7.2436 ", 79));
}

TEST(TimsPages, SmallSpreadStillShowsItsDetermination) {
  // The sums of squares of this series are below .19: cut to two decimals
  // after scaling by 5.2 they were 0, and so was R2.
  // R: summary(lm(y ~ t)) gives R2 .83049, b0 50.00067, b1 .0012857, sigma .0012150, se(b1) .00029044
  TimsReport m(0, 3, 1, {50.002, 50.004, 50.003, 50.007, 50.006, 50.009}, "Width");
  const std::vector<std::string> out = m.print("N\n");
  const int b0 = find(out, "B0 Coefficient:");
  ASSERT_GE(b0, 0);
  EXPECT_EQ(out[static_cast<std::size_t>(b0)], resultLine("B0 Coefficient:", "50.0007"));
  EXPECT_EQ(out[static_cast<std::size_t>(b0 + 2)], resultLine("B1 Coefficient:", "0.0013"));
  EXPECT_EQ(out[static_cast<std::size_t>(b0 + 4)], resultLine("Coefficient of Determination:", "0.8305"));
  EXPECT_EQ(out[static_cast<std::size_t>(b0 + 6)], resultLine("Standard Error Estimate:", "0.0012"));
  EXPECT_EQ(out[static_cast<std::size_t>(b0 + 8)], resultLine("Standard Error B1:", "0.0003"));
  EXPECT_EQ(find(out, "Residual Analysis"), -1) << "declined";
}

TEST(TimsPages, SmoothingPrintsItsCoefficientListingAndMeanSquareError) {
  TimsReport m(0, 2, 0, kEnrol, "Enrol");
  m.state.criticalValue = 0.3;
  const std::vector<std::string> out = m.print();
  const int model = find(out, "Model Type:");
  ASSERT_GE(model, 0);
  EXPECT_EQ(out[static_cast<std::size_t>(model)], at({{5, "Model Type:"}, {45, "Trend - Exponential Smoothing"}}));
  EXPECT_EQ(out[static_cast<std::size_t>(model + 1)], at({{5, "Smoothing Coefficient:"}, {45, " .3 "}}));
  // R: the recurrence with a = .3: s(12) 1602.40239, MSE 12823.04362
  const int last = findLine(
      out, padTo(std::string(13, ' ') + "12    " + "      1,700      " + "      1,602.4024 " + "         97.5976 ", 79));
  ASSERT_GE(last, 0);
  const int mse = find(out, "Mean Square Error:", last);
  ASSERT_GT(mse, last);
  EXPECT_EQ(out[static_cast<std::size_t>(mse)], resultLine("Mean Square Error:", "12,823.0436"));
  EXPECT_EQ(find(out, "Model:"), -1);
}

TEST(TimsPages, ClassicalMovingAveragesShowUndefinedIndicesAndTheirOwnModelLine) {
  TimsReport m(1, 1, 0, {0, 4, 7, 9, 14}, "Sales");
  // An earlier problem's record: none of it may show.
  m.state.results.resultCount = 5;
  for (int i = 1; i <= 6; ++i) m.state.results.resultLabel[i] = "Model:  left from before";
  const std::vector<std::string> out = m.print();
  const int title = find(out, "Classical Time Series (Annual)");
  ASSERT_GE(title, 0);
  // R: m <- stats::filter(y, rep(1/3, 3), sides = 1); y / m: 0 / 0 has no value
  EXPECT_EQ(out[static_cast<std::size_t>(title + 4)],
            padTo(std::string(9, ' ') + "1    " + "          0      " + "          0      " + "        undefined", 79));
  EXPECT_EQ(out[static_cast<std::size_t>(title + 6)],
            padTo(std::string(9, ' ') + "3    " + "          7      " + "          3.6667 " + "          1.9091 ", 79));
  const int model = find(out, "Model:", title);
  ASSERT_GT(model, title);
  EXPECT_EQ(out[static_cast<std::size_t>(model)], at({{5, "Model:  Sales = moving average of three periods"}}));
  EXPECT_EQ(find(out, "Model:  left from before"), -1);
}

TEST(TimsPages, FortyQuartersListByYearAndQuarterWithTheSeasonalTable) {
  TimsReport m(1, 4, 0, kGas, "Gas");
  const std::vector<std::string> out = m.print();
  const int model = find(out, "Model Type:");
  ASSERT_GE(model, 0);
  EXPECT_EQ(out[static_cast<std::size_t>(model)], at({{5, "Model Type:"}, {45, "Classical - Seasonal Analysis"}}));
  EXPECT_EQ(out[static_cast<std::size_t>(model + 1)], at({{5, "Number of Periods:"}, {45, " 10 "}}));

  // The entered values: a page of their own from row 2, two columns of
  // twenty quarters, values of four digits and one decimal in 7 columns.
  const int header = find(out, "Period  Quarter");
  ASSERT_GT(header, model);
  EXPECT_EQ(out[static_cast<std::size_t>(header)], at({{1, "  Period  Quarter   Value"}, {40, "  Period  Quarter   Value"}}));
  EXPECT_EQ(out[static_cast<std::size_t>(header + 2)],
            at({{1, "     1        1     160.1"}, {40, "     6        1     185.7"}}));
  EXPECT_EQ(out[static_cast<std::size_t>(header + 3)],
            at({{1, "              2     129.7"}, {40, "              2     155.3"}}));
  EXPECT_EQ(out[static_cast<std::size_t>(header + 21)],
            at({{1, "              4     123.3"}, {40, "              4     153.7"}}));

  // The results listing: no moving average for the first and last two
  // quarters. R: cma <- stats::filter(y, c(.5, 1, 1, 1, .5) / 4); y / cma
  const int listing = find(out, "Classical Time Series (Seasonal)");
  ASSERT_GT(listing, header);
  const std::string dash = "               -    ";
  EXPECT_EQ(out[static_cast<std::size_t>(listing + 4)],
            padTo("    1       1   " + std::string(12, ' ') + "160.1000" + dash + dash, 79));
  EXPECT_EQ(out[static_cast<std::size_t>(listing + 6)],
            padTo("            3   " + std::string(13, ' ') + "84.8000" + std::string(12, ' ') + "123.6750" +
                      std::string(14, ' ') + "0.6857", 79));
  const int last = findLine(out, padTo("            4   " + std::string(12, ' ') + "153.7000" + dash + dash, 79), listing);
  ASSERT_GT(last, listing);

  // R: the averages 1.33444, 1.09846, .68144, .89320 and indices
  // 1.33193, 1.09640, .68016, .89152 (decompose(..., "multiplicative")$figure)
  const int table = find(out, "Seasonal Index by Quarter", last);
  ASSERT_GT(table, last);
  EXPECT_EQ(out[static_cast<std::size_t>(table + 2)],
            padTo(std::string(27, ' ') + "Average SI" + std::string(12, ' ') + "Seasonal", 79));
  EXPECT_EQ(out[static_cast<std::size_t>(table + 3)],
            padTo(std::string(6, ' ') + "Quarter" + std::string(15, ' ') + "Component" + std::string(14, ' ') + "Index", 79));
  const char* rows[] = {"1.3344", "1.3319", "1.0985", "1.0964", "0.6814", "0.6802", "0.8932", "0.8915"};
  for (int q = 1; q <= 4; ++q) {
    EXPECT_EQ(out[static_cast<std::size_t>(table + 4 + q)],
              padTo(std::string(10, ' ') + std::to_string(q) + std::string(9, ' ') + std::string(10, ' ') +
                        rows[2 * q - 2] + std::string(14, ' ') + rows[2 * q - 1] + "    ", 79))
        << "quarter " << q;
  }
}

}  // namespace
}  // namespace zor::test
