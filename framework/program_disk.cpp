#include "framework/program_disk.h"

#include <memory>

#include "framework/guard.h"
#include "platform/failure.h"

namespace zor {

namespace {

// A file of the program disk that ends early or holds what it should not.
bool isDamagedFile(int code) {
  return code == failure::kInputPastEnd || code == failure::kTypeMismatch || code == failure::kOverflow;
}

// The insert-program-disk box over whatever is on the screen; once ENTER is
// pressed the screen is as it was, so the menu or the page under it stays usable.
void askForProgramDisk(Ui& ui) {
  Console& con = ui.con();
  const Screen saved = con.screen();
  const int savedKind = ui.kind;
  ui.messageBox(6);
  con.screen() = saved;
  ui.kind = savedKind;
}

}  // namespace

void readProgramDiskFile(Ui& ui, const Drives& drives, const std::string& name, int statement,
                         const std::function<void(TextReader&)>& read) {
  for (;;) {
    std::unique_ptr<TextReader> in;
    guarded(
        statement, [&] { in = drives.openRead(name); },
        [&](Failure f) -> Resume {
          // Also something there that may not be read (no permission, a folder).
          if (isDiskMissing(f.code) || f.code == failure::kWriteProtected || f.code == failure::kPathAccess) {
            askForProgramDisk(ui);
            return Resume::Retry;
          }
          errorStop(f);
        });
    const bool complete = guarded(
        statement + 10, [&] { read(*in); },
        [&](Failure f) -> Resume {
          if (isDamagedFile(f.code)) {
            askForProgramDisk(ui);
            return Resume::Next;
          }
          errorStop(f);
        });
    if (complete) return;
  }
}

}  // namespace zor
