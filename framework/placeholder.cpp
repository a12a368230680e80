#include "framework/placeholder.h"

namespace zor {

PlaceholderProgram::PlaceholderProgram(Context& ctx, std::string name, std::string returnTo)
    : Program(ctx), name_(std::move(name)), returnTo_(std::move(returnTo)) {}

void PlaceholderProgram::run() {
  ui.kind = kind::kMiscMessages;
  ui.clearScreenWithTitle();
  std::string what = s.moduleName.empty() ? name_ : s.moduleName;
  ui.useMessage();
  ui.printCentred(10, what + " - this part of Z.O.R. is not yet available");
  ui.printCentred(12, "(program " + name_ + ")");
  ui.useInput();
  con.locate(24, 1);
  ui.waitForEnter();
  std::string next = returnTo_.empty() ? s.entryMode : returnTo_;
  if (next.empty()) next = "ZORMENU";
  handOverWithRetry(next);
}

}  // namespace zor
