// ZORDFOPP: the data file program.
#include "files/zordfopp.h"

#include <algorithm>
#include <memory>

#include "framework/file_names.h"
#include "framework/numbers.h"
#include "framework/programs.h"
#include "platform/failure.h"

namespace zor {

namespace {

// Statement numbers of the guarded operations.
constexpr int kListStatement = 9100;
constexpr int kCheckStatement = 9200;
constexpr int kOpenReadStatement = 9300;
constexpr int kReadStatement = 9310;
constexpr int kOpenWriteStatement = 9400;
constexpr int kWriteStatement = 9410;
constexpr int kCloseStatement = 9420;

// The name field follows "FILE NAME: " at row 23, column 28.
constexpr int kFieldRow = 23;
constexpr int kFieldColumn = 39;
constexpr int kFieldWidth = 20;

constexpr std::string_view kDiskProblem = "Unable to complete data disk action - problem with disk or drive";
constexpr std::string_view kDiskFull = "Unable to complete data disk action - disk is full";
constexpr std::string_view kWriteProtected = "That diskette is write protected - can not save file";
constexpr std::string_view kDamaged = "Unable to complete data disk action - file is damaged or not a data file";

}  // namespace

void ZorDfopp::run() {
  if (isModule(s, Module::DBAS) && !s.entryMode.empty()) runDataBaseFunction();
  fetchOrSave(s.currentFileName);
}

std::string ZorDfopp::shownSetName(const std::string& name) { return name.empty() ? "in memory" : name; }

void ZorDfopp::clearScreen() {
  ui.clearScreenWithTitle(ui.kind == kind::kEditData ? TitleStyle::Files : TitleStyle::Standard);
}

// ------------------------------------------------------------ fetch or save

void ZorDfopp::fetchOrSave(const std::string& nameIfNoFile) {
  nameBefore_ = nameIfNoFile;
  bool askForName = false;
  for (;;) {
    filePrefix = "I-";
    s.fileKind = 1;
    char answer = 'N';
    if (!s.currentFileName.empty() && !askForName) answer = askUseCurrentName();
    askForName = false;
    if (answer == 'N') {
      fileNameDialog();
    } else if (s.actionCode == file_action::kSaveAsName) {
      s.actionCode = file_action::kSaveCurrent;  // the current name: no overwrite question
    }
    if (filePrefix.empty()) handOverAfterLeaving();

    fileStatus = kProceed;
    checkFile();
    if (fileStatus == kGoBack) continue;
    if (fileStatus == kAbort) handOverAfterLeaving();

    transfer();
    if (fileStatus == kAbort) continue;

    if ((isModule(s, Module::MREG) || isModule(s, Module::ANOV)) && !twoColumnCheck()) {
      if (fetched_) {
        // The refused file never became the problem: it stays as it was,
        // under its own name, and another file name is asked for.
        fetched_.reset();
        s.currentFileName = nameBefore_;
        askForName = true;
      }
      continue;
    }
    commitFetched();
    handOverAfterTransfer();
  }
}

char ZorDfopp::askUseCurrentName() {
  ui.useInput();
  ui.printAt(23, 5, "Want to use current name (" + s.currentFileName + ") (Y/N) and " + s.promptSuffix);
  const char answer = ui.readChoice("YN");
  if (answer == 'Y' && s.entryMode.empty() && s.driveCount == "1") ui.messageBox(7);
  return answer;
}

void ZorDfopp::handOverAfterLeaving() {
  // A fetch that took no file, or a save that wrote none, leaves the problem
  // in memory under its own name, not the name of a file that was missing,
  // refused or not to be written over: "use current name" would later take
  // that file for these data.
  s.currentFileName = nameBefore_;
  if (isModule(s, Module::DBAS)) handOverWithRetry(Programs::ZORDBAS);
  if (isModule(s, Module::RAND)) handOverWithRetry(Programs::ZORPRRA);
  handOverWithRetry(Programs::ZORFULL);
}

void ZorDfopp::handOverAfterTransfer() {
  if (isModule(s, Module::DBAS)) handOverWithRetry(Programs::ZORDBAS);
  if (isModule(s, Module::RAND)) handOverWithRetry(Programs::ZORPRRA);
  if (s.entryMode.empty()) handOverWithRetry(Programs::ZORFULL);
  handOverWithRetry(isModule(s, Module::HYPT) ? Programs::ZORHYPT : Programs::ZORENTRY);
}

// ------------------------------------------------------------ file-name dialog

void ZorDfopp::fileNameDialog() {
  for (;;) {
    if (s.driveCount == "1" && s.actionCode < file_action::kFetchSecond) ui.messageBox(7);
    ui.kind = kind::kMiscMessages;
    clearScreen();
    ui.useMisc();
    ui.printAt(3, 28, filePrefix + " files on data disk");
    con.newLine();
    con.newLine();
    switch (listFiles()) {
      case Listing::Restart:
        continue;
      case Listing::Leave:
        filePrefix.clear();
        return;
      case Listing::Shown:
        break;
    }
    showNamePrompt();
    readFileName();
    return;
  }
}

ZorDfopp::Listing ZorDfopp::listFiles() {
  std::vector<std::string> names;
  int failed = 0;
  const std::string pattern = s.dataDrive + ":" + filePrefix + "*.*";
  guarded(
      kListStatement, [&] { names = machine.drives.list(pattern); },
      [&](Failure f) {
        if (f.code != failure::kFileNotFound && !isUnreadableFolder(f.code)) {
          reportUnrecoverableError(ui, f, ReportLayout::DataFiles);
        }
        failed = f.code;
        return Resume::Next;
      });

  ui.useInput();
  if (failed == failure::kFileNotFound && isSave()) {
    con.printLine("No " + filePrefix + " files in directory");
  } else if (failed != 0) {
    const std::string text = failed == failure::kFileNotFound
                                 ? "There are no " + filePrefix + " files on this data disk"
                                 : "Unable to read directory on data disk - error: " + codeText(failed);
    return askAbortOrRetry(ui, text) == 'R' ? Listing::Restart : Listing::Leave;
  } else {
    for (const std::string& line : directoryLines(names)) con.printLine(line);
  }

  // A long listing scrolls up until its last line is clear of the prompt area
  // (rows 19 to 25).
  const int lastRow = con.row() - 1;
  if (lastRow > 18) {
    con.locate(24, 1);
    for (int i = 0; i < lastRow - 18; ++i) con.newLine();
  }
  return Listing::Shown;
}

void ZorDfopp::showNamePrompt() {
  ui.useBorder();
  ui.printAt(19, 1, rep(223, 80));

  std::string prompt = "  Enter name (1-10 char: xxxxxx.xxx) for ";
  if (s.actionCode == file_action::kSaveAsName) prompt += "new ";
  prompt += s.fileKind == 1 ? "data" : "results";
  prompt += " file";
  switch (s.actionCode) {
    case file_action::kFetch: prompt += " to fetch"; break;
    case file_action::kSaveAsName: prompt += " to save"; break;
    case file_action::kFetchFirst: prompt += " for file #1"; break;
    case file_action::kErase: prompt += " to erase"; break;
    case file_action::kFetchSecond: prompt += " for file #2"; break;
    default: break;
  }
  prompt += " & " + s.promptSuffix;
  ui.useMessage();
  ui.printAt(20, 1, prompt);
  con.newLine();
  con.print("  OR just " + s.promptSuffix + "to exit. ");
  ui.useMisc();
  con.print("The " + filePrefix + " prefix will be added to your input.");

  if (s.actionCode == file_action::kFetchSecond) {
    ui.useInput();
    ui.printAt(23, 5, "File #1: " + shownSetName(firstFileName));
  }
  ui.useMessage();
  ui.printAt(kFieldRow, 28, "FILE NAME: ");
}

void ZorDfopp::readFileName() {
  int width = kFieldWidth;
  for (;;) {
    ui.useInput();
    ui.printAt(kFieldRow, kFieldColumn, blanks(width));
    con.locate(kFieldRow, kFieldColumn);
    const std::string typed = ui.lineInput();
    // A refused answer longer than the field is blanked whole.
    width = std::max(kFieldWidth, 2 + static_cast<int>(typed.size()));
    if (typed.empty()) {
      filePrefix.clear();
      return;
    }
    const std::optional<std::string> name = acceptedFileName(typed);
    if (!name) continue;
    s.currentFileName = *name;
    ui.printAt(kFieldRow, kFieldColumn, blanks(width));
    ui.printAt(kFieldRow, kFieldColumn, filePrefix + *name);
    return;
  }
}

// ------------------------------------------------------------ file check

void ZorDfopp::checkFile() {
  for (;;) {
    bool found = true;
    int failed = 0;
    const std::string path = fullPath();
    guarded(
        kCheckStatement, [&] { machine.drives.openRead(path); },
        [&](Failure f) {
          if (f.code == failure::kFileNotFound) {
            found = false;
          } else if (f.code == failure::kWriteProtected || f.code == failure::kPathAccess) {
            // Something of that name is there but cannot be read (no read
            // permission, far too large, not a plain file): the name is taken,
            // and a fetch fails in the transfer, where it can be abandoned.
          } else if (isDiskFailure(f.code)) {
            failed = f.code;
          } else {
            reportUnrecoverableError(ui, f, ReportLayout::DataFiles);
          }
          return Resume::Next;
        });

    std::string message;
    if (failed != 0) {
      message = "Unable to verify file on data disk - error: " + codeText(failed);
      fileStatus = kAbort;
    } else if (s.actionCode == file_action::kSaveAsName) {
      // A new name: the sense turns, an existing file is the problem.
      if (found) {
        message = s.currentFileName + " already exists ";
        fileStatus = kGoBack;
      } else {
        fileStatus = kProceed;
      }
    } else if (!found) {
      message = "Can not find " + s.currentFileName + " on data disk";
      fileStatus = kGoBack;
    }
    if (fileStatus == kProceed) return;
    if (s.actionCode != file_action::kSaveAsName && fileStatus == kGoBack) fileStatus = kAbort;

    const char choice = askCheckChoice(message, fileStatus == kGoBack);
    if (choice == 'R') {
      fileStatus = kProceed;
      ui.messageBox(7);
      continue;
    }
    if (s.actionCode == file_action::kSaveCurrent) s.actionCode = file_action::kSaveAsName;
    if (choice == 'A') {
      fileStatus = kAbort;
    } else if (choice == 'B') {
      fileStatus = kGoBack;
      s.currentFileName.clear();
    } else {
      fileStatus = kProceed;
    }
    return;
  }
}

char ZorDfopp::askCheckChoice(const std::string& message, bool offerProceed) {
  ui.kind = kind::kMiscMessages;
  clearScreen();
  ui.useMisc();
  ui.printCentred(10, message);
  ui.useMessage();
  ui.printAt(15, 20, "A = Abort Action");
  ui.printAt(16, 20, "R = Retry");
  ui.printAt(17, 20, "B = go Back and enter another file name");
  if (offerProceed) ui.printAt(18, 20, "P = Proceed and re-write file");
  ui.printAt(23, 5, std::string("Enter an 'A' or a 'R' or a 'B'") + (offerProceed ? " or a 'P'" : "") + " and " +
                        s.promptSuffix);
  ui.useInput();
  return ui.readChoice(offerProceed ? "ARBP" : "ARB");
}

// ------------------------------------------------------------ transfer

void ZorDfopp::transfer() {
  const bool fetch = s.actionCode == file_action::kFetch;
  const bool done = fetch ? fetchDataSet() : saveDataSet();
  if (!done) {
    fileStatus = kAbort;
    return;
  }
  showTransferDone(fetch);
}

void ZorDfopp::showStandbyBox() { ui.showWaitBox(10, 6); }

// The file is read whole into a data set of its own; the problem in memory
// becomes the file's only when every item was read and the module took it, so
// a damaged or cut-short file, a disk failure part way or a file the module
// refuses leaves it as it was.
bool ZorDfopp::fetchDataSet() {
  const std::string path = fullPath();
  int at = kOpenReadStatement;
  DataSet fetched;
  const bool ok = guarded(
      kOpenReadStatement,
      [&] {
        showStandbyBox();
        at = kOpenReadStatement;
        std::unique_ptr<TextReader> in = machine.drives.openRead(path);
        at = kReadStatement;
        fetched = readDataFile(*in);
      },
      [&](Failure f) {
        f.statement = at;
        return transferFailed(f, true);
      });
  if (ok) fetched_ = std::move(fetched);
  return ok;
}

// The file is written whole from its start on every attempt; it takes the
// place of an old file of that name only when it was closed without a failure.
bool ZorDfopp::saveDataSet() {
  const std::string path = fullPath();
  const std::vector<std::string> lines = dataFileLines(dataSetFromState(s));
  int at = kOpenWriteStatement;
  return guarded(
      kOpenWriteStatement,
      [&] {
        showStandbyBox();
        at = kOpenWriteStatement;
        std::unique_ptr<TextWriter> out = machine.drives.openWrite(path);
        at = kWriteStatement;
        for (const std::string& line : lines) out->writeLine(line);
        at = kCloseStatement;
        out->close();
      },
      [&](Failure f) {
        f.statement = at;
        return transferFailed(f, false);
      });
}

Resume ZorDfopp::transferFailed(Failure f, bool reading) {
  std::string_view text;
  // A folder, a pipe or a file larger than any data file under the name is
  // not a data file; one that may not be read is a disk that failed.
  if (reading && (isDamagedFileCode(f.code) || isNoTextFile(f.reason))) {
    text = kDamaged;
  } else if (isDiskFailure(f.code) || f.code == failure::kFileNotFound || f.code == failure::kPathAccess ||
             (reading && f.code == failure::kWriteProtected)) {
    text = kDiskProblem;
  } else if (f.code == failure::kDiskFull) {
    text = kDiskFull;
  } else if (f.code == failure::kWriteProtected) {
    text = kWriteProtected;
  } else {
    reportUnrecoverableError(ui, f, ReportLayout::DataFiles);
  }
  return askAbortOrRetry(ui, text) == 'R' ? Resume::Retry : Resume::Next;
}

void ZorDfopp::commitFetched() {
  if (!fetched_) return;
  storeDataSet(s, *fetched_);
  s.dataState = 1;
  fetched_.reset();
}

void ZorDfopp::showTransferDone(bool fetched) {
  ui.kind = kind::kMiscMessages;
  ui.useInput();
  if (fetched) {
    ui.printAt(16, 27, s.messages[4]);
  } else if (s.dataState == 0) {
    ui.printAt(16, 27, s.messages[4]);
    s.dataState = 1;
  } else {
    ui.printAt(16, 27, "  " + s.messages[5]);
  }
  ui.pause(3000);
}

// ------------------------------------------------------------ two-column check

bool ZorDfopp::twoColumnCheck() {
  const int columns = fetched_ ? columnCountOf(*fetched_) : s.columnCount;
  if (columns > 1) return true;
  fileStatus = kAbort;
  ui.kind = kind::kMiscMessages;
  clearScreen();
  ui.useMessage();
  ui.printCentred(12, "A " + s.moduleName + " file must have atleast two " +
                          (isModule(s, Module::MREG) ? "variables" : "groups"));
  ui.useInput();
  con.locate(24, 1);
  ui.waitForEnter();
  return false;
}

void registerZorDfopp(Registry& r) {
  r.add(Programs::ZORDFOPP, [](Context& ctx) { return std::make_unique<ZorDfopp>(ctx); });
}

}  // namespace zor
