/*
 * Shows a notice in place of a program, waits for ENTER, then leaves by an exception, so run()
 * never returns normally.
 */
#include "framework/placeholder.h"

namespace zor {

PlaceholderProgram::PlaceholderProgram(Context& ctx, ProgramName name, std::optional<ProgramName> returnTo)
    : Program(ctx), name_(name), returnTo_(returnTo) {}

void PlaceholderProgram::run() {
  ui.kind = kind::kMiscMessages;
  ui.clearScreenWithTitle();
  std::string what = s.moduleName.empty() ? std::string(name_.text()) : s.moduleName;
  ui.useMessage();
  ui.printCentred(10, what + " - this part of Z.O.R. is not yet available");
  ui.printCentred(12, "(program " + std::string(name_.text()) + ")");
  ui.useInput();
  con.locate(24, 1);
  ui.waitForEnter();
  // Does not return, so the entryMode fallback below runs only when returnTo_ is empty.
  if (returnTo_) handOverWithRetry(*returnTo_);
  handOverToProgramNamed(s.entryMode.empty() ? Programs::ZORMENU.text() : std::string_view(s.entryMode));
}

}  // namespace zor
