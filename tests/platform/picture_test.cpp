// The pictures of the screen: the screen font against the console font it was
// made from, its box drawing and blocks, and the screen drawn in that font and
// the VGA palette.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/glyphs.h"
#include "platform/picture.h"
#include "tests/support/png_file.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

using Glyph = std::array<std::uint8_t, 16>;

Glyph glyphOf(std::uint8_t ch) {
  Glyph g;
  for (int y = 0; y < 16; ++y) g[y] = picture::font()[ch * 16 + y];
  return g;
}

// A console font the screen font was made from (tests/data/font): its glyphs
// and its Unicode table (the first glyph that lists a code point).
struct ConsoleFont {
  std::vector<Glyph> glyphs;
  std::map<char32_t, int> glyphFor;
};

ConsoleFont readConsoleFont(const char* name) {
  ConsoleFont font;
  const std::string path = (testDataDir() / "font" / name).string();
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return font;
  std::string data;
  char buf[4096];
  for (int n; (n = gzread(f, buf, sizeof buf)) > 0;) data.append(buf, static_cast<std::size_t>(n));
  gzclose(f);
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(data[i]); };
  // A PSF1 font of 8 x 16 with a Unicode table: 16-bit code points, FFFF
  // ends a glyph's list, FFFE starts sequences of several code points.
  if (data.size() < 4 || byte(0) != 0x36 || byte(1) != 0x04 || byte(3) != 16 || !(byte(2) & 0x02)) return font;
  const int count = byte(2) & 0x01 ? 512 : 256;
  for (int g = 0; g < count; ++g) {
    Glyph glyph;
    for (int y = 0; y < 16; ++y) glyph[y] = byte(4 + g * 16 + y);
    font.glyphs.push_back(glyph);
  }
  bool sequences = false;
  int glyph = 0;
  for (std::size_t pos = 4 + count * 16; glyph < count && pos + 1 < data.size(); pos += 2) {
    const char32_t u = byte(pos) | byte(pos + 1) << 8;
    if (u == 0xFFFF) {
      ++glyph;
      sequences = false;
    } else if (u == 0xFFFE) {
      sequences = true;
    } else if (!sequences) {
      font.glyphFor.emplace(u, glyph);
    }
  }
  return font;
}

// Each byte's glyph is the first of the two console fonts' glyphs for the
// character the screen shows; the fonts draw the pointers 0x10 and 0x11 as
// the triangles of the same shape.
TEST(ScreenFont, EveryByteHasTheConsoleFontsGlyphOfTheCharacterTheScreenShows) {
  const ConsoleFont sources[] = {readConsoleFont("FullGreek-VGA16.psf.gz"),
                                 readConsoleFont("Lat15-VGA16.psf.gz")};
  for (const ConsoleFont& source : sources) ASSERT_FALSE(source.glyphs.empty()) << "tests/data/font not read";
  const std::map<char32_t, char32_t> sameShape = {{U'\u25BA', U'\u25B6'}, {U'\u25C4', U'\u25C0'}};
  for (int b = 0; b < 256; ++b) {
    char32_t shown = cp437::kToUnicode[b];
    if (auto alias = sameShape.find(shown); alias != sameShape.end()) shown = alias->second;
    const ConsoleFont* from = nullptr;
    for (const ConsoleFont& source : sources) {
      if (source.glyphFor.count(shown)) {
        from = &source;
        break;
      }
    }
    ASSERT_NE(from, nullptr) << "no glyph for byte " << b << " (U+" << std::hex << static_cast<unsigned>(shown) << ")";
    EXPECT_EQ(glyphOf(static_cast<std::uint8_t>(b)), from->glyphs[from->glyphFor.at(shown)]) << "byte " << b;
  }
}

TEST(ScreenFont, TheBuiltInFontIsTheFontFileOfTheProject) {
  const std::string f = readHostFile(sourceDir() / "font" / "cp437-8x16.bin");
  ASSERT_EQ(f.size(), 4096u);
  EXPECT_TRUE(std::equal(picture::font().begin(), picture::font().end(), f.begin(),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
}

// The ink on each edge of a glyph: the top and bottom rows as their bits, the
// left and right columns as a mask of the rows.
struct Edges {
  unsigned up, right, down, left;
};

Edges edgesOf(std::uint8_t ch) {
  Edges e{glyphOf(ch)[0], 0, glyphOf(ch)[15], 0};
  for (int y = 0; y < 16; ++y) {
    if (picture::ink(ch, 0, y)) e.left |= 1u << y;
    if (picture::ink(ch, 7, y)) e.right |= 1u << y;
  }
  return e;
}

// How many separate strokes cross an edge.
int strokes(unsigned bits) {
  int n = 0;
  bool before = false;
  for (int i = 0; i < 16; ++i) {
    const bool here = (bits >> i) & 1;
    n += here && !before;
    before = here;
  }
  return n;
}

// Every box drawing character of the code page, with the lines that leave it
// up, right, down and left: 0 none, 1 single, 2 double.
struct Box {
  char32_t shown;
  int up, right, down, left;
};
constexpr Box kBoxes[] = {
    {U'│', 1, 0, 1, 0}, {U'┤', 1, 0, 1, 1}, {U'╡', 1, 0, 1, 2}, {U'╢', 2, 0, 2, 1}, {U'╖', 0, 0, 2, 1},
    {U'╕', 0, 0, 1, 2}, {U'╣', 2, 0, 2, 2}, {U'║', 2, 0, 2, 0}, {U'╗', 0, 0, 2, 2}, {U'╝', 2, 0, 0, 2},
    {U'╜', 2, 0, 0, 1}, {U'╛', 1, 0, 0, 2}, {U'┐', 0, 0, 1, 1}, {U'└', 1, 1, 0, 0}, {U'┴', 1, 1, 0, 1},
    {U'┬', 0, 1, 1, 1}, {U'├', 1, 1, 1, 0}, {U'─', 0, 1, 0, 1}, {U'┼', 1, 1, 1, 1}, {U'╞', 1, 2, 1, 0},
    {U'╟', 2, 1, 2, 0}, {U'╚', 2, 2, 0, 0}, {U'╔', 0, 2, 2, 0}, {U'╩', 2, 2, 0, 2}, {U'╦', 0, 2, 2, 2},
    {U'╠', 2, 2, 2, 0}, {U'═', 0, 2, 0, 2}, {U'╬', 2, 2, 2, 2}, {U'╧', 1, 2, 0, 2}, {U'╨', 2, 1, 0, 1},
    {U'╤', 0, 2, 1, 2}, {U'╥', 0, 1, 2, 1}, {U'╙', 2, 1, 0, 0}, {U'╘', 1, 2, 0, 0}, {U'╒', 0, 2, 1, 0},
    {U'╓', 0, 1, 2, 0}, {U'╫', 2, 1, 2, 1}, {U'╪', 1, 2, 1, 2}, {U'┘', 1, 0, 0, 1}, {U'┌', 0, 1, 1, 0},
};

TEST(ScreenFont, BoxDrawingReachesTheCellEdgesWhereItsLinesJoin) {
  // The strokes on an edge for each kind of line, from the plain lines; every
  // other character must cross its edges at the same places to join them.
  const Edges single = edgesOf(glyph::singleCross);
  const Edges dbl = edgesOf(glyph::doubleCross);
  ASSERT_EQ(single.up, single.down) << "a vertical line runs straight through";
  ASSERT_EQ(single.left, single.right);
  ASSERT_EQ(dbl.up, dbl.down);
  ASSERT_EQ(dbl.left, dbl.right);
  EXPECT_EQ(strokes(single.up), 1);
  EXPECT_EQ(strokes(single.left), 1);
  EXPECT_EQ(strokes(dbl.up), 2);
  EXPECT_EQ(strokes(dbl.left), 2);
  std::set<int> bytes;
  for (const Box& box : kBoxes) {
    const auto code = cp437::fromUnicode(box.shown);
    ASSERT_TRUE(code) << static_cast<unsigned>(box.shown);
    bytes.insert(*code);
    const Edges e = edgesOf(*code);
    const unsigned vertical[] = {0, single.up, dbl.up};
    const unsigned horizontal[] = {0, single.left, dbl.left};
    SCOPED_TRACE(cp437::toUtf8(std::string(1, static_cast<char>(*code))));
    EXPECT_EQ(e.up, vertical[box.up]);
    EXPECT_EQ(e.down, vertical[box.down]);
    EXPECT_EQ(e.left, horizontal[box.left]);
    EXPECT_EQ(e.right, horizontal[box.right]);
  }
  // 0xB3 to 0xDA are the box drawing characters.
  EXPECT_EQ(bytes.size(), 40u);
  EXPECT_EQ(*bytes.begin(), 0xB3);
  EXPECT_EQ(*bytes.rbegin(), 0xDA);
}

int inkCount(std::uint8_t ch) {
  int n = 0;
  for (int y = 0; y < 16; ++y) n += std::popcount(glyphOf(ch)[y]);
  return n;
}

TEST(ScreenFont, BlocksFillTheirPartOfTheCellAndBlanksAreEmpty) {
  EXPECT_EQ(inkCount(glyph::fullBlock), 128);
  // The left and right half blocks tile the cell between them; the upper and
  // lower ones never overlap, each fills its edge's half, and between them
  // only the eighth row is left empty (the console font draws the upper half
  // one row short).
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(glyphOf(glyph::leftHalfBlock)[y] | glyphOf(glyph::rightHalfBlock)[y], 0xFF) << "row " << y;
    EXPECT_EQ(glyphOf(glyph::leftHalfBlock)[y] & glyphOf(glyph::rightHalfBlock)[y], 0) << "row " << y;
    EXPECT_EQ(glyphOf(glyph::upperHalfBlock)[y], y < 7 ? 0xFF : 0) << "row " << y;
    EXPECT_EQ(glyphOf(glyph::lowerHalfBlock)[y], y >= 8 ? 0xFF : 0) << "row " << y;
  }
  EXPECT_EQ(glyphOf(glyph::leftHalfBlock)[0], 0xF0);
  EXPECT_EQ(glyphOf(glyph::upperHalfBlock)[0], 0xFF);
  EXPECT_LT(0, inkCount(glyph::lightShade));
  EXPECT_LT(inkCount(glyph::lightShade), inkCount(glyph::mediumShade));
  EXPECT_LT(inkCount(glyph::mediumShade), inkCount(glyph::darkShade));
  EXPECT_LT(inkCount(glyph::darkShade), 128);
  for (std::uint8_t blank : {0x00, 0x20, 0xFF}) EXPECT_EQ(inkCount(blank), 0) << int(blank);
}

// --------------------------------------------------------------- the screen

PngPixels pictureOf(const Screen& screen) {
  PngPixels p = readPng(picture::png(screen));
  EXPECT_EQ(p.error, "");
  return p;
}

TEST(Picture, IsTheScreenIn640By400WithEachCellItsGlyph) {
  Screen s;
  s.setColors(14, 1);
  s.clear();
  s.locate(13, 40);
  s.print("A");
  s.poke(25, 80, Cell{glyph::doubleBottomRight, 0x3F});
  const PngPixels p = pictureOf(s);
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 400);
  expectCell(p, 13, 40, 'A', kVgaColors[14], kVgaColors[1]);
  expectCell(p, 25, 80, glyph::doubleBottomRight, kVgaColors[15], kVgaColors[3]);
  expectCell(p, 13, 41, ' ', kVgaColors[14], kVgaColors[1]);
  expectCell(p, 1, 1, ' ', kVgaColors[14], kVgaColors[1]);
}

TEST(Picture, EachForegroundAndBackgroundIsItsVgaColour) {
  Screen s;
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      s.poke(1 + bg, 1 + 2 * fg, Cell{glyph::fullBlock, Screen::makeAttribute(fg, bg)});
      s.poke(1 + bg, 2 + 2 * fg, Cell{' ', Screen::makeAttribute(fg, bg)});
    }
  }
  const PngPixels p = pictureOf(s);
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      EXPECT_EQ(p.at(2 * fg * 8 + 3, bg * 16 + 5), kVgaColors[fg]) << "foreground " << fg;
      EXPECT_EQ(p.at((2 * fg + 1) * 8 + 3, bg * 16 + 5), kVgaColors[bg]) << "background " << bg;
    }
  }
}

TEST(Picture, ABlinkingCellShowsItsVisiblePhaseAndTheCursorIsLeftOut) {
  Screen s;
  s.setColors(14 + 16, 1);  // the blinking mark of the line editor
  s.locate(20, 30);
  s.putByte(glyph::fullBlock);
  s.setColors(7, 0);
  s.locate(5, 5);
  s.showCursor(true);
  const PngPixels p = pictureOf(s);
  ASSERT_EQ(s.attrAt(20, 30), 0x9E);
  expectCell(p, 20, 30, glyph::fullBlock, kVgaColors[14], kVgaColors[1]);
  expectCell(p, 5, 5, ' ', kVgaColors[7], kVgaColors[0]);
}

}  // namespace
}  // namespace zor::test
