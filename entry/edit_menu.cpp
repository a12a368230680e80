// The edit menu of a problem in memory: the data values in the table editor,
// the hypothesis options in the hypothesis form, and here the variable names,
// the test statistics, the analysis type and the regression type. Leaving it
// checks the problem again and asks whether to save it.
#include "entry/checks.h"
#include "entry/zorentry.h"
#include "framework/modules/all.h"
#include "framework/numbers.h"

namespace zor {

// The list decides both the numbering and the dispatch: an item's menu number is its index plus
// one, and editSequence acts on its short code. For MREG the codes are DV, VAR, TS, RT and R, so 5
// returns. The R item goes in last for every module, because it is the only way out of the menu
// loop.
std::vector<ZorEntry::EditItem> ZorEntry::editItems() const {
  std::vector<EditItem> items = {{"Edit Data Values", "DV"}, {"Edit Variable Names", "VAR"}};
  if (isAny({Module::DSTA, Module::DBAS})) {
    // names and values only
  } else if (is(Module::TIMS)) {
    // For a seasonal problem askModuleOptions stores kSeasonal in problemOption2 in place of a
    // method number, so there is no method to change here.
    if (!tims::isSeasonal(s)) items.push_back({"Edit Analysis Type", "AT"});
  } else if (is(Module::HYPT)) {
    items.push_back({"Edit Options & Statistics", "EO"});
  } else {
    items.push_back({is(Module::ANOV) ? "Edit Test Statistic" : "Edit Test Statistics", "TS"});
    if (is(Module::MREG)) items.push_back({"Edit Regression Type", "RT"});
  }
  items.push_back({"Return to " + s.moduleCode + " Menu", "R"});
  return items;
}

// Returns the number of the chosen item, from 1 to items.size(). The screen kind is kEditingMenus
// only while the menu is up. It is set to kEditData before returning, so the sub-edits do not take
// the problem for a new entry, which would make entryForm and askModuleOptions clear the stored
// values.
int ZorEntry::showEditMenu(const std::vector<EditItem>& items) {
  ui.kind = kind::kEditingMenus;
  // A fresh screen: the menu is reached from the options menu, the table
  // editor, the hypothesis form and the sub-edits, whose screens differ.
  entryClear();
  // The inner text must be empty or 51 characters wide: the left edge fills columns 13-14, the
  // text 15-65 and the right edge 66-67. An empty text leaves the cleared screen showing between
  // the edges.
  auto framed = [&](int row, const std::string& inner) {
    ui.useBorder();
    con.printAt(row, 13, rep(219, 2));
    ui.useMisc();
    con.print(inner);
    ui.useBorder();
    con.printAt(row, 66, rep(219, 2));
  };
  ui.useBorder();
  con.printAt(6, 13, rep(219, 55));
  framed(7, " " + chr(218) + rep(196, 47) + chr(191) + " ");
  framed(8, " " + chr(179) + blanks(47) + chr(179) + " ");
  ui.useInput();
  ui.printCentred(8, s.moduleName + " - Edit Menu");
  framed(9, " " + chr(198) + rep(205, 47) + chr(181) + " ");
  int row = 10;
  for (std::size_t i = 0; i < items.size(); ++i, ++row) {
    ui.useBorder();
    con.printAt(row, 13, rep(219, 2));
    ui.useMisc();
    con.print(" " + chr(179) + blanks(5));
    ui.useInput();
    con.print(plainInteger(static_cast<int>(i) + 1) + "  ");
    ui.useMessage();
    con.print("=  " + items[i].text);
    ui.useMisc();
    // Item texts differ in length, so the right bar is placed by column instead of by padding.
    // Column 64 lines up with the corners: the left bar is at 16 and 47 characters follow it.
    con.printAt(row, 64, chr(179) + " ");
    ui.useBorder();
    con.print(rep(219, 2));
  }
  framed(row++, " " + chr(192) + rep(196, 47) + chr(217) + " ");
  for (int i = 0; i < 3; ++i, ++row) framed(row, "");
  ui.useBorder();
  con.printAt(row, 13, rep(219, 55));
  con.newLine();
  // Back up from the line below the frame to the middle one of the three empty rows. With five
  // items the bottom edge is on row 19, the cursor goes to row 20, and the prompt lands on row 17.
  con.locate(con.row() - 3, 16);
  ui.useInput();
  con.print("Enter number from edit menu & " + s.promptSuffix);
  const int choice = floorInt(ui.readNumber(1.0f, static_cast<float>(items.size())));
  ui.kind = kind::kEditData;
  return choice;
}

void ZorEntry::editSequence() {
  const std::vector<EditItem> items = editItems();
  for (;;) {
    const int choice = showEditMenu(items);
    const std::string& code = items[static_cast<std::size_t>(choice - 1)].code;
    if (code == "R") break;
    if (code == "DV") handOverWithRetry(Programs::ZORTABLE);
    if (code == "EO") handOverWithRetry(Programs::ZORHYPT);
    if (code == "VAR") entryForm(FormMode::Names);
    if (code == "RT") askRegressionSetup(false);
    if (code == "AT") editAnalysisType();
    if (code == "TS") editTestStatistics();
  }
  ui.kind = kind::kEditData;
  // These checks and totals depend on the values and options that may just have been edited, so
  // they run once the menu is left and before saveQuestion offers to save the problem.
  if (is(Module::CHIS)) {
    if (chis::isGoodnessOfFit(s)) {
      checkPercentTotals();
    } else {
      chis::addContingencyTotals(s);
    }
  }
  if (is(Module::DSTA) && dsta::isGroupData(s)) checkGroupIntervals();
  saveQuestion();
}

// The question follows two lines below the current value, because askAlpha prints at the cursor's
// row. The caller picks a row with room for both.
void ZorEntry::alphaEdit(int row) {
  ui.useMisc();
  con.printAt(row, kIndent, "Current Alpha Error: " + plainDoubleExact(s.alphaError));
  lineEnds(2);
  askAlpha();
}

// Alpha is asked before the critical values, since their prompts and aids are worked out from
// s.alphaError. ANOV has alpha alone to edit.
void ZorEntry::editTestStatistics() {
  entryClear();
  con.printAt(3, 26, s.moduleCode + " - Edit Test Statistic" + (is(Module::ANOV) ? "" : "s"));
  if (isAny({Module::MREG, Module::SREG, Module::CHIS})) {
    alphaEdit(7);
    ui.useMisc();
    con.printAt(12, kIndent,
                std::string("Current Critical ") + (is(Module::CHIS) ? "Chi-Square " : "T-") + "Value: " +
                    plainDoubleExact(s.criticalValue));
    lineEnds(2);
    // askCriticalValue shows s.degreesOfFreedom and hands it to the prompt aid, so it has to be up
    // to date first.
    computeDegreesOfFreedom();
    askCriticalValue();
    if (is(Module::MREG)) {
      ui.useMisc();
      con.printAt(19, kIndent, "Current F-Value: " + plainDoubleExact(s.criticalF));
      lineEnds(2);
      askCriticalF();
    }
  } else if (is(Module::NPAR)) {
    ui.useMisc();
    con.printAt(7, kIndent, "Current Test Method is #" + plainInteger(s.problemOption1));
    con.locate(9, 1);
    askModuleOptions();
    // Row 20 is below everything askModuleOptions prints from row 9 on, including the reminder
    // about rank data.
    alphaEdit(20);
  } else if (is(Module::ANOV)) {
    alphaEdit(10);
  }
}

void ZorEntry::editAnalysisType() {
  entryClear();
  con.printAt(3, 27, s.moduleCode + " - Edit Analysis Type");
  con.printAt(7, kIndent, "Current Analysis Method is #" + plainInteger(s.problemOption2));
  const bool classical = tims::isClassical(s);
  // askAnalysisMethod first moves up 7 rows for a classical problem and 5 for a trend. Starting
  // from 16 or 14, the method list begins on row 9 either way, under the current method on row 7.
  con.locate(classical ? 16 : 14, 1);
  askAnalysisMethod(classical);
}

}  // namespace zor
