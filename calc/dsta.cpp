// ZORCALC: descriptive statistics. Raw data give mean, median, modes, range,
// variance and standard deviation, and may be converted into groups; group
// data give the grouped statistics and the relative frequency table.
//
// Working columns of the data table: 4 the values sorted (a copy of column 1
// for group data), 5-7 lower limit, upper limit and count of each class, 8 the
// modes of raw data.
#include <algorithm>
#include <cmath>

#include "calc/dsta_stats.h"
#include "calc/zorcalc.h"
#include "framework/numbers.h"

namespace zor {
namespace {

constexpr int kMaxPoints = 100;

}  // namespace

bool ZorCalc::runDsta() {
  auto& t = s.dataTable;
  const int n = std::clamp(s.pointCount[1], 0, kMaxPoints);
  dstaGroupData_ = s.problemOption1 == 1;
  dstaGrouped_ = false;
  s.results = ResultsRecord{};

  for (int c = 4; c <= 8; ++c) {
    for (int j = 1; j <= kMaxPoints; ++j) t[c][j] = 0;
  }
  for (int j = 1; j <= n; ++j) {
    t[4][j] = t[1][j];
    if (dstaGroupData_) {
      t[5][j] = t[1][j];
      t[6][j] = t[2][j];
      t[7][j] = t[3][j];
    }
  }
  s.observationCount = n;

  if (dstaGroupData_) {
    dstaGroups_.clear();
    for (int j = 1; j <= n; ++j) dstaGroups_.push_back({t[5][j], t[6][j], t[7][j]});
    dstaGroupStats_ = dsta::groupedStatistics(dstaGroups_);
    dstaGrouped_ = true;
  } else {
    dstaValues_.assign(t[1].begin() + 1, t[1].begin() + 1 + n);
    dstaRaw_ = dsta::rawStatistics(dstaValues_);
    for (int j = 1; j <= n; ++j) t[4][j] = dstaRaw_.sorted[static_cast<std::size_t>(j - 1)];
    for (std::size_t i = 0; i < dstaRaw_.modes.size() && i < kMaxPoints; ++i) {
      t[8][static_cast<int>(i) + 1] = dstaRaw_.modes[i];
    }
  }

  s.problemOption2 = 0;
  if (!dstaGroupData_ && n > 0 && askConvertToGroups()) {
    s.problemOption2 = 1;
    setUpGroups();
  }
  storeDstaResults();
  return true;
}

bool ZorCalc::askConvertToGroups() {
  ui.kind = kind::kNewEntry;
  ui.clearScreenWithTitle();
  ui.useMisc();
  ui.printAt(6, 20, "Calculations for raw data are complete");
  ui.useMessage();
  ui.printAt(8, 5, "Want to Convert Raw Data to Group Data (Y/N) and " + s.promptSuffix);
  ui.useInput();
  return ui.readChoice("YN") == 'Y';
}

void ZorCalc::setUpGroups() {
  auto& t = s.dataTable;
  ui.useBorder();
  ui.printAt(9, 1, rep(127, 80));
  const auto [lowIt, highIt] = std::minmax_element(dstaValues_.begin(), dstaValues_.end());
  const double lowest = *lowIt;
  const double highest = *highIt;
  ui.useMessage();
  ui.printAt(11, 5, formatUsing("Lowest Data Value: ##,###,###,###.###", lowest));
  ui.printAt(12, 5, formatUsing("Highest Data Value:##,###,###,###.###", highest));

  ui.useInput();
  ui.printAt(16, 5, "Enter Number of Groups (2 - 10) and " + s.promptSuffix);
  const int groups = static_cast<int>(std::floor(ui.readNumber(2, 10)));
  s.observationCount = groups;
  ui.useMessage();
  ui.printAt(13, 5, formatUsing("Number of Groups:              ##", groups));

  ui.printAt(16, 5, "Enter Value for Lower Limit and " + s.promptSuffix);
  const double lower = ui.readNumber(-99999.99f, 99999.99f);
  ui.printAt(14, 5, formatUsing("Lower Limit:       ##,###,###,###.###", lower));
  ui.printAt(16, 5, blanks(74));

  // The proposed interval is never 0 and its classes reach the highest value.
  double width = dsta::proposedInterval(highest, lower, groups);
  ui.useMisc();
  const bool whole = width == std::floor(width);
  ui.printAt(16, 5, formatUsing(whole ? "Interval: ###,###,###" : "Interval: ###,###,###.###", width));
  ui.useInput();
  ui.printAt(19, 5, "Is Computed Interval OK? Y/N and " + s.promptSuffix);
  if (ui.readChoice("YN") == 'N') {
    ui.printAt(16, 5, blanks(40));
    ui.printAt(19, 5, "Enter Value for Interval and " + s.promptSuffix);
    const int r = con.row();
    const int c = con.col();
    for (;;) {
      width = ui.readNumber(-99999.99f, 99999.99f);
      if (width > 0) break;  // an interval of 0 or less is refused like any other bad answer
      con.locate(r, c);
    }
  }
  ui.useMisc();
  ui.printAt(24, 29, "p l e a s e    w a i t");

  dstaGroups_ = dsta::makeGroups(dstaValues_, lower, width, groups);
  for (int i = 1; i <= groups; ++i) {
    const dsta::Group& g = dstaGroups_[static_cast<std::size_t>(i - 1)];
    t[5][i] = g.lower;
    t[6][i] = g.upper;
    t[7][i] = g.count;
  }
  dstaGroupStats_ = dsta::groupedStatistics(dstaGroups_);
  dstaGrouped_ = true;
}

void ZorCalc::storeDstaResults() {
  ResultsRecord& r = s.results;
  static const char* const kLabels[13] = {
      "",        "Mean:",        "Median:", "Mode:", "Range:",        "Variance (S):", "Standard Deviation (S):",
      "Mean:",   "Median:",      "Modal Class:", "Interval:", "Variance (S):", "Standard Deviation (S):"};
  r.resultCount = 12;
  for (int k = 1; k <= 12; ++k) r.resultLabel[k] = kLabels[k];

  if (dstaGroupData_) {
    // Group data have no list of modes; the mode line holds the number of groups.
    r.resultValue[3] = resultSingle(static_cast<double>(s.pointCount[1]));
  } else {
    r.resultValue[1] = resultSingle(dstaRaw_.mean);
    r.resultValue[2] = resultSingle(dstaRaw_.median);
    r.resultValue[3] = resultSingle(static_cast<double>(dstaRaw_.modes.size()));
    r.resultValue[4] = resultSingle(dstaRaw_.range);
    r.resultValue[5] = resultSingle(dstaRaw_.variance);
    r.resultValue[6] = resultSingle(dstaRaw_.deviation);
  }
  if (!dstaGrouped_) return;

  const dsta::GroupedStats& g = dstaGroupStats_;
  r.resultValue[7] = resultSingle(g.mean);
  r.resultValue[8] = resultSingle(g.median);
  r.resultValue[9] = resultSingle(g.modalCount);
  r.resultValue[10] = resultSingle(g.interval);
  r.resultValue[11] = resultSingle(g.variance);
  r.resultValue[12] = resultSingle(g.deviation);

  r.tableTitle[0] = "Relative Frequency Table";
  r.tableTitle[1] = blanks(17) + "Lower" + blanks(11) + "Upper" + blanks(27) + "Relative";
  r.tableTitle[2] = blanks(3) + "Group" + blanks(9) + "Limit" + blanks(11) + "Limit" + blanks(13) + "Count" +
                    blanks(9) + "Frequency";
  r.tableTitle[3] = "";
  r.tableFormat[0] = " ###,###,###    ";
  r.tableFormat[1] = " ###,###,###.###";
  const int rows = std::min(static_cast<int>(dstaGroups_.size()), 20);
  r.tableRows = rows;
  r.tableColumns = 3;
  const std::vector<double> relative = dsta::relativeFrequencies(dstaGroups_);
  for (int i = 1; i <= rows; ++i) {
    const dsta::Group& c = dstaGroups_[static_cast<std::size_t>(i - 1)];
    r.resultTable[i][0] = resultSingle(c.lower);
    r.resultTable[i][1] = resultSingle(c.upper);
    r.resultTable[i][2] = resultSingle(c.count);
    r.resultTable[i][3] = resultSingle(relative[static_cast<std::size_t>(i - 1)]);
    r.tableRowLabel[i] = (i < 10 ? " " : "") + blanks(3) + textInteger(i) + blanks(4);
  }
}

}  // namespace zor
