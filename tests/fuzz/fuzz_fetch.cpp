// A fetch through the data file program of any bytes as the file, in a module
// that takes any file or in one of the two that want two columns. A file that
// is refused, whatever the reason, leaves the problem in memory and its name
// as they were; a file that is taken becomes the problem, and nothing of the
// earlier one survives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/data_file.h"
#include "framework/programs.h"
#include "platform/failure.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_machine.h"

namespace {

using zor::SharedState;

void earlierProblem(SharedState& s) {
  s.levelCount = 1;
  s.columnCount = 2;
  s.columnName[1] = "KEEP";
  s.columnName[2] = "ALSO";
  for (int j = 1; j <= 3; ++j) s.dataTable[1][j] = 10 * j;
  for (int j = 1; j <= 2; ++j) s.dataTable[2][j] = -j;
  s.pointCount[1] = 3;
  s.pointCount[2] = 2;
  for (int k = 3; k <= 25; ++k) s.dataTable[k][7] = 99;  // beyond the problem, cleared by a fetch
  s.dataState = 1;
  s.currentFileName = "KEEP";
}

bool sameProblem(const SharedState& a, const SharedState& b) {
  return a.levelCount == b.levelCount && a.columnCount == b.columnCount && a.pointCount == b.pointCount &&
         a.columnName == b.columnName && a.dataTable == b.dataTable && a.dataState == b.dataState &&
         a.currentFileName == b.currentFileName;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kModules[] = {"DSTA", "MREG", "ANOV"};
  const char* module = kModules[size > 0 ? data[0] % 3 : 0];
  const std::string content(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
  zor::fuzz::writeHostFile(zor::fuzz::drive('B') / "I-FUZZ", content);

  zor::fuzz::FuzzMachine m;
  SharedState& s = m.state;
  s.moduleCode = module;
  s.moduleName = "Fuzzed Module";
  s.entryMode = "DATA";
  s.actionCode = 1;
  s.fileKind = 1;
  earlierProblem(s);
  const SharedState before = s;

  zor::DataSet set;
  bool readable = true;
  try {
    set = zor::readDataFile(content);
  } catch (const zor::DeviceError&) {
    readable = false;
  }
  const bool twoColumnsWanted = std::string(module) != "DSTA";
  const bool refused = !readable || (twoColumnsWanted && zor::columnCountOf(set) <= 1);
  // Another name than the current one, the file's; after a damaged file A,
  // another name and none; after the two-column refusal ENTER and none.
  const char* keys = readable ? "N\nfuzz\n\n\n" : "N\nfuzz\nA\nN\n\n";
  const zor::RunResult r = m.run(zor::registerZorDfopp, "ZORDFOPP", keys);
  FUZZ_CHECK(r.how != zor::RunEnd::ErrorStop, "no file ends the run");
  if (refused) {
    FUZZ_CHECK(r.how == zor::RunEnd::Unregistered && r.programs.back() == "ZORFULL",
               "after a refused file the user can leave to the options menu");
    FUZZ_CHECK(sameProblem(s, before), "a refused file leaves the problem in memory and its name unchanged");
    return 0;
  }
  FUZZ_CHECK(r.how == zor::RunEnd::Unregistered && r.programs.back() == "ZORENTRY", "a sound file is handed on");
  SharedState want = before;
  zor::storeDataSet(want, set);
  want.dataState = 1;
  want.currentFileName = "FUZZ";
  FUZZ_CHECK(sameProblem(s, want), "a sound file becomes the problem in memory, and only it");
  return 0;
}
