// The classroom page carries its own copies of two tables of the platform, as
// JavaScript: the sixteen VGA colours (web/page/palette.js) and the
// characters of code page 437 (web/page/cp437_table.js, which
// tools/gen_cp437.py --js writes). They must be the same values as the
// pictures and the terminal writer use.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/vga_palette.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

// The text of the JavaScript array of the file that starts after the given
// declaration, up to its closing bracket.
std::string arrayOf(const std::string& file, const std::string& declaration) {
  const std::string text = readHostFile(sourceDir() / "web" / "page" / file);
  const std::size_t from = text.find(declaration);
  if (from == std::string::npos) return {};
  const std::size_t end = text.find("\n];", from);
  return end == std::string::npos ? std::string{} : text.substr(from + declaration.size(), end - from);
}

TEST(PageTables, ThePagesPaletteIsTheVgaPalette) {
  const std::string array = arrayOf("palette.js", "export const PALETTE = [");
  const std::regex colour(R"(\[(\d+), (\d+), (\d+)\])");
  std::vector<Rgb> page;
  for (auto it = std::sregex_iterator(array.begin(), array.end(), colour); it != std::sregex_iterator(); ++it) {
    page.push_back(Rgb{std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])});
  }
  ASSERT_EQ(page.size(), 16u) << array;
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(page[n].r, kVga[n].r) << "colour " << n;
    EXPECT_EQ(page[n].g, kVga[n].g) << "colour " << n;
    EXPECT_EQ(page[n].b, kVga[n].b) << "colour " << n;
  }
}

TEST(PageTables, ThePagesCodePageIsThePlatformsCodePage) {
  const std::string array = arrayOf("cp437_table.js", "export const CP437 = [");
  const std::regex code(R"(0x([0-9A-Fa-f]{4}))");
  std::vector<char32_t> page;
  for (auto it = std::sregex_iterator(array.begin(), array.end(), code); it != std::sregex_iterator(); ++it) {
    page.push_back(static_cast<char32_t>(std::stoul((*it)[1], nullptr, 16)));
  }
  ASSERT_EQ(page.size(), 256u) << array;
  for (int b = 0; b < 256; ++b) EXPECT_EQ(page[b], cp437::kToUnicode[b]) << "byte " << b;
}

}  // namespace
}  // namespace zor::test
