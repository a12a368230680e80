// Injected failures of the file layer and the printer, for tests: an operation
// on a matching name fails with a chosen code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zor {

enum class FileOp {
  OpenRead,
  OpenWrite,
  Write,
  Close,
  List,
  ReadFolder,  // a drive's folder is read (a listing, a name search, the program check); the name is the drive letter
  Remove,
  ProgramCheck,
  PrinterOpen,
  PrinterWrite,
  PrinterSend,  // the printer file takes what is sent (a flush)
};

struct Fault {
  FileOp op;
  std::string pattern;  // DOS wildcard pattern on the bare file name; "" matches all
  int code;
  int times = 1;  // how often it fails; -1 for ever
  int skip = 0;   // matching operations that pass before the first failure
  int taken = 0;  // PrinterSend: the bytes the printer takes before it fails
};

class FaultPlan {
 public:
  void add(Fault f) { faults_.push_back(std::move(f)); }
  void clear() { faults_.clear(); }
  // Throws DeviceError when an armed fault matches.
  void check(FileOp op, std::string_view name);
  // The armed fault that matches, counted as having struck, or null.
  const Fault* strike(FileOp op, std::string_view name);

 private:
  std::vector<Fault> faults_;
};

}  // namespace zor
