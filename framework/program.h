// A program of the suite, the hand-over between programs and the end of a run.
#pragma once

#include <string>
#include <string_view>

#include "framework/handover.h"
#include "framework/modules.h"
#include "framework/names.h"
#include "framework/shared_state.h"
#include "framework/ui.h"
#include "platform/machine.h"

namespace zor {

struct Context {
  Machine& machine;
  SharedState& state;
};

// A program is a class whose members are its variables; a fresh object per
// start means a program always starts at its beginning.
class Program {
 public:
  explicit Program(Context& ctx);
  virtual ~Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  virtual void run() = 0;

 protected:
  // Starts programDrive + ":" + name; while the program file is missing or the
  // drive is not ready, shows the program-disk message and tries again.
  [[noreturn]] void handOverWithRetry(ProgramName name);
  // The same for a program whose name a field carries: the structure charts
  // and the configuration program return to the program named in entryMode.
  [[noreturn]] void handOverToProgramNamed(std::string_view name);
  // Ends the run (Exit, Quit): no further program starts.
  [[noreturn]] void endRun();
  // The insert-program-disk message of the retry; the message box unless a
  // program shows its own form of it.
  virtual void showProgramDiskMessage();

  Context& ctx;
  Machine& machine;
  SharedState& s;
  Console& con;
  Ui ui;
};

}  // namespace zor
