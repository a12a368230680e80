// zor import's steps on any bytes, with options chosen by the first byte:
// every input is imported or refused with a CsvError (never another
// exception or a crash), and what is imported is a data set the data table
// holds and a data file gives back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/csv_import.h"
#include "files/data_file.h"
#include "platform/failure.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte: --complete, --first 50 or --sample 50, --columns 2,1,
  // --by 1 (the others are left as they are).
  const std::uint8_t choice = data[0];
  zor::ImportOptions options;
  options.complete = (choice & 0x01) != 0;
  if (choice & 0x02) options.first = 50;
  if (choice & 0x04) {
    options.sample = 50;
    options.seed = choice;
  }
  if (choice & 0x08) options.columns = {"2", "1"};
  if (choice & 0x10) options.groups.emplace(1, '1');
  if (choice & 0x20) options.columns = {"2"};
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  zor::CsvImport imported;
  try {
    imported = zor::importCsv(text, options);
  } catch (const zor::CsvError&) {
    return 0;
  }
  const zor::DataSet& set = imported.set;
  FUZZ_CHECK(!set.columns.empty() && set.columns.size() <= zor::kMaxDataColumns, "1 to 25 columns");
  FUZZ_CHECK(set.levelCount >= 1 && static_cast<int>(set.columns.size()) % set.levelCount == 0,
             "two-factor columns divide into their levels");
  for (const zor::DataColumn& c : set.columns) {
    FUZZ_CHECK(c.values.size() <= zor::kMaxDataPoints, "at most 100 values");
    FUZZ_CHECK(c.name.size() <= zor::kMaxColumnNameLength, "names of at most 5 characters");
  }
  std::string file;
  for (const std::string& line : zor::dataFileLines(set)) file += line + "\r\n";
  zor::DataSet back;
  try {
    back = zor::readDataFile(file);
  } catch (const zor::DeviceError&) {
    FUZZ_CHECK(false, "the data file written is read back");
  }
  FUZZ_CHECK(back.levelCount == set.levelCount && back.columns.size() == set.columns.size(), "the same shape back");
  for (std::size_t k = 0; k < set.columns.size(); ++k) {
    FUZZ_CHECK(back.columns[k].name == set.columns[k].name, "the same names back");
    FUZZ_CHECK(back.columns[k].values == set.columns[k].values, "the same values back");
  }
  return 0;
}
