// ZORCALC: the calculations of the problem modules. The frame (zorcalc.cpp)
// shows the wait box, runs the module named in moduleCode and hands the
// results over to the viewer; each module has its own source with one entry
// point. An entry returns true when it stored a complete set of results.
#pragma once

#include <string>
#include <vector>

#include "calc/dsta_stats.h"
#include "framework/program.h"

namespace zor {

class ZorCalc : public Program {
 public:
  explicit ZorCalc(Context& ctx) : Program(ctx) {}
  void run() override;

 private:
  void showWaitBox();
  // Module entries, one source each.
  bool runDsta();  // dsta.cpp
  bool runHypt();  // hypt.cpp
  bool runChis();  // chis.cpp
  bool runSreg();  // sreg.cpp
  bool runAnov();  // anov.cpp
  bool runNpar();  // npar.cpp
  bool runTims();  // tims.cpp
  // Says on the screen that no results were computed for the module and
  // waits for ENTER; the frame then returns to the options menu.
  void reportNotAvailable();

  // DSTA steps (dsta.cpp).
  bool askConvertToGroups();
  void setUpGroups();
  void storeDstaResults();

  // DSTA variables.
  bool dstaGroupData_ = false;  // the problem holds group data
  bool dstaGrouped_ = false;    // grouped statistics computed (entered or converted)
  std::vector<double> dstaValues_;  // the raw values, as entered
  dsta::RawStats dstaRaw_;
  std::vector<dsta::Group> dstaGroups_;
  dsta::GroupedStats dstaGroupStats_;
};

// A result stored in a single-precision field: a value the field cannot hold
// (beyond its range, or not a number at all) is stored as a NaN, which the
// reports show as "undefined".
float resultSingle(double v);

}  // namespace zor
