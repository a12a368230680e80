#include "framework/program.h"

#include "framework/guard.h"

namespace zor {

Program::Program(Context& c)
    : ctx(c), machine(c.machine), s(c.state), con(c.machine.console), ui(c.machine.console, c.state) {}

void Program::handOverWithRetry(ProgramName name) { handOverToProgramNamed(name.text()); }

void Program::handOverToProgramNamed(std::string_view name) {
  const std::string full = s.programDrive + ":" + std::string(name);
  for (;;) {
    try {
      machine.drives.checkProgram(full);
    } catch (const DeviceError& e) {
      // A program disk whose folder fails or may not be read is asked for
      // again like one that is missing: nothing of the run is lost.
      if (!isDiskMissing(e.code()) && !isUnreadableFolder(e.code())) {
        throw ErrorStop{e.code(), 0};
      }
      showProgramDiskMessage();
      continue;
    }
    throw HandOver{std::string(name)};
  }
}

void Program::endRun() { throw EndRun{}; }

void Program::showProgramDiskMessage() { ui.messageBox(6); }

}  // namespace zor
