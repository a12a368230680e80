// ZORDFOPP: the data base functions on the data disk's files. A data file is
// viewed or edited by fetching it for the viewer or the problem set-up; a
// results file is listed on the screen or the printer; a file is erased;
// a data file is restructured (a column added, deleted or resized) or two
// are merged, side by side or one below the other, and saved.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "files/zordfopp.h"
#include "framework/data_table.h"
#include "framework/numbers.h"
#include "framework/report_pager.h"
#include "platform/failure.h"

namespace zor {

namespace {

// Statement numbers of the guarded operations.
constexpr int kEraseStatement = 9500;
constexpr int kListingStatement = 9600;
constexpr int kSecondOpenStatement = 9700;
constexpr int kSecondReadStatement = 9710;

// Restructure and merge work on at most ten columns: the screens show ten,
// and a merge side by side fills up to ten.
constexpr int kReshapeColumns = 10;

// A column block of the merge screens: five columns of 14 characters.
constexpr std::size_t kBlockColumns = 5;
constexpr std::size_t kBlockWidth = 14;

constexpr std::string_view kTwoFactorFiles = "Two-Variable Analysis of Variance Data Files";

// Why a data set can't be restructured or merged, or "" when it can.
std::string_view reshapeRefusal(int levelCount, int columns) {
  if (levelCount >= 2) return kTwoFactorFiles;
  if (columns > kReshapeColumns) return "Data Files of more than 10 Variables";
  return "";
}

// Column k of the data table takes a column's name, count and values; the
// rest of its values are 0.
void putColumn(SharedState& s, int k, const DataColumn& c) {
  const int n = std::min(static_cast<int>(c.values.size()), kTablePoints);
  clearTableRange(s, k, k, 1, kTablePoints);
  s.columnName[k] = c.name;
  s.pointCount[k] = n;
  std::copy(c.values.begin(), c.values.begin() + n, s.dataTable[k].begin() + 1);
}

void copyColumn(SharedState& s, int to, int from) {
  s.dataTable[to] = s.dataTable[from];
  s.pointCount[to] = s.pointCount[from];
  s.columnName[to] = s.columnName[from];
}

}  // namespace

void ZorDfopp::runDataBaseFunction() {
  s.fileKind = 1;
  filePrefix = "I-";
  const bool view = s.entryMode == entry_mode::kView;
  const bool erase = s.entryMode == entry_mode::kErase;
  if (view || erase) askFileKind();
  if (s.entryMode == entry_mode::kEdit || (view && s.fileKind == 1)) fetchForViewing();
  if (s.entryMode == entry_mode::kRestructure) restructure();
  if (s.entryMode == entry_mode::kMerge) merge();
  if (view || erase) {
    // The listing and the erasing leave the current name as it was, also
    // when the current file is the one erased.
    const std::string current = s.currentFileName;
    if (view) {
      listResultsFile();
    } else {
      eraseFile();
    }
    s.currentFileName = current;
  }
  handOverWithRetry(Programs::ZORDBAS);
}

void ZorDfopp::askFileKind() {
  ui.kind = kind::kEditingMenus;
  ui.useMessage();
  ui.printAt(22, 5, blanks(75));
  ui.printAt(22, 5, s.entryMode + " an Input file or an Output file?  I/O and " + s.promptSuffix);
  ui.useInput();
  const bool output = ui.readChoice("IO") == 'O';
  filePrefix = output ? "O-" : "I-";
  s.fileKind = output ? 2 : 1;
}

bool ZorDfopp::nameAndCheckFile() {
  const std::string prefix = filePrefix;
  for (;;) {
    filePrefix = prefix;
    fileNameDialog();
    if (filePrefix.empty()) return false;
    fileStatus = kProceed;
    checkFile();
    if (fileStatus == kProceed) return true;
    if (fileStatus == kAbort) return false;
  }
}

// ------------------------------------------------------------ view and edit

void ZorDfopp::fetchForViewing() {
  const ProgramName next = s.entryMode == entry_mode::kView ? Programs::ZORVIEW : Programs::ZORENTRY;
  filePrefix = "I-";
  s.fileKind = 1;
  s.actionCode = file_action::kFetch;
  // Data in memory are offered whether or not they carry a file's name: a set
  // typed in Create whose save did not go through has none, and clearing it
  // without a word would lose it.
  if (s.dataState == 1 && askUseDataInMemory() == 'Y') handOverWithRetry(next);
  // The data in memory give way only to a file fetched in their place: a
  // way out of the dialogs leaves them, and their name, as they were.
  const std::string nameBefore = s.currentFileName;
  for (;;) {
    if (!nameAndCheckFile()) {
      s.currentFileName = nameBefore;
      handOverWithRetry(Programs::ZORDBAS);
    }
    transfer();
    if (fileStatus == kAbort) continue;
    if (s.dataState == 1) {
      const std::string fetchedName = s.currentFileName;
      clearDataInMemory();
      s.currentFileName = fetchedName;
    }
    commitFetched();
    handOverWithRetry(next);
  }
}

char ZorDfopp::askUseDataInMemory() {
  ui.useInput();
  ui.printAt(23, 5, "Want to use current data in memory?  (Y/N) and " + s.promptSuffix);
  return ui.readChoice("YN");
}

void ZorDfopp::clearDataInMemory() {
  showStandbyBox();
  s.columnCount = 0;
  clearTableRange(s, 1, kReshapeColumns, 1, kTablePoints);
  for (int k = 1; k <= 10; ++k) {
    s.setupList[k] = 0;
    for (int j = 1; j <= 12; ++j) s.summaryMatrix[k][j] = 0;
  }
  s.problemOption1 = 0;
  s.problemOption2 = 0;
  s.problemOption3 = 0;
  s.alphaError = 0;
  s.criticalF = 0;
  s.criticalValue = 0;
  s.dependentVariable = 0;
  s.currentFileName.clear();
  s.dataState = 0;
}

// ------------------------------------------------------------ results files

void ZorDfopp::listResultsFile() {
  for (;;) {
    filePrefix = "O-";
    s.fileKind = 2;
    s.actionCode = file_action::kFetch;
    char answer = 'N';
    if (!s.currentFileName.empty()) answer = askUseCurrentName();
    if (answer != 'Y') {
      fileNameDialog();
      if (filePrefix.empty()) return;
    }
    fileStatus = kProceed;
    checkFile();
    if (fileStatus == kProceed) break;
    if (fileStatus == kAbort) return;
  }

  // The listing is the file as it stands: no closing lines of its own.
  OutputRun out(ui, machine, MenuForm::Reduced);
  out.reportLayout = ReportLayout::DataFiles;
  out.closingLines = false;
  for (;;) {
    if (out.showOutputMenu() == 'R') return;
    bool started = false;
    ListingEnd end = ListingEnd::Complete;
    out.performOutput([&] { end = listResults(out, started); });
    if (end == ListingEnd::Abort) return;
    // Skip after a printer error ends the function; a printer that could
    // not be opened leaves the menu.
    if (out.outputAborted && started) return;
  }
}

ZorDfopp::ListingEnd ZorDfopp::listResults(OutputRun& out, bool& started) {
  LineReport report(ui, out);
  const bool screen = out.toScreen();
  if (!screen) report.printLine("");
  started = true;

  ui.kind = kind::kNewEntry;
  con.color(s.inputColor[kind::kNewEntry], s.background[kind::kNewEntry]);
  con.border(s.background[kind::kNewEntry]);
  if (screen) con.cls();

  std::vector<std::string> lines;
  const std::string path = fullPath();
  ListingEnd failed = ListingEnd::Complete;
  guarded(
      kListingStatement,
      [&] {
        std::unique_ptr<TextReader> in = machine.drives.openRead(path);
        lines.clear();
        while (in->linesLeft()) lines.push_back(in->readLine());
      },
      [&](Failure f) {
        failed = transferFailed(f, true) == Resume::Retry ? ListingEnd::Retry : ListingEnd::Abort;
        return Resume::Next;
      });
  if (failed != ListingEnd::Complete) return failed;

  // Every line of the file, the last one included; the screen holds 21
  // rows of them at a time (a line wider than the screen takes more).
  int counter = 1;
  for (const std::string& line : lines) {
    const int rows = screen ? std::max(1, (static_cast<int>(line.size()) + 79) / 80) : 1;
    if (screen && counter > 1 && counter + rows > 22) {
      ui.waitForEnter(24);
      con.cls();
      counter = 1;
    }
    report.printLine(line);
    counter += rows;
  }
  if (screen) ui.waitForEnter(24);
  return ListingEnd::Complete;
}

// ------------------------------------------------------------ erase

void ZorDfopp::eraseFile() {
  s.actionCode = file_action::kErase;
  if (!nameAndCheckFile()) return;
  const std::string path = fullPath();
  guarded(kEraseStatement, [&] { machine.drives.remove(path); }, [&](Failure f) { return eraseFailed(f); });
}

// A file that could not be erased is still there: the user may retry, or go
// back to the menu.
Resume ZorDfopp::eraseFailed(Failure f) {
  if (f.code != failure::kWriteProtected) return transferFailed(f, false);
  return askAbortOrRetry(ui, "That diskette is write protected - can not erase file") == 'R' ? Resume::Retry
                                                                                          : Resume::Next;
}

// ------------------------------------------------------------ restructure and merge

void ZorDfopp::getFirstFile(int action) {
  bool offerMemory = true;
  for (;;) {
    filePrefix = "I-";
    s.fileKind = 1;
    s.actionCode = action;
    // A refused file is not offered again as the data in memory. Data in
    // memory without a file's name are offered as view and edit offer them,
    // so that a set typed in Create is not replaced without a word.
    bool inMemory = false;
    if (offerMemory && s.dataState == 1) {
      inMemory = (s.currentFileName.empty() ? askUseDataInMemory() : askUseCurrentName()) == 'Y';
    }
    offerMemory = true;
    // A file that is not taken leaves the data in memory under their own
    // name: "use current name" means those data, never the file that failed.
    const std::string nameBefore = s.currentFileName;
    if (!inMemory) {
      if (!nameAndCheckFile()) {
        s.currentFileName = nameBefore;
        handOverWithRetry(Programs::ZORDBAS);
      }
      s.actionCode = file_action::kFetch;
      transfer();
      s.actionCode = action;
      if (fileStatus == kAbort) {
        s.currentFileName = nameBefore;
        continue;
      }
    }
    const std::string_view refusal = fetched_ ? reshapeRefusal(fetched_->levelCount, columnCountOf(*fetched_))
                                              : reshapeRefusal(s.levelCount, s.columnCount);
    if (refusal.empty()) {
      commitFetched();
      return;
    }
    // A refused file does not become the data in memory.
    fetched_.reset();
    s.currentFileName = nameBefore;
    showReshapeRefusal(refusal);
    offerMemory = false;
  }
}

void ZorDfopp::showReshapeRefusal(std::string_view firstLine) {
  clearScreen();
  ui.useMessage();
  // The two-factor line stands at column 19 over the lines below it; the
  // line of a file too wide is centred.
  ui.printAt(8, firstLine == kTwoFactorFiles ? 19 : Ui::centreColumn(firstLine), firstLine);
  ui.useMisc();
  ui.printAt(10, 37, "can  not");
  ui.useMessage();
  ui.printAt(12, 23, "be used with Merge or Restructure");
  ui.useInput();
  ui.waitForEnter(24);
}

void ZorDfopp::restructure() {
  getFirstFile(file_action::kFetch);
  drawRestructureScreen();
  for (;;) {
    ui.useMessage();
    ui.printAt(20, 10, "Enter a command and " + s.promptSuffix);
    ui.useInput();
    const char command = ui.readChoice("ADLF");
    ui.printAt(20, 10, blanks(50));
    if (command == 'F') break;
    // An eleventh column or none at all: not done, not explained.
    if ((command == 'A' && s.columnCount >= kReshapeColumns) || (command == 'D' && s.columnCount <= 1)) continue;

    ui.useMessage();
    ui.printAt(20, 10, "You may enter a zero (0) to abort command, otherwise...");
    std::string what = "of variable to change # points";
    if (command == 'A') what = "for new variable's position";
    if (command == 'D') what = "of variable to delete";
    ui.printAt(21, 10, "Enter number " + what + " and " + s.promptSuffix);
    const int highest = s.columnCount + (command == 'A' ? 1 : 0);
    const int k = floorInt(ui.readNumber(0, static_cast<float>(highest)));
    if (k > 0) {
      if (command == 'A') addColumn(k);
      if (command == 'D') deleteColumn(k);
      if (command == 'L') changeColumnLength(k);
    }
    for (int r = 20; r <= 23; ++r) ui.printAt(r, 1, blanks(80));
  }
  saveRestructuredFile();
}

void ZorDfopp::drawRestructureScreen() {
  ui.kind = kind::kEditData;
  clearScreen();
  ui.useMisc();
  ui.printAt(3, 1, chr(213) + rep(205, 78) + chr(184));
  for (int r = 4; r <= 15; ++r) {
    ui.printAt(r, 1, chr(179));
    con.putCharAt(r, 80, 179);
  }
  ui.printAt(5, 10, "Column Number");
  ui.printAt(5, 35, "Name");
  ui.printAt(5, 55, "Number of Points");
  ui.useMessage();
  ui.printAt(3, 28, " Re-Structure " + shownSetName(s.currentFileName) + " ");
  for (int k = 1; k <= s.columnCount; ++k) printRestructureRow(k);
  ui.useMisc();
  ui.printAt(16, 1, chr(198) + rep(205, 78) + chr(181));
  ui.printAt(17, 1, chr(179));
  ui.useMessage();
  con.print(" A = Add Column,  D = Delete Column,  L = Chg Column Length,  F = Finished");
  ui.useMisc();
  con.putCharAt(17, 80, 179);
  ui.printAt(18, 1, chr(212) + rep(205, 78) + chr(190));
}

void ZorDfopp::printRestructureRow(int k) {
  ui.useMessage();
  ui.printAt(k + 5, 15, blanks(60));
  ui.printAt(k + 5, 15, plainInteger(k));
  ui.printAt(k + 5, 35, s.columnName[k]);
  ui.printAt(k + 5, 60, plainInteger(s.pointCount[k]));
}

int ZorDfopp::askPointCount(int k, bool change) {
  ui.useMessage();
  ui.printAt(22, 10,
             std::string("Enter ") + (change ? "new " : "") + "number of points for var #" + plainInteger(k) + " and " +
                 s.promptSuffix);
  return floorInt(ui.readNumber(1, kMaxDataPoints));
}

// The columns from k on move one to the right; the new column k has the
// count asked and values 0, and is named X and its number.
void ZorDfopp::addColumn(int k) {
  for (int j = s.columnCount + 1; j >= k + 1; --j) {
    copyColumn(s, j, j - 1);
    printRestructureRow(j);
  }
  clearTableRange(s, k, k, 1, kTablePoints);
  s.pointCount[k] = askPointCount(k, false);
  ++s.columnCount;
  s.columnName[k] = "X" + textInteger(k);
  printRestructureRow(k);
}

// The columns after k move one to the left; the last one is no longer
// counted and its values are 0.
void ZorDfopp::deleteColumn(int k) {
  for (int j = k; j <= s.columnCount - 1; ++j) {
    copyColumn(s, j, j + 1);
    printRestructureRow(j);
  }
  clearTableRange(s, s.columnCount, s.columnCount, 1, kTablePoints);
  ui.printAt(s.columnCount + 5, 15, blanks(60));
  --s.columnCount;
}

// Values past the new count are 0, so a column lengthened again later
// gains zeros, not old values.
void ZorDfopp::changeColumnLength(int k) {
  const int n = askPointCount(k, true);
  clearTableRange(s, k, k, n + 1, kTablePoints);
  s.pointCount[k] = n;
  ui.useMessage();
  ui.printAt(k + 5, 60, plainInteger(n) + blanks(4));
}

void ZorDfopp::saveRestructuredFile() {
  ui.useMisc();
  ui.printAt(20, 5, "Do you want to save Re-Structured File? Y/N and " + s.promptSuffix);
  ui.useMessage();
  // The data stay in memory unless saved, but they are no longer the file's:
  // a later save asks for a name.
  if (ui.readChoice("YN") == 'Y') {
    s.entryMode = entry_mode::kNone;
    s.actionCode = file_action::kSaveAsName;
    fetchOrSave("");
  }
  s.currentFileName.clear();
  handOverWithRetry(Programs::ZORDBAS);
}

void ZorDfopp::merge() {
  getFirstFile(file_action::kFetchFirst);
  firstFileName = s.currentFileName;
  DataSet second;
  for (;;) {
    filePrefix = "I-";
    s.actionCode = file_action::kFetchSecond;
    if (!nameAndCheckFile()) {
      // Nothing was merged: the data in memory are still the first file.
      s.currentFileName = firstFileName;
      handOverWithRetry(Programs::ZORDBAS);
    }
    if (readSecondFile(second)) break;
  }

  showMergeOverview(second);
  ui.useMisc();
  ui.printAt(21, 5, "S = Add file 2's data to file 1, side by side (10 columns maximum)");
  ui.printAt(22, 5, "B = Add file 2's data below file 1 (100 points maximum per column)");
  ui.useMessage();
  ui.printAt(24, 5, "Enter a letter (S or B) for the merge method & " + s.promptSuffix);
  ui.useInput();
  if (ui.readChoice("SB") == 'S') {
    mergeSideBySide(second);
  } else {
    mergeBelow(second);
  }
  for (int r = 21; r <= 25; ++r) ui.printAt(r, 1, blanks(r >= 24 ? 79 : 80));
  saveMergedFiles();
}

bool ZorDfopp::readSecondFile(DataSet& second) {
  const std::string path = fullPath();
  int at = kSecondOpenStatement;
  const bool read = guarded(
      kSecondOpenStatement,
      [&] {
        at = kSecondOpenStatement;
        std::unique_ptr<TextReader> in = machine.drives.openRead(path);
        at = kSecondReadStatement;
        second = readDataFile(*in);
      },
      [&](Failure f) {
        f.statement = at;
        return transferFailed(f, true);
      });
  if (!read) return false;
  const std::string_view refusal = reshapeRefusal(second.levelCount, static_cast<int>(second.columns.size()));
  if (refusal.empty()) return true;
  showReshapeRefusal(refusal);
  return false;
}

void ZorDfopp::showMergeOverview(const DataSet& second) {
  ui.kind = kind::kEditData;
  clearScreen();
  auto fileLine = [&](int row, const std::string& label, const std::string& name, int columns) {
    ui.useMisc();
    ui.printAt(row, 10, label);
    ui.useInput();
    con.print(name);
    ui.useMisc();
    ui.printAt(row, 40, "# Variables: ");
    ui.useInput();
    con.print(plainInteger(columns));
  };
  ui.useBorder();
  ui.printAt(2, 1, rep(205, 80));
  fileLine(3, "FILE #1: ", shownSetName(firstFileName), s.columnCount);
  con.locate(5, 1);
  printColumnBlocks(dataSetFromState(s).columns, false);
  ui.useBorder();
  ui.printAt(11, 1, rep(205, 80));
  fileLine(12, "FILE #2: ", s.currentFileName, static_cast<int>(second.columns.size()));
  con.locate(14, 1);
  printColumnBlocks(second.columns, false);
  ui.useBorder();
  ui.printAt(20, 1, rep(205, 80));
}

// The columns in blocks of five, the second block (with two empty lines
// before it when gap is set) only when there are more than five.
void ZorDfopp::printColumnBlocks(const std::vector<DataColumn>& columns, bool gap) {
  printColumnBlock(columns, 0, std::min(columns.size(), kBlockColumns));
  if (columns.size() <= kBlockColumns) return;
  if (gap) {
    con.newLine();
    con.newLine();
  }
  printColumnBlock(columns, kBlockColumns, columns.size());
}

// Each column's name and count, then its first two values.
void ZorDfopp::printColumnBlock(const std::vector<DataColumn>& columns, std::size_t from, std::size_t to) {
  std::string heads;
  std::string firsts;
  std::string seconds;
  for (std::size_t i = from; i < to; ++i) {
    const DataColumn& c = columns[i];
    const std::string count = textInteger(static_cast<int>(c.values.size())) + " pts";
    // A long name is cut so that the count still shows.
    std::string head = c.name.substr(0, kBlockWidth - 1 - std::min(count.size(), kBlockWidth - 1)) + count;
    head.resize(kBlockWidth, ' ');
    heads += head;
    firsts += c.values.size() >= 1 ? formatUsing("#########.### ", c.values[0]) : blanks(kBlockWidth);
    seconds += c.values.size() >= 2 ? formatUsing("#########.### ", c.values[1]) : blanks(kBlockWidth);
  }
  ui.useMessage();
  con.printLine(heads);
  ui.useInput();
  con.printLine(firsts);
  con.printLine(seconds);
}

// File 2's columns after file 1's, as many as ten columns hold.
void ZorDfopp::mergeSideBySide(const DataSet& second) {
  int n2 = static_cast<int>(second.columns.size());
  const int total = n2 + s.columnCount;
  if (total > kReshapeColumns) {
    ui.useMisc();
    ui.printAt(25, 5, plainInteger(total - kReshapeColumns) + "columns will be dropped from file #2");
    ui.pause(3000);
    n2 = kReshapeColumns - s.columnCount;
  }
  for (int k = 1; k <= n2; ++k) putColumn(s, s.columnCount + k, second.columns[static_cast<std::size_t>(k - 1)]);
  s.columnCount += n2;
}

// Each column of file 2 after the values of the same column of file 1, as
// many as 100 points hold; a column file 1 does not have is taken whole.
void ZorDfopp::mergeBelow(const DataSet& second) {
  const int n2 = static_cast<int>(second.columns.size());
  // Past file 1's columns the table holds nothing of it.
  if (n2 > s.columnCount) clearTableRange(s, s.columnCount + 1, n2, 1, kTablePoints);
  for (int k = 1; k <= n2; ++k) {
    const DataColumn& c = second.columns[static_cast<std::size_t>(k - 1)];
    int added = static_cast<int>(c.values.size());
    const int total = s.pointCount[k] + added;
    if (total > kTablePoints) {
      ui.useMisc();
      ui.printAt(25, 5,
                 plainInteger(total - kTablePoints) + "points will be dropped from #2's column" + plainInteger(k) +
                     blanks(4));
      ui.pause(3000);
      added = kTablePoints - s.pointCount[k];
    }
    std::copy(c.values.begin(), c.values.begin() + added, s.dataTable[k].begin() + 1 + s.pointCount[k]);
    if (s.pointCount[k] == 0) s.columnName[k] = c.name;
    s.pointCount[k] += added;
  }
  s.columnCount = std::max(s.columnCount, n2);
}

void ZorDfopp::saveMergedFiles() {
  const std::string secondFileName = s.currentFileName;
  for (;;) {
    ui.kind = kind::kEditData;
    clearScreen();
    ui.useInput();
    ui.printAt(3, 10, "number of variables: " + plainInteger(s.columnCount));
    con.locate(6, 1);
    printColumnBlocks(dataSetFromState(s).columns, true);
    ui.useBorder();
    ui.printAt(19, 1, rep(223, 80));
    ui.useMisc();
    // Data that were no file's are saved under a new name either way.
    ui.printAt(21, 5, firstFileName.empty() ? std::string("1 = Save as new file") : "1 = Save as " + firstFileName);
    ui.printAt(22, 5, "2 = Save as " + secondFileName);
    ui.printAt(21, 40, "3 = Save under new name");
    ui.printAt(22, 40, "4 = Abandon merged files");
    ui.useMessage();
    ui.printAt(24, 5, "Enter a number (1-4) for save option & " + s.promptSuffix);
    const int choice = floorInt(ui.readNumber(1, 4));
    if (choice == 4) {
      clearDataInMemory();
      handOverWithRetry(Programs::ZORDBAS);
    }
    if (choice == 3 || (choice == 1 && firstFileName.empty())) {
      s.currentFileName.clear();
      s.entryMode = entry_mode::kNone;
      s.actionCode = file_action::kSaveAsName;
      fetchOrSave("");
    }
    // Over the file named, without the overwrite question: the choice was
    // the question. A save given up after a disk failure asks again.
    s.currentFileName = choice == 1 ? firstFileName : secondFileName;
    s.actionCode = file_action::kSaveCurrent;
    fileStatus = kProceed;
    transfer();
    if (fileStatus != kAbort) handOverWithRetry(Programs::ZORDBAS);
  }
}

}  // namespace zor
