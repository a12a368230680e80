// ZORCALC: time series analysis. A trend analysis fits three-period moving
// averages, exponential smoothing or a least-squares trend (linear, or linear
// in the logarithms) and measures the fit; a classical analysis divides the
// series by its trend (cyclical indices) or, for quarterly data, by its
// centred four-quarter moving averages (seasonal indices). The model's
// listing goes into columns 21-23, the working columns are those of
// framework/modules/tims.h.
#include <algorithm>
#include <string>
#include <vector>

#include "calc/calc_unit.h"
#include "calc/tims_stats.h"
#include "framework/data_table.h"
#include "framework/modules/tims.h"
#include "framework/numbers.h"

namespace zor::tims {

namespace {

std::string seriesName(const SharedState& s) { return modelLineName(s.columnName[column::kSeries]); }

// The smoothing coefficient as the set-up showed it (.3, not the single
// nearest to it), so that the smoothed values are those of the typed number.
double smoothingCoefficient(const SharedState& s) { return s.criticalValue; }

class Calculation {
 public:
  explicit Calculation(CalcRun& run) : run_(run), s(run.s) {}

  bool run() {
    const std::span<const double> column = columnValues(s, column::kSeries);
    y_.assign(column.begin(), column.end());
    const int model = s.problemOption2;
    if (model < kMovingAverages || model > kSeasonal) {
      reportNoResults(run_, {"The problem has no analysis method:", "choose one with Edit Analysis Type."});
      return false;
    }
    if (isLogarithmic(s) && !allAboveZero(y_)) {
      refuseLogarithmicTrend();
      return false;
    }

    // Nothing of an earlier problem survives into these results.
    s.results = ResultsRecord{};
    for (int k = 7; k <= 10; ++k) {
      for (int j = 1; j <= 4; ++j) s.dataTable[k][j] = 0;
    }
    index_.assign(y_.size(), 0.0);
    switch (model) {
      case kMovingAverages:
        trend_ = movingAverages(y_);
        break;
      case kExponentialSmoothing:
        trend_ = exponentialSmoothing(y_, smoothingCoefficient(s));
        break;
      default:  // least squares, and the trend under a seasonal analysis
        fitLeastSquares();
        break;
    }
    if (model == kSeasonal) {
      seasonal();
    } else if (isClassical(s)) {
      index_ = cyclicalIndices(y_, trend_);
    }
    writeColumns();
    storeResults();
    return true;
  }

 private:
  void fitLeastSquares() {
    if (isLogarithmic(s)) {
      fit_ = leastSquaresTrend(logarithms(y_));
      // The trend in the series' own units, so that the residuals and the
      // cyclical indices compare like with like.
      trend_ = exponentials(fit_.trend);
    } else {
      fit_ = leastSquaresTrend(y_);
      trend_ = fit_.trend;
      residual_ = fit_.residual;
    }
  }

  // The centred moving averages replace the least-squares trend where they
  // exist (periods 3 to n - 2); the four periods without one keep the trend.
  void seasonal() {
    season_ = seasonalAnalysis(y_);
    for (std::size_t i = 2; i + 2 < y_.size(); ++i) trend_[i] = season_.centred[i];
    index_ = season_.ratio;
  }

  void writeColumns() {
    auto& t = s.dataTable;
    const bool classical = isClassical(s);
    for (std::size_t i = 0; i < y_.size(); ++i) {
      const int p = static_cast<int>(i) + 1;
      t[column::kTrend][p] = resultOf(trend_[i]);
      t[column::kIndex][p] = resultOf(index_[i]);
      t[column::kActual][p] = y_[i];
      t[column::kModel][p] = resultOf(trend_[i]);
      const double residual = i < residual_.size() ? residual_[i] : y_[i] - trend_[i];
      t[column::kResidualOrIndex][p] = resultOf(classical ? index_[i] : residual);
    }
  }

  void storeResults() {
    ResultsRecord& r = s.results;
    const int model = s.problemOption2;
    // The trend analysis lists as the regressions do, by period; the
    // annual listing has the same pictures.
    setResidualListing(r);
    if (isTrend(s)) {
      r.listTitle[1] = blanks(11) + "Period" + blanks(9) + "Y-Actual" + blanks(11) + "Y-Pred" + blanks(10) + "Residual";
    } else if (model == kSeasonal) {
      r.listTitle[0] = "Classical Time Series (Seasonal)";
      r.listTitle[1] = " Period  Quarter" + blanks(11) + "Value" + blanks(15) + "Trend" + blanks(17) + "S-I";
      r.listFormat[0] = "###,###,###,###     ";
      r.listFormat[1] = "###,###,###,###.####";
      r.listNumberFormat = blanks(12) + "#" + blanks(3);
      r.listYearFormat = blanks(3) + "##" + blanks(7) + "#" + blanks(3);
      r.listBlankText = "               -    ";
    } else {
      r.listTitle[0] = "Classical Time Series (Annual)";
      r.listTitle[1] = blanks(7) + "Year" + blanks(11) + "Variable" + blanks(12) + "Trend" + blanks(14) + "CI";
      r.listNumberFormat = blanks(5) + "#####" + blanks(4);
    }

    switch (model) {
      case kMovingAverages:
      case kExponentialSmoothing:
        if (isTrend(s)) {
          r.resultCount = 1;
          r.resultLabel[line::kMeanSquareError] = "Mean Square Error:";
          r.resultValue[line::kMeanSquareError] = resultOf(meanSquareError(y_, trend_));
        } else {
          r.resultLabel[1] = classicalModelLine(model);
        }
        break;
      case kLeastSquares:
        if (isTrend(s)) {
          r.resultCount = line::kLeastSquaresCount;
          r.resultLabel[line::kB0] = "B0 Coefficient:";
          r.resultLabel[line::kB1] = "B1 Coefficient:";
          r.resultLabel[line::kDetermination] = "Coefficient of Determination:";
          r.resultLabel[line::kStandardError] = "Standard Error Estimate:";
          r.resultLabel[line::kStandardErrorB1] = "Standard Error B1:";
          r.resultValue[line::kB0] = resultOf(fit_.b0);
          r.resultValue[line::kB1] = resultOf(fit_.b1);
          r.resultValue[line::kDetermination] = resultOf(fit_.r2);
          r.resultValue[line::kStandardError] = resultOf(fit_.se);
          r.resultValue[line::kStandardErrorB1] = resultOf(fit_.sb1);
        }
        r.resultLabel[r.resultCount + 1] = leastSquaresModelLine(s.columnName[column::kSeries], fit_.b0, fit_.b1);
        break;
      case kSeasonal:
        storeSeasonalTable();
        break;
      default:
        break;
    }
  }

  // The model line of a classical analysis without a fitted line.
  std::string classicalModelLine(int model) const {
    const std::string start = "Model:  " + seriesName(s) + " = ";
    if (model == kMovingAverages) return start + "moving average of three periods";
    return start + "exponential smoothing with coefficient" + textDouble(smoothingCoefficient(s));
  }

  void storeSeasonalTable() {
    ResultsRecord& r = s.results;
    r.tableTitle[0] = "Seasonal Index by Quarter";
    r.tableTitle[1] = blanks(27) + "Average SI" + blanks(12) + "Seasonal";
    r.tableTitle[2] = blanks(6) + "Quarter" + blanks(15) + "Component" + blanks(14) + "Index";
    r.tableTitle[3] = "";
    r.tableFormat[0] = "###,###,###         ";
    r.tableFormat[1] = "###,###,###.####    ";
    r.tableRows = 4;
    r.tableColumns = table::kIndex;
    for (int q = 1; q <= 4; ++q) {
      r.resultTable[q][table::kQuarter] = q;
      r.resultTable[q][table::kAverage] = resultOf(season_.average[static_cast<std::size_t>(q - 1)]);
      r.resultTable[q][table::kIndex] = resultOf(season_.index[static_cast<std::size_t>(q - 1)]);
    }
  }

  // The logarithm of 0 or of a negative value does not exist: the run stops
  // before anything is stored, naming the first such period, and the
  // options menu follows (where the trend form can be changed).
  void refuseLogarithmicTrend() {
    const auto bad = std::find_if(y_.begin(), y_.end(), [](double v) { return !(v > 0); });
    const int period = static_cast<int>(bad - y_.begin()) + 1;
    const std::string value = withoutSignBlank(textDouble(*bad));
    reportNoResults(run_, {"A logarithmic trend needs every value above 0:",
                           "period" + textInteger(period) + " of " + seriesName(s) + " is " + value + ".", "",
                           "Choose a linear trend with Edit Analysis Type, or change the value."});
  }

  CalcRun& run_;
  SharedState& s;
  std::vector<double> y_;
  std::vector<double> trend_;
  std::vector<double> residual_;  // the linear trend's, cleaned of rounding; empty for the others
  std::vector<double> index_;
  LeastSquaresTrend fit_;
  SeasonalAnalysis season_;
};

}  // namespace

bool runCalculation(CalcRun& run) { return Calculation(run).run(); }

}  // namespace zor::tims
