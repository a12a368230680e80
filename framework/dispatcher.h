// The dispatcher: starts programs by name with the same shared state block
// until a program ends the run.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/program.h"

namespace zor {

using ProgramFactory = std::function<std::unique_ptr<Program>(Context&)>;

class Registry {
 public:
  void add(ProgramName name, ProgramFactory factory) { add(std::string(name.text()), std::move(factory)); }
  void add(const std::string& name, ProgramFactory factory) { factories_[name] = std::move(factory); }
  const ProgramFactory* find(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ProgramFactory> factories_;
};

enum class RunEnd {
  Ended,         // a program ended the run (Exit, Quit)
  ScriptEnded,   // headless: the key script was used up
  ErrorStop,     // a failure no handling took care of
  Unregistered,  // a hand-over to a program that is not registered
};

struct RunResult {
  // How many of the programs started the run keeps: a long session stays
  // the same size.
  static constexpr std::size_t kProgramHistory = 256;
  RunEnd how = RunEnd::Ended;
  std::vector<std::string> programs;  // the programs started, in order (the last kProgramHistory)
  ErrorStop error;                    // with RunEnd::ErrorStop
};

// Runs programs from the first one. An error stop shows the platform's error
// line on the screen.
RunResult runPrograms(const Registry& registry, Context& ctx, const std::string& first);

// The platform's error line ("Disk full in 230").
std::string errorStopText(const ErrorStop& e);

}  // namespace zor
