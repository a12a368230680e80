// The entry form: one field per column for the variable names or for the
// numbers of data points, as a list or, for two-factor problems, as a grid of
// rows and columns, with its help panel.
#include <algorithm>

#include "entry/zorentry.h"
#include "framework/numbers.h"
#include "platform/keys.h"

namespace zor {

namespace {

constexpr int kNameWidth = 5;
constexpr int kCountDigits = 3;

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

void ZorEntry::entryForm(FormMode mode, int lo, int hi) {
  const bool names = mode == FormMode::Names;
  const bool grid = s.levelCount > 1;
  const int gridColumns = std::clamp(s.columnCount, 1, 5);
  const int gridRows = std::clamp(s.levelCount, 1, 5);
  const int fields = grid ? gridRows * gridColumns : std::clamp(s.columnCount, 0, 13);
  if (fields <= 0) return;

  auto fieldRow = [&](int k) { return grid ? 8 + (k - 1) / gridColumns + 1 : 6 + k; };
  auto fieldCol = [&](int k) { return grid ? 10 + 10 * ((k - 1) % gridColumns + 1) : 45; };

  // ---- the screen
  entryClear();
  ui.printCentred(4, s.moduleName + " - " + (ui.kind == kind::kNewEntry ? "Enter" : "Edit") + " " +
                         (names ? "Variable Names" : "Number of Data Points"));
  ui.useMessage();
  if (grid) {
    for (int c = 1; c <= gridColumns; ++c) con.printAt(7, 10 + 10 * c - 3, "Column" + textInteger(c));
    for (int r = 1; r <= gridRows; ++r) con.printAt(8 + r, kIndent, "Row" + textInteger(r));
  } else {
    const int labelCol = isAny({Module::SREG, Module::ANOV, Module::NPAR}) ? 22 : 27;
    for (int k = 1; k <= fields; ++k) {
      std::string label;
      if (is(Module::ANOV)) {
        label = "Row 1, Column" + textInteger(k);
      } else if (is(Module::SREG)) {
        label = k == 1 ? "Independent Variable" : "Dependent Variable";
      } else if (is(Module::NPAR)) {
        label = "Population" + textInteger(k);
      } else if (is(Module::HYPT)) {
        label = (names ? "Sample" : "Sample Size") + textInteger(k);
      } else {
        label = "Variable" + textInteger(k);
      }
      con.printAt(fieldRow(k), labelCol, label);
    }
  }
  if (ui.kind == kind::kNewEntry) {
    for (int k = 1; k <= fields; ++k) {
      if (names) {
        s.columnName[k].clear();
      } else {
        s.pointCount[k] = 0;
      }
    }
  }
  // What a field shows when nothing is being typed into it.
  auto showField = [&](int k) {
    ui.useInput();
    if (names) {
      const std::string& name = s.columnName[k];
      std::string shown = name.empty() ? std::string(kNameWidth, '_') : name.substr(0, kNameWidth);
      con.printAt(fieldRow(k), fieldCol(k), shown + blanks(kNameWidth - static_cast<int>(shown.size())));
    } else if (s.pointCount[k] > 0) {
      con.printAt(fieldRow(k), fieldCol(k) - 1, plainInteger(s.pointCount[k]) + blanks(4));
    } else {
      con.printAt(fieldRow(k), fieldCol(k), std::string(kCountDigits, '_') + blanks(kNameWidth - kCountDigits));
    }
  };
  for (int k = 1; k <= fields; ++k) showField(k);

  // ---- the help panel
  auto limitsText = [&] {
    if (names) {
      con.printAt(24, 53, "Variable Names can be 0-5");
      con.printAt(25, 53, "characters in length.");
    } else {
      con.printAt(24, 53, "Number of points may be");
      con.printAt(25, 53, "from" + plainInteger(lo) + "to" + plainInteger(hi) + ".");
    }
  };
  ui.useBorder();
  con.printAt(20, 1, rep(223, 28) + chr(219) + rep(223, 9) + chr(219) + rep(223, 11) + chr(219) + rep(223, 29));
  for (int r = 21; r <= 25; ++r) {
    for (int c : {29, 39, 51}) con.printAt(r, c, chr(219));
  }
  ui.useMessage();
  con.printAt(21, 1, " To Move Cursor   :");
  con.printAt(22, 1, " Between Fields   :");
  con.printAt(23, 1, " (only when at    :");
  con.printAt(24, 1, "  the beginning   :");
  con.printAt(25, 1, "  of a field)     :");
  con.printAt(22, 23, chr(24));
  con.printAt(24, 23, chr(25) + " " + chr(17) + chr(196) + chr(217));
  if (grid) con.printAt(23, 21, chr(17) + "- -" + chr(16));
  con.printAt(22, 31, "To Edit");
  con.printAt(24, 32, chr(17) + "- -" + chr(16));
  con.printAt(22, 41, "Press ");
  ui.useMisc();
  con.print(names ? "end" : " F");
  ui.useMessage();
  con.printAt(23, 43, "when");
  con.printAt(24, 41, "Finished");
  con.printAt(21, 53, s.promptSuffix + "to complete each");
  con.printAt(22, 53, "new entry of data.");
  ui.useBorder();
  con.printAt(23, 52, rep(249, 29));
  ui.useMessage();
  limitsText();

  // ---- editing
  int k = 1;
  std::string typed;   // what was typed into the field since it was entered
  bool dirty = false;  // the field shows something other than its stored value

  auto typeKey = [&](std::uint8_t ch) {
    if (ch < 32) return;
    if (names) {
      if (static_cast<int>(typed.size()) >= kNameWidth) return;
    } else {
      if (!isDigit(ch) || static_cast<int>(typed.size()) >= kCountDigits) return;
      if (val(typed + static_cast<char>(ch)) > hi) return;
    }
    ui.useInput();
    if (typed.empty()) con.printAt(fieldRow(k), fieldCol(k), blanks(kNameWidth));
    con.printAt(fieldRow(k), fieldCol(k) + static_cast<int>(typed.size()), chr(ch));
    typed += static_cast<char>(ch);
    dirty = true;
  };
  auto moveTo = [&](int next) {
    if (dirty) showField(k);  // the field shows its stored value again
    dirty = false;
    k = std::clamp(next, 1, fields);
  };
  auto finishCheck = [&] {
    if (names) {
      for (int f = 1; f <= fields; ++f) {
        if (s.columnName[f].empty()) s.columnName[f] = " ";
      }
      return true;
    }
    for (int f = 1; f <= fields; ++f) {
      if (s.pointCount[f] < lo || s.pointCount[f] > hi) return false;
    }
    return true;
  };

  for (;;) {
    const int row = fieldRow(k);
    const int at = fieldCol(k) + static_cast<int>(typed.size());
    const Cell under = con.screen().cell(row, at);
    const std::uint8_t mark = (under.ch == '_' || under.ch == ' ') ? 222 : under.ch;
    con.screen().poke(row, at, Cell{mark, Screen::makeAttribute(ui.inputColor() + 16, ui.bg())});
    con.locate(row, at);
    const Key key = con.waitKey();
    con.screen().poke(row, at, under);

    const bool finishKey = names ? key.isExt(key::kEnd) : (key.is('F') || key.is('f'));
    if (finishKey) {
      if (!typed.empty()) continue;
      if (finishCheck()) break;
      ui.beep();
      con.color(ui.miscColor() + 16, ui.bg());
      limitsText();
      ui.pause(2000);
      ui.useMessage();
      limitsText();
      continue;
    }
    const bool down = key.isExt(key::kDown) || (key.is(key::kEnter) && typed.empty());
    if (key.is(key::kEnter) && !typed.empty()) {
      ui.useInput();
      if (names) {
        s.columnName[k] = typed;
        con.printAt(row, fieldCol(k), typed + blanks(4));
      } else {
        s.pointCount[k] = static_cast<int>(val(typed));
        con.printAt(row, fieldCol(k) - 1, plainInteger(s.pointCount[k]) + blanks(4));
      }
      typed.clear();
      dirty = false;
      k = std::min(k + 1, fields);
      continue;
    }
    const bool left = key.isExt(key::kLeft) || key.is(key::kBackspace);
    if (!typed.empty()) {
      if (left) {
        typed.pop_back();
      } else if (key.isExt(key::kRight)) {
        typeKey(under.ch);
      } else if (!key.isExtended()) {
        typeKey(key.ch);
      }
      continue;
    }
    if (key.isExt(key::kUp)) {
      if (grid ? k > gridColumns : k > 1) moveTo(grid ? k - gridColumns : k - 1);
    } else if (down) {
      if (grid ? k + gridColumns <= fields : k < fields) moveTo(grid ? k + gridColumns : k + 1);
    } else if (grid && key.isExt(key::kLeft)) {
      if ((k - 1) % gridColumns > 0) moveTo(k - 1);
    } else if (grid && key.isExt(key::kRight)) {
      if ((k - 1) % gridColumns < gridColumns - 1) moveTo(k + 1);
    } else if (!key.isExtended() && !key.is(key::kBackspace)) {
      typeKey(key.ch);
    }
  }

  if (names && ui.kind == kind::kNewEntry) blankRows(20, 25);
}

}  // namespace zor
