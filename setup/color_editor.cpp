// ZORSETDD's colour editor: the 35 colours of the colour scheme (five roles by
// seven screen kinds) on one screen, with a sample page of the kind under the
// cursor.
#include <array>
#include <cstdint>

#include "framework/start_texts.h"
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
  static constexpr std::array<const char*, 5> kWords = {"", "", "Messages", "Miscellaneous", "Input"};
  if (role < 2) return;
  con.color(colorOf(kind, role), s.background[static_cast<std::size_t>(kind)]);
  con.printAt(19 + role, 9, kWords[static_cast<std::size_t>(role)]);
}

void ZorSetdd::showSamplePage(int kind) {
  const auto k = static_cast<std::size_t>(kind);
  con.color(s.border[k], s.background[k]);
  con.printAt(18, 1, rep(219, 28));
  for (int r = 19; r <= 24; ++r) con.printAt(r, 1, rep(219, 2) + blanks(24) + rep(219, 2));
  con.printAt(25, 1, rep(219, 28));
  con.printAt(20, 5, "--- Sample Page ---");
  for (int role = 2; role <= 4; ++role) showSampleWord(kind, role);
  con.locate(1, 1);
}

void ZorSetdd::drawColorEditor() {
  con.color(14, 1);
  con.border(1);
  con.cls();
  con.printAt(1, 3, "Z.O.R.");
  con.printAt(2, 6, "change");
  con.printAt(3, 9, "colors");

  // Header of the kinds.
  con.color(15, 5);
  con.printAt(2, 17, "   Main   Module   Output    New    Edit   Editing     Misc     ");
  con.printAt(3, 17, "   Menu   Menus    Menus    Entry   Data    Menus    Messages   ");
  con.color(0, 5);
  for (int r : {1, 4}) con.printAt(r, 17, "  " + rep(205, 60) + "  ");
  for (int p = 1; p <= 8; ++p) {
    const int col = kGridPosition[static_cast<std::size_t>(p)];
    const bool first = p == 1;
    const bool last = p == 8;
    con.printAt(1, col, chr(first ? 201 : last ? 187 : 209));
    con.printAt(2, col, chr(first || last ? 186 : 179));
    con.printAt(3, col, chr(first || last ? 186 : 179));
    con.printAt(4, col, chr(first ? 200 : last ? 185 : 216));
  }

  // Labels of the roles.
  con.color(15, 5);
  for (int role = 0; role <= 4; ++role) con.printAt(cellRow(role), 1, kRoleLabels[static_cast<std::size_t>(role)]);
  con.color(0, 5);
  con.printAt(5, 1, " " + chr(201) + rep(205, 13) + chr(187) + " ");
  for (int r = 6; r <= 14; ++r) {
    if (r % 2 == 0) {
      con.printAt(r, 1, " " + chr(186));
      con.printAt(r, 16, chr(186) + " ");
    } else {
      con.printAt(r, 1, " " + chr(199) + rep(196, 13) + chr(215) + chr(196));
    }
  }
  con.printAt(15, 1, " " + chr(200) + rep(205, 13) + chr(202) + chr(205));

  // The grid body.
  con.color(5, 0);
  for (int r : {5, 6, 8, 10, 12, 14}) {
    con.printAt(r, 18, blanks(61) + chr(186) + " ");
    for (int p = 2; p <= 7; ++p) con.printAt(r, kGridPosition[static_cast<std::size_t>(p)], chr(179));
  }
  for (int r : {7, 9, 11, 13}) {
    con.printAt(r, 18, rep(196, 61) + chr(182) + " ");
    for (int p = 2; p <= 7; ++p) con.printAt(r, kGridPosition[static_cast<std::size_t>(p)], chr(197));
  }
  con.printAt(15, 18, rep(205, 61) + chr(188) + " ");
  for (int p = 2; p <= 7; ++p) con.printAt(15, kGridPosition[static_cast<std::size_t>(p)], chr(207));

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

  // The operation line and the legend.
  con.color(14, 5);
  con.printAt(16, 1, "   Operation:    ");
  con.color(14, 0);
  con.print(" ");
  for (int c = 24; c <= 27; ++c) con.print(" " + chr(c));
  con.print(" to move around table,  0-F to set color,  X to exit  ");
  con.color(5, 1);
  con.printAt(17, 1, rep(223, 17));
  con.color(0, 1);
  con.print(rep(223, 63));
  for (int c = 0; c <= 15; ++c) {
    con.color(c == 1 ? 9 : c, 1);
    con.printAt(c < 8 ? c + 18 : c + 10, c < 8 ? 43 : 58,
                hexDigit(c) + " = " + kColorNames[static_cast<std::size_t>(c)]);
  }

  editKind_ = 0;
  editRole_ = 0;
  showSamplePage(editKind_);
  for (;;) {
    const int row = cellRow(editRole_);
    const int col = cellColumn(editKind_);
    con.color(30, 0);
    con.printAt(row, col - 2, chr(16));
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
