// The checks and reshapes as plain functions, with numbers worked out by hand.
#include <gtest/gtest.h>

#include <numeric>

#include "entry/checks.h"

namespace zor::entry {
namespace {

// The width is (4 - 1) / 3 = 1. Bounds start at index 0, but categories count from 1, so the first
// element of counts is unused and stays 0.
TEST(Categorize, OneToFourIntoThree) {
  Categories c = categorize({{1, 2, 3, 4}}, 3);
  EXPECT_EQ(c.bounds, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(c.counts[0], (std::vector<int>{0, 2, 1, 1}));  // 2 is on an inner bound: the lower category
}

// The bounds come from the smallest and largest value of all columns together, 0 and 20, with a
// width of 5. Otherwise the counts of the two columns couldn't be compared. The 10 lies on an
// inner bound and goes to category 2, and the 5 to category 1.
TEST(Categorize, BoundsSpanAllColumns) {
  Categories c = categorize({{0, 10}, {5, 20}}, 4);
  EXPECT_EQ(c.bounds, (std::vector<double>{0, 5, 10, 15, 20}));
  EXPECT_EQ(c.counts[0], (std::vector<int>{0, 1, 1, 0, 0}));
  EXPECT_EQ(c.counts[1], (std::vector<int>{0, 1, 0, 0, 1}));
}

TEST(Categorize, EveryValueIsCountedOnce) {
  // Decimal values whose bounds can't be held exactly: every value lands in
  // some category, the smallest in the first and the largest in the last.
  const std::vector<std::vector<double>> sets = {
      {0.1, 0.4, 0.7},
      {0.3, 0.6, 0.9, 1.2, 0.45},
      {-2.7, 3.1, 0.05, 1e-3, 2.2},
      {1e9 + 0.1, 1e9 + 0.7, 1e9 + 0.3},
      {5, 5, 5},
  };
  for (const auto& values : sets) {
    for (int k = 2; k <= 10; ++k) {
      Categories c = categorize({values}, k);
      const int total = std::accumulate(c.counts[0].begin(), c.counts[0].end(), 0);
      EXPECT_EQ(total, static_cast<int>(values.size())) << "k = " << k;
      const double lo = *std::min_element(values.begin(), values.end());
      const double hi = *std::max_element(values.begin(), values.end());
      EXPECT_EQ(categoryOf(c.bounds, lo), 1);
      // In the set of equal values all bounds coincide and the value belongs to category 1, so it
      // can't be asked to lie in category k as well.
      if (hi > lo) {
        EXPECT_EQ(categoryOf(c.bounds, hi), k);
      }
    }
  }
}

TEST(PercentTotals, WithinAThousandthOfHundred) {
  struct Case {
    std::vector<double> observed, expected;
    bool accepted;
  };
  // Each total is held against 100 on its own. 99.9995 and 100.0004 are both less than .001 away
  // and pass together, though they differ from each other. 99.99 is .01 away and fails on either
  // side.
  const Case cases[] = {
      {{50, 49.9995}, {50, 49.9995}, true},
      {{50, 50.0004}, {50, 50.0004}, true},
      {{50, 49.9995}, {50, 50.0004}, true},
      {{50, 49.99}, {50, 50}, false},
      {{50, 50}, {50, 49.99}, false},
      {{40, 60.002}, {40, 60.002}, false},  // equal, but not 100
      {{25, 25, 25, 25}, {10, 20, 30, 40}, true},
  };
  for (const Case& c : cases) {
    PercentTotals t = percentTotals(c.observed, c.expected);
    EXPECT_EQ(t.accepted, c.accepted) << t.observed << " " << t.expected;
  }
  PercentTotals t = percentTotals(std::vector<double>{60, 39.99}, std::vector<double>{50, 50});
  EXPECT_DOUBLE_EQ(t.observed, 99.99);
  EXPECT_DOUBLE_EQ(t.expected, 100);
}

TEST(GroupIntervals, AscendingClassesWithCounts) {
  struct Case {
    const char* what;
    std::vector<double> lower, upper, counts;
    bool valid;
  };
  // Most refused cases break a single rule, so that no other check can hide a missing one. In the
  // class upside down, 15 to 12, both lists of bounds still ascend. The last class has no follower
  // to be compared with, so its width needs a check of its own. Counts may be 0, but not all of
  // them.
  const Case cases[] = {
      {"touching classes", {0, 10, 20}, {10, 20, 30}, {1, 2, 3}, true},
      {"gaps between classes", {0, 10, 20}, {5, 15, 25}, {1, 2, 3}, true},
      {"lower bounds not ascending", {0, 0, 20}, {10, 20, 30}, {1, 2, 3}, false},
      {"upper bounds not ascending", {0, 10, 20}, {10, 30, 30}, {1, 2, 3}, false},
      {"a class upside down", {0, 15, 20}, {10, 12, 30}, {1, 2, 3}, false},
      {"overlapping classes", {0, 5, 20}, {10, 20, 30}, {1, 2, 3}, false},
      {"last class upside down", {0, 10, 35}, {10, 20, 30}, {1, 2, 3}, false},
      {"last class empty width", {0, 10, 30}, {10, 20, 30}, {1, 2, 3}, false},
      {"a negative count", {0, 10, 20}, {10, 20, 30}, {1, -2, 3}, false},
      {"no values at all", {0, 10, 20}, {10, 20, 30}, {0, 0, 0}, false},
      {"some empty classes", {0, 10, 20}, {10, 20, 30}, {0, 4, 0}, true},
      {"one class", {0}, {10}, {4}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(groupIntervalsValid(c.lower, c.upper, c.counts), c.valid) << c.what;
}

TEST(CorrelationForm, ByValuesPerColumn) {
  struct Case {
    std::vector<int> counts;
    CorrelationForm form;
  };
  // With c variables a complete file has c + 2 values per column, one without deviations c + 1,
  // and bare correlations c. In uneven files the shortest column decides: 5, 4, 5 for three
  // variables counts as 4. Counts of 1, 2, 3 are a triangle, and a shortest column of 2 fits no
  // form.
  const Case cases[] = {
      {{5, 5, 5}, CorrelationForm::Complete},
      {{1, 2, 3}, CorrelationForm::LowerTriangle},
      {{4, 4, 4}, CorrelationForm::NoDeviations},
      {{3, 3, 3}, CorrelationForm::CorrelationsOnly},
      {{5, 4, 5}, CorrelationForm::NoDeviations},
      {{5, 3, 4}, CorrelationForm::CorrelationsOnly},
      {{5, 2, 5}, CorrelationForm::Unrecognised},
      {{6, 6, 6}, CorrelationForm::Unrecognised},
      {{1, 2}, CorrelationForm::LowerTriangle},
      {{4, 4}, CorrelationForm::Complete},
  };
  for (const Case& c : cases) EXPECT_EQ(correlationForm(c.counts), c.form) << c.counts.size();
}

// Builds a problem from plain lists. The lists count from 0 and the state's columns and rows from
// 1, hence the + 1 on both. The names C1, C2 and so on let a test see where a column has gone.
SharedState withColumns(const std::vector<std::vector<double>>& columns) {
  SharedState s;
  s.columnCount = static_cast<int>(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    s.pointCount[k] = static_cast<int>(columns[i].size());
    s.columnName[k] = "C" + std::to_string(k);
    for (std::size_t j = 0; j < columns[i].size(); ++j) s.dataTable[k][j + 1] = columns[i][j];
  }
  return s;
}

TEST(MoveColumns, ChosenColumnsInTheirNewPlaces) {
  SharedState s = withColumns({{1, 2, 3}, {4, 5}, {6, 7, 8, 9}});
  // Old column 3 goes to place 1 while old column 1 is still needed for place 2, so a plain copy
  // within the table would lose it. Column 1 has three values and is filled up with a 0 to the
  // count of 4. The places behind the new last column are emptied.
  EXPECT_TRUE(moveColumns(s, {3, 1}, false));
  EXPECT_EQ(s.columnCount, 2);
  EXPECT_EQ(s.columnName[1], "C3");
  EXPECT_EQ(s.columnName[2], "C1");
  EXPECT_EQ(s.pointCount[1], 4);
  EXPECT_EQ(s.pointCount[2], 4);  // every column gets the largest count
  EXPECT_EQ(s.dataTable[1][4], 9);
  EXPECT_EQ(s.dataTable[2][3], 3);
  EXPECT_EQ(s.dataTable[2][4], 0);
  EXPECT_EQ(s.pointCount[3], 0);
  EXPECT_EQ(s.columnName[3], " ");
  EXPECT_EQ(s.dataTable[3][1], 0);
}

TEST(MoveColumns, OwnCountsAndTheSameColumnTwice) {
  SharedState s = withColumns({{1, 2, 3}, {4, 5}});
  // With true as the last argument each column keeps its own count, here 2. Place 1 held three
  // values before, and the third must be cleared, or it would remain behind the new end.
  EXPECT_TRUE(moveColumns(s, {2, 2}, true));
  EXPECT_EQ(s.pointCount[1], 2);
  EXPECT_EQ(s.pointCount[2], 2);
  EXPECT_EQ(s.dataTable[1][2], 5);
  EXPECT_EQ(s.dataTable[2][2], 5);
  EXPECT_EQ(s.dataTable[1][3], 0);
}

TEST(MoveColumns, ColumnsAlreadyInPlaceAreNoChange) {
  SharedState s = withColumns({{1, 2}, {3, 4}});
  // The result tells whether anything moved. For columns already in their places it is false, and
  // the problem can still pass as the file's.
  EXPECT_FALSE(moveColumns(s, {1, 2}, false));
  EXPECT_EQ(s.dataTable[2][2], 4);
  SharedState one = withColumns({{1, 2}});
  EXPECT_FALSE(moveColumns(one, {1}, false));
}

TEST(MoveColumns, AnEmptyChoiceGivesAnEmptyColumn) {
  SharedState s = withColumns({{1, 2}});
  // A 0 in the choice stands for a column without a source. It gets the common count of 2 and
  // zeros as values, but sameLengths doesn't accept it as being as long as the others.
  moveColumns(s, {1, 1, 0}, false);
  EXPECT_EQ(s.columnCount, 3);
  EXPECT_EQ(s.pointCount[3], 2);
  EXPECT_EQ(s.dataTable[3][1], 0);
  EXPECT_FALSE(sameLengths(withColumns({{1, 2}}), {1, 1, 0}));
}

TEST(DependentLast, OthersKeepTheirOrder) {
  EXPECT_EQ(dependentLastOrder(4, 2), (std::vector<int>{1, 3, 4, 2}));
  EXPECT_EQ(dependentLastOrder(3, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(dependentLastOrder(2, 1), (std::vector<int>{2, 1}));
}

TEST(CorrelationCheck, CompletesALowerTriangle) {
  // Column 3 holds r13, r23 and the diagonal 1, so .3 and .4 have to appear in the mirrored places
  // too. The count becomes 5, three correlations plus the places for mean and deviation.
  SharedState s = withColumns({{1}, {0.2, 1}, {0.3, 0.4, 1}});
  CorrelationCheck c = checkCorrelationMatrix(s);
  EXPECT_EQ(c.form, CorrelationForm::LowerTriangle);
  EXPECT_EQ(c.error, "");
  EXPECT_FLOAT_EQ(s.summaryMatrix[1][3], 0.3f);
  EXPECT_FLOAT_EQ(s.summaryMatrix[2][3], 0.4f);
  EXPECT_EQ(s.pointCount[1], 5);
}

TEST(CorrelationCheck, ValuesBeyondSinglePrecisionAreRefusedNotUndefined) {
  SharedState s = withColumns({{1, 1e300, 0, 1}, {1e300, 1, 0, 1}});
  CorrelationCheck c = checkCorrelationMatrix(s);
  EXPECT_EQ(c.form, CorrelationForm::Complete);
  EXPECT_EQ(c.error, "");  // symmetric, both infinite
  // In single precision 1e300 becomes infinity and -1e300 minus infinity. Two equal infinities
  // compare as equal and pass as symmetric, while opposite ones differ and give an error.
  SharedState t = withColumns({{1, 1e300, 0, 1}, {-1e300, 1, 0, 1}});
  EXPECT_NE(checkCorrelationMatrix(t).error, "");
}

TEST(CorrelationReorder, DependentGoesLast) {
  // r12 = .1, r13 = .2, r14 = .3, r23 = .4, r24 = .5, r34 = .6; means 1-4, sds 5-8.
  SharedState s = withColumns({{1, .1, .2, .3, 1, 5}, {.1, 1, .4, .5, 2, 6}, {.2, .4, 1, .6, 3, 7}, {.3, .5, .6, 1, 4, 8}});
  // The check has to run first, since it fills summaryMatrix from the columns, and the reordering
  // is then tested on that matrix. Mean and deviation follow the four correlations, in places 5
  // and 6.
  ASSERT_EQ(checkCorrelationMatrix(s).error, "");
  moveCorrelationDependentLast(s, 2);
  // New order: 1, 3, 4, 2.
  EXPECT_EQ(s.columnName[4], "C2");
  EXPECT_FLOAT_EQ(s.summaryMatrix[1][2], 0.2f);  // r13
  EXPECT_FLOAT_EQ(s.summaryMatrix[1][4], 0.1f);  // r12
  EXPECT_FLOAT_EQ(s.summaryMatrix[2][3], 0.6f);  // r34
  EXPECT_FLOAT_EQ(s.summaryMatrix[2][4], 0.4f);  // r32
  EXPECT_FLOAT_EQ(s.summaryMatrix[3][4], 0.5f);  // r42
  EXPECT_FLOAT_EQ(s.summaryMatrix[4][4], 1.0f);
  EXPECT_FLOAT_EQ(s.summaryMatrix[4][5], 2.0f);  // mean of variable 2
  EXPECT_FLOAT_EQ(s.summaryMatrix[4][6], 6.0f);
  EXPECT_FLOAT_EQ(s.summaryMatrix[2][5], 3.0f);
  for (int i = 1; i <= 4; ++i) {
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.summaryMatrix[i][k], s.summaryMatrix[k][i]);
  }
  EXPECT_DOUBLE_EQ(s.dataTable[4][5], 2.0);
}

}  // namespace
}  // namespace zor::entry
