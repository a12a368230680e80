/*
 * Checks the table from code page 437 bytes to Unicode, and the way back, against mapping files in
 * the test data. A helper reads a mapping file into a map, whichever column holds the byte.
 * Printable bytes are compared with one file and control bytes with a second one, since the screen
 * shows those as pictures.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

// byte -> code point, read from one of the mapping files.
std::map<int, char32_t> readMapping(const std::string& file, bool unicodeFirst) {
  std::ifstream in(testDataDir() / "cp437" / file);
  std::map<int, char32_t> out;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string a, b;
    if (!(fields >> a >> b)) continue;
    // A DOS end-of-file mark is not a number and would make stoul throw.
    if (a == "\x1a") continue;
    unsigned long first = std::stoul(a, nullptr, 16);
    unsigned long second = std::stoul(b, nullptr, 16);
    if (unicodeFirst) {
      out[static_cast<int>(second)] = static_cast<char32_t>(first);
    } else {
      out[static_cast<int>(first)] = static_cast<char32_t>(second);
    }
  }
  return out;
}

TEST(Cp437, PrintableBytesFollowTheCodePageFile) {
  auto cp437 = readMapping("CP437.TXT", false);
  ASSERT_EQ(cp437.size(), 256u) << "tests/data/cp437/CP437.TXT not found";
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x7F) continue;  // the screen shows its graphic form
    EXPECT_EQ(cp437::kToUnicode[b], cp437[b]) << "byte " << b;
  }
}

TEST(Cp437, ControlBytesShowTheirGraphicForms) {
  auto graph = readMapping("IBMGRAPH.TXT", true);
  ASSERT_FALSE(graph.empty()) << "IBMGRAPH.TXT not found beside the project";
  for (int b = 0x01; b <= 0x1F; ++b) EXPECT_EQ(cp437::kToUnicode[b], graph.at(b)) << "byte " << b;
  EXPECT_EQ(cp437::kToUnicode[0x7F], graph.at(0x7F));
  EXPECT_EQ(cp437::kToUnicode[0], U' ');
}

TEST(Cp437, EveryByteRoundTripsThroughUnicode) {
  // Byte 0 is left out: it shows as a blank, as 0x20 does, and the way back can give only one of
  // the two.
  for (int b = 1; b <= 0xFF; ++b) {
    auto back = cp437::fromUnicode(cp437::kToUnicode[b]);
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_EQ(cp437::toUtf8("\xDB\xB0"), "\u2588\u2591");
}

}  // namespace
}  // namespace zor::test
