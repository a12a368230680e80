// Completing and checking a problem: after the values were typed in the table
// editor ("NEW") or fetched from the data disk ("DATA"). The file's columns
// are mapped onto the roles of the module, chi-square values categorised, the
// data checked, the missing statistics asked; a problem that fails goes back
// to the table editor or to the choice of another file.
#include <algorithm>

#include "entry/checks.h"
#include "entry/zorentry.h"
#include "framework/modules/all.h"
#include "framework/numbers.h"

namespace zor {

namespace {

const std::string kTwoColumns = "PROBLEM REQUIRES" + plainInteger(2) + "COLUMNS";

}  // namespace

// ------------------------------------------------------------- the sequences

void ZorEntry::fetchedProblemSequence() {
  // Hypothesis data are chosen and checked by the hypothesis form.
  if (is(Module::HYPT)) handOverWithRetry(Programs::ZORHYPT);
  ui.kind = kind::kNewEntry;
  // Only analysis of variance has a second factor.
  if (s.levelCount > 1 && !is(Module::ANOV)) {
    refuseFile({"TWO-FACTOR ANALYSIS OF VARIANCE DATA", "CAN ONLY BE USED WITH ANOV"});
  }
  // A file without columns leaves nothing to choose: the column questions
  // could never be answered.
  if (s.columnCount < 1) refuseFile({"THE FILE HOLDS NO DATA COLUMNS"});
  // A line fitted or a rank test made of one column against itself is no
  // problem at all.
  if (isAny({Module::SREG, Module::NPAR}) && s.columnCount < 2) refuseFile({kTwoColumns});
  showFileData();
  con.locate(12, 1);
  if (isAny({Module::DSTA, Module::CHIS, Module::MREG, Module::NPAR, Module::TIMS})) askModuleOptions();

  const bool goodnessOfFit = is(Module::CHIS) && chis::isGoodnessOfFit(s);
  // The observed frequencies are not their own expectations either.
  if (goodnessOfFit && s.columnCount < 2) refuseFile({kTwoColumns});
  if (is(Module::CHIS) && !goodnessOfFit && (s.columnCount < 2 || s.columnCount > 10)) {
    refuseFile({"PROBLEM REQUIRES" + plainInteger(2) + "to" + plainInteger(10) + "COLUMNS"});
  }
  if (is(Module::MREG) && (s.columnCount < 2 || s.columnCount > 10)) {
    refuseFile({"PROBLEM REQUIRES" + plainInteger(2) + "to" + plainInteger(10) + "VARIABLES"});
  }

  if (is(Module::TIMS) || (is(Module::DSTA) && !dsta::isGroupData(s))) s.setupList[0] = 1;
  if (isAny({Module::NPAR, Module::SREG}) || goodnessOfFit) s.setupList[0] = 2;
  if (is(Module::DSTA) && dsta::isGroupData(s)) s.setupList[0] = 3;

  if (isAny({Module::TIMS, Module::NPAR, Module::SREG, Module::DSTA}) || goodnessOfFit) {
    selectColumns();
    // Paired values and group descriptions need columns of one length.
    const bool paired =
        is(Module::SREG) || (is(Module::DSTA) && dsta::isGroupData(s)) || (is(Module::NPAR) && npar::pairsValues(s));
    if (paired) {
      std::vector<int> chosen(s.setupList.begin() + 1, s.setupList.begin() + 1 + s.setupList[0]);
      if (!entry::sameLengths(s, chosen)) {
        refuseFile({"THE COLUMNS CHOSEN MUST HAVE", "THE SAME NUMBER OF POINTS"});
      }
    }
    moveColumnsIntoPlace();
  }
  if (is(Module::CHIS)) categorizeData();
  if (isAny({Module::TIMS, Module::SREG, Module::CHIS, Module::DSTA})) checkPointRange();
  if (is(Module::TIMS) && tims::isSeasonal(s) && s.pointCount[1] % 4 != 0) {
    refuseFile({"SEASONAL ANALYSIS REQUIRES WHOLE YEARS:", "A MULTIPLE OF 4 POINTS"});
  }
  if (is(Module::DSTA) && dsta::isGroupData(s)) checkGroupIntervals();
  if (goodnessOfFit) {
    checkPercentTotals();
  } else if (is(Module::CHIS)) {
    chis::addContingencyTotals(s);
  }
  if (is(Module::MREG)) checkRegressionData();
  if (isAny({Module::NPAR, Module::ANOV, Module::SREG, Module::CHIS})) askAlpha();
  if (isAny({Module::SREG, Module::CHIS})) {
    computeDegreesOfFreedom();
    askCriticalValue();
  }
  if (is(Module::MREG)) askRegressionSetup(true);
  if (is(Module::SREG)) s.dependentVariable = sreg::kDependentColumn;
  handOverWithRetry(is(Module::DBAS) ? Programs::ZORDBAS : Programs::ZORFULL);
}

void ZorEntry::typedProblemSequence() {
  ui.kind = kind::kNewEntry;
  if (is(Module::DSTA) && dsta::isGroupData(s)) checkGroupIntervals();
  if (is(Module::CHIS)) {
    if (chis::isGoodnessOfFit(s)) {
      checkPercentTotals();
    } else {
      chis::addContingencyTotals(s);
    }
  }
  if (is(Module::MREG)) askRegressionSetup(true);
  saveQuestion();
}

// -------------------------------------------------------- the file's columns

void ZorEntry::showFileData() {
  entryClear();
  ui.useMessage();
  // Prints the columns first to last side by side, each 14 characters wide: the header is
  // right-aligned in 13 plus a blank, and the number mask is 14 long too. The four strings must
  // keep that width or names and values drift apart. firstNumber is the label given to the first
  // column, which lets a second group count from 1 again.
  auto block = [&](int top, int first, int last, int firstNumber) {
    std::string header;
    std::string value1;
    std::string value2;
    std::string dots;
    for (int k = first; k <= last; ++k) {
      std::string h = "Var" + textInteger(k - first + firstNumber) + " " + s.columnName[k];
      if (h.size() > 13) h.resize(13);
      header += blanks(13 - static_cast<int>(h.size())) + h + " ";
      const int n = s.pointCount[k];
      value1 += n >= 1 ? formatUsing(" ########.### ", s.dataTable[k][1]) : blanks(14);
      value2 += n >= 2 ? formatUsing(" ########.### ", s.dataTable[k][2]) : blanks(14);
      dots += n >= 3 ? blanks(7) + rep(249, 6) + " " : blanks(14);
    }
    con.printAt(top, 1, header);
    con.printAt(top + 1, 1, value1);
    con.printAt(top + 2, 1, value2);
    con.printAt(top + 3, 1, dots);
  };
  const int columns = std::clamp(s.columnCount, 0, 25);
  if (s.levelCount > 1) {
    // Two factors: the columns of the first two groups, each numbered from 1.
    const int perGroup = std::min(columns, 5);
    ui.useMisc();
    con.printAt(2, 2, "Group 1");
    ui.useMessage();
    block(3, 1, perGroup, 1);
    ui.useMisc();
    con.printAt(7, 2, "Group 2   ");
    ui.useMessage();
    // The columns of one group lie together in the table, so group 2 begins right after group 1:
    // with 3 columns per group these are columns 4 to 6, labelled 1 to 3.
    block(8, perGroup + 1, std::min(2 * perGroup, 25), 1);
  } else {
    // Two blocks of five: the screen has room for ten columns.
    block(3, 1, std::min(columns, 5), 1);
    if (columns > 5) block(7, 6, std::min(columns, 10), 6);
  }
  ui.useBorder();
  con.printAt(11, 1, rep(240, 79));
  con.newLine();
  ui.useMessage();
}

void ZorEntry::selectColumns() {
  // Clears the old choices but not slot 0, which the caller has already set to the number of
  // roles.
  for (int k = 1; k <= 10; ++k) s.setupList[k] = 0;
  if (s.columnCount == 1) {
    s.setupList[1] = 1;
    s.setupList[2] = 1;
    return;
  }
  const int roles = std::clamp(s.setupList[0], 0, 10);
  for (int k = 1; k <= roles; ++k) {
    std::string role;
    if (is(Module::DSTA)) {
      static const char* const groupRoles[] = {"lower", "upper", "count"};
      // The order of these names is the order checkGroupIntervals relies on after the move: lower
      // limits in column 1, upper limits in column 2, counts in column 3.
      role = dsta::isGroupData(s) ? groupRoles[std::min(k, 3) - 1] : "data";
    } else if (is(Module::TIMS)) {
      role = "analysis";
    } else if (is(Module::SREG)) {
      role = k == 1 ? "independent variable" : "dependent variable";
    } else if (is(Module::NPAR)) {
      role = "population" + textInteger(k);
    } else if (is(Module::CHIS)) {
      role = k == 1 ? "observations" : "expectations";
    } else {
      role = "dependent variable";
    }
    ui.useMessage();
    atIndent("Enter Variable # for " + role + " & " + s.promptSuffix);
    toAnswer();
    s.setupList[k] = floorInt(ui.readNumber(1.0f, static_cast<float>(s.columnCount)));
    lineEnds(1);
  }
}

void ZorEntry::moveColumnsIntoPlace() {
  // The wait message on row 24 moves the cursor, so the row is kept and restored at the end; the
  // next question then goes on where the last one stopped.
  const int row = con.row();
  ui.useMisc();
  con.printAt(24, 20, "moving data into position - please wait");
  const int m = std::clamp(s.setupList[0], 0, 10);
  std::vector<int> chosen(s.setupList.begin() + 1, s.setupList.begin() + 1 + m);
  // A table reduced to some columns or put in another order is no longer the
  // file it came from: a later save asks for a name.
  if (moveColumns(s, chosen, isAny({Module::CHIS, Module::ANOV, Module::NPAR}))) s.currentFileName.clear();
  con.printAt(24, 20, blanks(50));
  con.locate(row, 1);
  ui.useMessage();
}

void ZorEntry::categorizeData() {
  ui.useMessage();
  atIndent("Is the data file categorized? (Y/N) and " + s.promptSuffix);
  toAnswer();
  const char answer = ui.readChoice("YN");
  lineEnds(1);
  if (answer == 'Y') {
    entry::equalizePointCounts(s);
    lineEnds(1);
    return;
  }
  lineEnds(1);
  ui.useMessage();
  atIndent("Enter number of categories (2-10) and " + s.promptSuffix);
  toAnswer();
  const int k = floorInt(ui.readNumber(2.0f, 10.0f));
  lineEnds(2);
  ui.useMisc();
  con.printAt(24, 25, "categorizing data - please wait");

  const int columns = std::clamp(s.columnCount, 0, 10);
  std::vector<std::vector<double>> values;
  for (int i = 1; i <= columns; ++i) {
    // The columns are copied out before any is overwritten, since categorize takes them together
    // and the loop below writes the counts into the same dataTable.
    auto v = columnValues(s, i);
    values.emplace_back(v.begin(), v.end());
  }
  const entry::Categories cats = entry::categorize(values, k);
  for (int i = 1; i <= columns; ++i) {
    const int oldCount = s.pointCount[i];
    for (int c = 1; c <= k; ++c) {
      // cats.counts is indexed by column from 0 but by category from 1, while the table counts
      // both from 1; hence i - 1 beside an unshifted c.
      const int count = cats.counts[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(c)];
      s.summaryMatrix[i][c] = static_cast<float>(count);
      s.dataTable[i][c] = count;
    }
    // Clears what is left of the raw values behind the counts. A column of 30 values put into 4
    // categories keeps counts in rows 1 to 4, gets zeros in rows 5 to 30 and a point count of 4.
    for (int j = k + 1; j <= std::min(oldCount, 100); ++j) s.dataTable[i][j] = 0;
    s.pointCount[i] = k;
  }
  s.currentFileName.clear();  // the table holds counts now, not the file's values
  showFileData();
}

// --------------------------------------------------------------- the checks

void ZorEntry::checkPointRange() {
  int lo = 1;
  int hi = 100;
  if (is(Module::DSTA)) {
    lo = 2;
    if (dsta::isGroupData(s)) hi = 10;
  } else if (is(Module::CHIS)) {
    lo = 2;
    hi = 10;
  } else if (is(Module::SREG)) {
    lo = 4;
  } else if (is(Module::MREG)) {
    // Regression needs more points than variables: with 4 columns at least 5 points.
    lo = s.columnCount + 1;
  } else if (is(Module::TIMS)) {
    if (tims::isSeasonal(s)) {
      lo = 8;
      hi = 40;
    } else {
      lo = 3;
    }
  }
  // Only column 1 is measured. Where columns are moved this is the column of the first role, so
  // the check has to follow moveColumnsIntoPlace; for regression the lengths were compared before
  // the call.
  const int n = s.pointCount[1];
  if (n >= lo && n <= hi) return;
  entryClear();
  ui.useInput();
  con.printAt(10, 22, "PROBLEM REQUIRES" + plainInteger(lo) + "to" + plainInteger(hi) + "POINTS");
  con.printAt(12, 23, "YOU WILL HAVE TO USE ANOTHER FILE");
  ui.waitForEnter(24);
  sendBackForAnotherFile();
}

void ZorEntry::checkGroupIntervals() {
  const int n = s.pointCount[1];
  if (entry::groupIntervalsValid(columnValues(s, 1, n), columnValues(s, 2, n), columnValues(s, 3, n))) return;
  entryClear();
  ui.useInput();
  con.locate(8, 1);
  con.printLine(
      "  Descriptive Statistics Group data tests require interval descriptions in        columns one and two, "
      "with the intervals arranged in ascending order. ");
  con.printLine(
      "  (i.e. the number in col 1, row 1, is the bottom of lowest interval, and           the number in col 2, "
      "row n is the top of the highest interval. )");
  rejectProblem();
}

void ZorEntry::checkPercentTotals() {
  const entry::PercentTotals t = entry::percentTotals(columnValues(s, 1), columnValues(s, 2));
  if (t.accepted) return;
  entryClear();
  ui.useInput();
  con.locate(8, 1);
  con.printLine("  Data for Chi-Square Goodness of Fit testing is precents (x100). ");
  con.printLine("  Both observations and expectations must equal 100.");
  ui.useMessage();
  con.printAt(13, 40, "Observations: " + formatUsing("######.###", t.observed));
  con.printAt(15, 40, "Expectations: " + formatUsing("######.###", t.expected));
  rejectProblem();
}

void ZorEntry::checkRegressionData() {
  // Raw data and a correlation matrix go separate ways. The length of the raw columns is the
  // number of observations; a matrix does not show it, so the user is asked for the population
  // size at the end.
  if (!mreg::isCorrelationData(s)) {
    std::vector<int> all;
    for (int k = 1; k <= s.columnCount; ++k) all.push_back(k);
    // Past this refusal every column has the same count.
    if (!entry::sameLengths(s, all)) refuseFile({"ALL VARIABLES MUST HAVE", "THE SAME NUMBER OF POINTS"});
    checkPointRange();
    s.observationCount = s.pointCount[1];
    return;
  }
  ui.useMisc();
  con.printAt(16, kIndent, "Please wait - checking file for correlation coefficient form...");
  const entry::CorrelationCheck check = entry::checkCorrelationMatrix(s);
  // An unrecognised layout is turned into an error text as well, so the one test on the text below
  // covers both kinds of failure.
  std::string error = check.error;
  if (check.form == entry::CorrelationForm::Unrecognised) error = "Can not understand file structure!";
  ui.useInput();
  if (!error.empty()) {
    con.printAt(18, kIndent, error + " - Use Another File");
    ui.waitForEnter(24);
    sendBackForAnotherFile();
  }
  if (check.form != entry::CorrelationForm::Complete) {
    const bool meansToo = check.form == entry::CorrelationForm::LowerTriangle ||
                          check.form == entry::CorrelationForm::CorrelationsOnly;
    con.printAt(18, kIndent, std::string("Use Edit to fill in Standard Deviations") + (meansToo ? " and Mean Values" : ""));
  }
  // A population must be larger than the number of variables.
  const int lo = s.columnCount + 1;
  ui.useMessage();
  con.printAt(21, kIndent, "Enter Population Size: " + plainInteger(lo) + " -" + plainInteger(100) + "and " + s.promptSuffix);
  toAnswer();
  s.observationCount = roundInt(ui.readNumber(static_cast<float>(lo), 100.0f));
}

// ------------------------------------------------------- regression set-up

void ZorEntry::askRegressionSetup(bool statisticsToo) {
  if (s.entryMode == entry_mode::kData) {
    blankRows(12, 25);
  } else {
    showFileData();
  }
  s.setupList[0] = 1;
  selectColumns();
  const int c = s.columnCount;
  const int dependent = std::clamp(s.setupList[1], 1, std::max(c, 1));
  if (dependent != c) {
    // The dependent variable goes last, the others keep their order.
    const std::vector<int> order = entry::dependentLastOrder(c, dependent);
    for (int k = 1; k <= c; ++k) s.setupList[k] = order[static_cast<std::size_t>(k - 1)];
    s.setupList[0] = c;  // the columns moveColumnsIntoPlace takes
    if (!mreg::isCorrelationData(s)) {
      moveColumnsIntoPlace();
    } else {
      entry::moveCorrelationDependentLast(s, dependent);
      s.currentFileName.clear();
    }
    showFileData();
  } else {
    blankRows(12, 25);
  }
  // After the reorder the dependent variable is the last column.
  s.dependentVariable = c;
  s.setupList[0] = c;

  ui.useInput();
  atIndent("Regression Type:");
  ui.useMessage();
  for (std::string_view line : {"F = Full", "S = Self Stepwise", "A = Auto Stepwise"}) {
    atColumn(30, line);
    con.newLine();
  }
  con.newLine();
  atIndent("Enter a 'F' or a 'S' or an 'A' and " + s.promptSuffix);
  toAnswer();
  const char type = ui.readChoice("FSA");
  s.problemOption2 = type == 'F' ? mreg::kFull : type == 'S' ? mreg::kSelfStepwise : mreg::kAutoStepwise;
  if (s.problemOption2 == mreg::kSelfStepwise) askSteppingSequence();
  if (!statisticsToo) return;

  blankRows(12, 25);
  askAlpha();
  lineEnds(1);
  computeDegreesOfFreedom();
  askCriticalValue();
  lineEnds(1);
  askCriticalF();
}

void ZorEntry::askSteppingSequence() {
  // With c columns there are c - 1 independent variables, and the last step is not asked because
  // one variable is left over. With 6 columns four questions fill steps 1 to 4 and step 5 follows
  // by itself; with 2 columns there is no question.
  const int c = std::clamp(s.columnCount, 2, 10);
  blankRows(12, 25);
  ui.useMisc();
  con.printAt(14, kIndent, "Enter Stepping Sequence for Independent Variables");
  auto labelRow = [](int step) { return step <= 5 ? 16 : 17; };
  // Five labels go in a row, 13 columns apart: step 1 stands at column 5, step 5 at column 57, and
  // step 6 begins the next row at column 5.
  auto labelCol = [](int step) { return 13 * (step <= 5 ? step : step - 5) - 8; };
  ui.useInput();
  for (int step = 1; step <= c - 2; ++step) con.printAt(labelRow(step), labelCol(step), formatUsing("##_=", step));
  std::vector<bool> used(static_cast<std::size_t>(c) + 1, false);
  for (int step = 1; step <= c - 2; ++step) {
    ui.useMessage();
    con.printAt(19, kIndent, "Enter # of independent variable for step" + plainInteger(step) + " and " + s.promptSuffix);
    toAnswer();
    const int r = con.row();
    const int col = con.col();
    int v = 0;
    // A variable already used is refused by asking again at the same spot. An answer is possible
    // at each step, because at most c - 3 of the c - 1 variables are taken when a question is put.
    do {
      con.locate(r, col);
      v = floorInt(ui.readNumber(1.0f, static_cast<float>(c - 1)));
    } while (used[static_cast<std::size_t>(v)]);
    used[static_cast<std::size_t>(v)] = true;
    s.setupList[step] = v;
    ui.useInput();
    con.printAt(labelRow(step), labelCol(step) + 4, s.columnName[v]);
  }
  // Finds the variable left over. With 5 columns and the answers 3, 1, 4 the search stops at 2,
  // and the sequence is 3, 1, 4, 2.
  int last = 1;
  while (last < c - 1 && used[static_cast<std::size_t>(last)]) ++last;
  s.setupList[c - 1] = last;
  ui.useInput();
  con.printAt(22, kIndent, "Step" + plainInteger(c - 1) + "will be with variable " + s.columnName[last]);
  ui.pause(3000);
}

// ------------------------------------------------------------ the refusals

void ZorEntry::rejectProblem() {
  // The way back depends on where the data came from. The lines after this block are meant for
  // typed or edited values and rely on sendBackForAnotherFile not returning.
  if (s.entryMode == entry_mode::kData) {
    ui.useInput();
    con.printAt(20, 23, "You will have to use another file");
    ui.waitForEnter(24);
    sendBackForAnotherFile();
  }
  // Typed or edited values go back to the table editor to be corrected; a new
  // problem can't be run until they pass.
  if (s.entryMode == entry_mode::kNew) s.dataState = 0;
  ui.useInput();
  ui.waitForEnter(24);
  handOverWithRetry(Programs::ZORTABLE);
}

// A fetched file that does not fit the module: the reason, then another file.
void ZorEntry::refuseFile(const std::vector<std::string>& reason) {
  entryClear();
  ui.useInput();
  // Places the reason so that its last line falls on row 10: a single line starts there, two lines
  // start on row 9. The sentence on row 12 stays clear of it.
  int row = 10 - static_cast<int>(reason.size()) + 1;
  for (const auto& line : reason) ui.printCentred(row++, line);
  con.printAt(12, 23, "YOU WILL HAVE TO USE ANOTHER FILE");
  ui.waitForEnter(24);
  sendBackForAnotherFile();
}

void ZorEntry::sendBackForAnotherFile() {
  // The next program finds its orders in s, so these four fields must be set before the hand-over.
  s.currentFileName.clear();
  s.dataState = 0;
  s.entryMode = entry_mode::kData;
  s.actionCode = file_action::kFetch;
  handOverWithRetry(Programs::ZORDFOPP);
}

// ---------------------------------------------------------- the save question

void ZorEntry::saveQuestion() {
  std::string question = "Save edited data in a disk file? Y/N";
  std::string answers = "YN";
  if (s.entryMode == entry_mode::kNew) {
    if (is(Module::DBAS)) {
      question = "Save data in a disk file or Abandon data? S/A";
      answers = "SA";
    } else {
      question = "Create a disk file with this new data? Y/N";
    }
  }
  // The box stands over the screen the problem came from (the table editor's
  // command lines, the edit menu): its inside is blanked so only the question
  // shows in it.
  ui.useMisc();
  con.printAt(21, 3, chr(201) + rep(205, 73) + chr(187));
  con.printAt(22, 3, chr(186) + blanks(73) + chr(186));
  con.printAt(23, 3, chr(186) + blanks(73) + chr(186));
  con.printAt(24, 3, chr(200) + rep(205, 73) + chr(188));
  // The table editor's command lines reach past the box (the "t" of "point"
  // at column 78): the columns between the box and the frame are blanked too.
  for (int row = 22; row <= 24; ++row) {
    for (int column : {2, 78}) con.screen().poke(row, column, Cell{' ', con.attrAt(row, column)});
  }
  ui.useMessage();
  con.printAt(22, 4, " Want to " + question + " & " + s.promptSuffix);
  const char answer = ui.readChoice(answers);
  // Cleared only now, since the wording above still depended on it, and ahead of both hand-overs,
  // so neither program is entered with the old mode.
  s.entryMode = entry_mode::kNone;
  if (answer == 'Y' || answer == 'S') {
    s.fileKind = 1;
    s.actionCode = file_action::kSaveAsName;
    handOverWithRetry(Programs::ZORDFOPP);
  }
  handOverWithRetry(is(Module::DBAS) ? Programs::ZORDBAS : Programs::ZORFULL);
}

}  // namespace zor
