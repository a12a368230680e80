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
#include "framework/program.h"
#include "framework/programs.h"
#include "options/examples.h"
#include "platform/failure.h"

namespace zor {

namespace {

constexpr std::array<const char*, 9> kMenuItems = {
    "  =  ENTER DATA FROM KEYBOARD", "  =  ENTER DATA FROM DATA DISK", "  =  ENTER EXAMPLE PROBLEM",
    "  =  VIEW CURRENT PROBLEM",     "  =  EDIT CURRENT PROBLEM",      "  =  QUICK REVIEW",
    "  =  RUN PROBLEM",              "  =  RETURN TO MAIN MENU",       "  =  QUIT",
};



// A file of the program disk that ends early or holds what it should not.
bool isDamagedFile(int code) {
  return code == failure::kInputPastEnd || code == failure::kTypeMismatch || code == failure::kOverflow;
}

class ZorFull : public Program {
 public:
  explicit ZorFull(Context& ctx) : Program(ctx) {}

  void run() override {
    drawOptionsMenu();
    for (;;) {
      const int choice = readOptionChoice();
      s.actionCode = choice;
      if (choice == 9) {
        con.cls();
        endRun();
      }
      con.color(s.inputColor[1], s.background[1]);
      con.printAt(20, 9, blanks(70));
      if (choice >= 1 && choice <= 3) {
        const PopUp popUp = openWorkPopUp(choice == 3 ? 7 : 5);
        resetProblem();
        if (choice == 3) {
          if (loadExample()) showLoadedMessage();
          con.locate(12, 1);
          ui.restorePopUp(popUp);
          continue;
        }
      }
      if (choice == 6) {
        showQuickReview();
        drawOptionsMenu();
        continue;
      }
      startChoice(choice);
    }
  }

 private:
  bool isHypt() const { return isModule(s, hypt::kModule); }

  void drawOptionsMenu() {
    ui.kind = kind::kModuleMenus;
    con.color(s.inputColor[1], s.background[1]);
    con.border(s.background[1]);
    con.cls();
    con.color(s.miscColor[1]);
    if (!s.moduleDescription2.empty()) {
      con.printAt(25, Ui::centreColumn(s.moduleDescription2), s.moduleDescription2);
    }
    con.printAt(24, Ui::centreColumn(s.moduleDescription1), s.moduleDescription1);
    con.color(14);
    con.printAt(1, 1, s.screenTitle);
    con.color(s.messageColor[1]);
    for (int i = 0; i < 9; ++i) con.printAt(7 + i, 28, kMenuItems[static_cast<std::size_t>(i)]);
    con.color(s.border[1]);
    con.printAt(4, 15, chr(218) + rep(196, 49) + chr(191));
    for (int r = 5; r <= 16; ++r) {
      con.printAt(r, 15, chr(179));
      con.printAt(r, 65, chr(179));
    }
    con.printAt(17, 15, chr(192) + rep(196, 49) + chr(217));
    const double nameColumn = (80.0 - static_cast<double>(s.moduleName.size())) / 2.0 + 1.0;
    con.printAt(3, std::max(1, static_cast<int>(std::nearbyint(nameColumn))), s.moduleName);
    con.printAt(4, 30, " PROGRAM OPTIONS MENU ");
    con.color(s.messageColor[1]);
    for (int n = 1; n <= 9; ++n) con.printAt(6 + n, 25, plainInteger(n));
  }

  int readOptionChoice() {
    con.color(s.inputColor[1], s.background[1]);
    con.printAt(20, 9, "Enter number (1-9) for your selection from menu & " + s.promptSuffix);
    const int r = con.row();
    const int c = con.col();
    for (;;) {
      con.color(s.inputColor[1], s.background[1]);
      con.printAt(r, c, blanks(6));
      con.locate(r, c);
      const int n = menuAnswer(ui.lineInput());
      if (n < 1 || n > 9) continue;
      // View, edit and run need a problem.
      if ((n == 4 || n == 5 || n == 7) && s.dataState == 0) {
        flashEnterData();
        continue;
      }
      return n;
    }
  }

  void flashEnterData() {
    con.color(12, s.background[1]);
    con.printAt(22, 30, " E N T E R    D A T A ");
    ui.beep();
    ui.pause(3000);
    con.color(s.inputColor[1], s.background[1]);
    con.printAt(22, 30, blanks(30));
  }

  PopUp openWorkPopUp(int height) {
    con.locate(12, 1);
    PopUp p = ui.savePopUp(22, 219, height, kind::kMiscMessages);
    con.color(s.miscColor[6], s.background[6]);
    con.printAt(14, 28, s.messages[3]);
    con.color(s.messageColor[6], s.background[6]);
    con.printAt(16, 30, "preparing work areas");
    return p;
  }

  void showLoadedMessage() {
    con.color(s.inputColor[6], s.background[6]);
    con.printAt(18, 27, s.messages[4]);
    s.dataState = 1;
    ui.pause(3000);
  }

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

  // The insert-program-disk box over whatever is on the screen; once ENTER is
  // pressed the screen is as it was, so the menu or the review stays usable.
  void askForProgramDisk() {
    const Screen saved = con.screen();
    const int savedKind = ui.kind;
    ui.messageBox(6);
    con.screen() = saved;
    ui.kind = savedKind;
  }

  // Reads a file of the program disk through read(in). A missing disk or file
  // asks for the program disk and opens it again; so does a file that is cut
  // short or damaged, because nothing is taken from it until it was read whole.
  template <typename Read>
  void readProgramDiskFile(const std::string& name, int statement, Read read) {
    for (;;) {
      std::unique_ptr<TextReader> in;
      guarded(
          statement, [&] { in = machine.drives.openRead(name); },
          [&](Failure f) -> Resume {
            // Also something there that may not be read (a folder, a pipe).
            if (isDiskMissing(f.code) || f.code == failure::kWriteProtected) {
              askForProgramDisk();
              return Resume::Retry;
            }
            errorStop(f);
          });
      const bool complete = guarded(
          statement + 10, [&] { read(*in); },
          [&](Failure f) -> Resume {
            if (isDamagedFile(f.code)) {
              askForProgramDisk();
              return Resume::Next;
            }
            errorStop(f);
          });
      if (complete) return;
    }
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
    readProgramDiskFile(s.programDrive + ":ZOR-EX1", 5100, [&](TextReader& in) {
      ExampleRecord r;
      for (int i = 1; i <= k; ++i) r = readExampleRecord(in);
      wanted = std::move(r);
    });
    applyExampleRecord(*wanted, s);
    return true;
  }

  void showQuickReview() {
    const ReviewStretch stretch = moduleInfo(moduleOf(s)).review;
    ui.kind = kind::kModuleMenus;
    ui.clearScreenWithTitle();
    con.color(s.inputColor[1]);
    con.newLine();
    std::vector<std::string> lines;
    readProgramDiskFile(s.programDrive + ":ZOR-QUI", 5200, [&](TextReader& in) {
      std::vector<std::string> items;
      for (int i = 0; i < stretch.skipped; ++i) in.readString();
      for (int i = 0; i < stretch.shown; ++i) items.push_back(in.readString());
      lines = std::move(items);
    });
    // Every item carries one leading character that is not shown.
    for (const auto& line : lines) con.printLine(line.empty() ? std::string() : line.substr(1));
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
