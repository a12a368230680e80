// The machine the programs run on.
#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace zor {

struct Machine {
  Console& console;
  Drives& drives;
  Printer& printer;
  Clock& clock;
  Random& random;
};

}  // namespace zor
