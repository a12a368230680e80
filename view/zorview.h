// ZORVIEW: the report of a problem, on the screen, the printer or a results
// file. The information-entered section shows what the user set up (it needs
// no calculation); when results exist the results section follows, laid out
// by the module's pages (view/pages.h) from the results record the
// calculation programs leave.
#pragma once

#include "framework/output.h"
#include "framework/program.h"

namespace zor::view {

class ZorView : public Program {
 public:
  explicit ZorView(Context& ctx);
  void run() override;

 private:
  void produceReport();

  OutputRun out_;
};

}  // namespace zor::view
