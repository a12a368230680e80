// Runs a piece of code as a program of the suite on a test machine, so the
// shared routines can be driven by keys like any screen.
#pragma once

#include <functional>
#include <memory>

#include "framework/program.h"
#include "tests/support/test_machine.h"

namespace zor::test {

class RoutineProgram : public Program {
 public:
  using Body = std::function<void(RoutineProgram&)>;
  RoutineProgram(Context& ctx, Body body) : Program(ctx), body_(std::move(body)) {}
  void run() override { body_(*this); }

  using Program::con;
  using Program::endRun;
  using Program::handOverWithRetry;
  using Program::machine;
  using Program::s;
  using Program::ui;

 private:
  Body body_;
};

// Registers the body as program "ROUTINE" and runs it.
inline RunResult runRoutine(TestMachine& m, RoutineProgram::Body body) {
  m.registry.add("ROUTINE", [body](Context& ctx) { return std::make_unique<RoutineProgram>(ctx, body); });
  return m.run("ROUTINE");
}

}  // namespace zor::test
