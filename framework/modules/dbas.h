// Data base management: the module whose problems are data files of their
// own, with no calculation.
#pragma once

#include "framework/modules.h"

namespace zor::dbas {

inline constexpr Module kModule = Module::DBAS;

}  // namespace zor::dbas
