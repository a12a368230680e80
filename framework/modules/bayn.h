// Bayesian analysis (ZORBAYN): what the program and the table editor agree
// on. A problem has observationCount states of nature (rows) and columnCount
// predictions (columns), 1 to 20 each. The table editor leaves the
// conditional probability of prediction c in state s at point 39 + s of
// column c and the prior probability of state s at point 79 + s of column 1,
// with the visible part of the data table empty, and hands back to ZORBAYN.
#pragma once

#include <algorithm>

#include "framework/modules.h"
#include "framework/shared_state.h"

namespace zor::bayn {

inline constexpr Module kModule = Module::BAYN;

inline constexpr int kMaxStates = 20;
inline constexpr int kMaxPredictions = 20;

// Where the tables are kept between the editor and the analysis: the point
// before the first state's value.
namespace point {
inline constexpr int kConditionalKeep = 39;  // columns 1..predictions
inline constexpr int kPriorKeep = 79;        // column 1
}  // namespace point

inline int states(const SharedState& s) { return std::clamp(s.observationCount, 0, kMaxStates); }
inline int predictions(const SharedState& s) { return std::clamp(s.columnCount, 0, kMaxPredictions); }

// P(prediction given state) and P(state), both counted from 1.
inline double& conditional(SharedState& s, int state, int prediction) {
  return s.dataTable[static_cast<std::size_t>(prediction)][static_cast<std::size_t>(point::kConditionalKeep + state)];
}
inline double conditional(const SharedState& s, int state, int prediction) {
  return s.dataTable[static_cast<std::size_t>(prediction)][static_cast<std::size_t>(point::kConditionalKeep + state)];
}
inline double& prior(SharedState& s, int state) {
  return s.dataTable[1][static_cast<std::size_t>(point::kPriorKeep + state)];
}
inline double prior(const SharedState& s, int state) {
  return s.dataTable[1][static_cast<std::size_t>(point::kPriorKeep + state)];
}

}  // namespace zor::bayn
