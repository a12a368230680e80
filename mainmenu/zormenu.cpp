// ZORMENU: the main menu of the twelve modules (framework/modules.h) and Exit.
// The chosen module's code, name and description lines go into the shared
// state block and the program that runs the module is started.
#include <array>
#include <cmath>
#include <memory>

#include "framework/guard.h"
#include "framework/modules.h"
#include "framework/numbers.h"
#include "framework/program.h"
#include "framework/programs.h"

namespace zor {

namespace {

// The number after the twelve modules, and so also the highest answer readMenuChoice accepts.
constexpr int kExit = 13;


// Draws the menu, asks until a valid number comes, then ends the run or hands over to the module's
// program. drawMainMenu has to run before readMenuChoice, because it records where the answer is
// typed.
class ZorMenu : public Program {
 public:
  explicit ZorMenu(Context& ctx) : Program(ctx) {}

  void run() override {
    drawMainMenu();
    const int choice = readMenuChoice();
    if (choice == kExit) {
      con.cls();
      endRun();
    }
    // Exit must have ended the run by here, since choice 13 would index past the twelve modules.
    startModule(choice);
  }

 private:
  void drawMainMenu() {
    ui.kind = kind::kMainMenu;
    con.color(s.inputColor[0], s.background[0]);
    con.border(s.border[0]);
    con.cls();
    con.printAt(2, 1, s.screenTitle);

    con.color(0, s.miscColor[0]);
    con.printAt(4, 10, chr(221) + chr(201) + rep(205, 58) + chr(187) + chr(222));
    for (int r = 5; r <= 19; ++r) {
      con.printAt(r, 10, chr(221) + chr(186) + chr(222));
      con.printAt(r, 69, chr(221) + chr(186) + chr(222));
    }
    con.printAt(20, 10, chr(221) + chr(200) + rep(205, 58) + chr(188) + chr(222));

    con.color(s.miscColor[0], s.background[0]);
    con.printAt(4, 29, "  M A I N    M E N U  ");
    for (int n = 1; n <= 12; ++n) {
      const ModuleInfo& m = kModules[static_cast<std::size_t>(n - 1)];
      // Module n stands in row n + 5, so the twelve fill rows 6 to 17 and Exit follows in row 18.
      con.color(n % 2 == 1 ? s.messageColor[0] : s.inputColor[0]);
      con.printAt(n + 5, 20, formatUsing(" ## ", n) + "  =  " + std::string(m.code) + " - " + std::string(m.name));
    }
    con.color(s.messageColor[0]);
    con.printAt(18, 20, formatUsing(" ## ", kExit) + "  =  EXIT - Return to Operating System");

    con.color(s.inputColor[0]);
    con.printAt(23, 9, s.messages[0] + s.messages[2] + s.promptSuffix);
    // The cursor now stands behind the prompt, whose length depends on its texts, so the answer
    // position is read back rather than fixed.
    answerRow_ = con.row();
    answerColumn_ = con.col();
  }

  int readMenuChoice() {
    for (;;) {
      con.color(s.inputColor[0]);
      con.locate(answerRow_, answerColumn_);
      const std::string typed = ui.lineInput();
      const int n = menuAnswer(typed);
      if (n >= 1 && n <= kExit) return n;
      // A refused answer is wiped before the next try at the same position.
      ui.blankAnswer(answerRow_, answerColumn_, 6, typed);
    }
  }

  [[noreturn]] void startModule(int choice) {
    const ModuleInfo& m = kModules[static_cast<std::size_t>(choice - 1)];
    // Resets what an earlier module may have left in the shared state, so that the new one starts
    // without entry mode, file name or data.
    s.entryMode.clear();
    s.actionCode = file_action::kNone;
    selectModule(s, m.module);
    s.currentFileName.clear();
    s.dataState = 0;
    handOverWithRetry(m.program);
  }

  int answerRow_ = 23;
  int answerColumn_ = 1;
};

}  // namespace

void registerZorMenu(Registry& r) {
  r.add(Programs::ZORMENU, [](Context& ctx) { return std::make_unique<ZorMenu>(ctx); });
}

}  // namespace zor
