// The entry form: one field per column for the variable names or for the
// numbers of data points, as a list or, for two-factor problems, as a grid of
// rows and columns, with its help panel.
#include <algorithm>

#include "entry/zorentry.h"
#include "framework/numbers.h"
#include "framework/screen_art.h"
#include "platform/glyphs.h"
#include "platform/keys.h"

namespace zor {

namespace {

// The longest name, and also the width that is blanked when typing starts in a field of either
// kind.
constexpr int kNameWidth = 5;
// Three digits are enough for the default upper limit of 100.
constexpr int kCountDigits = 3;

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The help panel on rows 20-25: how to move, edit and finish. The finishing
// key, the prompt suffix and the limits are printed after it.
const ScreenArt& helpPanelArt() {
  using namespace glyph;
  // Built on the first call and kept, so the returned reference stays valid.
  static const ScreenArt art = {
      {20, 1, pen::border,
       text({{upperHalfBlock, 28}, fullBlock, {upperHalfBlock, 9}, fullBlock, {upperHalfBlock, 11}, fullBlock,
             {upperHalfBlock, 29}})},
      {21, 29, pen::border, text({fullBlock}), 5},
      {21, 39, pen::border, text({fullBlock}), 5},
      {21, 51, pen::border, text({fullBlock}), 5},
      {21, 1, pen::message, " To Move Cursor   :"},
      {22, 1, pen::message, " Between Fields   :"},
      {23, 1, pen::message, " (only when at    :"},
      {24, 1, pen::message, "  the beginning   :"},
      {25, 1, pen::message, "  of a field)     :"},
      {22, 23, pen::message, text({arrowUp})},
      {24, 23, pen::message, text({arrowDown}) + " " + enterKey()},
      {22, 31, pen::message, "To Edit"},
      {24, 32, pen::message, leftRightKeys()},
      {22, 41, pen::message, "Press "},
      {23, 43, pen::message, "when"},
      {24, 41, pen::message, "Finished"},
      {22, 53, pen::message, "new entry of data."},
      {23, 52, pen::border, text({{bullet, 29}})},
  };
  return art;
}

}  // namespace

// Where the fields are: a list of up to 13 fields, or a grid of up to five
// rows by five columns for two-factor problems.
struct ZorEntry::FormShape {
  // Fields are numbered from 1, the same index that columnName and pointCount use. A grid is
  // numbered row by row.
  bool names = false;
  bool grid = false;
  int gridColumns = 1;
  int gridRows = 1;
  int fields = 0;
  // Inclusive limits of a count. The names form does not look at them.
  int lo = 1;
  int hi = 100;
  // In a grid of five columns, field 7 is the second of the second row: screen row 8 + 1 + 1 = 10,
  // column 10 + 10 * 2 = 30. In a list, field 13 falls on row 19, the last one above the help
  // panel.
  int row(int k) const { return grid ? 8 + (k - 1) / gridColumns + 1 : 6 + k; }
  int col(int k) const { return grid ? 10 + 10 * ((k - 1) % gridColumns + 1) : 45; }
};

// Prepares the shape, then draws and edits. The names or counts go straight into s, and in the
// counts form the return means that every field is within lo to hi.
void ZorEntry::entryForm(FormMode mode, int lo, int hi) {
  FormShape form;
  form.names = mode == FormMode::Names;
  // For two factors askGroupCounts leaves the number of rows in levelCount. One factor leaves it
  // at 1, which gives the list.
  form.grid = s.levelCount > 1;
  form.gridColumns = std::clamp(s.columnCount, 1, 5);
  form.gridRows = std::clamp(s.levelCount, 1, 5);
  form.fields = form.grid ? form.gridRows * form.gridColumns : std::clamp(s.columnCount, 0, 13);
  form.lo = lo;
  form.hi = hi;
  // With no fields there would be no valid k for the editing loop to stand on.
  if (form.fields <= 0) return;

  // Only a new entry starts from empty fields; an edit has to show and keep what is stored.
  if (ui.kind == kind::kNewEntry) {
    for (int k = 1; k <= form.fields; ++k) {
      if (form.names) {
        s.columnName[k].clear();
      } else {
        s.pointCount[k] = 0;
      }
    }
  }
  drawEntryForm(form);
  editEntryForm(form);
  // The question that ends the set-up is printed on row 23, in the middle of the help panel. The
  // counts form needs no such clearing, because a names form follows it and clears the whole
  // screen.
  if (form.names && ui.kind == kind::kNewEntry) blankRows(20, 25);
}

void ZorEntry::drawEntryForm(const FormShape& form) {
  entryClear();
  ui.printCentred(4, s.moduleName + " - " + (ui.kind == kind::kNewEntry ? "Enter" : "Edit") + " " +
                         (form.names ? "Variable Names" : "Number of Data Points"));
  ui.useMessage();
  if (form.grid) {
    for (int c = 1; c <= form.gridColumns; ++c) con.printAt(7, 10 + 10 * c - 3, "Column" + textInteger(c));
    for (int r = 1; r <= form.gridRows; ++r) con.printAt(8 + r, kIndent, "Row" + textInteger(r));
  } else {
    // "Independent Variable" has 20 characters. From column 22 it ends at 41, but from 27 it would
    // run to 46, over the fields at column 45.
    const int labelCol = isAny({Module::SREG, Module::ANOV, Module::NPAR}) ? 22 : 27;
    for (int k = 1; k <= form.fields; ++k) {
      std::string label;
      if (is(Module::ANOV)) {
        label = "Row 1, Column" + textInteger(k);
      } else if (is(Module::SREG)) {
        label = k == 1 ? "Independent Variable" : "Dependent Variable";
      } else if (is(Module::NPAR)) {
        label = "Population" + textInteger(k);
      } else if (is(Module::HYPT)) {
        label = (form.names ? "Sample" : "Sample Size") + textInteger(k);
      } else {
        label = "Variable" + textInteger(k);
      }
      con.printAt(form.row(k), labelCol, label);
    }
  }
  for (int k = 1; k <= form.fields; ++k) showFormField(form, k);

  // The panel goes first, since the texts below are printed into its gaps and would otherwise be
  // drawn over.
  drawArt(ui, helpPanelArt());
  ui.useMessage();
  // Left and right move between fields only in a grid, so only there are they shown among the
  // movement keys.
  if (form.grid) con.printAt(23, 21, glyph::leftRightKeys());
  con.printAt(21, 53, s.promptSuffix + "to complete each");
  ui.useMisc();
  con.printAt(22, 47, form.names ? "end" : " F");
  ui.useMessage();
  showFormLimits(form);
}

// What a field shows when nothing is being typed into it.
void ZorEntry::showFormField(const FormShape& form, int k) {
  ui.useInput();
  if (form.names) {
    const std::string& name = s.columnName[k];
    // Cut and padded to exactly five characters, so that longer text left from typing is wiped
    // out.
    std::string shown = name.empty() ? std::string(kNameWidth, '_') : name.substr(0, kNameWidth);
    con.printAt(form.row(k), form.col(k), shown + blanks(kNameWidth - static_cast<int>(shown.size())));
  } else if (s.pointCount[k] > 0) {
    con.printAt(form.row(k), form.col(k) - 1, plainInteger(s.pointCount[k]) + blanks(4));
  } else {
    con.printAt(form.row(k), form.col(k), std::string(kCountDigits, '_') + blanks(kNameWidth - kCountDigits));
  }
}

// The limits of the help panel, in the current colour.
void ZorEntry::showFormLimits(const FormShape& form) {
  if (form.names) {
    con.printAt(24, 53, "Variable Names can be 0-5");
    con.printAt(25, 53, "characters in length.");
  } else {
    con.printAt(24, 53, "Number of points may be");
    con.printAt(25, 53, "from" + plainInteger(form.lo) + "to" + plainInteger(form.hi) + ".");
  }
}

// Each pass marks the cursor, waits for one key and acts on it in one of two states. While typed
// is empty the arrows move between fields; once it holds something they edit it instead. Only
// Enter stores what was typed, and only the finishing key ends the loop normally.
void ZorEntry::editEntryForm(const FormShape& form) {
  const bool names = form.names;
  const bool grid = form.grid;
  const int gridColumns = form.gridColumns;
  const int fields = form.fields;
  int k = 1;
  std::string typed;   // what was typed into the field since it was entered
  bool dirty = false;  // the field shows something other than its stored value

  auto typeKey = [&](std::uint8_t ch) {
    if (ch < 32) return;
    if (names) {
      if (static_cast<int>(typed.size()) >= kNameWidth) return;
    } else {
      if (!isDigit(ch) || static_cast<int>(typed.size()) >= kCountDigits) return;
      // A digit that would take the count past hi is refused at once: with a limit of 100, "15"
      // cannot become "150". The lower limit has to wait for finishCheck, as a 1 may be the start
      // of 12.
      if (val(typed + static_cast<char>(ch)) > form.hi) return;
    }
    ui.useInput();
    // The first character replaces the old value instead of adding to it.
    if (typed.empty()) con.printAt(form.row(k), form.col(k), blanks(kNameWidth));
    con.printAt(form.row(k), form.col(k) + static_cast<int>(typed.size()), chr(ch));
    typed += static_cast<char>(ch);
    dirty = true;
  };
  // The field can be dirty with nothing typed: after "AB" and two backspaces the screen no longer
  // shows the stored name, which is still in place. Moving away brings it back.
  auto moveTo = [&](int next) {
    if (dirty) showFormField(form, k);  // the field shows its stored value again
    dirty = false;
    k = std::clamp(next, 1, fields);
  };
  // Names left empty become a single space. Counts are only tested: an untouched field of a new
  // entry is 0 and fails when lo is 1.
  auto finishCheck = [&] {
    if (names) {
      for (int f = 1; f <= fields; ++f) {
        if (s.columnName[f].empty()) s.columnName[f] = " ";
      }
      return true;
    }
    for (int f = 1; f <= fields; ++f) {
      if (s.pointCount[f] < form.lo || s.pointCount[f] > form.hi) return false;
    }
    return true;
  };

  for (;;) {
    const int row = form.row(k);
    const int at = form.col(k) + static_cast<int>(typed.size());
    const Cell under = con.screen().cell(row, at);
    const std::uint8_t mark = (under.ch == '_' || under.ch == ' ') ? glyph::rightHalfBlock : under.ch;
    con.screen().poke(row, at, Cell{mark, Screen::makeAttribute(ui.inputColor() + 16, ui.bg())});
    con.locate(row, at);
    const Key key = con.waitKey();
    // The cell is put back before the key is handled, so no mark stays behind and the right arrow
    // below can read the character itself.
    con.screen().poke(row, at, under);

    // A form that is the set-up's first question is left with Esc.
    if (key.is(key::kEsc) && typed.empty() && firstQuestion_) leaveSetUp();
    // F can be part of a name, so the names form finishes with End. In the counts form F is free,
    // since only digits are accepted.
    const bool finishKey = names ? key.isExt(key::kEnd) : (key.is('F') || key.is('f'));
    if (finishKey) {
      // Typed text must be stored with Enter or erased first, so finishing cannot drop it
      // unnoticed.
      if (!typed.empty()) continue;
      if (finishCheck()) break;
      ui.beep();
      con.color(ui.miscColor() + 16, ui.bg());
      showFormLimits(form);
      ui.pause(2000);
      ui.useMessage();
      showFormLimits(form);
      continue;
    }
    const bool down = key.isExt(key::kDown) || (key.is(key::kEnter) && typed.empty());
    if (key.is(key::kEnter) && !typed.empty()) {
      ui.useInput();
      if (names) {
        s.columnName[k] = typed;
        // The blanks wipe out characters that were stepped back over: "ABC" shortened to "AB" by
        // the left arrow still shows its C until here.
        con.printAt(row, form.col(k), typed + blanks(4));
      } else {
        s.pointCount[k] = static_cast<int>(val(typed));
        con.printAt(row, form.col(k) - 1, plainInteger(s.pointCount[k]) + blanks(4));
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
        // The left arrow shortens typed but leaves the character on the screen, so the right arrow
        // takes it back from there. After "ABC" and two steps left, typed is "A" and the right
        // arrow adds the B.
        typeKey(under.ch);
      } else if (!key.isExtended()) {
        typeKey(key.ch);
      }
      continue;
    }
    if (key.isExt(key::kUp)) {
      // In a grid, up and down change the row and keep the column: with three columns field 5 goes
      // to 2, and field 2 stays.
      if (grid ? k > gridColumns : k > 1) moveTo(grid ? k - gridColumns : k - 1);
    } else if (down) {
      if (grid ? k + gridColumns <= fields : k < fields) moveTo(grid ? k + gridColumns : k + 1);
    } else if (grid && key.isExt(key::kLeft)) {
      if ((k - 1) % gridColumns > 0) moveTo(k - 1);
    } else if (grid && key.isExt(key::kRight)) {
      // Right stops at the end of a row instead of wrapping: with three columns, (3 - 1) % 3 is 2,
      // so field 3 stays.
      if ((k - 1) % gridColumns < gridColumns - 1) moveTo(k + 1);
    } else if (!key.isExtended() && !key.is(key::kBackspace)) {
      typeKey(key.ch);
    }
  }
  // Esc leaves the set-up until the form is finished, even after some fields were stored. From
  // here on it no longer does.
  firstQuestion_ = false;
}

}  // namespace zor
