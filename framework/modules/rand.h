// Random sampling (ZORPRRA): its random-number tables are saved as data files
// through the data file program, which then returns to ZORPRRA.
#pragma once

#include "framework/modules.h"

namespace zor::rand {

inline constexpr Module kModule = Module::RAND;

}  // namespace zor::rand
