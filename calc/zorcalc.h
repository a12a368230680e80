// ZORCALC: the calculations of the problem modules. The frame shows the wait
// box, runs the calc unit of the module in moduleCode (calc/calc_unit.h) and
// hands the results over to the viewer.
#pragma once

#include "framework/program.h"

namespace zor {

class ZorCalc : public Program {
 public:
  explicit ZorCalc(Context& ctx) : Program(ctx) {}
  void run() override;

 private:
  void showWaitBox();
};

}  // namespace zor
