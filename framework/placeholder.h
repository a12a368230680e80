// A program that is not yet available: it says so, waits for ENTER and hands
// over to where its module returns, so no road ends in an insert-disk loop.
#pragma once

#include <optional>

#include "framework/program.h"

namespace zor {

class PlaceholderProgram : public Program {
 public:
  // Without returnTo: the program named in entryMode (ZORMENU when it is empty).
  PlaceholderProgram(Context& ctx, ProgramName name, std::optional<ProgramName> returnTo);
  void run() override;

 private:
  ProgramName name_;
  std::optional<ProgramName> returnTo_;
};

}  // namespace zor
