// The example-problem reader and the quick-review reading on any bytes: each
// reads what is there or fails with the code of a file that ends early or
// holds text where a number belongs, and a record read fits the problem.
#include <cstddef>
#include <cstdint>
#include <string>

#include "options/examples.h"
#include "platform/failure.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool programDiskFileFailure(int code) {
  return code == zor::failure::kInputPastEnd || code == zor::failure::kTypeMismatch ||
         code == zor::failure::kOverflow;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);

  // The seven example records, one after the other, each put into a problem.
  try {
    zor::TextReader in(content);
    for (int i = 1; i <= 7; ++i) {
      const zor::ExampleRecord r = zor::readExampleRecord(in);
      FUZZ_CHECK(!r.pointCount.empty() && r.pointCount.size() <= 25, "1 to 25 columns");
      FUZZ_CHECK(r.values.size() == r.pointCount.size() && r.columnName.size() == r.pointCount.size() &&
                     r.setupList.size() == r.pointCount.size(),
                 "every column has its count, values, name and set-up entry");
      zor::SharedState s;
      zor::applyExampleRecord(r, s);
    }
  } catch (const zor::DeviceError& e) {
    FUZZ_CHECK(programDiskFileFailure(e.code()), "an example file fails as damaged or short");
  }

  // The quick-review text: items read one by one, as a module's stretch is.
  try {
    zor::TextReader in(content);
    for (int i = 0; i < 400 && !in.atEnd(); ++i) {
      const std::string line = in.readString();
      FUZZ_CHECK(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos,
                 "an item holds no line end");
    }
  } catch (const zor::DeviceError& e) {
    FUZZ_CHECK(e.code() == zor::failure::kInputPastEnd, "a quick-review text fails only by ending early");
  }
  return 0;
}
