// ZORCALC: descriptive statistics. Raw data give mean, median, modes, range,
// variance and standard deviation, and may be converted into groups; group
// data give the grouped statistics and the relative frequency table. The
// working columns of the data table are those of framework/modules/dsta.h.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/calc_unit.h"
#include "calc/dsta_stats.h"
#include "framework/modules/dsta.h"
#include "framework/numbers.h"

namespace zor::dsta {

namespace {

constexpr int kMaxPoints = 100;
// The row that says how many values the classes leave out.
constexpr int kOutsideRow = 17;

class Calculation {
 public:
  explicit Calculation(CalcRun& run) : ui(run.ui), con(run.con), s(run.s) {}

  bool run() {
    auto& t = s.dataTable;
    const int n = std::clamp(s.pointCount[column::kValues], 0, kMaxPoints);
    groupData_ = isGroupData(s);
    grouped_ = false;
    s.results = ResultsRecord{};

    for (int c = column::kSorted; c <= column::kLastWorking; ++c) {
      for (int j = 1; j <= kMaxPoints; ++j) t[c][j] = 0;
    }
    for (int j = 1; j <= n; ++j) {
      t[column::kSorted][j] = t[column::kValues][j];
      if (groupData_) {
        t[column::kClassLower][j] = t[column::kLower][j];
        t[column::kClassUpper][j] = t[column::kUpper][j];
        t[column::kClassCount][j] = t[column::kCount][j];
      }
    }
    s.observationCount = n;

    if (groupData_) {
      groups_ = classes(s);
      groupStats_ = groupedStatistics(groups_);
      grouped_ = true;
    } else {
      values_.assign(t[column::kValues].begin() + 1, t[column::kValues].begin() + 1 + n);
      raw_ = rawStatistics(values_);
      for (int j = 1; j <= n; ++j) t[column::kSorted][j] = raw_.sorted[static_cast<std::size_t>(j - 1)];
      for (std::size_t i = 0; i < raw_.modes.size() && i < kMaxPoints; ++i) {
        t[column::kModes][static_cast<int>(i) + 1] = raw_.modes[i];
      }
    }

    s.problemOption2 = 0;
    if (!groupData_ && n > 0 && askConvertToGroups()) {
      s.problemOption2 = kConverted;
      setUpGroups();
    }
    storeResults();
    return true;
  }

 private:
  bool askConvertToGroups() {
    ui.kind = kind::kNewEntry;
    ui.clearScreenWithTitle();
    ui.useMisc();
    ui.printAt(6, 20, "Calculations for raw data are complete");
    ui.useMessage();
    ui.printAt(8, 5, "Want to Convert Raw Data to Group Data (Y/N) and " + s.promptSuffix);
    ui.useInput();
    return ui.readChoice("YN") == 'Y';
  }

  void setUpGroups() {
    auto& t = s.dataTable;
    ui.useBorder();
    ui.printAt(9, 1, rep(127, 80));
    const auto [lowIt, highIt] = std::minmax_element(values_.begin(), values_.end());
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
    // The lower limit and a typed interval are taken as typed (99999.99, not
    // the single nearest it, 99999.9921875), so the limits print as typed.
    const double lower = ui.readValue(-99999.99f, 99999.99f);
    ui.printAt(14, 5, formatUsing("Lower Limit:       ##,###,###,###.###", lower));
    ui.printAt(16, 5, blanks(74));

    // The proposed interval is never 0 and its classes reach the highest value.
    double width = proposedInterval(highest, lower, groups);
    showInterval(width, valuesOutside(values_, lower, width, groups));
    ui.printAt(19, 5, "Is Computed Interval OK? Y/N and " + s.promptSuffix);
    bool accepted = ui.readChoice("YN") == 'Y';
    while (!accepted) {
      ui.printAt(16, 5, blanks(40));
      ui.printAt(kOutsideRow, 5, blanks(74));
      ui.printAt(19, 5, blanks(74));
      ui.printAt(19, 5, "Enter Value for Interval and " + s.promptSuffix);
      const int r = con.row();
      const int c = con.col();
      for (;;) {
        width = ui.readValue(-99999.99f, 99999.99f);
        if (width > 0) break;  // an interval of 0 or less is refused like any other bad answer
        con.locate(r, c);
      }
      // A typed interval whose classes leave values out is shown with how many
      // before it is taken; another can be typed instead.
      const int outside = valuesOutside(values_, lower, width, groups);
      if (outside == 0) break;
      showInterval(width, outside);
      ui.printAt(19, 5, blanks(74));
      ui.printAt(19, 5, "Is this Interval OK? Y/N and " + s.promptSuffix);
      accepted = ui.readChoice("YN") == 'Y';
    }
    ui.useMisc();
    ui.printAt(24, 29, "p l e a s e    w a i t");

    groups_ = makeGroups(values_, lower, width, groups);
    for (int i = 1; i <= groups; ++i) {
      const Group& g = groups_[static_cast<std::size_t>(i - 1)];
      t[column::kClassLower][i] = g.lower;
      t[column::kClassUpper][i] = g.upper;
      t[column::kClassCount][i] = g.count;
    }
    groupStats_ = groupedStatistics(groups_);
    grouped_ = true;
  }

  // The interval on row 16 and, when the classes leave values out, how many
  // on the row below; the input colour follows.
  void showInterval(double width, int outside) {
    ui.useMisc();
    ui.printAt(16, 5, formatUsing(wholeOrDecimal(width, "Interval: ###,###,###", "Interval: ###,###,###.###"), width));
    if (outside > 0) {
      ui.printAt(kOutsideRow, 5,
                 outside == 1 ? std::string("1 value lies outside these groups and is not counted")
                              : std::to_string(outside) + " values lie outside these groups and are not counted");
    }
    ui.useInput();
  }

  void storeResults() {
    ResultsRecord& r = s.results;
    static const char* const kLabels[line::kCount + 1] = {
        "",      "Mean:",   "Median:",      "Mode:",     "Range:",        "Variance (S):", "Standard Deviation (S):",
        "Mean:", "Median:", "Modal Class:", "Interval:", "Variance (S):", "Standard Deviation (S):"};
    r.resultCount = line::kCount;
    for (int k = 1; k <= line::kCount; ++k) r.resultLabel[k] = kLabels[k];

    if (groupData_) {
      // Group data have no list of modes; the mode line holds the number of groups.
      r.resultValue[line::kModeCount] = resultOf(static_cast<double>(s.pointCount[1]));
    } else {
      r.resultValue[line::kMean] = resultOf(raw_.mean);
      r.resultValue[line::kMedian] = resultOf(raw_.median);
      r.resultValue[line::kModeCount] = resultOf(static_cast<double>(raw_.modes.size()));
      r.resultValue[line::kRange] = resultOf(raw_.range);
      r.resultValue[line::kVariance] = resultOf(raw_.variance);
      r.resultValue[line::kDeviation] = resultOf(raw_.deviation);
    }
    if (!grouped_) return;

    const GroupedStats& g = groupStats_;
    r.resultValue[line::kGroupMean] = resultOf(g.mean);
    r.resultValue[line::kGroupMedian] = resultOf(g.median);
    r.resultValue[line::kModalCount] = resultOf(g.modalCount);
    r.resultValue[line::kInterval] = resultOf(g.interval);
    r.resultValue[line::kGroupVariance] = resultOf(g.variance);
    r.resultValue[line::kGroupDeviation] = resultOf(g.deviation);

    r.tableTitle[0] = "Relative Frequency Table";
    r.tableTitle[1] = blanks(17) + "Lower" + blanks(11) + "Upper" + blanks(27) + "Relative";
    r.tableTitle[2] = blanks(3) + "Group" + blanks(9) + "Limit" + blanks(11) + "Limit" + blanks(13) + "Count" +
                      blanks(9) + "Frequency";
    r.tableTitle[3] = "";
    r.tableFormat[0] = " ###,###,###    ";
    r.tableFormat[1] = " ###,###,###.###";
    const int rows = std::min(static_cast<int>(groups_.size()), 20);
    r.tableRows = rows;
    r.tableColumns = table::kRelative;
    const std::vector<double> relative = relativeFrequencies(groups_);
    for (int i = 1; i <= rows; ++i) {
      const Group& c = groups_[static_cast<std::size_t>(i - 1)];
      r.resultTable[i][table::kLower] = resultOf(c.lower);
      r.resultTable[i][table::kUpper] = resultOf(c.upper);
      r.resultTable[i][table::kCount] = resultOf(c.count);
      r.resultTable[i][table::kRelative] = resultOf(relative[static_cast<std::size_t>(i - 1)]);
      r.tableRowLabel[i] = (i < 10 ? " " : "") + blanks(3) + textInteger(i) + blanks(4);
    }
  }

  Ui& ui;
  Console& con;
  SharedState& s;
  bool groupData_ = false;  // the problem holds group data
  bool grouped_ = false;    // grouped statistics computed (entered or converted)
  std::vector<double> values_;  // the raw values, as entered
  RawStats raw_;
  std::vector<Group> groups_;
  GroupedStats groupStats_;
};

}  // namespace

bool runCalculation(CalcRun& run) { return Calculation(run).run(); }

}  // namespace zor::dsta
