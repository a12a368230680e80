// Probability functions (ZORPRRA).
#pragma once

#include "framework/modules.h"

namespace zor::prob {

inline constexpr Module kModule = Module::PROB;

}  // namespace zor::prob
