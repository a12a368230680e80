// The descriptive statistics as plain functions, against values worked out by
// hand.
#include "calc/dsta_stats.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zor::dsta {
namespace {

struct RawCase {
  std::vector<double> values;
  double mean, median, range, variance;
  std::vector<double> modes;
};

TEST(RawStatistics, HandWorkedCases) {
  const RawCase cases[] = {
      // sorted 1 2 2 3: median (2 + 2) / 2, one mode; squares 1 + 0 + 0 + 1 over 3
      {{3, 1, 2, 2}, 2, 2, 2, 2.0 / 3, {2}},
      // no value repeats: no mode
      {{1, 2, 3}, 2, 2, 2, 1, {}},
      // two modes, ascending; squares 4 x 1 over 3
      {{7, 5, 7, 5}, 6, 6, 2, 4.0 / 3, {5, 7}},
      // odd count: the middle value of the sorted list
      {{9, -4, 0.5, 100, 2}, 107.5 / 5, 2, 104, 0, {}},
      // values far above 999 999 999 sort like any other
      {{2e9, -5, 1e12, 2e9}, (4e9 - 5 + 1e12) / 4, 2e9, 1e12 + 5, 0, {2e9}},
  };
  for (const RawCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    RawStats r = rawStatistics(c.values);
    EXPECT_DOUBLE_EQ(r.mean, c.mean);
    EXPECT_DOUBLE_EQ(r.median, c.median);
    EXPECT_DOUBLE_EQ(r.range, c.range);
    if (c.variance != 0) {
      EXPECT_NEAR(r.variance, c.variance, 1e-12 * c.variance);
      EXPECT_NEAR(r.deviation, std::sqrt(c.variance), 1e-12 * c.variance);
    }
    EXPECT_EQ(r.modes, c.modes);
    EXPECT_TRUE(std::is_sorted(r.sorted.begin(), r.sorted.end()));
    EXPECT_EQ(r.sorted.size(), c.values.size());
  }
}

TEST(RawStatistics, SpreadOfLargeValuesIsExact) {
  // A common offset of 1E+8 must not swallow the spread: 1, 2, 3 above it.
  RawStats r = rawStatistics({1e8 + 1, 1e8 + 2, 1e8 + 3});
  EXPECT_DOUBLE_EQ(r.mean, 1e8 + 2);
  EXPECT_DOUBLE_EQ(r.variance, 1);
}

TEST(RawStatistics, OneValueHasNoVariance) {
  RawStats r = rawStatistics({4.5});
  EXPECT_EQ(r.mean, 4.5);
  EXPECT_EQ(r.median, 4.5);
  EXPECT_EQ(r.range, 0);
  EXPECT_TRUE(std::isnan(r.variance));
  EXPECT_TRUE(std::isnan(r.deviation));
  EXPECT_TRUE(r.modes.empty());
}

TEST(Grouping, ZeroToHundredInTenClassesCountsTheHighestValue) {
  std::vector<double> values;
  for (int v = 0; v <= 100; v += 5) values.push_back(v);  // 21 values
  EXPECT_EQ(proposedInterval(100, 0, 10), 10);
  std::vector<Group> g = makeGroups(values, 0, 10, 10);
  ASSERT_EQ(g.size(), 10u);
  double total = 0;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(g[i].lower, 10.0 * i);
    EXPECT_EQ(g[i].upper, 10.0 * (i + 1));
    EXPECT_EQ(g[i].count, i < 9 ? 2 : 3) << "class " << i + 1;
    total += g[i].count;
  }
  EXPECT_EQ(total, 21);
}

TEST(Grouping, ValueOnAnInnerLimitGoesToTheUpperClassAndOutsideValuesAreNotCounted) {
  std::vector<Group> g = makeGroups({-1, 0, 9.9994, 9.9996, 10, 30.0004, 31}, 0, 10, 3);
  // 9.9996 rounds to 10.000 and so belongs to the second class; 30.0004 rounds
  // to 30 and the last class takes its upper limit.
  EXPECT_EQ(g[0].count, 2);
  EXPECT_EQ(g[1].count, 2);
  EXPECT_EQ(g[2].count, 1);
  // -1 and 31 are in no class.
  EXPECT_EQ(valuesOutside({-1, 0, 9.9994, 9.9996, 10, 30.0004, 31}, 0, 10, 3), 2);
  EXPECT_EQ(valuesOutside({10, 11, 12, 13, 14, 15, 16, 17, 18, 41}, 10, 5, 3), 1);
  EXPECT_EQ(valuesOutside({}, 0, 1, 2), 0);
}

TEST(Grouping, ProposedIntervalIsNeverZeroAndReachesTheHighestValue) {
  struct Case {
    double highest, lower;
    int groups;
    double interval;
  };
  const Case cases[] = {
      {100, 0, 10, 10},        // the whole-number formula
      {101, 0, 10, 10.1},      // 10 would end the classes at 100
      {104, 0, 10, 10.4},      // 10 would end them at 100 again
      {106, 0, 10, 11},        // 10.6 rounds to 11, which covers
      {300.07, 299.6, 10, 0.047},  // the formula gives 0
      {5, 5, 4, 0.001},        // every value on the lower limit
      {1, 0, 3, 0.334},        // 0.333 would end at 0.999
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    double w = proposedInterval(c.highest, c.lower, c.groups);
    EXPECT_NEAR(w, c.interval, 1e-9);
    EXPECT_GT(w, 0);
    EXPECT_TRUE(intervalCovers(c.highest, c.lower, w, c.groups));
    std::vector<Group> g = makeGroups({c.highest}, c.lower, w, c.groups);
    double total = 0;
    for (const Group& x : g) total += x.count;
    EXPECT_EQ(total, 1) << "the highest value is counted";
  }
}

TEST(GroupedStatistics, MedianInterpolatesWithinTheMedianClass) {
  struct Case {
    std::vector<double> counts;
    double median;
  };
  const Case cases[] = {
      {{2, 5, 3}, 10 + (5.0 - 2) / 5 * 10},  // 16: the fifth value is in the second class
      {{6, 2, 2}, 0 + 5.0 / 6 * 10},         // a first group of 6 of 10
      {{5, 0, 5}, 10},                       // the running total reaches N/2 at the end of class 1
      {{0, 0, 4}, 20 + 2.0 / 4 * 10},        // empty classes before the median class
      {{1}, 5},                              // one value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.counts));
    std::vector<Group> g;
    for (std::size_t i = 0; i < c.counts.size(); ++i) g.push_back({10.0 * i, 10.0 * (i + 1), c.counts[i]});
    EXPECT_NEAR(groupedStatistics(g).median, c.median, 1e-12);
  }
}

TEST(GroupedStatistics, MeanVarianceModalClassAndInterval) {
  std::vector<Group> g = {{0, 10, 2}, {10, 20, 5}, {20, 30, 3}};
  GroupedStats s = groupedStatistics(g);
  EXPECT_EQ(s.total, 10);
  EXPECT_DOUBLE_EQ(s.mean, (5 * 2 + 15 * 5 + 25 * 3) / 10.0);
  // midpoints 5, 15, 25 about 16: 121 x 2 + 1 x 5 + 81 x 3 = 490, over 9
  EXPECT_NEAR(s.variance, 490.0 / 9, 1e-12);
  EXPECT_NEAR(s.deviation, std::sqrt(490.0 / 9), 1e-12);
  EXPECT_EQ(s.modalCount, 5);
  EXPECT_EQ(s.interval, 10);
}

TEST(GroupedStatistics, NoClassWithMoreThanOneValueHasNoModalClass) {
  GroupedStats s = groupedStatistics({{0, 1, 1}, {1, 2, 1}, {2, 3, 0}});
  EXPECT_EQ(s.modalCount, 0);
}

TEST(GroupedStatistics, OneValueOrNoneLeavesWhatCannotBeComputedUndefined) {
  GroupedStats one = groupedStatistics({{0, 10, 0}, {10, 20, 1}});
  EXPECT_EQ(one.mean, 15);
  EXPECT_TRUE(std::isnan(one.variance));
  EXPECT_TRUE(std::isnan(one.deviation));
  GroupedStats none = groupedStatistics({{0, 10, 0}, {10, 20, 0}});
  EXPECT_TRUE(std::isnan(none.mean));
  EXPECT_TRUE(std::isnan(none.median));
  EXPECT_TRUE(std::isnan(none.variance));
}

TEST(RelativeFrequencies, CountsOverTheirTotal) {
  EXPECT_EQ(relativeFrequencies({{0, 1, 2}, {1, 2, 5}, {2, 3, 3}}), (std::vector<double>{0.2, 0.5, 0.3}));
  EXPECT_EQ(relativeFrequencies({{0, 1, 0}, {1, 2, 0}}), (std::vector<double>{0, 0}));
}

TEST(Round3, HalvesGoUp) {
  EXPECT_EQ(round3(0.0625), 0.063);
  EXPECT_EQ(round3(-0.0625), -0.062);
  EXPECT_EQ(round3(299.6000061), 299.6);
}

}  // namespace
}  // namespace zor::dsta
