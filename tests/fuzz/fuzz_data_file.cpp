// The data-file reader on any bytes: it accepts a file or refuses it with one
// of the codes of a damaged file, and whatever it accepts is written back as
// lines that read as the same data set and are written again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/data_file.h"
#include "platform/failure.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::string fileOf(const zor::DataSet& set) {
  std::string text;
  for (const std::string& line : zor::dataFileLines(set)) text += line + "\r\n";
  return text;
}

bool sameData(const zor::DataSet& a, const zor::DataSet& b) {
  if (a.levelCount != b.levelCount || a.columns.size() != b.columns.size()) return false;
  for (std::size_t k = 0; k < a.columns.size(); ++k) {
    if (a.columns[k].name != b.columns[k].name || a.columns[k].values != b.columns[k].values) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  zor::DataSet set;
  try {
    set = zor::readDataFile(content);
  } catch (const zor::DeviceError& e) {
    FUZZ_CHECK(zor::isDamagedFileCode(e.code()), "a refusal with a code of a damaged file");
    return 0;
  }
  FUZZ_CHECK(set.columns.size() <= zor::kMaxDataColumns, "at most 25 columns");
  for (const zor::DataColumn& c : set.columns) FUZZ_CHECK(c.values.size() <= zor::kMaxDataPoints, "at most 100 values");

  const std::string written = fileOf(set);
  zor::DataSet back;
  try {
    back = zor::readDataFile(written);
  } catch (const zor::DeviceError&) {
    FUZZ_CHECK(false, "a file written from an accepted one reads back");
  }
  FUZZ_CHECK(sameData(set, back), "an accepted file survives write-then-read unchanged");
  FUZZ_CHECK(fileOf(back) == written, "a file written again is the same file");
  return 0;
}
