// ZORSETDD's colour editor: the 35 colours of the colour scheme (five roles by
// seven screen kinds) on one screen, with a sample page of the kind under the
// cursor.
#include <array>
#include <cstdint>
#include <span>

#include "framework/screen_art.h"
#include "framework/start_texts.h"
#include "platform/glyphs.h"
#include "setup/zorsetdd.h"

namespace zor {

namespace {

// Grid columns: position k + 1 belongs to kind k; its values stand 4 columns
// to the right of it.
constexpr std::array<int, 9> kGridPosition = {1, 18, 25, 34, 43, 51, 58, 68, 79};

constexpr std::array<const char*, 16> kColorNames = {
    "Black", "Blue",       "Green",       "Cyan",      "Red",           "Magenta", "Brown",  "White",
    "Gray",  "Light Blue", "Light Green", "Light Cyan", "Light Red", "Light Magenta", "Yellow", "Light White",
};

constexpr std::array<const char*, 5> kRoleLabels = {
    "   Background   ", "   Border       ", "   Messages     ", "   Misc.        ", "   Input        ",
};

std::string hexDigit(int v) { return std::string(1, "0123456789ABCDEF"[v & 15]); }

int hexValue(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int cellRow(int role) { return 6 + 2 * role; }
int cellColumn(int kind) { return kGridPosition[static_cast<std::size_t>(kind) + 1] + 4; }

// Columns from to to of a ruled line of the grid: joint where an inner line of
// the grid crosses it (the kinds' dividers), fill elsewhere.
std::string gridRule(int from, int to, std::uint8_t fill, std::uint8_t joint) {
  std::string line;
  for (int c = from; c <= to; ++c) {
    bool inner = false;
    for (int p = 2; p <= 7; ++p) inner = inner || kGridPosition[static_cast<std::size_t>(p)] == c;
    line += static_cast<char>(inner ? joint : fill);
  }
  return line;
}

// The grid of the colour editor: the kinds across the top, the roles down
// the left, a cell for each colour. The values are printed into it.
const ScreenArt& colorEditorArt() {
  using namespace glyph;
  static const ScreenArt art = [] {
    const Pen title = pen::fixed(14, 1);
    const Pen heading = pen::fixed(15, 5);
    const Pen frame = pen::fixed(0, 5);
    const Pen grid = pen::fixed(5, 0);
    const int left = kGridPosition[1];
    const int right = kGridPosition[8];
    ScreenArt a = {
        {1, 3, title, "Z.O.R."},
        {2, 6, title, "change"},
        {3, 9, title, "colors"},
        // The kinds.
        {2, 17, heading, "   Main   Module   Output    New    Edit   Editing     Misc     "},
        {3, 17, heading, "   Menu   Menus    Menus    Entry   Data    Menus    Messages   "},
        {1, 17, frame,
         " " + text({doubleTopLeft}) + gridRule(left + 1, right - 1, doubleHorizontal, doubleTopSingleTee) +
             text({doubleTopRight}) + " "},
        {4, 17, frame,
         " " + text({doubleBottomLeft}) +
             gridRule(left + 1, right - 1, doubleHorizontal, doubleHorizontalSingleCross) +
             text({doubleRightTee}) + " "},
        {2, left, frame, text({doubleVertical}), 2},
        {2, right, frame, text({doubleVertical}), 2},
    };
    for (int p = 2; p <= 7; ++p) a.push_back({2, kGridPosition[static_cast<std::size_t>(p)], frame, text({singleVertical}), 2});
    // The roles.
    for (int role = 0; role <= 4; ++role) a.push_back({cellRow(role), 1, heading, kRoleLabels[static_cast<std::size_t>(role)]});
    a.push_back({5, 1, frame, " " + text({doubleTopLeft, {doubleHorizontal, 13}, doubleTopRight}) + " "});
    for (int r = 6; r <= 14; r += 2) {
      a.push_back({r, 1, frame, " " + text({doubleVertical})});
      a.push_back({r, 16, frame, text({doubleVertical}) + " "});
    }
    for (int r = 7; r <= 13; r += 2) {
      a.push_back({r, 1, frame,
                   " " + text({doubleLeftSingleTee, {singleHorizontal, 13}, doubleVerticalSingleCross, singleHorizontal})});
    }
    a.push_back({15, 1, frame, " " + text({doubleBottomLeft, {doubleHorizontal, 13}, doubleBottomTee, doubleHorizontal})});
    // The cells.
    for (int r : {5, 6, 8, 10, 12, 14}) {
      a.push_back({r, left, grid, gridRule(left, right - 1, ' ', singleVertical) + text({doubleVertical}) + " "});
    }
    for (int r : {7, 9, 11, 13}) {
      a.push_back({r, left, grid,
                   gridRule(left, right - 1, singleHorizontal, singleCross) + text({doubleRightSingleTee}) + " "});
    }
    a.push_back({15, left, grid,
                 gridRule(left, right - 1, doubleHorizontal, doubleBottomSingleTee) + text({doubleBottomRight}) + " "});
    return a;
  }();
  return art;
}

// Below the grid: the operation line and the sixteen colours.
const ScreenArt& colorLegendArt() {
  using namespace glyph;
  static const ScreenArt art = [] {
    ScreenArt a = {
        {16, 1, pen::fixed(14, 5), "   Operation:    "},
        {16, 18, pen::fixed(14, 0),
         " " + std::string(" ") + text({arrowUp}) + " " + text({arrowDown}) + " " + text({arrowRight}) + " " +
             text({arrowLeft}) + " to move around table,  0-F to set color,  X to exit  "},
        {17, 1, pen::fixed(5, 1), text({{upperHalfBlock, 17}})},
        {17, 18, pen::fixed(0, 1), text({{upperHalfBlock, 63}})},
    };
    for (int c = 0; c <= 15; ++c) {
      a.push_back({c < 8 ? c + 18 : c + 10, c < 8 ? 43 : 58, pen::fixed(c == 1 ? 9 : c, 1),
                   hexDigit(c) + " = " + kColorNames[static_cast<std::size_t>(c)]});
    }
    return a;
  }();
  return art;
}

// The sample page of a kind, in that kind's colours.
const ScreenArt& samplePageArt() {
  using namespace glyph;
  static const ScreenArt art = {
      {18, 1, pen::border, text({{fullBlock, 28}})},
      {19, 1, pen::border, text({{fullBlock, 2}}) + blanks(24) + text({{fullBlock, 2}}), 6},
      {25, 1, pen::border, text({{fullBlock, 28}})},
      {20, 5, pen::border, "--- Sample Page ---"},
  };
  return art;
}

// The words of the sample page, one for each role that colours text.
const ScreenArt& sampleWordArt() {
  static const ScreenArt art = {
      {21, 9, pen::message, "Messages"},
      {22, 9, pen::misc, "Miscellaneous"},
      {23, 9, pen::input, "Input"},
  };
  return art;
}

}  // namespace

int& ZorSetdd::colorOf(int kind, int role) {
  const auto k = static_cast<std::size_t>(kind);
  switch (role) {
    case 0: return s.background[k];
    case 1: return s.border[k];
    case 2: return s.messageColor[k];
    case 3: return s.miscColor[k];
    default: return s.inputColor[k];
  }
}

void ZorSetdd::showCellValue(int kind, int role, bool blinking) {
  const int v = colorOf(kind, role);
  int fg = v == 0 ? 8 : v;  // black is shown in gray
  if (blinking) fg += 16;
  con.color(fg, 0);
  con.printAt(cellRow(role), cellColumn(kind), hexDigit(v));
}

void ZorSetdd::showCellValues() {
  for (int k = 0; k <= 6; ++k) {
    for (int r = 0; r <= 4; ++r) showCellValue(k, r, false);
  }
}

void ZorSetdd::showSampleWord(int kind, int role) {
  if (role < 2) return;
  drawArt(ui, std::span(sampleWordArt()).subspan(static_cast<std::size_t>(role - 2), 1), kind);
}

void ZorSetdd::showSamplePage(int kind) {
  drawArt(ui, samplePageArt(), kind);
  drawArt(ui, sampleWordArt(), kind);
  con.locate(1, 1);
}

void ZorSetdd::drawColorEditor() {
  con.color(14, 1);
  con.border(1);
  con.cls();
  drawArt(ui, colorEditorArt());
  showCellValues();
}

void ZorSetdd::askRestoreColors() {
  con.color(14, 1);
  con.printAt(20, 15, "Restore Original Colors? Y/N and " + s.promptSuffix);
  const char answer = ui.readChoice("YN", LineStyle::Platform);
  con.color(14, 1);
  con.printAt(20, 15, blanks(50));
  if (answer == 'Y') {
    loadColorDefaults(s);  // also the title colour 14
    showCellValues();
  }
}

void ZorSetdd::runColorEditor() {
  drawColorEditor();
  askRestoreColors();

  drawArt(ui, colorLegendArt());

  editKind_ = 0;
  editRole_ = 0;
  showSamplePage(editKind_);
  for (;;) {
    const int row = cellRow(editRole_);
    const int col = cellColumn(editKind_);
    con.color(30, 0);
    con.printAt(row, col - 2, chr(glyph::pointerRight));
    showCellValue(editKind_, editRole_, true);
    con.locate(1, 1);
    const Key k = con.waitKey();
    showCellValue(editKind_, editRole_, false);
    con.color(5, 0);
    con.printAt(row, col - 2, " ");
    con.locate(1, 1);

    if (k.is('X') || k.is('x')) return;
    if (k.isExtended()) {
      if (k.isExt(key::kUp)) editRole_ = (editRole_ + 4) % 5;
      if (k.isExt(key::kDown)) editRole_ = (editRole_ + 1) % 5;
      if (k.isExt(key::kLeft) || k.isExt(key::kRight)) {
        editKind_ = (editKind_ + (k.isExt(key::kLeft) ? 6 : 1)) % 7;
        showSamplePage(editKind_);
      }
      continue;
    }
    const int c = hexValue(k.ch);
    if (c < 0) continue;
    // A colour equal to the kind's background would make its text invisible;
    // backgrounds are 0-7.
    if (editRole_ != 0 && c == s.background[static_cast<std::size_t>(editKind_)]) continue;
    if (editRole_ == 0 && c > 7) continue;
    colorOf(editKind_, editRole_) = c;
    if (editRole_ <= 1) {
      showSamplePage(editKind_);
    } else {
      showSampleWord(editKind_, editRole_);
      con.locate(1, 1);
    }
  }
}

}  // namespace zor
