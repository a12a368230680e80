// The error guard: a failing device operation gives its code and the number of
// the guarded statement to a handling that repeats the statement, goes on after
// it, or ends the program.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "framework/handover.h"
#include "framework/ui.h"
#include "platform/failure.h"

namespace zor {

struct Failure {
  Failure(int failureCode = 0, int statementNumber = 0, std::string why = {})
      : code(failureCode), statement(statementNumber), reason(std::move(why)) {}
  int code;
  int statement;       // a stable number per guarded statement
  std::string reason;  // why, in the host's words, when the platform knows
};

enum class Resume {
  Retry,  // repeat the failed statement
  Next,   // go on after it (the guard returns false)
};

// Runs op; on a failure asks handler(Failure) how to go on. Returns true when
// op succeeded, false when the handling chose to go on without it. A handling
// with no rule for a code calls errorStop or reportUnrecoverableError.
template <typename Op, typename Handler>
bool guarded(int statement, Op&& op, Handler&& handler) {
  for (;;) {
    try {
      op();
      return true;
    } catch (const DeviceError& e) {
      if (handler(Failure{e.code(), statement, e.reason()}) == Resume::Retry) continue;
      return false;
    }
  }
}

// The platform's own error stop for a failure nothing handles.
[[noreturn]] void errorStop(Failure f);

enum class ReportLayout {
  DataFiles,  // rows 1 and 2 from column 1 (the data file program)
  Viewer,     // rows 10 and 12 at column 5 (viewer, graphics, Bayesian analysis)
  ErrorStop,  // no report of its own: the platform's error stop (probability and random sampling)
};

// Shows the unrecoverable-error report with the code and statement number and
// ends the program.
[[noreturn]] void reportUnrecoverableError(Ui& ui, Failure f, ReportLayout layout);

// The data file program's abort-or-retry screen; returns 'A' or 'R'.
char askAbortOrRetry(Ui& ui, std::string_view text);

// A failure code inside a message: sign blank, digits, no trailing blank.
std::string codeText(int code);

// True for the codes of a disk or device that failed (24, 25, 57, 68, 71, 72).
bool isDiskFailure(int code);

// True for the codes with which a folder of a disk can't be read: a disk that
// failed, and a folder that may not be read (70, permission refused).
bool isUnreadableFolder(int code);

// True for file not found (53) and disk not ready (71): the insert-disk codes.
bool isDiskMissing(int code);

}  // namespace zor
