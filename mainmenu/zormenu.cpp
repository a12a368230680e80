// ZORMENU: the main menu of the twelve modules and Exit. The chosen module's
// code, name and description lines go into the shared state block and the
// program that runs the module is started.
#include <array>
#include <cmath>
#include <memory>

#include "framework/guard.h"
#include "framework/numbers.h"
#include "framework/program.h"
#include "framework/programs.h"

namespace zor {

namespace {

struct ModuleRow {
  const char* code;
  const char* name;
  const char* description1;
  const char* description2;
};

// The leading and trailing blanks of the description lines belong to them:
// the options menu centres them.
constexpr std::array<ModuleRow, 12> kModules = {{
    {"DBAS", "Data Base Management", "", ""},
    {"DSTA", "Descriptive Statistics", " THIS PROGRAM COMPUTES A NUMBER OF STATISTICAL PARAMETERS ",
     " FOR BOTH RAW AND GROUP DATA "},
    {"PROB", "Probability Functions", " THIS PROGRAM CALCULATES PROBABILITY VALUES ",
     " FOR SELECTED STATISTICAL FUNCTIONS "},
    {"RAND", "Random Sampling", " THIS PROGRAM GENERATES MULTIPLE DIGIT RANDOM NUMBERS ",
     " AND ILLUSTRATES THE CENTRAL LIMIT THEOREM "},
    {"HYPT", "Hypothesis Testing", " THIS PROGRAM PERFORMS HYPOTHESIS TESTING FOR ONE OR TWO POPULATIONS ",
     " WITH SMALL OR LARGE SAMPLES "},
    {"CHIS", "Chi-Square Analysis", " THIS PROGRAM PERFORM CHI-SQUARE ANALYSIS FOR BOTH ",
     " GOODNESS OF FIT AND TESTS FOR INDEPENDENCE "},
    {"SREG", "Bi-Variate Analysis", " THIS PROGRAM DEVELOPS A REGRESSION LINE ", " FOR A SINGLE INDEPENDENT VARIABLE "},
    {"MREG", "Multiple Variable Regression", " THIS PROGRAM DEVELOPS A REGRESSION LINE ",
     " FOR TWO TO NINE INDEPENDENT VARIABLES "},
    {"ANOV", "Analysis of Variance", " THIS PROGRAM PERFORMS AN ANALYSIS OF VARIANCE ",
     " FOR ONE OR TWO INDEPENDENT VARIABLES "},
    {"NPAR", "Non-Parametric Statistics", " THIS PROGRAM CONTAINS SEVERAL STATISTICAL PROCEDURES FOR ANALYZING ",
     " DISTRIBUTION FREE APPLICATIONS, INCLUDING RANK ORDER PROBLEMS "},
    {"BAYN", "Bayesian Analysis", " THIS PROGRAM COMPUTES REVISED MARGINAL AND CONDITIONAL PROBABILITIES ",
     " FROM PRIOR PROBABILITY DATA "},
    {"TIMS", "Time Series Analysis", " THIS PROGRAM DEVELOPS A TIME SERIES MODEL USING MOVING AVERAGES, ",
     " EXPONENTIAL SMOOTHING, AND REGRESSION TECHNIQUES "},
}};

constexpr int kExit = 13;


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
      const ModuleRow& m = kModules[static_cast<std::size_t>(n - 1)];
      con.color(n % 2 == 1 ? s.messageColor[0] : s.inputColor[0]);
      con.printAt(n + 5, 20, formatUsing(" ## ", n) + "  =  " + m.code + " - " + m.name);
    }
    con.color(s.messageColor[0]);
    con.printAt(18, 20, formatUsing(" ## ", kExit) + "  =  EXIT - Return to Operating System");

    con.color(s.inputColor[0]);
    con.printAt(23, 9, s.messages[0] + s.messages[2] + s.promptSuffix);
    answerRow_ = con.row();
    answerColumn_ = con.col();
  }

  int readMenuChoice() {
    for (;;) {
      con.color(s.inputColor[0]);
      con.locate(answerRow_, answerColumn_);
      const int n = menuAnswer(ui.lineInput());
      if (n >= 1 && n <= kExit) return n;
      con.printAt(answerRow_, answerColumn_, blanks(6));
    }
  }

  [[noreturn]] void startModule(int choice) {
    const ModuleRow& m = kModules[static_cast<std::size_t>(choice - 1)];
    s.entryMode.clear();
    s.actionCode = file_action::kNone;
    s.moduleCode = m.code;
    s.moduleName = m.name;
    s.moduleDescription1 = m.description1;
    s.moduleDescription2 = m.description2;
    s.currentFileName.clear();
    s.dataState = 0;
    switch (choice) {
      case 1: handOverWithRetry(Programs::ZORDBAS);
      case 3:
      case 4: handOverWithRetry(Programs::ZORPRRA);
      case 11: handOverWithRetry(Programs::ZORBAYN);
      default: handOverWithRetry(Programs::ZORFULL);
    }
  }

  int answerRow_ = 23;
  int answerColumn_ = 1;
};

}  // namespace

void registerZorMenu(Registry& r) {
  r.add(Programs::ZORMENU, [](Context& ctx) { return std::make_unique<ZorMenu>(ctx); });
}

}  // namespace zor
