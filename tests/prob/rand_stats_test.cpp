// Random sampling: the clock's seed, the random digits, the sample means of
// the demo against the spread the central limit theorem gives them, and the
// sample sizes.
#include "prob/rand_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

#include "platform/clock.h"

namespace zor::rand {
namespace {

TEST(ClockSeed, TimeAndDateAddedAndBroughtBelow32768) {
  const std::pair<const char*, int> cases[] = {
      {"2026-01-05 10:00:00", 100000 + 10526 - 3 * 32767},  // 110526 less 3 x 32767 = 12225
      {"1999-12-31 23:59:59", 235959 + 123199 - 10 * 32767},
      {"2000-01-01 00:00:00", 10100},                       // already below
      {"2003-03-04 00:00:03", 30403 + 3},
  };
  for (const auto& [time, seed] : cases) {
    const auto at = Clock::parse(time);
    ASSERT_TRUE(at) << time;
    const int got = clockSeed(*at);
    EXPECT_EQ(got, seed) << time;
    EXPECT_GE(got, 0);
    EXPECT_LE(got, 32767);
  }
}

TEST(RandomDigits, EachColumnSpansItsDigits) {
  EXPECT_EQ(digitsLimit(1), 9);
  EXPECT_EQ(digitsLimit(5), 99999);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(randomDigits(0, k), 0) << k;
    EXPECT_EQ(randomDigits(std::nextafter(1.0, 0.0), k), digitsLimit(k)) << k;
  }
  EXPECT_EQ(randomDigits(0.5, 3), 500);
  EXPECT_EQ(randomDigits(0.12345, 2), 12);
}

// A fixed sequence of uniform numbers from the platform's generator.
Uniform seeded(unsigned long long seed) {
  auto gen = std::make_shared<Random>(seed);
  return [gen] { return gen->next(); };
}

double variance(const std::vector<double>& v) {
  const double mean = std::accumulate(v.begin(), v.end(), 0.0) / v.size();
  double ss = 0;
  for (double x : v) ss += (x - mean) * (x - mean);
  return ss / (v.size() - 1);
}

TEST(SampleMeans, SpreadIsTheOneTheTheoremPredicts) {
  // A draw is uniform on 0 ... 99: variance (100^2 - 1) / 12; a mean of n
  // draws has 1/n of it, plus 1/12 for the rounding to a whole number. With
  // 100 means, 99 s^2 / sigma^2 follows chi-square on 99 degrees of freedom:
  // R qchisq(c(.0005, .9995), 99) / 99 gives 0.6067 and 1.5213.
  for (int n : {1, 4, 30}) {
    for (unsigned long long seed : {1ull, 777ull, 32767ull}) {
      const std::vector<double> means = sampleMeans(n, seeded(seed));
      ASSERT_EQ(means.size(), 100u);
      const double expected = (100.0 * 100.0 - 1) / 12 / n + 1.0 / 12;
      const double ratio = variance(means) / expected;
      EXPECT_GT(ratio, 0.6067) << n << " " << seed;
      EXPECT_LT(ratio, 1.5213) << n << " " << seed;
      // The mean of the means stays near 49.5: within 3.5 standard errors.
      const double centre = std::accumulate(means.begin(), means.end(), 0.0) / 100;
      EXPECT_NEAR(centre, 49.5, 3.5 * std::sqrt(expected / 100)) << n << " " << seed;
      for (double m : means) {
        EXPECT_EQ(m, std::floor(m));
        EXPECT_GE(m, 0);
        EXPECT_LE(m, 99);
      }
    }
  }
}

TEST(SampleMeans, LargeSamplesGatherInTheMiddleBins) {
  const std::array<int, kBins> counts = binCounts(sampleMeans(30, seeded(4242)));
  EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 100);
  EXPECT_GE(counts[3] + counts[4] + counts[5] + counts[6], 97);
}

TEST(SampleMeans, SingleDrawsSpreadOverEveryBin) {
  const std::array<int, kBins> counts = binCounts(sampleMeans(1, seeded(99)));
  // R: qbinom(c(.0001, .9999), 100, .1) gives 2 and 22.
  for (int c : counts) {
    EXPECT_GE(c, 2);
    EXPECT_LE(c, 22);
  }
}

TEST(SampleMeans, MeansAreRoundedHalvesUp) {
  // Draws 0 and 0.01 are the whole numbers 0 and 1: their mean 0.5 is taken up to 1.
  std::vector<double> draws = {0.0, 0.01};
  std::size_t i = 0;
  const std::vector<double> means = sampleMeans(2, [&] { return draws[i++ % 2]; });
  EXPECT_EQ(means[0], 1);
}

TEST(BinCounts, EachMeanInTheBinOfItsTens) {
  const std::array<int, kBins> counts = binCounts({0, 9, 10, 19.5, 50, 99, 89});
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[5], 1);
  EXPECT_EQ(counts[8], 1);
  EXPECT_EQ(counts[9], 1);
}

TEST(SampleSize, RoundedUpAndInfiniteOnlyWithoutAFiniteValue) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double whole;
    double expected;
  };
  const Case cases[] = {
      // R: ceiling((10 * 1.96 / 2)^2) is 97
      {"textbook sampling error", wholeSizeFromSamplingError(10, 1.96, 2), 97},
      // R: ceiling(((1.645 + 1.28) / 5 * 10)^2) is 35
      {"alpha and beta", wholeSizeFromErrors(10, 1.645, 1.28, 100, 105), 35},
      // the hypotheses in either order, negative critical values
      {"negative z values", wholeSizeFromErrors(10, -1.645, -1.28, 105, 100), 35},
      {"exactly a million", wholeSizeFromSamplingError(1000, 1, 1), 1000000},
      // sizes that are whole in decimals stay whole though double misses them:
      // (1.1 / 0.1)^2 and (1 / (100.1 - 100))^2 are 121 and 100 by hand
      {"a whole size stays whole", wholeSizeFromSamplingError(1.1, 1, 0.1), 121},
      {"means a tenth apart", wholeSizeFromErrors(1, 0.5, 0.5, 100.1, 100), 100},
      // a fraction far above the rounding is rounded up, however large the
      // size: R ceiling(1000.001^2) is 1000003, ceiling(9999.999^2) 99999981
      {"a millionth above a whole size", wholeSizeFromSamplingError(1000.001, 1, 1), 1000003},
      {"a large size", wholeSizeFromSamplingError(9999.999, 1, 1), 99999981},
      {"equal hypotheses", wholeSizeFromErrors(10, 1.645, 1.28, 100, 100), inf},
      {"no sampling error", wholeSizeFromSamplingError(10, 1.96, 0), inf},
      {"no spread", wholeSizeFromSamplingError(0, 1.96, 2), 0},
      {"critical values that cancel", wholeSizeFromErrors(10, 1.645, -1.645, 100, 105), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.whole, c.expected) << c.what;
  EXPECT_NEAR(sizeFromSamplingError(10, 1.96, 2), 96.04, 1e-12);
  EXPECT_NEAR(sizeFromErrors(10, 1.645, 1.28, 100, 105), 34.2225, 1e-12);
}

}  // namespace
}  // namespace zor::rand
