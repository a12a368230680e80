// ZORFULL: the program options menu of the eight problem modules DSTA, HYPT,
// CHIS, SREG, MREG, ANOV, NPAR and TIMS. It clears the problem before every
// new one, loads the example problems and shows the quick reviews itself, and
// hands every other choice over to the program that does the work.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/guard.h"
#include "framework/modules/hypt.h"
#include "framework/modules/mreg.h"
#include "framework/modules/tims.h"
#include "framework/numbers.h"
#include "framework/options_menu.h"
#include "framework/program.h"
#include "framework/programs.h"
#include "options/examples.h"
#include "platform/failure.h"

namespace zor {

namespace {

const OptionsMenuLayout& menuLayout() {
  static const OptionsMenuLayout layout{
      {"  =  ENTER DATA FROM KEYBOARD", "  =  ENTER DATA FROM DATA DISK", "  =  ENTER EXAMPLE PROBLEM",
       "  =  VIEW CURRENT PROBLEM", "  =  EDIT CURRENT PROBLEM", "  =  QUICK REVIEW", "  =  RUN PROBLEM",
       "  =  RETURN TO MAIN MENU", "  =  QUIT"},
  };
  return layout;
}

// View, edit and run need a problem.
const std::vector<int> kNeedData = {4, 5, 7};

class ZorFull : public Program {
 public:
  explicit ZorFull(Context& ctx) : Program(ctx) {}

  void run() override {
    s.beforeSetUp.reset();  // a set-up that came back here has ended
    drawOptionsMenu(ui, menuLayout());
    for (;;) {
      const int choice = readOptionChoice(ui, menuLayout(), kNeedData);
      s.actionCode = choice;
      if (choice == 9) {
        con.cls();
        endRun();
      }
      con.color(s.inputColor[1], s.background[1]);
      con.printAt(20, 9, blanks(70));
      if (choice >= 1 && choice <= 3) {
        // Esc at the keyboard set-up's first question gives back the problem
        // as it is.
        if (choice == 1) keepStateBeforeSetUp(s);
        const PopUp popUp = openWorkPopUp(ui, choice == 3 ? 7 : 5);
        resetProblem();
        if (choice == 3) {
          if (loadExample()) showLoadedMessage(ui);
          con.locate(12, 1);
          ui.restorePopUp(popUp);
          continue;
        }
      }
      if (choice == 6) {
        showQuickReview();
        drawOptionsMenu(ui, menuLayout());
        continue;
      }
      startChoice(choice);
    }
  }

 private:
  bool isHypt() const { return isModule(s, hypt::kModule); }

  // Clears the problem before a new one; columns 21-25 and point 0 of every
  // column are working areas of other programs and stay as they are.
  void resetProblem() {
    s.columnCount = 0;
    for (int k = 1; k <= 20; ++k) {
      s.pointCount[k] = 0;
      s.columnName[k].clear();
      for (int j = 1; j <= 100; ++j) s.dataTable[k][j] = 0;
    }
    for (int i = 1; i <= 10; ++i) s.setupList[i] = 0;
    for (int i = 1; i <= 10; ++i) {
      for (int j = 1; j <= 12; ++j) s.summaryMatrix[i][j] = 0;
    }
    s.problemOption1 = 0;
    s.problemOption2 = 0;
    s.problemOption3 = 0;
    s.alphaError = 0;
    s.criticalValue = 0;
    s.criticalF = 0;
    s.degreesOfFreedom = 0;
    s.dependentVariable = 0;
    s.currentFileName.clear();
    s.dataState = 0;
    s.levelCount = 1;
    if (isModule(s, tims::kModule)) s.dependentVariable = 1;
  }

  // The module's example problem; false for a module that has none.
  bool loadExample() {
    if (isHypt()) {
      hypt::loadBuiltInExample(s);
      return true;
    }
    const int k = moduleInfo(moduleOf(s)).exampleRecord;
    if (k == 0) return false;
    std::optional<ExampleRecord> wanted;
    // The records before the wanted one are read whole and dropped.
    readProgramDiskFile(ui, machine, s.programDrive + ":ZOR-EX1", 5100, [&](TextReader& in) {
      ExampleRecord r;
      for (int i = 1; i <= k; ++i) r = readExampleRecord(in);
      wanted = std::move(r);
    });
    applyExampleRecord(*wanted, s);
    return true;
  }

  void showQuickReview() {
    ui.kind = kind::kModuleMenus;
    ui.clearScreenWithTitle();
    con.color(s.inputColor[1]);
    con.newLine();
    printQuickReview(ui, machine, moduleInfo(moduleOf(s)).review, 5200);
    con.locate(24, 1);
    ui.waitForEnter();
  }

  [[noreturn]] void startChoice(int choice) {
    switch (choice) {
      case 1:
        s.entryMode.clear();
        handOverWithRetry(isHypt() ? Programs::ZORHYPT : Programs::ZORENTRY);
      case 2:
        s.entryMode = entry_mode::kData;
        s.actionCode = file_action::kFetch;
        s.fileKind = 1;
        handOverWithRetry(Programs::ZORDFOPP);
      case 4:
        handOverWithRetry(Programs::ZORVIEW);
      case 5:
        s.entryMode = entry_mode::kEdit;
        handOverWithRetry(isHypt() && hypt::isSummaryData(s) ? Programs::ZORHYPT : Programs::ZORENTRY);
      case 7:
        handOverWithRetry(isModule(s, mreg::kModule) ? Programs::ZORMREG : Programs::ZORCALC);
      default:
        handOverWithRetry(Programs::ZORMENU);
    }
  }
};

}  // namespace

void registerZorFull(Registry& r) {
  r.add(Programs::ZORFULL, [](Context& ctx) { return std::make_unique<ZorFull>(ctx); });
}

}  // namespace zor
