#include "graph/chi_square_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/screen_art.h"
#include "graph/chart_frame.h"
#include "platform/glyphs.h"

namespace zor::graph {

namespace {

constexpr int kBottom = 22;
constexpr int kAxisRow = 23;
constexpr int kWordRow = 15;
constexpr int kMarkRow = 21;
constexpr int kLineTop = 16;
constexpr int kWaitColumn = 34;

// The curve shapes: each piece's text (with "o" for a small bullet) stands
// two rows above the row it is listed with, from its column.
struct CurvePiece {
  int row;
  int col;
  const char* text;
};

// The count has to equal the number of pieces: a larger one would leave entries with a null text,
// from which curveArt would build a std::string.
constexpr std::array<CurvePiece, 37> kShape1 = {{
    {22, 3, ":"},  {21, 3, ":"},  {20, 3, ":"},   {19, 4, ":"},  {18, 4, ":"},  {17, 4, ":"},   {16, 5, ":"},
    {15, 5, ":"},  {14, 5, ":"},  {13, 6, ":"},   {12, 6, ":"},  {11, 7, ":"},  {10, 7, ":"},   {9, 8, ":"},
    {8, 8, ":"},   {7, 9, ":"},   {6, 10, ":"},   {5, 11, ":"},  {4, 12, ".o."}, {5, 15, ":"},  {6, 16, ":"},
    {7, 17, ":"},  {8, 18, ":."}, {9, 19, ":"},   {10, 20, ":"}, {11, 21, ":"}, {12, 22, ":"},  {13, 23, ":."},
    {14, 24, ":"}, {15, 25, ":"}, {16, 26, ":"},  {17, 27, ":"}, {18, 28, ":"}, {19, 29, ":."}, {20, 31, ":."},
    {21, 33, ":o."},
    {22, 36, ":oooooooooo..............................."},  // ":", 10 bullets, 31 dots
}};

constexpr std::array<CurvePiece, 27> kShape2 = {{
    {22, 3, ":"},        {21, 3, ":"},   {20, 3, ":"},   {19, 4, ":"},   {18, 4, ":"},   {17, 5, ":"},
    {16, 5, ".:"},       {15, 6, ".:"},  {14, 7, ".:"},  {13, 8, ".:"},  {12, 9, ".:"},  {11, 11, ".:"},
    {10, 13, ".:"},      {9, 15, ".oooo.."}, {10, 22, ":."}, {11, 24, ":."}, {12, 26, ":."}, {13, 28, ":."},
    {14, 29, ":."},      {15, 31, ":"},  {16, 32, ":."}, {17, 34, ":."}, {18, 36, ":o."}, {19, 39, ":o."},
    {20, 42, ":oo.."},   {21, 47, ":ooo..."},
    {22, 54, ":ooooo.................."},  // ":", 5 bullets, 18 dots
}};

constexpr std::array<CurvePiece, 11> kShape3 = {{
    {22, 3, "......oooo:"},
    {21, 14, "...oo:"},
    {20, 20, "..o:"},
    {19, 24, ".o:"},
    {18, 27, ".o:"},
    {17, 30, "...ooooo..."},
    {18, 41, ":oo.."},
    {19, 46, ":o."},
    {20, 49, ":ooo...."},
    {21, 57, ":ooooo......."},
    {22, 70, ":ooooo.."},
}};

template <std::size_t N>
ScreenArt curveArt(const std::array<CurvePiece, N>& pieces) {
  ScreenArt art;
  for (const CurvePiece& p : pieces) {
    std::string text = p.text;
    std::replace(text.begin(), text.end(), 'o', static_cast<char>(glyph::bullet));
    art.push_back({p.row - 2, p.col, pen::message, text});
  }
  return art;
}

const ScreenArt& shapeArt(int shape) {
  // Built on the first call and kept, so the returned references stay valid; a shape outside 1 to
  // 3 takes the nearest one.
  static const ScreenArt shapes[] = {curveArt(kShape1), curveArt(kShape2), curveArt(kShape3)};
  return shapes[std::clamp(shape, 1, 3) - 1];
}

// The reference table, its levels and degrees of freedom in millionths so
// that typed values such as .025 compare exactly.
constexpr std::array<long, 7> kLevels = {990000, 900000, 100000, 50000, 25000, 10000, 5000};
constexpr std::array<long, 5> kDegrees = {1000000, 5000000, 10000000, 15000000, 20000000};
// Rows follow kLevels and columns follow kDegrees, so the three must be reordered together.
constexpr double kReference[7][5] = {
    {.00003, .4117, 2.155, 4.6, 7.433},   // the .995 quantiles, kept under the level .99
    {.0157, 1.61, 4.865, 8.546, 12.44},   //
    {2.705, 9.236, 15.98, 22.3, 28.41},   //
    {3.841, 11.07, 18.3, 24.99, 31.41},   //
    {5.023, 12.83, 20.48, 27.48, 34.16},  //
    {6.634, 15.08, 23.2, 30.57, 37.56},   //
    {7.879, 16.74, 25.18, 32.8, 39.99},   //
};
// Per degree of freedom beyond 20: the levels .99 and .9, and the others.
constexpr double kGrowthHigh = 0.8;
constexpr double kGrowthLow = 1.3;

long millionths(double v) { return std::lround(std::clamp(v, -1e9, 1e9) * 1e6); }

// The index of the entry equal to key, else of the nearest one; on equal
// distance the smaller entry.
template <std::size_t N>
std::size_t nearestIndex(long key, const std::array<long, N>& entries) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < N; ++i) {
    const long d = std::labs(entries[i] - key);
    const long bestDistance = std::labs(entries[best] - key);
    // The smaller entry wins a tie whatever the order of the entries: 3 degrees lie 2 from both 1
    // and 5 and take 1; alpha .075 takes .05, not .1.
    if (d < bestDistance || (d == bestDistance && entries[i] < entries[best])) best = i;
  }
  return best;
}

}  // namespace

int chiSquareShape(double degrees) {
  if (degrees < 9) return 1;
  if (degrees < 20) return 2;
  return 3;
}

double chiSquareReference(double alpha, double degrees) {
  const std::size_t level = nearestIndex(millionths(std::isfinite(alpha) ? alpha : 0), kLevels);
  const double df = std::isfinite(degrees) ? degrees : 1;
  if (df > 20) {
    // Indexes 0 and 1 are the levels .99 and .9. At alpha .05, 30 degrees of freedom give 31.41 +
    // 10 * 1.3 = 44.41.
    const double growth = level <= 1 ? kGrowthHigh : kGrowthLow;
    return kReference[level][kDegrees.size() - 1] + std::nearbyint(df - 20) * growth;
  }
  return kReference[level][nearestIndex(millionths(df), kDegrees)];
}

ChiSquareMarks chiSquareMarks(const ChiSquareChartTest& t) {
  const double scale = 68 / chiSquareReference(t.alpha, t.degrees);
  ChiSquareMarks m;
  if (scale == 0 || !std::isfinite(scale)) {
    m.critical = 70;
    m.statistic = t.accepted ? m.critical - 1 : m.critical + 1;
    return m;
  }
  m.critical = heldPosition(scale * t.critical, 2, 78);
  // An accepted statistic stands left of the line: a line on column 2 steps
  // right, so that the mark keeps a column inside the frame (column 1 is the
  // frame's line).
  if (t.accepted && m.critical == 2) m.critical = 3;
  m.statistic = heldPosition(t.statistic * scale, 2, 78);
  if (t.accepted && m.statistic >= m.critical) m.statistic = m.critical - 1;
  if (!t.accepted && m.statistic <= m.critical) m.statistic = m.critical + 1;
  return m;
}

void drawChiSquareChart(Ui& ui, const ChiSquareChartTest& t) {
  Console& con = ui.con();
  drawChartFrame(ui, "   C H I - S Q U A R E    ", 1, kBottom);
  drawArt(ui, shapeArt(chiSquareShape(t.degrees)));
  ui.useMisc();
  ui.printAt(25, kWaitColumn, "please wait...");

  const ChiSquareMarks m = chiSquareMarks(t);
  ui.useInput();
  printAxisNumber(ui, t.critical, kAxisRow, m.critical, 10);
  for (int r = kMarkRow; r >= kLineTop; --r) putChar(con, r, m.critical, glyph::singleVertical);

  // Sets only the colour, so each call must stand right before the word it is meant for.
  auto word = [&](bool decided) {
    if (decided) {
      ui.useMisc();
    } else {
      ui.useMessage();
    }
  };
  word(!t.accepted);
  ui.printAt(kWordRow, 73, "Reject");
  word(t.accepted);
  ui.printAt(kWordRow, 40, "Accept");

  ui.useMisc();
  putChar(con, kMarkRow, m.statistic, glyph::smallSquare);
  // As many blanks as the wait text has characters; change both together.
  ui.printAt(25, kWaitColumn, std::string(14, ' '));
  con.locate(25, 1);
}

}  // namespace zor::graph
