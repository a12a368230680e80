/*
 * Expands compact tables of the left halves of four curves into full lists of screen cells, and
 * finds the row a curve reaches in a column. Three tables hold one cell per column and go through
 * fromHalf; the steep one holds runs of characters and goes through fromRuns. Both end in
 * mirrored, which appends the right half. curveCells keeps the finished lists and hands out
 * references, which curveRow searches; nothing is drawn here.
 */
#include "prob/curves.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/glyphs.h"

namespace zor::prob {

namespace {

constexpr std::uint8_t kDot = '.';
constexpr std::uint8_t kColon = ':';
constexpr std::uint8_t kBullet = glyph::bullet;
constexpr std::uint8_t kNone = ' ';

// The left half of a curve that has one cell per column: entry c (1 to 40)
// is the row and character of screen column c + 1; the right half mirrors it.
struct HalfEntry {
  int row;
  std::uint8_t ch;
};
using CurveHalf = std::array<HalfEntry, 40>;

// Entry 39 stands for column 40 and entry 40 for column 41, which mirror each other, so the two
// must be equal, or both columns would get two different cells. The same holds for the two tables
// below.
const CurveHalf kNormalCurve = {{
    {19, kDot}, {19, kDot}, {19, kDot}, {19, kDot}, {19, kBullet}, {19, kBullet}, {19, kBullet}, {19, kColon},
    {18, kDot}, {18, kDot}, {18, kBullet}, {18, kColon}, {17, kDot}, {17, kBullet}, {17, kColon}, {16, kDot},
    {16, kColon}, {15, kDot}, {15, kColon}, {14, kColon}, {13, kColon}, {12, kColon}, {11, kColon}, {10, kColon},
    {9, kColon}, {8, kColon}, {7, kColon}, {6, kDot}, {6, kColon}, {5, kDot}, {5, kColon}, {4, kDot},
    {4, kBullet}, {4, kColon}, {3, kDot}, {3, kBullet}, {3, kColon}, {2, kDot}, {2, kDot}, {2, kDot},
}};

// The ten kNone entries leave columns 2 to 11 without a cell, and their row 20 is not used. The
// curve starts at column 12 and, mirrored, ends at column 69.
const CurveHalf kMediumCurve = {{
    {20, kNone}, {20, kNone}, {20, kNone}, {20, kNone}, {20, kNone}, {20, kNone}, {20, kNone}, {20, kNone},
    {20, kNone}, {20, kNone}, {20, kDot}, {20, kDot}, {20, kDot}, {20, kBullet}, {20, kBullet}, {20, kColon},
    {19, kDot}, {19, kBullet}, {19, kColon}, {18, kDot}, {18, kColon}, {17, kDot}, {17, kColon}, {16, kColon},
    {15, kColon}, {14, kColon}, {13, kColon}, {12, kColon}, {11, kColon}, {10, kDot}, {10, kColon}, {9, kDot},
    {9, kColon}, {8, kDot}, {8, kBullet}, {8, kColon}, {7, kDot}, {7, kDot}, {7, kBullet}, {7, kBullet},
}};

const CurveHalf kSmallCurve = {{
    {20, kDot}, {20, kDot}, {20, kDot}, {20, kDot}, {20, kDot}, {20, kBullet}, {20, kBullet}, {20, kBullet},
    {20, kColon}, {19, kDot}, {19, kDot}, {19, kBullet}, {19, kColon}, {18, kDot}, {18, kDot}, {18, kBullet},
    {18, kColon}, {17, kDot}, {17, kBullet}, {17, kColon}, {16, kDot}, {16, kBullet}, {16, kColon}, {15, kDot},
    {15, kColon}, {14, kDot}, {14, kColon}, {13, kDot}, {13, kBullet}, {13, kColon}, {12, kDot}, {12, kDot},
    {12, kBullet}, {12, kColon}, {11, kDot}, {11, kDot}, {11, kDot}, {11, kBullet}, {11, kBullet}, {11, kBullet},
}};

// The large-sample curve rises more steeply than one row per column: its left
// half as runs of characters from a row and column.
struct HalfRun {
  int row;
  int column;
  std::string_view text;  // '*' stands for the bullet
};

// The first run fills columns 37 to 40 of row 2, and mirrored 41 to 44. A run has to end by column
// 40, or it would overlap its own mirror image.
const HalfRun kLargeCurve[] = {
    {2, 37, "..**"}, {3, 36, ":"},  {4, 35, ":"},  {5, 34, ".:"},  {6, 34, ":"},  {7, 33, ":"},   {8, 32, ".:"},
    {9, 32, ":"},    {10, 32, ":"}, {11, 31, ".:"}, {12, 31, ":"}, {13, 31, ":"}, {14, 30, ":"},  {15, 29, ".:"},
    {16, 29, ":"},   {17, 28, ":"}, {18, 27, ":"},  {19, 25, ".:"}, {20, 21, "..*:"},
};

// Walks the left half backwards so that the mirrored columns rise; left must therefore come sorted
// by column. A cell at column 32 gives one at column 49.
std::vector<CurveCell> mirrored(std::vector<CurveCell> left) {
  std::vector<CurveCell> all = left;
  for (auto it = left.rbegin(); it != left.rend(); ++it) all.push_back({it->row, 81 - it->column, it->ch});
  return all;
}

std::vector<CurveCell> fromHalf(const CurveHalf& half) {
  std::vector<CurveCell> left;
  for (int c = 1; c <= 40; ++c) {
    const HalfEntry& e = half[static_cast<std::size_t>(c - 1)];
    if (e.ch != kNone) left.push_back({e.row, c + 1, e.ch});
  }
  return mirrored(left);
}

std::vector<CurveCell> fromRuns() {
  std::vector<CurveCell> left;
  for (const HalfRun& run : kLargeCurve) {
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      const std::uint8_t ch = run.text[i] == '*' ? kBullet : static_cast<std::uint8_t>(run.text[i]);
      left.push_back({run.row, run.column + static_cast<int>(i), ch});
    }
  }
  // The runs are listed row by row, but mirrored needs rising columns. The steep part has several
  // cells in one column (rows 8 to 11 in column 32); there the row decides.
  std::sort(left.begin(), left.end(), [](const CurveCell& a, const CurveCell& b) {
    return a.column != b.column ? a.column < b.column : a.row < b.row;
  });
  return mirrored(left);
}

}  // namespace

// The first call builds all four lists, whichever shape it asks for. They stay unchanged until the
// program ends, so a caller may keep the reference.
const std::vector<CurveCell>& curveCells(Shape shape) {
  static const std::vector<CurveCell> normal = fromHalf(kNormalCurve);
  static const std::vector<CurveCell> large = fromRuns();
  static const std::vector<CurveCell> medium = fromHalf(kMediumCurve);
  static const std::vector<CurveCell> small = fromHalf(kSmallCurve);
  switch (shape) {
    case Shape::Normal: return normal;
    case Shape::Large: return large;
    case Shape::Medium: return medium;
    case Shape::Small: break;
  }
  return small;
}

// The smallest row number is the highest cell on the screen. No cell has row 0, so it can mark
// "none found yet": Large in column 32 has rows 8 to 11 and gives 8.
int curveRow(Shape shape, int column) {
  int row = 0;
  for (const CurveCell& c : curveCells(shape)) {
    if (c.column == column && (row == 0 || c.row < row)) row = c.row;
  }
  return row;
}

}  // namespace zor::prob
