// ZORCALC's time series unit: what each model stores in the results record
// and the data table, through the program. The numbers come from R (named at
// each case) or by hand; tests/calc/tims_stats_test.cpp checks the formulas
// more widely.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/calc/calc_fixture.h"

namespace zor::test {
namespace {

// Twelve periods, with period p at index p - 1. The R values in the tests below hold for exactly
// these numbers, so changing one means working out every expected value again.
const std::vector<double> kEnrol = {1250, 1310, 1290, 1385, 1420, 1460, 1445, 1530, 1575, 1610, 1660, 1700};

// A calculation machine with a time series problem already set up. A test adds what its case
// needs, such as the smoothing coefficient or waiting keys, then runs ZORCALC and reads the state.
class TimsMachine : public CalcMachine {
 public:
  // The three choices go to problemOption1 to 3 in the order analysis, model, form. The series is
  // column 1, and its name is what the model line and the refusal messages quote.
  TimsMachine(int analysis, int model, int form, const std::vector<double>& y, std::string name = "Sales") {
    state.moduleCode = "TIMS";
    state.moduleName = "Time Series Analysis";
    state.dependentVariable = 1;
    rawData(y);
    state.columnName[1] = std::move(name);
    state.problemOption1 = analysis;
    state.problemOption2 = model;
    state.problemOption3 = form;
  }
  // Refers to the live record, so what it shows changes with a run; a value wanted from before
  // must be copied first.
  const ResultsRecord& record() const { return state.results; }
};

constexpr int kTrend = 0, kClassical = 1;
// The model numbers start at 1, which leaves 0 for a problem where no method was chosen. The
// seasonal model is run here under the classical analysis.
constexpr int kMoving = 1, kSmoothing = 2, kLeast = 3, kSeasonal = 4;

TEST(TimsCalc, MovingAveragesListTheSeriesTrendAndResidualsWithTheMeanSquareError) {
  TimsMachine m(kTrend, kMoving, 0, {3, 6, 9, 12});
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  // A completed calculation leaves 2 here, a refused one leaves 1.
  EXPECT_EQ(m.state.dataState, 2);
  const ResultsRecord& r = m.record();
  EXPECT_EQ(r.resultCount, 1);
  EXPECT_EQ(r.resultLabel[1], "Mean Square Error:");
  // Each average is the forecast of the next period: 3, 6, 6 against 6, 9, 12 gives (9 + 9 + 36) /
  // 3. The residuals listed below compare a value with the average of its own period instead, so
  // they are 0, 0, 3, 3.
  EXPECT_EQ(m.value(1), 18);
  // The first two periods have no three values to average and keep their own; then (3 + 6 + 9) / 3
  // = 6 and (6 + 9 + 12) / 3 = 9.
  const double trend[] = {3, 6, 6, 9};
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(m.cell(21, p), 3 * p);
    EXPECT_EQ(m.cell(22, p), trend[p - 1]);
    EXPECT_EQ(m.cell(23, p), 3 * p - trend[p - 1]);
    // The trend is stored a second time in column 2, beside the series, as well as in listing
    // column 22.
    EXPECT_EQ(m.cell(2, p), trend[p - 1]);
  }
  EXPECT_EQ(r.listTitle[0], "Residual Analysis");
  EXPECT_EQ(r.listTitle[1], std::string(11, ' ') + "Period" + std::string(9, ' ') + "Y-Actual" +
                                std::string(11, ' ') + "Y-Pred" + std::string(10, ' ') + "Residual");
  EXPECT_EQ(r.listTitle[2], "");
  // Both value formats are 17 characters wide, so whole numbers and four-decimal numbers keep the
  // same column positions.
  EXPECT_EQ(r.listFormat[0], "###,###,###      ");
  EXPECT_EQ(r.listFormat[1], "###,###,###.#### ");
  EXPECT_EQ(r.listNumberFormat, std::string(10, ' ') + "#####" + std::string(4, ' '));
  EXPECT_EQ(r.tableRows, 0);
}

TEST(TimsCalc, SmoothingUsesTheCoefficientAsTyped) {
  // .3 is held as a single; the smoothing must be that of 0.3 itself.
  TimsMachine m(kTrend, kSmoothing, 0, kEnrol);
  m.state.criticalValue = 0.3;
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  // R: s <- y; for (i in 2:12) s[i] <- .3 * y[i] + .7 * s[i - 1]; sum((y[-1] - s[-12])^2) / 11
  EXPECT_NEAR(m.value(1), 12823.043621520208, 1e-9);
  EXPECT_NEAR(m.cell(22, 12), 1602.4023944371997, 1e-10);
  EXPECT_NEAR(m.cell(23, 12), 1700 - 1602.4023944371997, 1e-10);
}

TEST(TimsCalc, LeastSquaresStoresFiveLinesAndTheModelLine) {
  struct Case {
    const char* what;
    int form;  // 0: never asked, as in the example record, is linear
    double b0, b1, r2, se, sb1;
    std::string model;
  };
  const Case cases[] = {
      // R: summary(lm(y ~ t))
      {"linear", 1, 1205.83333333333462178, 40.57692307692299494, 0.98073368467779887, 21.50655833186828403,
       1.79846875677762807, "Model:  Enrol = 1205.833  +  40.577 * (time)"},
      {"form not asked", 0, 1205.83333333333462178, 40.57692307692299494, 0.98073368467779887,
       21.50655833186828403, 1.79846875677762807, "Model:  Enrol = 1205.833  +  40.577 * (time)"},
      // R: summary(lm(log(y) ~ t))
      {"logarithmic", 2, 7.108062048874802308, 0.027695352267114403, 0.979684309930929587, 0.015081607193082347,
       0.001261187351328058, "Model:  Enrol = 7.108  +  .028 * (time)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimsMachine m(kTrend, kLeast, c.form, kEnrol, "Enrol");
    // The model line goes in label 6, past the five counted results. The old text there shows that
    // it is really overwritten.
    m.state.results.resultLabel[6] = "left from before";
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW");
    const ResultsRecord& r = m.record();
    ASSERT_EQ(r.resultCount, 5);
    const char* labels[] = {"B0 Coefficient:", "B1 Coefficient:", "Coefficient of Determination:",
                            "Standard Error Estimate:", "Standard Error B1:"};
    const double values[] = {c.b0, c.b1, c.r2, c.se, c.sb1};
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(r.resultLabel[i], labels[i - 1]);
      // The tolerance is relative above 1 and absolute below: about 1.2E-8 for a B0 of 1205.83,
      // but 1E-11 for a standard error of 0.0013.
      EXPECT_NEAR(m.value(i), values[i - 1], 1e-11 * std::max(1.0, std::fabs(values[i - 1]))) << "line " << i;
    }
    EXPECT_EQ(r.resultLabel[6], c.model);
    // The trend in the series' units: a logarithmic trend is exp(b0 + b1 t).
    for (int p : {1, 12}) {
      // For the linear case period 12 gives 1205.8333 + 12 * 40.5769 = 1692.7564, a residual of
      // 7.2436. In the logarithmic case the residual is also taken in the series' units, after the
      // exponential.
      const double fitted = c.b0 + c.b1 * p;
      const double trend = c.form == 2 ? std::exp(fitted) : fitted;
      EXPECT_NEAR(m.cell(22, p), trend, 1e-9) << "period " << p;
      EXPECT_NEAR(m.cell(23, p), kEnrol[static_cast<std::size_t>(p - 1)] - trend, 1e-9) << "period " << p;
    }
  }
}

TEST(TimsCalc, AStraightLineOfDecimalsListsResidualsOfExactlyZero) {
  TimsMachine m(kTrend, kLeast, 1, {0.4, 0.7, 1.0, 1.3, 1.6, 1.9});
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(m.cell(23, p), 0) << "period " << p;
  EXPECT_EQ(m.value(3), 1);  // R2
  EXPECT_EQ(m.value(4), 0);  // the standard error of estimate
  EXPECT_EQ(m.value(5), 0);  // the standard error of B1
}

TEST(TimsCalc, LogarithmicTrendOnAValueOfZeroIsRefused) {
  TimsMachine m(kTrend, kLeast, 2, {5, 8, 0, 12});
  // Marks of an earlier result, which must survive the refusal unchanged.
  m.state.results.resultCount = 3;
  m.state.results.resultValue[1] = 42;
  // The key has to be waiting before the run, because the test gets no turn until the run has
  // ended.
  m.keys("\n");
  RunResult r = m.run("ZORCALC");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(m.lastProgram(), "ZORFULL");
  EXPECT_EQ(m.state.dataState, 1);
  EXPECT_TRUE(m.shows("A logarithmic trend needs every value above 0:"));
  EXPECT_TRUE(m.shows("period 3 of Sales is 0."));
  EXPECT_TRUE(m.shows("No results were computed."));
  // Nothing was stored.
  EXPECT_EQ(m.record().resultCount, 3);
  EXPECT_EQ(m.value(1), 42);
  // An exponential is never 0, so a 0 here shows that no trend was written to the listing.
  EXPECT_EQ(m.cell(22, 1), 0);

  // The classical analysis refuses in the same way, and a negative value counts as well as a zero.
  TimsMachine negative(kClassical, kLeast, 2, {5, -1, 4});
  negative.keys("\n");
  negative.run("ZORCALC");
  EXPECT_EQ(negative.lastProgram(), "ZORFULL");
  EXPECT_TRUE(negative.shows("period 2 of Sales is -1."));
}

TEST(TimsCalc, AProblemWithoutAnAnalysisMethodIsNotRun) {
  TimsMachine m(kTrend, 0, 0, {5, 8, 9});
  m.keys("\n");
  m.run("ZORCALC");
  EXPECT_EQ(m.lastProgram(), "ZORFULL");
  EXPECT_EQ(m.state.dataState, 1);
  EXPECT_TRUE(m.shows("The problem has no analysis method:"));
}

TEST(TimsCalc, ClassicalModelsStoreIndicesAndOnlyTheirOwnModelLine) {
  struct Case {
    const char* what;
    int model;
    std::vector<double> index;  // NaN: undefined
    std::string modelLine;
  };
  const Case cases[] = {
      // a first trend value of 0 leaves that index undefined; R: y / m
      {"moving averages", kMoving, {NAN, 1, 1.9090909090909094, 1.3500000000000001, 1.3999999999999999},
       "Model:  Sales = moving average of three periods"},
      // R: y / s with s the smoothed values, a = .4
      {"smoothing", kSmoothing, {NAN, 4 / 1.6, 7 / 3.76, 9 / 5.856, 14 / 9.1136},
       "Model:  Sales = exponential smoothing with coefficient .4"},
      // R: y / predict(lm(y ~ t))
      {"least squares", kLeast, {0, 1.14285714285714191, 1.02941176470588203, 0.89108910891089077, 1.04477611940298476},
       "Model:  Sales =-3.1  +  3.3 * (time)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimsMachine m(kClassical, c.model, 1, {0, 4, 7, 9, 14});
    m.state.criticalValue = 0.4;
    // What an earlier problem left in the record must not show.
    ResultsRecord& old = m.state.results;
    old.resultCount = 5;
    for (int i = 1; i <= 6; ++i) old.resultLabel[i] = "earlier line";
    old.tableRows = 4;
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW");
    const ResultsRecord& r = m.record();
    EXPECT_EQ(r.resultCount, 0);
    EXPECT_EQ(r.resultLabel[1], c.modelLine);
    EXPECT_EQ(r.resultLabel[6], "");
    EXPECT_EQ(r.tableRows, 0);
    for (int p = 1; p <= 5; ++p) {
      const double want = c.index[static_cast<std::size_t>(p - 1)];
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(m.cell(23, p))) << "period " << p;
      } else {
        EXPECT_NEAR(m.cell(23, p), want, 1e-12) << "period " << p;
      }
      EXPECT_EQ(std::isnan(m.cell(3, p)), std::isnan(want));
    }
    EXPECT_EQ(r.listTitle[0], "Classical Time Series (Annual)");
    EXPECT_EQ(r.listTitle[1], std::string(7, ' ') + "Year" + std::string(11, ' ') + "Variable" +
                                  std::string(12, ' ') + "Trend" + std::string(14, ' ') + "CI");
    EXPECT_EQ(r.listNumberFormat, std::string(5, ' ') + "#####" + std::string(4, ' '));
  }
}

TEST(TimsCalc, SeasonalAnalysisStoresTheIndexTableAndTheQuarterlyListing) {
  // The first ten years of UK gas consumption (R's UKgas), tests/data/tims/I-UKGAS.
  const std::vector<double> gas = {160.1, 129.7, 84.8,  120.1, 160.1, 124.9, 84.8,  116.9, 169.7, 140.9,
                                   89.7,  123.3, 187.3, 144.1, 92.9,  120.1, 176.1, 147.3, 89.7,  123.3,
                                   185.7, 155.3, 99.3,  131.3, 200.1, 161.7, 102.5, 136.1, 204.9, 176.1,
                                   112.1, 140.9, 227.3, 195.3, 115.3, 142.5, 244.9, 214.5, 118.5, 153.7};
  TimsMachine m(kClassical, kSeasonal, 0, gas, "Gas");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  const ResultsRecord& r = m.record();
  EXPECT_EQ(r.resultCount, 0);
  // One row for each quarter. The quarter number sits in column 0, which the count of two columns
  // leaves out.
  EXPECT_EQ(r.tableRows, 4);
  EXPECT_EQ(r.tableColumns, 2);
  // R: the centred moving averages and ratios by hand (tims_stats_test.cpp),
  // the same as decompose(ts(y, frequency = 4), "multiplicative")$figure
  const double average[] = {1.33444210689761222, 1.09846347394768440, 0.68143869777520050, 0.89320091898047438};
  const double index[] = {1.33192968872460527, 1.09639534406774031, 0.68015572044764838, 0.89151924676000605};
  for (int q = 1; q <= 4; ++q) {
    EXPECT_EQ(r.resultTable[q][0], q);
    EXPECT_NEAR(r.resultTable[q][1], average[q - 1], 1e-14);
    // The index is the average scaled so that the four add up to 4: the averages sum to 4.00755,
    // and 1.33444 * 4 / 4.00755 = 1.33193.
    EXPECT_NEAR(r.resultTable[q][2], index[q - 1], 1e-14);
  }
  EXPECT_EQ(r.tableTitle[0], "Seasonal Index by Quarter");
  EXPECT_EQ(r.tableTitle[1], std::string(27, ' ') + "Average SI" + std::string(12, ' ') + "Seasonal");
  EXPECT_EQ(r.tableTitle[2], std::string(6, ' ') + "Quarter" + std::string(15, ' ') + "Component" +
                                 std::string(14, ' ') + "Index");
  EXPECT_EQ(r.tableFormat[0], "###,###,###         ");
  EXPECT_EQ(r.tableFormat[1], "###,###,###.####    ");
  // The listing: value, centred moving average, ratio; the first two periods
  // keep the least-squares trend (R: predict(lm(y ~ t))[1:2]).
  EXPECT_EQ(m.cell(21, 1), 160.1);
  EXPECT_NEAR(m.cell(22, 1), 117.1169230769230722 + 1.3647842401500938, 1e-11);
  // The centred average gives the outer quarters half weight: (160.1 + 2 * (129.7 + 84.8 + 120.1)
  // + 160.1) / 8 = 123.675. The ratio is then 84.8 / 123.675.
  EXPECT_NEAR(m.cell(22, 3), 123.675, 1e-12);
  EXPECT_NEAR(m.cell(23, 3), 0.68566808166565596, 1e-14);
  // Period 38 is the last with two quarters after it.
  EXPECT_NEAR(m.cell(22, 38), 181.5, 1e-12);
  EXPECT_NEAR(m.cell(23, 38), 1.18181818181818188, 1e-14);
  // A period without a centred average stores 0 as its ratio, not NaN.
  EXPECT_EQ(m.cell(23, 39), 0);
  EXPECT_EQ(r.listTitle[0], "Classical Time Series (Seasonal)");
  EXPECT_EQ(r.listTitle[1], " Period  Quarter" + std::string(11, ' ') + "Value" + std::string(15, ' ') + "Trend" +
                                std::string(17, ' ') + "S-I");
  EXPECT_EQ(r.listFormat[0], "###,###,###,###     ");
  EXPECT_EQ(r.listFormat[1], "###,###,###,###.####");
  EXPECT_EQ(r.listNumberFormat, std::string(12, ' ') + "#" + std::string(3, ' '));
  // Year and quarter together take 16 characters, as does the format for the quarter alone, so the
  // values line up under either.
  EXPECT_EQ(r.listYearFormat, "   ##       #   ");
  EXPECT_EQ(r.listBlankText, "               -    ");
}

}  // namespace
}  // namespace zor::test
