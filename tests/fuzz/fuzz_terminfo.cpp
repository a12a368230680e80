// The terminfo reader fed any bytes as a compiled entry: it never reads
// outside them, an entry it gives holds only what the bytes hold (names and
// strings no longer than the input), and the writer's sequences come from
// any entry it gives.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ansi_renderer.h"
#include "platform/terminfo.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto entry = zor::terminfo::parse(bytes);
  if (!entry) return 0;
  FUZZ_CHECK(entry->names.size() < size, "the names come from the bytes");
  FUZZ_CHECK(entry->flags.size() + entry->numbers.size() + entry->strings.size() <= size,
             "no more capabilities than bytes");
  for (int n : entry->numbers) FUZZ_CHECK(n >= -1, "a number is absent or not negative");
  for (const auto& s : entry->strings) {
    if (s) FUZZ_CHECK(s->size() < size && s->find('\0') == std::string::npos, "a string comes from the bytes");
  }
  (void)zor::sequencesOf(*entry);
  return 0;
}
