// The configuration reader on any bytes: the start never stops with an error,
// every setting taken is in its range, and a file the start wrote back is one
// that the next start reads to the same settings without writing it again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/programs.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_machine.h"

namespace {

using zor::SharedState;

bool letter(const std::string& d) { return d.size() == 1 && d[0] >= 'A' && d[0] <= 'F'; }

bool inRange(const SharedState& s) {
  if (s.driveCount != "1" && s.driveCount != "2") return false;
  if (!letter(s.programDrive) || !letter(s.dataDrive)) return false;
  if (s.colorMonitor != "Y" && s.colorMonitor != "N") return false;
  if (s.titleColor < 0 || s.titleColor > 15) return false;
  for (int k = 0; k <= 6; ++k) {
    if (s.background[k] < 0 || s.background[k] > 7) return false;
    for (int v : {s.border[k], s.messageColor[k], s.miscColor[k], s.inputColor[k]}) {
      if (v < 0 || v > 15) return false;
    }
  }
  return true;
}

bool sameSettings(const SharedState& a, const SharedState& b) {
  return a.driveCount == b.driveCount && a.programDrive == b.programDrive && a.dataDrive == b.dataDrive &&
         a.colorMonitor == b.colorMonitor && a.titleColor == b.titleColor && a.background == b.background &&
         a.border == b.border && a.messageColor == b.messageColor && a.miscColor == b.miscColor &&
         a.inputColor == b.inputColor;
}

// A start on the configuration file as it is: no change, no charts.
SharedState start(zor::RunResult& r) {
  zor::fuzz::FuzzMachine m;
  m.state.entryMode = "ZORCHART";
  m.state.driveCount.clear();
  m.state.programDrive.clear();
  m.state.dataDrive.clear();
  m.state.colorMonitor.clear();
  r = m.run(zor::registerZorSetdd, "ZORSETDD", "N\nN\n");
  return m.state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  // On every drive, so that whichever drive the file names as the program
  // disk holds it.
  for (char d = 'A'; d <= 'F'; ++d) zor::fuzz::writeHostFile(zor::fuzz::drive(d) / "ZORDDDA.DAT", content);

  zor::RunResult first;
  const SharedState once = start(first);
  FUZZ_CHECK(first.how != zor::RunEnd::ErrorStop, "no configuration stops the start");
  FUZZ_CHECK(inRange(once), "every setting is in its range");

  const std::string written = zor::fuzz::readHostText(zor::fuzz::drive('A') / "ZORDDDA.DAT");
  if (written == content) return 0;
  zor::RunResult second;
  const SharedState again = start(second);
  FUZZ_CHECK(second.how != zor::RunEnd::ErrorStop, "a written configuration does not stop the start");
  FUZZ_CHECK(sameSettings(once, again), "a written configuration reads back to the same settings");
  FUZZ_CHECK(zor::fuzz::readHostText(zor::fuzz::drive('A') / "ZORDDDA.DAT") == written,
             "a written configuration is sound: it is not written again");
  return 0;
}
