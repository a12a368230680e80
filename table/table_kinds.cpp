// ZORTABLE: the table kinds beside the standard grid. Each sets its layout,
// title, row labels and counts, moves data between the data table and the rest
// of the shared state block before and after editing, and may check the whole
// table on F.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/modules/bayn.h"
#include "framework/modules/mreg.h"
#include "framework/numbers.h"
#include "table/zortable.h"

namespace zor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The Bayesian tables are at most 20 states by 20 predictions, kept between
// the editor and the analysis where the module's contract says.
using bayn::kMaxPredictions;
using bayn::kMaxStates;
using bayn::point::kConditionalKeep;
using bayn::point::kPriorKeep;

// A row or a column of probabilities totals one when it is within 0.0001.
bool totalsOne(double sum) { return std::fabs(sum - 1.0) < 0.0001; }

}  // namespace

// ------------------------------------------------------------ raw proportions

void ZorTable::editRawProportions() {
  layout = rawProportionsLayout();
  title = titleWord + " Proportions Data";
  proportions = true;
  setColumnRange(1, s.columnCount);
  editTable();
}

// ------------------------------------------------------------ correlation data

void ZorTable::editCorrelationMatrix() {
  const int n = std::clamp(s.columnCount, 0, 10);
  layout = narrowLayout();
  layout.lastColumnOffset = std::max(n - 1, 0);
  layout.lastRowOffset = std::max(n - 1, 0);
  title = titleWord + " Correlation Coefficients ";
  if (newProblem) s.observationCount = s.pointCount[1];

  // Column i shows rows 1..i: the triangle on and above the diagonal.
  customRowLabels = true;
  for (int i = 1; i <= n; ++i) {
    rowLabels[at(i)] = s.columnName[at(i)];
    s.pointCount[at(i)] = i;
    for (int j = 1; j <= i; ++j) s.dataTable[at(i)][at(j)] = mreg::correlationEntry(s, i, j);
    s.dataTable[at(i)][at(i)] = 1;
  }
  finishCheck = [this, n]() -> std::string {
    for (int i = 1; i <= n; ++i) {
      if (s.dataTable[at(i)][at(i)] != 1) return messageText(5);
    }
    return {};
  };
  setColumnRange(1, n);
  editTable();
  finishCheck = nullptr;

  // The stored matrix is symmetric.
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= i; ++j) {
      const float v = toSingle(s.dataTable[at(i)][at(j)]);
      s.summaryMatrix[at(i)][at(j)] = v;
      if (j != i) s.summaryMatrix[at(j)][at(i)] = v;
    }
  }
}

void ZorTable::editMeansAndDeviations() {
  const int n = std::clamp(s.columnCount, 0, 10);
  layout = standardLayout();
  layout.lastColumnOffset = 1;
  title = titleWord + " Means & Standard Dev.s";
  const std::string name1 = s.columnName[1];
  const std::string name2 = s.columnName[2];
  s.columnName[1] = "MEAN";
  s.columnName[2] = "DEV.";
  // The means and deviations as the data table keeps them, before their
  // columns are taken for the grid.
  std::vector<double> means(at(n) + 1), deviations(at(n) + 1);
  for (int i = 1; i <= n; ++i) {
    means[at(i)] = mreg::correlationEntry(s, i, n + 1);
    deviations[at(i)] = mreg::correlationEntry(s, i, n + 2);
  }
  // The correlations of variables 1 and 2 give the grid their columns and
  // come back with their own digits afterwards.
  const auto column1 = s.dataTable[1];
  const auto column2 = s.dataTable[2];
  for (int i = 1; i <= n; ++i) {
    s.dataTable[1][at(i)] = means[at(i)];
    s.dataTable[2][at(i)] = deviations[at(i)];
  }
  s.pointCount[1] = n;
  s.pointCount[2] = n;
  s.columnCount = 2;
  // The row labels are still the variable names.
  finishCheck = [this, n]() -> std::string {
    for (int i = 1; i <= n; ++i) {
      if (s.dataTable[2][at(i)] < 0) return messageText(6);
    }
    return {};
  };
  setColumnRange(1, 2);
  editTable();
  finishCheck = nullptr;

  s.columnCount = n;
  for (int i = 1; i <= n; ++i) {
    means[at(i)] = s.dataTable[1][at(i)];
    deviations[at(i)] = s.dataTable[2][at(i)];
    s.summaryMatrix[at(i)][at(n + 1)] = toSingle(means[at(i)]);
    s.summaryMatrix[at(i)][at(n + 2)] = toSingle(deviations[at(i)]);
  }
  s.columnName[1] = name1;
  s.columnName[2] = name2;
  for (int i = 1; i <= n; ++i) {
    s.dataTable[1][at(i)] = column1[at(i)];
    s.dataTable[2][at(i)] = column2[at(i)];
  }
  // Each data-table column holds one row of the matrix, then the mean and the
  // deviation, as typed.
  mreg::putMatrixInTable(s);
  for (int i = 1; i <= n; ++i) {
    s.dataTable[at(i)][at(n + 1)] = means[at(i)];
    s.dataTable[at(i)][at(n + 2)] = deviations[at(i)];
  }
}

// ------------------------------------------------------------ Bayesian tables

void ZorTable::editConditionalTable() {
  const int states = bayn::states(s);
  const int predictions = bayn::predictions(s);
  layout = probabilityLayout();
  title = titleWord + " Conditional Probabilities";
  // Rows are states, columns predictions; an edit shows the kept tables.
  for (int k = 1; k <= kMaxPredictions; ++k) {
    for (int j = 1; j <= kMaxStates; ++j) {
      s.dataTable[at(k)][at(j)] = newProblem ? 0.0 : s.dataTable[at(k)][at(kConditionalKeep + j)];
    }
  }
  for (int k = 1; k <= predictions; ++k) {
    s.columnName[at(k)] = "P" + textInteger(k);
    s.pointCount[at(k)] = states;
  }
  customRowLabels = true;
  for (int j = 1; j <= states; ++j) rowLabels[at(j)] = "S" + textInteger(j);
  finishCheck = [this, states, predictions]() -> std::string {
    ui.useMisc();
    con.printAt(23, 23, "please wait... checking conditional table");
    for (int j = 1; j <= states; ++j) {
      double sum = 0;
      for (int k = 1; k <= predictions; ++k) sum += s.dataTable[at(k)][at(j)];
      if (!totalsOne(sum)) return "Row" + plainInteger(j) + " totals" + plainSingle(toSingle(sum));
    }
    return {};
  };
  setColumnRange(1, predictions);
  editTable();
  finishCheck = nullptr;

  // The conditional table to its keeping place; the kept priors come forward.
  for (int k = 1; k <= kMaxPredictions; ++k) {
    for (int j = 1; j <= kMaxStates; ++j) {
      s.dataTable[at(k)][at(kConditionalKeep + j)] = s.dataTable[at(k)][at(j)];
      s.dataTable[at(k)][at(j)] = 0;
    }
  }
  for (int k = 1; k <= 25; ++k) s.pointCount[at(k)] = 0;
  s.columnName[1] = " ";
  s.pointCount[1] = states;
  s.pointCount[20] = s.columnCount;
  s.columnCount = 1;
  for (int j = 1; j <= kMaxStates; ++j) s.dataTable[1][at(j)] = s.dataTable[1][at(kPriorKeep + j)];
}

void ZorTable::editPriorTable() {
  const int states = bayn::states(s);
  layout = probabilityLayout();
  title = titleWord + " " + " Prior Predictions";
  finishCheck = [this, states]() -> std::string {
    double sum = 0;
    for (int j = 1; j <= states; ++j) sum += s.dataTable[1][at(j)];
    return totalsOne(sum) ? std::string() : messageText(8);
  };
  setColumnRange(1, 1);
  editTable();
  finishCheck = nullptr;

  for (int j = 1; j <= kMaxStates; ++j) {
    s.dataTable[1][at(kPriorKeep + j)] = s.dataTable[1][at(j)];
    s.dataTable[1][at(j)] = 0;
  }
  s.pointCount[1] = 0;
  s.columnCount = s.pointCount[20];
}

// ------------------------------------------------------------ two-factor groups

void ZorTable::editGroupedTable() {
  // levelCount groups of columnCount columns side by side: column
  // (g - 1) x columnCount + c is column c of group g.
  groupWidth = std::clamp(s.columnCount, 1, 25);
  groupCount = std::clamp(s.levelCount, 1, 25 / groupWidth);
  grouped = true;
  group = 1;
  layout = standardLayout();
  layout.lastColumnOffset = std::min(groupWidth, 5) - 1;
  title = titleWord + " " + "Data Values";
  setColumnRange(1, groupWidth);
  editTable();
}

}  // namespace zor
