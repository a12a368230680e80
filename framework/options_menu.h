// The program options menu of a module, as ZORFULL, ZORBAYN and ZORPRRA show
// it: the module's description lines at the foot, the title line, the items
// with their numbers in a single-line frame, the module's name above it and
// " PROGRAM OPTIONS MENU " on the frame; the choice read at row 20; the data
// flash; the work pop-up; the quick review of the program disk's text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/modules.h"
#include "framework/ui.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace zor {

struct OptionsMenuLayout {
  std::vector<std::string> items;  // the texts after the numbers, from "  =  "
  int firstItemRow = 7;
  int frameTop = 4;
  int frameBottom = 17;
  int nameRow = 3;
  // The colours of the frame and of the description lines, by role of the
  // menu's screen kind (1).
  enum class Role { Border, Misc };
  Role frameRole = Role::Border;
  Role descriptionRole = Role::Misc;
  std::string prompt = "Enter number (1-9) for your selection from menu & ";
  int flashColumn = 30;
  // The module's name stands at round((80 - length) / 2 + nameShift).
  double nameShift = 1.0;
  // How the choice is read: the platform's line input, its value rounded; or
  // readNumber within 1..items, its whole part taken.
  enum class Choice { LineInput, Number };
  Choice choice = Choice::LineInput;
};

// Draws the menu screen (screen kind 1).
void drawOptionsMenu(Ui& ui, const OptionsMenuLayout& layout);

// Reads the choice at row 20 as the layout says (the line input, rounded to a
// whole number, or readNumber): anything outside 1..items is read again; a
// choice that needs a problem while dataState is 0 gives the data flash and
// is read again.
int readOptionChoice(Ui& ui, const OptionsMenuLayout& layout, const std::vector<int>& needData);

// " E N T E R    D A T A " in colour 12 at row 22, a beep, a pause, blanks.
void flashEnterData(Ui& ui, int column);

// The work pop-up over the menu (screen kind 6): the wait message and
// "preparing work areas" in a solid box from row 12 of the given inner height.
PopUp openWorkPopUp(Ui& ui, int height);

// The loaded message in the work pop-up: messages[4] when no problem was
// there (dataState becomes 1), messages[5] when one was; then a pause.
void showLoadedMessage(Ui& ui);

// Reads a file of the program disk through read(in). A missing disk or file
// asks for the program disk (the box over whatever is on the screen, put back
// after ENTER) and opens it again; so does a file that is cut short or
// damaged, because nothing is taken from it until it was read whole.
// statement and statement + 10 are the guarded open and read.
void readProgramDiskFile(Ui& ui, Machine& machine, const std::string& name, int statement,
                         const std::function<void(TextReader&)>& read);

// The module's stretch of the quick-review text of the program disk, each
// item without its first character, one per line from the cursor; the
// caller has cleared the screen.
void printQuickReview(Ui& ui, Machine& machine, ReviewStretch stretch, int statement);

}  // namespace zor
