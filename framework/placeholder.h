// A program that is not yet available: it says so, waits for ENTER and hands
// over to where its module returns, so no road ends in an insert-disk loop.
#pragma once

#include <string>

#include "framework/program.h"

namespace zor {

class PlaceholderProgram : public Program {
 public:
  // returnTo "" means the program named in entryMode.
  PlaceholderProgram(Context& ctx, std::string name, std::string returnTo);
  void run() override;

 private:
  std::string name_;
  std::string returnTo_;
};

}  // namespace zor
