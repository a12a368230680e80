// The key decoder fed raw terminal bytes, in pieces of the sizes a terminal
// might deliver, with the ESC wait running out after every piece or never:
// every key it gives is one the programs know, never more keys than bytes,
// nothing waits once the wait has run out, plain printable text comes out
// as it went in, and the terminal's reports hold only what their bytes say.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool knownKey(zor::Key k) {
  if (!k.isExtended()) return true;
  return k.scan == 15 || (k.scan >= 59 && k.scan <= 68) || (k.scan >= 71 && k.scan <= 83) ||
         k.scan == zor::key::kPasteStart || k.scan == zor::key::kPasteEnd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the piece size (1 to 16) and whether the wait runs
  // out after each piece.
  const std::size_t piece = (data[0] & 0x0F) + 1;
  const bool slow = (data[0] & 0x80) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  zor::KeyDecoder decoder;
  std::vector<zor::Key> keys;
  std::size_t reportedColumns = 0;
  auto drain = [&] {
    while (auto k = decoder.next()) keys.push_back(*k);
    while (auto r = decoder.nextReport()) reportedColumns += r->columns.size();
  };
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    decoder.feed(bytes.substr(at, piece));
    drain();
    if (slow && decoder.pending()) {
      decoder.timeout();
      drain();
    }
  }
  decoder.timeout();
  drain();
  FUZZ_CHECK(!decoder.pending(), "nothing waits once the wait has run out");
  FUZZ_CHECK(keys.size() <= bytes.size(), "never more keys than bytes");
  FUZZ_CHECK(2 * reportedColumns <= bytes.size(), "a reported tab stop takes at least two bytes");
  for (zor::Key k : keys) FUZZ_CHECK(knownKey(k), "every key is one the programs know");

  bool printable = true;
  for (char c : bytes) printable = printable && c >= 0x20 && c <= 0x7E;
  if (printable) {
    FUZZ_CHECK(keys.size() == bytes.size(), "printable text gives a key per byte");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      FUZZ_CHECK(keys[i] == zor::Key::character(static_cast<std::uint8_t>(bytes[i])), "printable text as typed");
    }
  }
  return 0;
}
