// ZORBAYN: the Bayesian analysis module. Its own program options menu loads
// the two built-in examples, sets up a problem of S states and C predictions
// for the table editor (which holds the conditional and prior tables and
// hands back here), shows the quick review, and reports the information
// entered and the marginal and revised probabilities on the screen, the
// printer or a results file.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bayes/bayes_report.h"
#include "bayes/bayes_stats.h"
#include "framework/modules/bayn.h"
#include "framework/numbers.h"
#include "framework/options_menu.h"
#include "framework/output.h"
#include "framework/program.h"
#include "framework/programs.h"

namespace zor {

namespace {

const OptionsMenuLayout& menuLayout() {
  static const OptionsMenuLayout layout = [] {
    OptionsMenuLayout l;
    l.items = {"  =  ENTER DATA FROM KEYBOARD", "  =  ENTER EXAMPLE PROBLEM #1", "  =  ENTER EXAMPLE PROBLEM #2",
               "  =  VIEW CURRENT PROBLEM",     "  =  EDIT CURRENT PROBLEM",     "  =  QUICK REVIEW",
               "  =  RUN PROBLEM",              "  =  RETURN TO MAIN MENU",      "  =  QUIT"};
    l.frameRole = OptionsMenuLayout::Role::Misc;
    l.descriptionRole = OptionsMenuLayout::Role::Border;
    l.prompt = "Enter a number (1-9) for your selection from this menu & ";
    l.flashColumn = 29;
    return l;
  }();
  return layout;
}

// View, edit and run need a problem.
const std::vector<int> kNeedData = {4, 5, 7};

// Statement numbers of the guarded operations.
constexpr int kQuickReview = 15100;

// The built-in examples: rows are states, columns predictions. Their values
// are the single-precision numbers 0.1 ... 0.9 widened to double.
struct Example {
  std::vector<std::vector<float>> conditional;
  std::vector<float> priors;
};

const Example& example(int n) {
  static const Example first{{{0.9f, 0.1f}, {0.2f, 0.8f}}, {0.9f, 0.1f}};
  static const Example second{{{0.8f, 0.2f}, {0.6f, 0.4f}, {0.3f, 0.7f}, {0.1f, 0.9f}}, {0.2f, 0.4f, 0.3f, 0.1f}};
  return n == 1 ? first : second;
}

class ZorBayn : public Program {
 public:
  explicit ZorBayn(Context& ctx) : Program(ctx) {}

  void run() override {
    drawOptionsMenu(ui, menuLayout());
    for (;;) {
      const int choice = readOptionChoice(ui, menuLayout(), kNeedData);
      s.actionCode = choice;
      if (choice == 9) {
        con.cls();
        endRun();
      }
      con.color(s.inputColor[kind::kModuleMenus], s.background[kind::kModuleMenus]);
      con.printAt(20, 9, blanks(70));
      switch (choice) {
        case 1:
          // Esc at the set-up's first question gives back the problem as it is.
          keepStateBeforeSetUp(s);
          openWorkPopUp(ui, 5);
          resetProblem();
          setUpProblem();
          restoreStateBeforeSetUp(s);
          break;
        case 2:
        case 3: {
          const PopUp popUp = openWorkPopUp(ui, 7);
          resetProblem();
          loadExample(choice - 1);
          showLoadedMessage(ui);
          con.locate(12, 1);
          ui.restorePopUp(popUp);
          continue;
        }
        case 4:
          report(false);
          break;
        case 5:
          handOverWithRetry(Programs::ZORTABLE);
        case 6:
          showQuickReview();
          break;
        case 7:
          s.dataState = 2;
          analysis_ = bayn::analyse(problem().conditional, problem().priors);
          report(true);
          break;
        default:
          handOverWithRetry(Programs::ZORMENU);
      }
      drawOptionsMenu(ui, menuLayout());
    }
  }

 private:
  bayn::Problem problem() const { return bayn::readProblem(s); }

  // Clears the problem before a new one: columns 1 to 25, points 1 to 100
  // (the kept tables among them).
  void resetProblem() {
    s.columnCount = 0;
    for (int k = 1; k <= 25; ++k) {
      for (int j = 1; j <= 100; ++j) s.dataTable[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] = 0;
      s.pointCount[static_cast<std::size_t>(k)] = 0;
      s.columnName[static_cast<std::size_t>(k)].clear();
    }
    s.currentFileName.clear();
    s.dataState = 0;
  }

  void loadExample(int n) {
    const Example& e = example(n);
    s.observationCount = static_cast<int>(e.priors.size());
    s.columnCount = static_cast<int>(e.conditional.front().size());
    for (int st = 1; st <= s.observationCount; ++st) {
      const auto& row = e.conditional[static_cast<std::size_t>(st - 1)];
      for (int c = 1; c <= s.columnCount; ++c) bayn::conditional(s, st, c) = row[static_cast<std::size_t>(c - 1)];
      bayn::prior(s, st) = e.priors[static_cast<std::size_t>(st - 1)];
    }
  }

  // The numbers of states and predictions, asked until the user says the
  // problem is set up correctly; then the table editor. Esc at the first
  // question returns instead.
  void setUpProblem() {
    for (;;) {
      ui.kind = kind::kNewEntry;
      ui.clearScreenWithTitle();
      ui.useMisc();
      con.printAt(4, 16, s.moduleCode + "..." + s.messages[12] + " for keyboard entry");
      ui.useInput();
      con.printAt(7, 32, "Table Dimensions");
      ui.useMessage();
      con.printAt(10, 10, "Enter Number of States (Rows: 1-20) and " + s.promptSuffix);
      con.locate(10, 70);
      const std::optional<float> states = ui.readNumberOrEsc(1, bayn::kMaxStates);
      if (!states) return;
      s.observationCount = roundInt(*states);
      ui.useMessage();
      con.printAt(12, 10, "Enter Number of Predictions (Cols: 1-20) and " + s.promptSuffix);
      con.locate(12, 70);
      s.columnCount = roundInt(ui.readNumber(1, bayn::kMaxPredictions));
      ui.useMisc();
      con.printAt(16, 10, "Is the problem set up correctly? Y/N and " + s.promptSuffix);
      if (ui.readChoice("YN") == 'Y') break;
    }
    s.entryMode.clear();
    s.beforeSetUp.reset();
    handOverWithRetry(Programs::ZORTABLE);
  }

  void showQuickReview() {
    ui.kind = kind::kModuleMenus;
    ui.clearScreenWithTitle();
    con.color(s.inputColor[kind::kModuleMenus]);
    con.newLine();
    con.newLine();
    printQuickReview(ui, machine, moduleInfo(bayn::kModule).review, kQuickReview);
    con.locate(24, 1);
    ui.waitForEnter();
  }

  // The output menu of the report until R, which leaves the results.
  void report(bool withResults) {
    OutputRun out(ui, machine);
    out.offerDataDisk = true;
    out.errorBox = ErrorBox::Tall;
    for (;;) {
      if (out.showOutputMenu() == 'R') {
        s.dataState = 1;
        return;
      }
      out.performOutput([&] {
        const bayn::Problem p = problem();
        bayn::BayesReport r(ui, out);
        r.start();
        bayn::printInformationEntered(r, p);
        r.endSection(withResults);
        if (!withResults) return;
        bayn::printResults(r, p, analysis_);
        r.endSection(false);
      });
    }
  }

  bayn::Analysis analysis_;
};

}  // namespace

void registerZorBayn(Registry& r) {
  r.add(Programs::ZORBAYN, [](Context& ctx) { return std::make_unique<ZorBayn>(ctx); });
}

}  // namespace zor
