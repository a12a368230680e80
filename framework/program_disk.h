// The files of the program disk that programs read while they run (the
// example problems, the quick-review text).
#pragma once

#include <functional>
#include <string>

#include "framework/ui.h"
#include "platform/files.h"

namespace zor {

// Reads the file through read(in). While the disk or the file is missing, the
// file may not be read, or it is cut short or damaged (nothing is taken from
// it until it was read whole), the insert-program-disk box stands over the
// screen, which is put back once ENTER is pressed, and the file is opened
// again. Any other failure is the platform's error stop.
void readProgramDiskFile(Ui& ui, const Drives& drives, const std::string& name, int statement,
                         const std::function<void(TextReader&)>& read);

}  // namespace zor
