// Bayesian analysis as plain functions over plain tables: from the
// conditional probability of each prediction in each state of nature and the
// prior probability of each state, the joint probabilities (prior times
// conditional), the marginal probability of each prediction (the sum of its
// joint probabilities over the states) and the revised probability of each
// state given each prediction (its joint probability over the prediction's
// marginal). Everything is computed in double. A prediction whose marginal is
// not above 0 has no revised probabilities: they are NaN, which the report
// shows as "undefined".
#pragma once

#include <vector>

namespace zor::bayn {

// A table of probabilities by state (outer index) and prediction (inner).
using Table = std::vector<std::vector<double>>;

// J(s, c) = conditional(s, c) x prior(s). The table has a row for every
// prior; a missing conditional value counts as 0.
Table jointProbabilities(const Table& conditional, const std::vector<double>& priors);

// m(c) = the sum over the states of J(s, c), for the predictions of the
// widest row.
std::vector<double> marginalProbabilities(const Table& joint);

// R(s, c) = J(s, c) / m(c); NaN for every state of a prediction whose
// marginal is not above 0 (or is NaN).
Table revisedProbabilities(const Table& joint, const std::vector<double>& marginals);

// The three tables of one problem.
struct Analysis {
  Table joint;
  std::vector<double> marginal;
  Table revised;
};
Analysis analyse(const Table& conditional, const std::vector<double>& priors);

}  // namespace zor::bayn
