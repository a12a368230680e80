// A program of the suite, the hand-over between programs and the end of a run.
#pragma once

#include <string>
#include <string_view>

#include "framework/shared_state.h"
#include "framework/ui.h"
#include "platform/machine.h"

namespace zor {

// Thrown by a hand-over; only the dispatcher catches it.
struct HandOver {
  std::string program;
};

// Thrown to end the run without a hand-over.
struct EndRun {};

// The platform's error stop: a failure that no handling took care of.
struct ErrorStop {
  int code = 0;
  int statement = 0;
};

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
  [[noreturn]] void handOverWithRetry(std::string_view name);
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
