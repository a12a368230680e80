/*
 * Fills the shared state with its starting values. prepareStartState resets the whole block before
 * setting texts and colours, while the two colour loaders overwrite just the colour rows and the
 * title colour, so they can also be applied to a state already in use.
 */
#include "framework/start_texts.h"

#include "framework/names.h"

namespace zor {

void loadColorDefaults(SharedState& s) {
  // Background, Border, Messages, Misc., Input by screen kind 0-6.
  static constexpr int kTable[7][5] = {
      {3, 9, 15, 1, 14},   // Main Menu
      {1, 15, 14, 13, 14}, // Module Menus
      {0, 9, 11, 10, 14},  // Output Menus
      {1, 3, 15, 12, 14},  // New Entry
      {1, 3, 11, 13, 14},  // Edit Data
      {5, 7, 15, 13, 14},  // Editing Menus
      {6, 7, 15, 0, 14},   // Misc Messages
  };
  for (int k = 0; k < 7; ++k) {
    s.background[k] = kTable[k][0];
    s.border[k] = kTable[k][1];
    s.messageColor[k] = kTable[k][2];
    s.miscColor[k] = kTable[k][3];
    s.inputColor[k] = kTable[k][4];
  }
  s.titleColor = 14;
}

// Every screen kind gets the same row, so kinds look alike and Misc. (15) is the one role that
// differs in foreground.
void loadMonochromeDefaults(SharedState& s) {
  for (int k = 0; k < 7; ++k) {
    s.background[k] = 0;
    s.border[k] = 7;
    s.messageColor[k] = 7;
    s.miscColor[k] = 15;
    s.inputColor[k] = 7;
  }
  s.titleColor = 7;
}

void prepareStartState(SharedState& s) {
  // Must come first, since it wipes everything, problem data and results included.
  s = SharedState{};
  s.screenTitle = " Z.O.R.  -  Statistics for the Introductory Course";
  // Exactly ten characters, ending with a blank.
  s.promptSuffix = "hit ENTER ";
  s.messages[0] = "Enter the number (1-13) of your choice ";
  s.messages[1] = "Enter a number ";
  s.messages[2] = "& ";
  s.messages[3] = "Please wait - working ...";
  s.messages[4] = "Data loaded - ready to go";
  s.messages[5] = "Data transfer complete";
  // Messages 6 and 7 end in a blank because Ui::messageBox appends the drive.
  s.messages[6] = "Insert PROGRAM disk in drive ";
  s.messages[7] = "Insert DATA disk in drive ";
  s.messages[10] = "*** End of Information Entered ***";
  s.messages[11] = "*** End of Results ***";
  s.messages[12] = "Problem Set Up";
  s.messages[13] = "Computing ";
  loadColorDefaults(s);
  s.entryMode = Programs::ZORCHART.text();
}

}  // namespace zor
