// A session in any of the twelve modules on a disk or a printer that fails.
// The bytes choose the module, one failure (the operation, a code with which
// a failing disk or printer answers it, how many such operations pass first,
// and whether it fails once or for good) and the keys typed, each byte a key
// of the soak's weighted alphabet. The data disk holds a few data files with
// one-letter names and a results file, so that the name dialogs find them.
// No such failure ends the run with an error stop, and every data file left
// on the drives reads as one: a failure part way never leaves half a file.
// ZOR_FUZZ_SHOW=1 prints each session's last screen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/install.h"
#include "files/data_file.h"
#include "framework/programs.h"
#include "platform/dosname.h"
#include "platform/failure.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_machine.h"
#include "tests/support/random_keys.h"

namespace {

namespace fs = std::filesystem;
using namespace zor;

struct FailingOp {
  FileOp op;
  std::vector<int> codes;
};

// The operations and the codes a disk or a printer that fails gives them.
const std::vector<FailingOp>& failingOps() {
  using namespace failure;
  static const std::vector<FailingOp> ops = {
      {FileOp::OpenRead, {kDeviceIO, kDiskNotReady, kMediaError, kWriteProtected, kDeviceTimeout}},
      {FileOp::OpenWrite, {kDeviceIO, kDiskFull, kWriteProtected, kDiskNotReady}},
      {FileOp::Write, {kDeviceIO, kDiskFull, kWriteProtected, kDiskNotReady}},
      {FileOp::Close, {kDeviceIO, kDiskFull, kDiskNotReady}},
      {FileOp::List, {kDeviceIO, kWriteProtected, kDiskNotReady, kMediaError}},
      {FileOp::ReadFolder, {kDeviceIO, kWriteProtected}},
      {FileOp::Remove, {kDeviceIO, kWriteProtected, kDiskNotReady}},
      {FileOp::ProgramCheck, {kFileNotFound, kDiskNotReady, kDeviceIO}},
      {FileOp::PrinterOpen, {kDeviceUnavailable, kOutOfPaper, kDeviceTimeout, kDeviceFault}},
      {FileOp::PrinterWrite, {kDeviceUnavailable, kOutOfPaper, kDeviceIO, kDeviceTimeout}},
  };
  return ops;
}

std::string lines(std::initializer_list<const char*> l) {
  std::string out;
  for (const char* line : l) out += std::string(line) + "\r\n";
  return out;
}

// The drives as every session finds them: the program disk on A, the data
// files on B, nothing else (what an earlier session wrote is gone).
void layDrives() {
  for (char d = 'A'; d <= 'F'; ++d) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fuzz::drive(d), ec)) {
      const std::string name = e.path().filename().string();
      if (name.size() < 4 || name.substr(name.size() - 4) != ".EXE") fs::remove_all(e.path(), ec);
    }
  }
  std::error_code ec;
  fs::remove(fuzz::fuzzHome() / "printer.txt", ec);
  writeProgramDisk(fuzz::drive('A'), "/proc/self/exe");
  const fs::path b = fuzz::drive('B');
  fuzz::writeHostFile(b / "I-A", lines({" 1 ", " 2 ", " 6 ", " 6 ", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ",
                                        " 2.5 ", " 3.1 ", " 2 ", " 9 ", " 7.5 ", " 8 ", "X", "Y"}));
  fuzz::writeHostFile(b / "I-B", lines({" 1 ", " 1 ", " 8 ", " 4 ", " 8 ", " 15 ", " 16 ", " 23 ", " 42 ", " 4 ",
                                        " 8 ", "SERIES"}));
  fuzz::writeHostFile(b / "I-C", lines({" 1 ", " 3 ", " 3 ", " 3 ", " 3 ", " 0 ", " 10 ", " 20 ", " 10 ", " 20 ",
                                        " 30 ", " 4 ", " 9 ", " 2 ", "LOW", "UP", "COUNT"}));
  fuzz::writeHostFile(b / "I-D", lines({" 2 ", " 4 ", " 2 ", " 2 ", " 2 ", " 2 ", " 1 ", " 2 ", " 3 ", " 4 ",
                                        " 5 ", " 6 ", " 7 ", " 9 ", "A1", "A2", "B1", "B2"}));
  fuzz::writeHostFile(b / "O-A", lines({" Z.O.R. results", "   Mean   12.5", "", "", "*** End of Results ***"}));
}

// Every data file on the drives is one.
bool dataFilesSound() {
  for (char d = 'A'; d <= 'F'; ++d) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fuzz::drive(d), ec)) {
      if (!e.is_regular_file() || dos::canonical(e.path().filename().string()).rfind("I-", 0) != 0) continue;
      try {
        readDataFile(fuzz::readHostText(e.path()));
      } catch (const DeviceError&) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> keyOf = test::keysByByte();
  if (size < 3) return 0;
  layDrives();

  fuzz::FuzzMachine m;
  m.registry = fullRegistry();
  const int module = data[0] % 12 + 1;
  // Below 64 no failure; else the operation, its code, the operations that
  // pass first and whether it fails once or for good.
  if (data[1] >= 64) {
    const FailingOp& f = failingOps()[data[1] % failingOps().size()];
    const int code = f.codes[(data[1] / 16u) % f.codes.size()];
    m.faults.add({f.op, "", code, (data[2] & 0x80) ? -1 : 1, data[2] & 0x3F});
  }
  std::string keys = std::to_string(module) + "\n";
  for (std::size_t i = 3; i < size; ++i) keys += keyOf[data[i]];

  const RunResult r = m.run("ZORMENU", keys);
  // ZOR_FUZZ_SHOW=1 prints each session's last screen (to see how deep the
  // inputs get).
  if (const char* show = std::getenv("ZOR_FUZZ_SHOW"); show && *show) {
    std::fprintf(stderr, "%s", screenText(m.console.screen()).c_str());
  }
  FUZZ_CHECK(r.how != RunEnd::ErrorStop, "no failure of a disk or the printer ends the run");
  FUZZ_CHECK(dataFilesSound(), "every data file on the drives reads as one");
  return 0;
}
