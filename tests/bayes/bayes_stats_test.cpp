#include "bayes/bayes_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zor::bayn {
namespace {

// The 20 x 20 problem of these tests: weights (s x c) mod 7 + 1, each state's
// row divided by its total, priors s / 210.
Table wideConditional() {
  Table t(20, std::vector<double>(20));
  for (int s = 1; s <= 20; ++s) {
    double total = 0;
    for (int c = 1; c <= 20; ++c) total += (s * c) % 7 + 1;
    for (int c = 1; c <= 20; ++c) t[s - 1][c - 1] = ((s * c) % 7 + 1) / total;
  }
  return t;
}

std::vector<double> widePriors() {
  std::vector<double> p(20);
  for (int s = 1; s <= 20; ++s) p[s - 1] = s / 210.0;
  return p;
}

struct Checked {
  std::string name;
  Table conditional;
  std::vector<double> priors;
  std::vector<double> marginal;
  // Revised values checked: {state, prediction, value} counted from 1.
  struct Value {
    int state, prediction;
    double value;
  };
  std::vector<Value> revised;
};

// The values are R's: with cond and prior as in each case,
// m <- colSums(cond * prior); sweep(cond * prior, 2, m, "/").
std::vector<Checked> checkedProblems() {
  return {
      {"first example", {{0.9, 0.1}, {0.2, 0.8}}, {0.9, 0.1}, {0.83, 0.17},
       {{1, 1, 0.975903614457831}, {2, 1, 0.0240963855421687}, {1, 2, 0.529411764705882},
        {2, 2, 0.470588235294118}}},
      {"second example", {{0.8, 0.2}, {0.6, 0.4}, {0.3, 0.7}, {0.1, 0.9}}, {0.2, 0.4, 0.3, 0.1}, {0.5, 0.5},
       {{1, 1, 0.32}, {2, 1, 0.48}, {3, 1, 0.18}, {4, 1, 0.02}, {1, 2, 0.08}, {2, 2, 0.32}, {3, 2, 0.42},
        {4, 2, 0.18}}},
      {"one state, one prediction", {{1}}, {1}, {1}, {{1, 1, 1}}},
      // A state with prior 0 is revised to 0 under every prediction.
      {"a state without prior", {{0.5, 0.5}, {0.25, 0.75}}, {0, 1}, {0.25, 0.75},
       {{1, 1, 0}, {2, 1, 1}, {1, 2, 0}, {2, 2, 1}}},
      {"twenty states and predictions",
       wideConditional(),
       widePriors(),
       {0.0568072289156627, 0.0543975903614458, 0.0531927710843373, 0.0543975903614458, 0.0531927710843373,
        0.0507831325301205, 0.0158433734939759, 0.0568072289156627, 0.0543975903614458, 0.0531927710843373,
        0.0543975903614458, 0.0531927710843373, 0.0507831325301205, 0.0158433734939759, 0.0568072289156627,
        0.0543975903614458, 0.0531927710843373, 0.0543975903614458, 0.0531927710843373, 0.0507831325301205},
       {{1, 1, 0.00201989597535727}, {7, 1, 0.0293389890420643}, {20, 1, 0.141392718275009},
        {20, 2, 0.1265622528081}, {20, 7, 0.0724244070251675}, {20, 20, 0.0451900807772694},
        {7, 7, 0.105196451204056}, {7, 20, 0.0328192961644919}}},
  };
}

TEST(BaynStats, MarginalAndRevisedProbabilitiesOfCheckedProblems) {
  for (const Checked& p : checkedProblems()) {
    SCOPED_TRACE(p.name);
    const Analysis a = analyse(p.conditional, p.priors);
    ASSERT_EQ(a.marginal.size(), p.marginal.size());
    for (std::size_t c = 0; c < p.marginal.size(); ++c) EXPECT_NEAR(a.marginal[c], p.marginal[c], 1e-14) << c;
    ASSERT_EQ(a.revised.size(), p.priors.size());
    for (const auto& v : p.revised) {
      EXPECT_NEAR(a.revised[v.state - 1][v.prediction - 1], v.value, 1e-14) << v.state << "," << v.prediction;
    }
    // Given any prediction with a marginal, the states' revised
    // probabilities total one.
    for (std::size_t c = 0; c < a.marginal.size(); ++c) {
      double total = 0;
      for (const auto& row : a.revised) total += row[c];
      EXPECT_NEAR(total, 1.0, 1e-14) << c;
    }
  }
}

TEST(BaynStats, JointProbabilityIsPriorTimesConditional) {
  const Table joint = jointProbabilities({{0.9, 0.1}, {0.2, 0.8}}, {0.9, 0.1});
  EXPECT_DOUBLE_EQ(joint[0][0], 0.81);
  EXPECT_DOUBLE_EQ(joint[0][1], 0.09);
  EXPECT_DOUBLE_EQ(joint[1][0], 0.02);
  EXPECT_DOUBLE_EQ(joint[1][1], 0.08);
}

TEST(BaynStats, APredictionWithoutMarginalHasNoRevisedProbabilities) {
  // Prediction 3 is impossible in both states; prediction 2 only in state 2,
  // whose prior is 0.
  const Analysis a = analyse({{0.5, 0, 0.5, 0}, {0.2, 0.8, 0, 0}}, {1, 0});
  EXPECT_DOUBLE_EQ(a.marginal[0], 0.5);
  EXPECT_EQ(a.marginal[1], 0.0);
  EXPECT_DOUBLE_EQ(a.marginal[2], 0.5);
  EXPECT_EQ(a.marginal[3], 0.0);
  for (int s = 0; s < 2; ++s) {
    EXPECT_TRUE(std::isnan(a.revised[s][1])) << s;
    EXPECT_TRUE(std::isnan(a.revised[s][3])) << s;
  }
  EXPECT_DOUBLE_EQ(a.revised[0][0], 1.0);
  EXPECT_EQ(a.revised[1][0], 0.0);
  EXPECT_DOUBLE_EQ(a.revised[0][2], 1.0);
}

TEST(BaynStats, TheSameProblemTwiceGivesTheSameTables) {
  // More predictions than states: nothing of one analysis is carried into
  // the next.
  const Table conditional = {{0.1, 0.2, 0.3, 0.4}, {0.4, 0.3, 0.2, 0.1}};
  const std::vector<double> priors = {0.6, 0.4};
  const Analysis first = analyse(conditional, priors);
  const Analysis second = analyse(conditional, priors);
  EXPECT_EQ(first.marginal, second.marginal);
  EXPECT_EQ(first.revised, second.revised);
  EXPECT_DOUBLE_EQ(first.marginal[0], 0.22);
  EXPECT_DOUBLE_EQ(first.marginal[3], 0.28);
}

}  // namespace
}  // namespace zor::bayn
