// ZORENTRY: the entry dispatch, the new-problem sequence of every module and
// the question routines it shares with the checks and the edit menu.
#include "entry/zorentry.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "framework/aids.h"
#include "framework/modules/all.h"
#include "framework/numbers.h"
#include "framework/programs.h"

namespace zor {

void registerZorEntry(Registry& r) {
  r.add(Programs::ZORENTRY, [](Context& ctx) { return std::make_unique<ZorEntry>(ctx); });
}

// A new problem is recognised by an empty mode together with data state 0. An empty mode with any
// other data state matches no sequence and ends in reportUnknownMode.
void ZorEntry::run() {
  if (s.dataState == 0 && s.entryMode.empty()) {
    newProblemSequence();
  } else if (s.entryMode == entry_mode::kNew) {
    typedProblemSequence();
  } else if (s.entryMode == entry_mode::kData) {
    fetchedProblemSequence();
  } else if (s.entryMode == entry_mode::kEdit) {
    editSequence();
  } else {
    reportUnknownMode();
  }
}

// A hand-over that leaves ZORENTRY in a mode it has no sequence for is a fault
// of the program that started it: say so instead of ending without a word.
void ZorEntry::reportUnknownMode() {
  ui.kind = kind::kMiscMessages;
  ui.clearScreenWithTitle(TitleStyle::Entry);
  std::string mode = s.entryMode.substr(0, 20);
  // The mode is shown inside one centred line, so control characters become blanks. Without the
  // cast, characters above 127 would count as negative where char is signed and be blanked too.
  std::replace_if(mode.begin(), mode.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
  ui.useInput();
  ui.printCentred(9, "INTERNAL ERROR IN ZORENTRY");
  ui.useMessage();
  ui.printCentred(11, "Started with the unknown entry mode \"" + mode + "\" and data state" +
                          plainInteger(s.dataState));
  ui.printCentred(13, "The run ends here - please report this error.");
  ui.useInput();
  ui.waitForEnter(24);
  endRun();
}

// ------------------------------------------------------------ screen helpers

void ZorEntry::entryClear() { ui.clearScreenWithTitle(TitleStyle::Entry); }

void ZorEntry::atIndent(std::string_view text) { atColumn(kIndent, text); }

// Changes the column and keeps the row, so several texts can share a line, such as a list heading
// and its first option.
void ZorEntry::atColumn(int column, std::string_view text) {
  con.locate(con.row(), column);
  con.print(text);
}

void ZorEntry::lineEnds(int k) {
  for (int i = 0; i < k; ++i) con.newLine();
}

void ZorEntry::toAnswer() { ui.toAnswerColumn(kAnswerColumn); }

// Rows 24 and 25 take 79 blanks, so that nothing wraps or scrolls.
void ZorEntry::blankRows(int from, int to) {
  for (int r = from; r <= to; ++r) con.printAt(r, 1, blanks(r >= 24 ? 79 : 80));
  con.locate(from, 1);
}

bool ZorEntry::isAny(std::initializer_list<Module> modules) const {
  return std::find(modules.begin(), modules.end(), moduleOf(s)) != modules.end();
}

// ------------------------------------------------------ new-problem sequence

void ZorEntry::newProblemSequence() {
  // The order of the questions matters. The columns come before the points, because askPointCount
  // fills one count per column; the points and alpha come before the critical value, whose prompt
  // uses both. The loop is left only by a hand-over.
  for (;;) {
    // Set again on every pass, so that after an N the first question can once more be left with
    // Esc.
    firstQuestion_ = true;
    ui.kind = kind::kNewEntry;
    // Two unmatched samples come straight from the hypothesis form, whose
    // counts form clears the screen itself.
    if (!(is(Module::HYPT) && s.problemOption3 == hypt::kUnmatched)) {
      entryClear();
      const std::string what =
          is(Module::DBAS) ? std::string("Set Up New File") : s.messages[12] + " for Keyboard Entry";
      ui.printCentred(3, s.moduleName + " - " + what);
      con.locate(6, 1);
    }
    if (isAny({Module::DSTA, Module::CHIS, Module::MREG, Module::NPAR, Module::TIMS})) askModuleOptions();
    if (is(Module::ANOV)) {
      // A levelCount of 0 tells askColumnCount to ask for one or two variables. The answer arrives
      // in columnCount and moves to levelCount, where askGroupCounts expects the number of
      // factors.
      s.levelCount = 0;
      askColumnCount();
      s.levelCount = s.columnCount;
    }
    if (isAny({Module::MREG, Module::DBAS})) askColumnCount();
    if (is(Module::DSTA)) s.columnCount = dsta::isGroupData(s) ? 3 : 1;
    if (is(Module::CHIS)) {
      if (chis::isGoodnessOfFit(s)) {
        s.columnCount = 2;
      } else {
        askColumnCount();
      }
    }
    if (isAny({Module::SREG, Module::NPAR})) s.columnCount = 2;
    if (is(Module::SREG)) s.dependentVariable = sreg::kDependentColumn;
    if (is(Module::ANOV)) askGroupCounts();
    if (is(Module::TIMS)) s.columnCount = 1;
    if (isAny({Module::DSTA, Module::CHIS, Module::SREG, Module::MREG, Module::TIMS})) askPointCount();
    // One sample, or two matched ones, have a single common size. Two unmatched samples may differ
    // in size and get the counts form further down, with at least 2 points each.
    if (is(Module::HYPT) && (s.columnCount == 1 || (s.columnCount == 2 && s.problemOption3 == hypt::kMatched))) askPointCount();
    // askPointCount gives every column the same count, so the first one stands for all.
    if (is(Module::MREG)) s.observationCount = s.pointCount[1];
    if (isAny({Module::CHIS, Module::SREG, Module::ANOV, Module::NPAR})) askAlpha();
    if (isAny({Module::CHIS, Module::SREG})) {
      // Works from the row and column counts, so it must follow the questions that set them.
      computeDegreesOfFreedom();
      askCriticalValue();
    }
    if (isAny({Module::NPAR, Module::ANOV, Module::DBAS})) entryForm(FormMode::Counts, 1, 100);
    if (is(Module::HYPT) && s.problemOption3 == hypt::kUnmatched && s.columnCount == 2) entryForm(FormMode::Counts, 2, 100);

    if (isAny({Module::NPAR, Module::ANOV, Module::MREG, Module::SREG, Module::DBAS})) {
      entryForm(FormMode::Names);
    } else if (is(Module::DSTA)) {
      if (dsta::isGroupData(s)) {
        dsta::nameGroupColumns(s);
      } else {
        askSingleName();
      }
    } else if (is(Module::CHIS)) {
      if (chis::isIndependence(s)) {
        entryForm(FormMode::Names);
      } else {
        // A goodness-of-fit problem has two columns with fixed names, so none is asked for.
        s.columnName[1] = "Obs";
        s.columnName[2] = "Exp";
      }
    } else if (is(Module::TIMS)) {
      askSingleName();
    } else if (is(Module::HYPT)) {
      if (s.columnCount == 2) {
        entryForm(FormMode::Names);
      } else {
        askSingleName();
      }
    }

    ui.useMisc();
    con.printAt(23, 13, std::string("Is the ") + (is(Module::DBAS) ? "file" : "problem") +
                            " set up correctly? Y/N and " + s.promptSuffix);
    const char answer = ui.readChoice("YN");
    if (answer == 'Y') {
      s.beforeSetUp.reset();  // the set-up is done: nothing to give back
      handOverWithRetry(Programs::ZORTABLE);
    }
    // Reached on N only, as the hand-over above does not come back. The number of samples and
    // their matching are not asked in this sequence, so a hypothesis problem returns to its own
    // form instead of going round the loop.
    if (is(Module::HYPT)) handOverWithRetry(Programs::ZORHYPT);
    // N: every question again, from the heading on.
  }
}

// Only the first question of a set-up can be left with Esc. The first answer clears
// firstQuestion_, and later calls read without that way out. The code relies on leaveSetUp not
// returning, since answer is empty in that case.
char ZorEntry::readSetUpChoice(std::string_view allowed) {
  if (!firstQuestion_) return ui.readChoice(allowed);
  const std::optional<char> answer = ui.readChoiceOrEsc(allowed);
  if (!answer) leaveSetUp();
  firstQuestion_ = false;
  return *answer;
}

// The counterpart of readSetUpChoice for numbers, sharing the same flag, so whichever of the two
// is asked first offers Esc.
float ZorEntry::readSetUpNumber(float lo, float hi) {
  if (!firstQuestion_) return ui.readNumber(lo, hi);
  const std::optional<float> answer = ui.readNumberOrEsc(lo, hi);
  if (!answer) leaveSetUp();
  firstQuestion_ = false;
  return *answer;
}

// The state is put back before the hand-over, so the next program starts with the problem as it
// was before the set-up. The set-up of a file goes back to ZORDBAS, the others to ZORFULL.
void ZorEntry::leaveSetUp() {
  restoreStateBeforeSetUp(s);
  handOverWithRetry(is(Module::DBAS) ? Programs::ZORDBAS : Programs::ZORFULL);
}

// ---------------------------------------------------------- question routines

void ZorEntry::askModuleOptions() {
  // Starts a new entry without leftovers from an earlier pass; the test of problemOption2 at the
  // end depends on it. An edit keeps the options it does not ask for.
  if (ui.kind == kind::kNewEntry) {
    s.problemOption1 = 0;
    s.problemOption2 = 0;
    s.problemOption3 = 0;
  }
  // The first option shares the row of the heading, and a blank row closes the list, so a list of
  // n options moves the cursor down n + 1 rows.
  auto optionList = [&](const std::vector<std::string>& lines) {
    ui.useInput();
    atIndent("OPTIONS:");
    ui.useMessage();
    for (const auto& line : lines) {
      atColumn(kIndent + 20, line);
      con.newLine();
    }
    con.newLine();
  };
  auto ask = [&](std::string_view question, std::string_view allowed) {
    ui.useMessage();
    atIndent(question);
    con.print(" & " + s.promptSuffix);
    toAnswer();
    const char a = readSetUpChoice(allowed);
    lineEnds(2);
    return a;
  };

  ui.useMessage();
  if (is(Module::DSTA)) {
    s.problemOption1 = ask("Raw or Group Data: Enter R or G", "RG") == 'G' ? dsta::kGroupData : dsta::kRawData;
  } else if (is(Module::MREG)) {
    s.problemOption1 = ask("Raw or Correlation Data: Enter R or C", "RC") == 'C' ? mreg::kCorrelationData : mreg::kRawData;
  } else if (is(Module::CHIS)) {
    optionList({"1 = Goodness of Fit", "2 = Test for Independence"});
    s.problemOption1 = ask("Enter a number (1-2) for test type", "12") == '1' ? chis::kGoodnessOfFit : chis::kIndependence;
  } else if (is(Module::NPAR)) {
    optionList({"1 = Wilcoxon Rank-Sum Test", "2 = Mann-Whitney Test", "3 = Wilcoxon Signed-Rank Test",
                "4 = Spearman Rank Correlation"});
    // Turns the digit into its number: '3' - '0' is 3.
    s.problemOption1 = ask("Enter a number (1-4) for test type", "1234") - '0';
    if (s.problemOption1 == npar::kSpearman) {
      ui.useMisc();
      atColumn(23, "Spearman Model REQUIRES Rank Data!");
      lineEnds(2);
      ui.useMessage();
    }
  } else if (is(Module::TIMS)) {
    optionList({"1 = Trend", "2 = Classical"});
    s.problemOption1 = ask("Enter a number (1-2) for test type", "12") == '1' ? tims::kTrend : tims::kClassical;
    if (tims::isClassical(s)) {
      ui.useMessage();
      atIndent("Seasonal Analysis? Y/N and " + s.promptSuffix);
      toAnswer();
      s.problemOption2 = ui.readChoice("YN") == 'Y' ? tims::kSeasonal : 0;
      lineEnds(2);
    }
    // Still 0 for a trend and for a classical problem that is not seasonal, which need a method. A
    // seasonal one has kSeasonal here and skips the question.
    if (s.problemOption2 == 0) askAnalysisMethod(tims::isClassical(s));
  }
}

// The method list takes the place of the lines just printed: 5 rows up after
// the trend question, 7 after the classical and seasonal questions.
void ZorEntry::askAnalysisMethod(bool classical) {
  // In a new entry the options start on row 6. After the trend question the cursor is on row 11,
  // after the seasonal one on row 13, and 11 - 5 and 13 - 7 both lead back to row 6.
  con.locate(con.row() - (classical ? 7 : 5), 1);
  ui.useInput();
  atIndent("ANALYSIS METHOD:");
  ui.useMessage();
  for (std::string_view line : {"1 = Moving Averages", "2 = Exponential Smoothing", "3 = Least Squares"}) {
    atColumn(kIndent + 20, line);
    con.newLine();
  }
  // Wipes out the earlier questions under the new list. For a list starting on row 6 these are
  // rows 9-11, and moving back 2 from row 12 puts the prompt on row 10.
  for (int i = 0; i < 3; ++i) con.printLine(blanks(79));
  con.locate(con.row() - 2, kIndent);
  con.print("Enter a number (1-3) for Analysis Type & " + s.promptSuffix);
  toAnswer();
  s.problemOption2 = ui.readChoice("123") - '0';
  lineEnds(2);
  ui.useMessage();
  if (s.problemOption2 == tims::kExponentialSmoothing) {
    atIndent("Enter Smoothing Coefficient & " + s.promptSuffix);
    toAnswer();
    // A smoothing coefficient is a weight between 0 and 1.
    s.criticalValue = ui.readValue(0.0f, 1.0f);
    lineEnds(2);
  } else if (s.problemOption2 == tims::kLeastSquares) {
    atIndent("Linear or Logarithmic Trend: (L/O) & " + s.promptSuffix);
    toAnswer();
    s.problemOption3 = ui.readChoice("LO") == 'L' ? tims::kLinear : tims::kLogarithmic;
    lineEnds(2);
  }
}

// The answer goes to columnCount whatever is being counted. For ANOV the question depends on
// levelCount: 0 asks for the number of variables, 1-2, and anything else for the groups of one
// variable, 2-5.
void ZorEntry::askColumnCount() {
  std::string what = "Variables";
  int lo = 2;
  int hi = 10;
  if (is(Module::DBAS)) {
    lo = 1;
  } else if (is(Module::ANOV)) {
    if (s.levelCount == 0) {
      lo = 1;
      hi = 2;
    } else {
      what = "Groups";
      // Five is also the most rows and columns that the grid of the entry form can show.
      hi = 5;
    }
  } else if (is(Module::CHIS)) {
    what = "Columns";
  }
  ui.useMessage();
  atIndent("Number of " + what + ": Enter" + plainInteger(lo) + "-" + plainInteger(hi) + " & " + s.promptSuffix);
  toAnswer();
  const float v = readSetUpNumber(static_cast<float>(lo), static_cast<float>(hi));
  lineEnds(2);
  s.columnCount = roundInt(v);
}

// One factor: the number of groups. Two factors: the rows (levelCount) and the
// columns (columnCount) of the grid of cells.
void ZorEntry::askGroupCounts() {
  lineEnds(2);
  // On entry levelCount is the number of factors, 1 or 2. With two, the first answer is the rows
  // and is moved out of columnCount before the second question overwrites it. Answers 3 and 4 give
  // levelCount 3 and columnCount 4, a grid of 12 cells.
  if (s.levelCount == 2) {
    ui.useMisc();
    atIndent("Variable #1 (Rows)");
    lineEnds(2);
  }
  askColumnCount();
  // One factor keeps levelCount at 1, which the entry form takes as a plain list.
  if (s.levelCount == 1) return;
  s.levelCount = s.columnCount;
  lineEnds(1);
  ui.useMisc();
  atIndent("Variable #2 (Columns)");
  lineEnds(2);
  askColumnCount();
}

// Needs columnCount already set, both for the lower limit of MREG and for the number of counts to
// fill.
void ZorEntry::askPointCount() {
  std::string what = "Data Points";
  int lo = 1;
  int hi = 100;
  const bool seasonal = is(Module::TIMS) && tims::isSeasonal(s);
  if (is(Module::HYPT)) {
    what = "Points in Sample";
    lo = 2;
  } else if (is(Module::DSTA) && dsta::isGroupData(s)) {
    what = "Groups";
    lo = 2;
    hi = 10;
  } else if (is(Module::CHIS)) {
    what = "Rows";
    lo = 2;
    hi = 10;
  } else if (seasonal) {
    what = "Years";
    lo = 2;
    hi = 10;
  } else if (is(Module::TIMS)) {
    lo = 3;
  } else if (is(Module::SREG)) {
    // With at least 4 points, computeDegreesOfFreedom gives 2 or more.
    lo = 4;
  } else if (is(Module::MREG)) {
    // One point more than there are variables: 4 variables ask for at least 5 points.
    lo = s.columnCount + 1;
  }
  ui.useMessage();
  atIndent("Number of " + what + ": Enter" + plainInteger(lo) + "-" + plainInteger(hi) + " & " + s.promptSuffix);
  toAnswer();
  int n = floorInt(readSetUpNumber(static_cast<float>(lo), static_cast<float>(hi)));
  lineEnds(1);
  if (seasonal) {
    // From here on n is points, not years: 5 years become 20 points, and the limit of 10 years
    // gives 40.
    n *= 4;  // a year is four quarters
    ui.useInput();
    atIndent("Number of points = " + plainInteger(n));
    con.newLine();
    ui.useMessage();
  }
  // All columns get the same count. The clamp keeps the index within 1 to 25, and a columnCount of
  // 0 fills nothing.
  for (int k = 1; k <= std::clamp(s.columnCount, 0, 25); ++k) s.pointCount[k] = n;
}

void ZorEntry::askSingleName() {
  ui.useMessage();
  atIndent("Enter Variable Name (0-5 char.) & " + s.promptSuffix);
  toAnswer();
  // The answer's position is kept, since each new try and the final display go back to it.
  const int r = con.row();
  const int c = con.col();
  ui.useInput();
  std::string name;
  // Asks again until the name has at most five characters. An empty answer becomes a single space,
  // as in the names form, so the stored name is never empty.
  do {
    ui.blankAnswer(r, c, 10, name);
    name = ui.lineInput();
    if (name.empty()) name = " ";
  } while (name.size() > 5);
  s.columnName[1] = name;
  con.printAt(r, c, "  " + name);
}

void ZorEntry::askAlpha() {
  ui.useMessage();
  atIndent("Enter Alpha Error ( 0 - 1 ) and " + s.promptSuffix);
  toAnswer();
  s.alphaError = ui.readValue(0.0f, 1.0f);
  lineEnds(2);
}

// SREG loses two degrees, so 12 points give 10. Modules without a branch here keep the value they
// had.
void ZorEntry::computeDegreesOfFreedom() {
  if (is(Module::SREG)) {
    s.degreesOfFreedom = static_cast<float>(s.pointCount[1] - 2);
  } else if (is(Module::CHIS)) {
    s.degreesOfFreedom = static_cast<float>(chis::degreesOfFreedom(s));
  } else if (is(Module::MREG)) {
    // The error's, which the critical T of a coefficient goes with.
    s.degreesOfFreedom = static_cast<float>(mreg::criticalValueDegrees(s).error);
  }
}

// Needs s.alphaError and s.degreesOfFreedom to be set, as both go into the prompt or its aid.
void ZorEntry::askCriticalValue() {
  ui.useInput();
  atIndent("Degrees of Freedom: " + plainSingle(s.degreesOfFreedom));
  lineEnds(2);
  ui.useMessage();
  std::string what;
  if (is(Module::SREG)) {
    // The T-value is asked for half of alpha: 0.05 is shown as 0.025.
    what = "T-Value (Alpha/2 =" + plainDouble(s.alphaError * 0.5) + ")";
  } else if (is(Module::CHIS)) {
    what = "Chi Square Value";
  } else {
    what = "T-Value";
  }
  atIndent("Enter Critical " + what + " & " + s.promptSuffix);
  toAnswer();
  // The aid goes on the row below the prompt and has to be there before the answer is read.
  aids::showPromptAid(ui, con.row() + 1, kIndent,
                      is(Module::CHIS) ? aids::chiSquareLine(s.alphaError, s.degreesOfFreedom)
                                       : aids::tLine(s.alphaError, s.degreesOfFreedom, true));
  s.criticalValue = ui.readValue(0.0f, 1E+11f);
  lineEnds(1);
}

void ZorEntry::askCriticalF() {
  ui.useInput();
  // Both degrees are taken from the model here, because s.degreesOfFreedom holds only the error's.
  const mreg::CriticalDegrees degrees = mreg::criticalValueDegrees(s);
  atIndent("Degrees of Freedom: " + plainInteger(degrees.regression) + "/" + plainInteger(degrees.error));
  lineEnds(2);
  ui.useMessage();
  atIndent("Enter Critical F-Value & " + s.promptSuffix);
  toAnswer();
  aids::showPromptAid(ui, con.row() + 1, kIndent, aids::fLine(s.alphaError, degrees.regression, degrees.error));
  s.criticalF = ui.readValue(0.0f, 1E+11f);
  lineEnds(1);
}

}  // namespace zor
