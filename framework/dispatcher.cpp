/*
 * Runs one program after another in a single loop, each built by its registered factory on the
 * same context. A program leaves by returning or by throwing; a hand-over sets the next name and
 * goes round again, and the other outcomes caught here fill in the result and return.
 */
#include "framework/dispatcher.h"

#include "platform/failure.h"

namespace zor {

// The pointer leads into the map's own entry, which stays in place when other names are added;
// null means the name is unknown.
const ProgramFactory* Registry::find(const std::string& name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, f] : factories_) out.push_back(name);
  return out;
}

std::string errorStopText(const ErrorStop& e) {
  std::string text = failureText(e.code);
  if (e.statement > 0) text += " in " + std::to_string(e.statement);
  return text;
}

namespace {

void showErrorStop(Console& con, const ErrorStop& e) {
  con.color(7, 0);
  if (con.col() > 1) con.newLine();
  con.printLine(errorStopText(e));
  con.present();
}

void noteStart(RunResult& result, const std::string& name) {
  // At 256 names the oldest is dropped before the new one goes in.
  if (result.programs.size() >= RunResult::kProgramHistory) result.programs.erase(result.programs.begin());
  result.programs.push_back(name);
}

}  // namespace

RunResult runPrograms(const Registry& registry, Context& ctx, const std::string& first) {
  RunResult result;
  std::string next = first;
  for (;;) {
    const ProgramFactory* factory = registry.find(next);
    if (!factory) {
      result.how = RunEnd::Unregistered;
      noteStart(result, next);
      return result;
    }
    noteStart(result, next);
    try {
      // Owned inside the try block, so a program that throws is destroyed before its successor is
      // built.
      std::unique_ptr<Program> program = (*factory)(ctx);
      program->run();
      result.how = RunEnd::Ended;  // a program that ends without a hand-over ends the run
      return result;
    } catch (const HandOver& h) {
      next = h.program;
    } catch (const EndRun&) {
      result.how = RunEnd::Ended;
      return result;
    } catch (const ScriptEnded&) {
      result.how = RunEnd::ScriptEnded;
      return result;
    } catch (const ErrorStop& e) {
      showErrorStop(ctx.machine.console, e);
      result.how = RunEnd::ErrorStop;
      result.error = e;
      return result;
    } catch (const DeviceError& e) {
      // A device failure that reaches this point carries no statement number; 0 makes
      // errorStopText leave out the " in ..." part.
      ErrorStop stop{e.code(), 0};
      showErrorStop(ctx.machine.console, stop);
      result.how = RunEnd::ErrorStop;
      result.error = stop;
      return result;
    }
  }
}

}  // namespace zor
