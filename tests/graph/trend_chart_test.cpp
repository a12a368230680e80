// The trend chart of a time series: the period columns, the scale of the
// values, and the charts of the trend models as ZORGRAPH draws them from the
// results ZORCALC stored.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/programs.h"
#include "graph/chart_frame.h"
#include "graph/trend_chart.h"
#include "platform/files.h"
#include "tests/calc/calc_fixture.h"

namespace zor::test {
namespace {

using graph::layOutTrendChart;
using graph::periodColumns;
using graph::TrendChartData;
using graph::TrendModel;

constexpr std::uint8_t kSquare = 254, kDiamond = 4, kBottomTee = 193, kLeftTee = 195;

TEST(TrendChart, PeriodColumnsSpreadSixtyColumnsOrPairBeyondSixty) {
  struct Case {
    int n;
    std::vector<std::pair<int, int>> columns;  // (period, column)
  };
  const Case cases[] = {
      {12, {{1, 18}, {2, 23}, {12, 73}}},               // int(60 / 12) = 5 columns a period
      {3, {{1, 18}, {2, 38}, {3, 58}}},
      {60, {{1, 18}, {60, 77}}},
      {100, {{1, 20}, {2, 20}, {3, 21}, {4, 21}, {99, 69}, {100, 69}}},  // two periods a column
      {61, {{59, 49}, {60, 49}, {61, 50}}},             // an odd last period has a column of its own
  };
  for (const Case& c : cases) {
    const std::vector<int> x = periodColumns(c.n);
    ASSERT_EQ(static_cast<int>(x.size()), c.n);
    for (const auto& [period, column] : c.columns) EXPECT_EQ(x[period - 1], column) << c.n << " periods, " << period;
  }
}

TEST(TrendChart, ValuesAboveAHundredAtBothEndsAreScaled) {
  struct Case {
    double lo, hi;
    int exponent;
  };
  const Case cases[] = {
      {150, 900, 2},     // shown in hundreds
      {50, 900, 0},      // one end is not above 100
      {1000, 2000, 2},   // 1000 is not above 1000
      {1250, 1700, 3},
      {20000, 30000, 4},
      {-200, 500, 0},
  };
  for (const Case& c : cases) {
    TrendChartData d;
    d.actual = {c.lo, c.hi};
    d.predicted = {c.lo, c.hi};
    const graph::TrendLayout lay = layOutTrendChart(d);
    EXPECT_EQ(lay.exponent, c.exponent) << c.lo << " to " << c.hi;
    EXPECT_DOUBLE_EQ(lay.ymax, c.hi / std::pow(10.0, c.exponent));
    EXPECT_DOUBLE_EQ(lay.ymin, c.lo / std::pow(10.0, c.exponent));
  }
}

TEST(TrendChart, FlatSeriesAndUndefinedValues) {
  TrendChartData d;
  d.actual = {5, 5, 5};
  d.predicted = {5, NAN, 5};
  const graph::TrendLayout lay = layOutTrendChart(d);
  EXPECT_EQ(lay.yStep, 1);  // an empty range counts one a row
  EXPECT_EQ(lay.actualRows, (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(lay.modelRows, (std::vector<int>{2, 0, 2}));  // an undefined value is not drawn
}

// A time series computed by ZORCALC and left by the viewer for ZORGRAPH.
class TrendMachine : public CalcMachine {
 public:
  TrendMachine(int analysis, int model, int form, const std::vector<double>& y) {
    use({registerZorGraph});
    state.moduleCode = "TIMS";
    state.moduleName = "Time Series Analysis";
    state.dependentVariable = 1;
    rawData(y);
    state.columnName[1] = "Sales";
    state.problemOption1 = analysis;
    state.problemOption2 = model;
    state.problemOption3 = form;
    state.criticalValue = 0.5;
    run("ZORCALC");
    state.dataState = 1;  // as the viewer leaves it
  }

  // Answers "Want Graphics?"; the script ends at the printer question, with
  // the chart on the screen.
  void showChart() {
    keys("Y\n");
    run("ZORGRAPH");
    EXPECT_EQ(result().how, RunEnd::ScriptEnded);
  }

  // The title centred on the frame's top line from column 10.
  bool showsTitle(const std::string& title) const {
    const int column = static_cast<int>(std::nearbyint((80.0 - 10 - static_cast<double>(title.size())) / 2 + 10));
    return text(1, column, static_cast<int>(title.size())) == title;
  }
};

std::vector<std::string> printerLines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

TEST(TrendChart, MovingAveragesMarkActualPredictedAndBoth) {
  // 3, 6, 9, 12 with moving averages 3, 6, 6, 9: a range of 3 to 12 over 20
  // rows (.45 a row); rows round((12 - v) / .45 + 1) held within 2..21:
  // 3 -> 21, 6 -> 14, 9 -> 8, 12 -> 2. Periods 15 columns apart from 18.
  TrendMachine m(0, 1, 0, {3, 6, 9, 12});
  m.showChart();
  EXPECT_TRUE(m.showsTitle("   M O V I N G    A V E R A G E S   "));
  const int columns[] = {18, 33, 48, 63};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.ch(22, columns[i]), kBottomTee);
    EXPECT_EQ(m.fg(22, columns[i]), m.state.border[3]);
    EXPECT_EQ(m.ch(24, columns[i]), '1' + i);
    EXPECT_EQ(m.fg(24, columns[i]), m.state.messageColor[3]);
    EXPECT_EQ(m.ch(23, columns[i]), ' ');
  }
  for (int r = 2; r <= 20; r += 2) EXPECT_EQ(m.ch(r, 10), kLeftTee);
  EXPECT_EQ(m.text(2, 1, 9), "    12   ");
  EXPECT_EQ(m.text(21, 1, 9), "     3   ");
  EXPECT_EQ(m.fg(2, 5), m.state.messageColor[3]);
  EXPECT_EQ(m.text(11, 1, 6), "      ") << "no scale mark";
  // Both on the same row: a diamond; apart: a square and a "+".
  EXPECT_EQ(m.ch(21, 18), kDiamond);
  EXPECT_EQ(m.fg(21, 18), m.state.messageColor[3]);
  EXPECT_EQ(m.ch(14, 33), kDiamond);
  EXPECT_EQ(m.ch(8, 48), kSquare);
  EXPECT_EQ(m.fg(8, 48), m.state.inputColor[3]);
  EXPECT_EQ(m.ch(14, 48), '+');
  EXPECT_EQ(m.fg(14, 48), m.state.miscColor[3]);
  EXPECT_EQ(m.ch(2, 63), kSquare);
  EXPECT_EQ(m.ch(8, 63), '+');
  // The legend.
  EXPECT_EQ(m.text(13, 1, 8), "actual ■");
  EXPECT_EQ(m.fg(13, 1), m.state.inputColor[3]);
  EXPECT_EQ(m.text(14, 1, 8), "pred.  +");
  EXPECT_EQ(m.fg(14, 1), m.state.miscColor[3]);
  EXPECT_EQ(m.text(15, 1, 8), "both   ♦");
  EXPECT_EQ(m.fg(15, 1), m.state.messageColor[3]);
  EXPECT_EQ(m.text(25, 34, 14), std::string(14, ' ')) << "the wait note is gone";
  EXPECT_EQ(m.text(25, 1, 27), "Send Copy to Printer (Y/N) ");
}

TEST(TrendChart, PrinterCopyShowsSquaresAsOAndDiamondsAsV) {
  TrendMachine m(0, 1, 0, {3, 6, 9, 12});
  m.keys("Y\nY\nP\n");
  m.run("ZORGRAPH");
  ASSERT_EQ(m.lastProgram(), "ZORFULL");
  const std::vector<std::string> out = printerLines(m.printerOutput());
  ASSERT_EQ(out.size(), 24u);
  EXPECT_EQ(out[1], "    12   *" + std::string(52, ' ') + "o" + std::string(16, ' '));
  EXPECT_EQ(out[13], "pred.  + *" + std::string(22, ' ') + "v" + std::string(14, ' ') + "+" + std::string(31, ' '));
  EXPECT_EQ(out[20], "     3   *" + std::string(7, ' ') + "v" + std::string(61, ' '));
  EXPECT_EQ(out[23].substr(17, 1), "1");
}

const std::vector<double> kEnrol = {1250, 1310, 1290, 1385, 1420, 1460, 1445, 1530, 1575, 1610, 1660, 1700};

TEST(TrendChart, LinearTrendDrawsTheLineInThousands) {
  // The trend 1246.41 (period 1) to 1692.76 (period 12) and the values 1250
  // to 1700 are all above 1000: shown in thousands, 1.2464103 to 1.7. The
  // line's ends: row 21 and round((1.7 - 1.6927564) / .0226795 + 1) = 1,
  // held at 2: twenty rows over the columns of periods 1 to 12, 18 to 73.
  TrendMachine m(0, 3, 1, kEnrol);
  m.showChart();
  EXPECT_TRUE(m.showsTitle("   R E G R E S S I O N    ( L I N E A R )    "));
  EXPECT_EQ(m.text(11, 2, 5), "(000)");
  EXPECT_EQ(m.fg(11, 2), m.state.messageColor[3]);
  EXPECT_EQ(m.text(2, 1, 9), "   1.7   ");
  EXPECT_EQ(m.text(21, 1, 9), "1.24641  ");
  // Every column of the line holds its "-" or a value's square on it.
  for (const graph::StaircaseRun& run : graph::layOutStaircaseLine(21, 2, 18, 56)) {
    for (int c = run.column; c < run.column + run.length; ++c) {
      EXPECT_TRUE(m.ch(run.row, c) == '-' || m.ch(run.row, c) == kSquare) << run.row << "," << c;
    }
  }
  EXPECT_EQ(m.fg(20, 21), m.state.miscColor[3]);
  for (int r = 2; r <= 21; ++r) {
    for (int c : {17, 74, 75, 76}) EXPECT_EQ(m.ch(r, c), ' ') << r << "," << c;
  }
  EXPECT_EQ(m.ch(2, 74), ' ');
  // Actual values: period 1 (1.25) on row 21, period 12 (1.7) on row 2.
  EXPECT_EQ(m.ch(21, 18), kSquare);
  EXPECT_EQ(m.ch(2, 73), kSquare);
  EXPECT_EQ(m.text(13, 1, 8), "actual ■");
  EXPECT_EQ(m.text(14, 1, 8), std::string(8, ' ')) << "no model values, no legend for them";
}

TEST(TrendChart, TheTrendLineSpansThePeriodsSoEachValueStandsWhereItIsAgainstIt) {
  // Sixteen quarters on the line 10 + t, but period 13 two below it; the
  // fitted line (lm: 10.1 + 0.9735294 t) runs from period 1's column 18 to
  // period 16's column 63, three columns a period.
  std::vector<double> values;
  for (int t = 1; t <= 16; ++t) values.push_back(10 + t - (t == 13 ? 2 : 0));
  TrendMachine m(0, 3, 1, values);
  m.showChart();
  const std::vector<int> x = periodColumns(16);
  // The line's row in a column, 0 when it does not pass there.
  const auto lineRow = [&](int column) {
    for (int r = 2; r <= 21; ++r) {
      if (m.ch(r, column) == '-' || m.ch(r, column) == 249) return r;
    }
    return 0;
  };
  const auto squareRow = [&](int column) {
    for (int r = 2; r <= 21; ++r) {
      if (m.ch(r, column) == kSquare) return r;
    }
    return 0;
  };
  EXPECT_EQ(lineRow(17), 0);
  EXPECT_EQ(lineRow(x[15] + 1), 0) << "nothing beyond the last period";
  EXPECT_NE(lineRow(x[15] - 1), 0);
  // Period 13 (21, below its trend 22.75588) is drawn below the line.
  EXPECT_GT(squareRow(x[12]), lineRow(x[12] + 1));

  // Forty quarters: one column a period, the line ends at period 40's column 57.
  std::vector<double> forty;
  for (int t = 1; t <= 40; ++t) forty.push_back(100 + 3 * t + (t % 4) * 2);
  TrendMachine wide(0, 3, 1, forty);
  wide.showChart();
  bool beyond = false;
  for (int r = 2; r <= 21; ++r) beyond = beyond || wide.ch(r, 58) == '-';
  EXPECT_FALSE(beyond);
}

TEST(TrendChart, AxisNumbersAreTheValuesOwnDigits) {
  // 91, 91, 93: the trend 90.6666667 + t is at 90.66667 in period 1, the
  // lowest value drawn; the single nearest it would print 90.66666.
  TrendMachine m(0, 3, 1, {91, 91, 93});
  m.showChart();
  EXPECT_EQ(m.text(21, 1, 9), "90.66667 ");
}

TEST(TrendChart, LogarithmicTrendShowsOnlyTheActualValues) {
  TrendMachine m(0, 3, 2, kEnrol);
  m.showChart();
  EXPECT_TRUE(m.showsTitle("   R E G R E S S I O N    ( L O G A R I T H M I C )    "));
  // The range is that of the values: 1.25 to 1.7 thousand.
  EXPECT_EQ(m.text(21, 1, 9), "  1.25   ");
  int squares = 0, others = 0;
  for (int r = 2; r <= 21; ++r) {
    for (int c = 11; c <= 79; ++c) {
      if (m.ch(r, c) == kSquare) {
        ++squares;
      } else if (m.ch(r, c) != ' ') {
        ++others;
      }
    }
  }
  EXPECT_EQ(squares, 12);
  EXPECT_EQ(others, 0) << "no line, no model values";
  EXPECT_EQ(m.text(14, 1, 8), std::string(8, ' '));
}

TEST(TrendChart, NinetyEightYearsPairThePeriodsAndCountInHundreds) {
  // The Lake Huron levels (tests/data/tims/I-HURON), 575.96 to 581.86 feet.
  TextReader in(readHostFile(testDataDir() / "tims" / "I-HURON"));
  in.readInteger();
  in.readInteger();
  std::vector<double> y(static_cast<std::size_t>(in.readInteger()));
  for (double& v : y) v = in.readNumber();
  TrendMachine m(0, 2, 0, y);
  m.showChart();
  EXPECT_EQ(m.text(11, 3, 4), "(00)");
  EXPECT_EQ(m.text(2, 1, 8), "5.8186  ");
  EXPECT_EQ(m.text(21, 1, 8), "5.7596  ");
  // Period i in column 20 + (i - 1) / 2; the tens above every tenth period.
  EXPECT_EQ(m.text(22, 20, 3), "┴┴┴");
  EXPECT_EQ(m.ch(22, 68), kBottomTee);
  EXPECT_EQ(m.ch(22, 69), 196) << "the frame's line beyond the last period";
  EXPECT_EQ(m.text(24, 20, 5), "24680");  // the later period of each pair shows
  EXPECT_EQ(m.text(23, 20, 10), "    1    2");
  EXPECT_EQ(m.ch(23, 64), '9');
  EXPECT_EQ(m.ch(24, 68), '8');
}

TEST(TrendChart, AskedForTrendModelsOnly) {
  struct Case {
    int analysis, model;
    bool asked;
  };
  for (const Case& c : {Case{0, 1, true}, Case{0, 2, true}, Case{0, 3, true}, Case{1, 1, false},
                        Case{1, 3, false}, Case{1, 4, false}}) {
    SCOPED_TRACE(std::to_string(c.analysis) + "/" + std::to_string(c.model));
    TrendMachine m(c.analysis, c.model, 1, {160.1, 129.7, 84.8, 120.1, 160.1, 124.9, 84.8, 116.9});
    m.keys("N\n");
    m.run("ZORGRAPH");
    EXPECT_EQ(m.lastProgram(), "ZORFULL");
    EXPECT_EQ(m.shows("Want Graphics?"), c.asked);
    // The working columns are cleared either way; the series stays.
    EXPECT_EQ(m.state.dataTable[22][3], 0);
    EXPECT_EQ(m.state.dataTable[2][3], 0);
    EXPECT_EQ(m.state.dataTable[1][3], 84.8);
  }
}

}  // namespace
}  // namespace zor::test
