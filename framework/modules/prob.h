// Probability functions (ZORPRRA): the binomial, Poisson and normal
// distributions, each on a screen of its own; nothing is stored in the shared
// state block.
#pragma once

#include "framework/modules.h"

namespace zor::prob {

inline constexpr Module kModule = Module::PROB;

// The program options menu (actionCode).
namespace choice {
inline constexpr int kBinomial = 1;
inline constexpr int kPoisson = 2;
inline constexpr int kNormal = 3;
inline constexpr int kQuickReview = 4;
inline constexpr int kMainMenu = 5;
inline constexpr int kQuit = 6;
}  // namespace choice

}  // namespace zor::prob
