// ZORGRAPH: after the results were viewed, offers the module's chart, copies
// it to the printer on request, clears the calculations' working areas and
// returns to the options menu.
#pragma once

#include <string>
#include <string_view>

#include "framework/program.h"

namespace zor {

// A screen row as a line of the printed chart: columns 1-79, full blocks and
// medium shade as "X", light shade as "O", the small square as "o", the
// diamond as "v", every other code below 32 or above 127 as "*".
std::string chartPrinterLine(const Console& con, int row);

class ZorGraph : public Program {
 public:
  explicit ZorGraph(Context& ctx) : Program(ctx) {}
  void run() override;

 private:
  // A question in the box of rows 18-23 (screen kind 4); 'Y' or 'N'.
  char askInBox(std::string_view question, int column);
  // Raw data converted into groups become the problem's data: the classes,
  // taken from the calculation's class columns.
  void replaceRawDataWithGroups();
  void copyScreenToPrinter();
  void clearWorkAreas();
};

}  // namespace zor
