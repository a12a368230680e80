/*
 * Draws a module's options menu, reads the choice from it, and shows the messages and program disk
 * texts that go with it. The layout passed in fixes positions, colours and the way of reading,
 * while titles, colours and the state of the data come from the shared state. dataState links the
 * parts: while it is 0, choices that need data are refused, and the loaded message raises it to 1.
 * Disk reading goes round a loop of guarded open and guarded read until one pass succeeds whole.
 */
#include "framework/options_menu.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/guard.h"
#include "framework/numbers.h"
#include "platform/failure.h"

namespace zor {

namespace {

constexpr int kMenuKind = kind::kModuleMenus;

int roleColor(const SharedState& s, OptionsMenuLayout::Role role) {
  return role == OptionsMenuLayout::Role::Border ? s.border[kMenuKind] : s.miscColor[kMenuKind];
}

// A file of the program disk that ends early or holds what it should not.
bool isDamagedFile(int code) {
  return code == failure::kInputPastEnd || code == failure::kTypeMismatch || code == failure::kOverflow;
}

// The insert-program-disk box over whatever is on the screen; once ENTER is
// pressed the screen is as it was, so the menu or the review stays usable.
void askForProgramDisk(Ui& ui) {
  Console& con = ui.con();
  // The whole screen is copied before the box is drawn, and the screen kind is kept with it, so
  // that the caller goes on in the kind it had set.
  const Screen saved = con.screen();
  const int savedKind = ui.kind;
  ui.messageBox(6);
  con.screen() = saved;
  ui.kind = savedKind;
}

}  // namespace

void drawOptionsMenu(Ui& ui, const OptionsMenuLayout& layout) {
  Console& con = ui.con();
  const SharedState& s = ui.state();
  ui.kind = kMenuKind;
  con.color(s.inputColor[kMenuKind], s.background[kMenuKind]);
  con.border(s.background[kMenuKind]);
  con.cls();
  con.color(roleColor(s, layout.descriptionRole));
  if (!s.moduleDescription2.empty()) {
    con.printAt(25, Ui::centreColumn(s.moduleDescription2), s.moduleDescription2);
  }
  con.printAt(24, Ui::centreColumn(s.moduleDescription1), s.moduleDescription1);
  con.color(14);
  con.printAt(1, 1, s.screenTitle);
  con.color(s.messageColor[kMenuKind]);
  const int count = static_cast<int>(layout.items.size());
  for (int i = 0; i < count; ++i) con.printAt(layout.firstItemRow + i, 28, layout.items[static_cast<std::size_t>(i)]);
  con.color(roleColor(s, layout.frameRole));
  // The corner stands in column 15, the 49 line characters fill 16 to 64, and the right corner
  // falls in 65, in line with the sides drawn below.
  con.printAt(layout.frameTop, 15, chr(218) + rep(196, 49) + chr(191));
  for (int r = layout.frameTop + 1; r < layout.frameBottom; ++r) {
    con.printAt(r, 15, chr(179));
    con.printAt(r, 65, chr(179));
  }
  con.printAt(layout.frameBottom, 15, chr(192) + rep(196, 49) + chr(217));
  // Halves go to the even column: with nameShift 1, a name of 20 characters starts at 31 and one
  // of 21 (30.5) at 30. A name too long for the row starts at column 1.
  const double nameColumn = (80.0 - static_cast<double>(s.moduleName.size())) / 2.0 + layout.nameShift;
  con.printAt(layout.nameRow, std::max(1, static_cast<int>(std::nearbyint(nameColumn))), s.moduleName);
  // Must come after the top edge, which it overwrites from column 30.
  con.printAt(layout.frameTop, 30, " PROGRAM OPTIONS MENU ");
  con.color(s.messageColor[kMenuKind]);
  // The plain form puts a blank on both sides, so 1 fills columns 25 to 27 and the item's text
  // follows at 28.
  for (int n = 1; n <= count; ++n) con.printAt(layout.firstItemRow + n - 1, 25, plainInteger(n));
}

int readOptionChoice(Ui& ui, const OptionsMenuLayout& layout, const std::vector<int>& needData) {
  Console& con = ui.con();
  const SharedState& s = ui.state();
  const int count = static_cast<int>(layout.items.size());
  con.color(s.inputColor[kMenuKind], s.background[kMenuKind]);
  con.printAt(20, 9, layout.prompt + s.promptSuffix);
  // The cursor's place just after the prompt is kept, so every repeated reading starts in the same
  // field.
  const int r = con.row();
  const int c = con.col();
  std::string typed;
  for (;;) {
    con.color(s.inputColor[kMenuKind], s.background[kMenuKind]);
    int n = 0;
    if (layout.choice == OptionsMenuLayout::Choice::Number) {
      ui.kind = kMenuKind;
      con.locate(r, c);
      n = static_cast<int>(std::floor(ui.readNumber(1.0f, static_cast<float>(count))));
    } else {
      ui.blankAnswer(r, c, 6, typed);
      typed = ui.lineInput();
      // 2.5 gives 2 and 3.5 gives 4; text that is no number gives 0, which the range check below
      // turns away.
      n = menuAnswer(typed);
    }
    if (n < 1 || n > count) continue;
    if (s.dataState == 0 && std::find(needData.begin(), needData.end(), n) != needData.end()) {
      flashEnterData(ui, layout.flashColumn);
      continue;
    }
    return n;
  }
}

void flashEnterData(Ui& ui, int column) {
  Console& con = ui.con();
  const SharedState& s = ui.state();
  con.color(12, s.background[kMenuKind]);
  con.printAt(22, column, " E N T E R    D A T A ");
  ui.beep();
  ui.pause(3000);
  con.color(s.inputColor[kMenuKind], s.background[kMenuKind]);
  // The 30 blanks cover the 22 characters of the message from the same column.
  con.printAt(22, column, blanks(30));
}

// The box stays open on return; the caller receives the PopUp that holds what is needed to take it
// down.
PopUp openWorkPopUp(Ui& ui, int height) {
  Console& con = ui.con();
  const SharedState& s = ui.state();
  con.locate(12, 1);
  PopUp p = ui.savePopUp(22, 219, height, kind::kMiscMessages);
  con.color(s.miscColor[kind::kMiscMessages], s.background[kind::kMiscMessages]);
  con.printAt(14, 28, s.messages[3]);
  con.color(s.messageColor[kind::kMiscMessages], s.background[kind::kMiscMessages]);
  con.printAt(16, 30, "preparing work areas");
  return p;
}

void showLoadedMessage(Ui& ui) {
  Console& con = ui.con();
  SharedState& s = ui.state();
  con.color(s.inputColor[kind::kMiscMessages], s.background[kind::kMiscMessages]);
  // Only 0 changes to 1; any other state is kept as it is.
  if (s.dataState == 0) {
    con.printAt(18, 27, s.messages[4]);
    s.dataState = 1;
  } else {
    con.printAt(18, 25, s.messages[5]);
  }
  ui.pause(3000);
}

void readProgramDiskFile(Ui& ui, Machine& machine, const std::string& name, int statement,
                         const std::function<void(TextReader&)>& read) {
  for (;;) {
    // Each pass opens a new reader, so a repeated reading starts at the beginning of the file.
    std::unique_ptr<TextReader> in;
    guarded(
        statement, [&] { in = machine.drives.openRead(name); },
        [&](Failure f) -> Resume {
          // Also something there that may not be read (a folder, a pipe),
          // and a disk that fails while it is read.
          if (isDiskMissing(f.code) || f.code == failure::kWriteProtected || isDiskFailure(f.code)) {
            askForProgramDisk(ui);
            return Resume::Retry;
          }
          errorStop(f);
        });
    // Resume::Next makes guarded return false, which sends the loop back to the open. read can
    // therefore run more than once and must not keep results of an unfinished run.
    const bool complete = guarded(
        statement + 10, [&] { read(*in); },
        [&](Failure f) -> Resume {
          if (isDamagedFile(f.code)) {
            askForProgramDisk(ui);
            return Resume::Next;
          }
          errorStop(f);
        });
    if (complete) return;
  }
}

void printQuickReview(Ui& ui, Machine& machine, ReviewStretch stretch, int statement) {
  const SharedState& s = ui.state();
  std::vector<std::string> lines;
  readProgramDiskFile(ui, machine, s.programDrive + ":ZOR-QUI", statement, [&](TextReader& in) {
    std::vector<std::string> items;
    // Items before the stretch must be read to be passed over: with skipped 3 and shown 2, the
    // fourth and fifth are kept.
    for (int i = 0; i < stretch.skipped; ++i) in.readString();
    for (int i = 0; i < stretch.shown; ++i) items.push_back(in.readString());
    // Reached only when every item was read, so a failed pass leaves lines empty and the next
    // cannot double them.
    lines = std::move(items);
  });
  // Every item carries one leading character that is not shown.
  for (const auto& line : lines) ui.con().printLine(line.empty() ? std::string() : line.substr(1));
}

}  // namespace zor
