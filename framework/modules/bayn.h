// Bayesian analysis (ZORBAYN): its probability tables are edited in the table
// editor, which hands back to ZORBAYN.
#pragma once

#include "framework/modules.h"

namespace zor::bayn {

inline constexpr Module kModule = Module::BAYN;

}  // namespace zor::bayn
