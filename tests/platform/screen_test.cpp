/*
 * Checks the text screen cell by cell: colour attributes, wrapping, scrolling, cursor moves,
 * clearing and the snapshot texts. Tests start from a fresh Screen, set its colours or cursor,
 * print, and read back cells, attributes or the cursor, with rows and columns counted from 1.
 * Colours and cursor carry over between calls, so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/screen.h"

namespace zor {
namespace {

// Trailing spaces are dropped, so a blank row compares equal to an empty string.
std::string rowOf(const Screen& s, int r) {
  std::string out;
  for (int c = 1; c <= 80; ++c) out += static_cast<char>(s.charAt(r, c));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

TEST(Screen, AttributeIsTheDosByte) {
  Screen s;
  // Adding 16 to foreground 14 sets the blink bit 0x80, and background 1 adds 0x10: 0x9E in all.
  s.setColors(14 + 16, 1);
  EXPECT_EQ(s.attribute(), 0x80 + 0x10 + 14);
  // A background above 7 is drawn as that colour minus 8.
  s.setColors(7, 9);
  EXPECT_EQ(s.attribute(), 0x17);
  EXPECT_EQ(Screen::makeAttribute(15, 15), 0x7F);
}

TEST(Screen, PrintingIntoColumn80WrapsOnceAndALineEndAfterItAddsNoRow) {
  Screen s;
  s.locate(3, 79);
  s.print("ab");
  EXPECT_EQ(s.row(), 4);
  EXPECT_EQ(s.col(), 1);
  s.newLine();
  EXPECT_EQ(s.row(), 4);
  s.newLine();
  EXPECT_EQ(s.row(), 5);
  EXPECT_EQ(s.charAt(3, 80), 'b');
}

TEST(Screen, LineEndOnRow24ScrollsRows1To24AndLeavesRow25) {
  Screen s;
  s.locate(1, 1);
  s.print("top");
  s.locate(2, 1);
  s.print("second");
  s.locate(25, 1);
  s.print("status");
  s.locate(24, 1);
  s.print("last");
  s.newLine();
  EXPECT_EQ(rowOf(s, 1), "second");
  EXPECT_EQ(rowOf(s, 23), "last");
  EXPECT_EQ(rowOf(s, 24), "");
  EXPECT_EQ(rowOf(s, 25), "status");
  EXPECT_EQ(s.row(), 24);
}

TEST(Screen, Row25NeverScrolls) {
  Screen s;
  s.locate(1, 1);
  s.print("keep");
  s.locate(25, 78);
  s.print("xyz");
  s.newLine();
  EXPECT_EQ(rowOf(s, 1), "keep");
  EXPECT_EQ(s.row(), 25);
}

TEST(Screen, Character29MovesLeftWithoutChangingTheScreen) {
  Screen s;
  s.locate(5, 10);
  // The literal is split because c is a hex digit and would otherwise join the escape.
  s.print("ab\x1d" "c");
  EXPECT_EQ(rowOf(s, 5), std::string(9, ' ') + "ac");
  s.locate(6, 1);
  s.print("\x1d");
  EXPECT_EQ(s.row(), 5);
  EXPECT_EQ(s.col(), 80);
}

TEST(Screen, ClearUsesTheCurrentColours) {
  Screen s;
  s.setColors(14, 1);
  s.clear();
  EXPECT_EQ(s.attrAt(25, 80), 0x1E);
  EXPECT_EQ(s.row(), 1);
}

TEST(Snapshots, ScreenAndAttributeFilesHaveTheirFixedShape) {
  Screen s;
  s.setColors(15, 4);
  s.locate(1, 1);
  s.print("\xC9\xCD");
  std::string text = screenText(s);
  std::string attrs = attributeText(s);
  int lines = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < attrs.size(); ++i) {
    if (attrs[i] == '\n') {
      EXPECT_EQ(i - start, 160u);
      start = i + 1;
      ++lines;
    }
  }
  EXPECT_EQ(lines, 25);
  // Two cells are printed as 15 on 4, 0x4F; the third still has a fresh screen's 07.
  EXPECT_EQ(attrs.substr(0, 6), "4F4F07");
  EXPECT_EQ(text.substr(0, 6), "\u2554\u2550");
  EXPECT_EQ(rowText(s, 2), std::string(80, ' '));
}

}  // namespace
}  // namespace zor
