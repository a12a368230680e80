#include "framework/output.h"

#include <algorithm>

#include "framework/file_names.h"
#include "framework/modules.h"
#include "framework/numbers.h"
#include "framework/report_pager.h"
#include "platform/dosname.h"
#include "platform/failure.h"

namespace zor {

namespace {

// The inside of a device error box, between its double sides (columns 12
// to 67).
constexpr std::size_t kDialogReasonWidth = 56;

// Statement numbers of the guarded operations of the output routing.
constexpr int kOpenPrinter = 20010;
constexpr int kOpenFile = 20020;
constexpr int kWritePageLine = 20030;
constexpr int kFlushPage = 20040;
constexpr int kWriteFiller = 20050;
constexpr int kCloseOutput = 20060;
constexpr int kListResults = 20070;
constexpr int kCheckExists = 20080;
constexpr int kWriteClosing = 20090;
constexpr int kWriteLine = 20095;
constexpr int kCopyOpen = 20100;
constexpr int kCopyWrite = 20110;
constexpr int kCopyClose = 20120;
constexpr int kCloseSkipped = 20130;

constexpr std::string_view kOutputAborted = "output aborted";

// A failure that is let pass: the closing lines of a run.
Resume ignoreFailure(Failure) { return Resume::Next; }

// What Skip after a printer or disk failure leaves of an output, the same for
// every report: the output stops where it is. What the device refused is
// dropped (a line it took in part is ended), then two empty lines and
// "output aborted" go to it if it takes them, and it is closed. Nothing else
// is sent. The device is a Printer or a results file's TextWriter.
template <class Device>
void endSkippedOutput(Device& device) {
  device.dropRefused();
  for (std::string_view line : {std::string_view(), std::string_view(), kOutputAborted}) {
    guarded(kWriteClosing, [&] { device.writeLine(line); }, ignoreFailure);
  }
  if (!guarded(kCloseSkipped, [&] { device.close(); }, ignoreFailure)) device.abandon();
}

// The one-line question on row 25 from column 45; the reason, when the
// platform knows it, stands on row 24 until the answer.
Resume printerErrorLine(Ui& ui, const Failure& f) {
  Console& con = ui.con();
  std::vector<Cell> reasonRow;
  if (!f.reason.empty()) {
    for (int c = 1; c <= Screen::kCols; ++c) reasonRow.push_back(con.screen().cell(24, c));
    const std::string text = f.reason.substr(0, Screen::kCols - 1);
    ui.useMisc();
    con.printAt(24, Screen::kCols - static_cast<int>(text.size()), text);
  }
  con.color(ui.miscColor() + 16, ui.bg());
  con.printAt(25, 45, "PRINTER ERR ");
  ui.useInput();
  con.print("R");
  ui.useMisc();
  con.print("etry or ");
  ui.useInput();
  con.print("S");
  ui.useMisc();
  con.print("kip:");
  ui.beep();
  const char answer = ui.readChoice("RS");
  ui.useMessage();
  con.printAt(25, 45, blanks(30));
  for (std::size_t i = 0; i < reasonRow.size(); ++i) con.screen().poke(24, static_cast<int>(i) + 1, reasonRow[i]);
  return answer == 'R' ? Resume::Retry : Resume::Next;
}

}  // namespace

// ------------------------------------------------------------ free routines

bool isDeviceFailure(int code) {
  switch (code) {
    case failure::kDeviceTimeout:
    case failure::kDeviceFault:
    case failure::kOutOfPaper:
    case failure::kDeviceIO:
    case failure::kDiskFull:
    case failure::kDeviceUnavailable:
    case failure::kCommBufferOverflow:
    case failure::kWriteProtected:  // a write-protected or read-only disk, like a full one
    case failure::kDiskNotReady:
    case failure::kMediaError:
      return true;
    default:
      return false;
  }
}

Resume deviceErrorDialog(Ui& ui, Failure f, OutputDevice device, ReportLayout layout, ErrorBox box) {
  if (!isDeviceFailure(f.code)) reportUnrecoverableError(ui, f, layout);
  if (box == ErrorBox::Line) return printerErrorLine(ui, f);
  Console& con = ui.con();
  const bool tall = box == ErrorBox::Tall;
  const int row = tall ? 20 : 22;
  // When the platform knows why, the reason stands on the line below the
  // dialog's; the low box grows a row for it.
  const bool reason = !f.reason.empty();
  con.locate(tall ? 18 : 21, 1);
  PopUp saved = ui.savePopUp(10, tall ? 206 : '+', tall ? 3 : (reason ? 2 : 1), kind::kOutputMenus);
  if (reason) {
    ui.useMisc();
    const std::string text = f.reason.substr(0, kDialogReasonWidth);
    con.printAt(row + 1, 40 - static_cast<int>(text.size()) / 2, text);
  }
  con.color(ui.miscColor() + 16, ui.bg());
  con.printAt(row, 13, device == OutputDevice::Printer ? "PRINTER " : "   DISK ");
  con.print("ERROR ");
  ui.useMisc();
  con.print(" - R)etry or S)kip & " + ui.state().promptSuffix);
  const int answerColumn = con.col();
  ui.useInput();
  con.printAt(row, 30, "R)");
  con.printAt(row, 40, "S)");
  con.locate(row, answerColumn);
  ui.beep();
  const char answer = ui.readChoice("RS");
  ui.restorePopUp(saved);
  return answer == 'R' ? Resume::Retry : Resume::Next;
}

char printerReadyPrompt(Ui& ui) {
  Console& con = ui.con();
  ui.kind = kind::kMainMenu;
  con.locate(12, 1);
  // The cells under the box are put back afterwards, so that a screen copied
  // to the printer next does not carry the prompt.
  PopUp saved = ui.savePopUp(18, 176, 4);
  ui.useMessage();
  con.printAt(14, 25, "Turn On Printer - Line Up Paper");
  con.printAt(15, 21, "P)roceed or S)kip & " + ui.state().promptSuffix);
  ui.useMisc();
  con.printAt(15, 21, "P)");
  con.printAt(15, 33, "S)");
  ui.useInput();
  con.locate(15, 50);
  const char answer = ui.readChoice("PS");
  ui.restorePopUp(saved);
  return answer;
}

int printerFillerLines(int printedLineCount, int pageLines) {
  return printedLineCount + pageLines > 60 ? std::max(71 - printedLineCount, 0) : 0;
}

std::string pageLine(const Console& con, int row, int lastColumn) {
  std::string line;
  line.reserve(static_cast<std::size_t>(std::max(lastColumn, 0)));
  for (int c = 1; c <= lastColumn; ++c) {
    const std::uint8_t ch = con.charAt(row, c);
    // Box and block characters (and the screen's graphic forms of control
    // codes) have no place in a text file.
    line += (ch > 127 || ch < 32) ? '*' : static_cast<char>(ch);
  }
  return line;
}

bool printLines(Ui& ui, Printer& printer, const std::vector<std::string>& lines, ReportLayout layout,
                ErrorBox box) {
  auto onError = [&](Failure f) { return deviceErrorDialog(ui, f, OutputDevice::Printer, layout, box); };
  // Skip at any step ends the copy as it ends every report.
  auto skipped = [&] {
    endSkippedOutput(printer);
    return false;
  };
  if (!guarded(kCopyOpen, [&] { printer.open(); }, onError)) return skipped();
  for (const std::string& line : lines) {
    if (!guarded(kCopyWrite, [&] { printer.writeLine(line); }, onError)) return skipped();
  }
  if (!guarded(kCopyClose, [&] { printer.close(); }, onError)) return skipped();
  return true;
}

ProgramName outputMenuExitTarget(SharedState& s) {
  if (s.dataState == 2) {
    s.dataState = 1;
    return Programs::ZORGRAPH;
  }
  return isModule(s, Module::DBAS) ? Programs::ZORDBAS : Programs::ZORFULL;
}

// ------------------------------------------------------------ the output run

// The open device: the printer, or the results file. Both keep what a failed
// write, flush or close did not deliver, so Retry repeats exactly the failed
// step without losing or doubling a line.
struct OutputRun::Sink {
  bool opened = false;  // open succeeded and not yet closed
  bool printer = false;
  bool replaces = false;  // a results file of that name was there
  std::unique_ptr<TextWriter> file;
};

OutputRun::OutputRun(Ui& ui, Machine& machine, MenuForm form)
    : ui_(ui), machine_(machine), form_(form), sink_(std::make_unique<Sink>()) {}

OutputRun::~OutputRun() = default;

Resume OutputRun::onDeviceError(Failure f) {
  Resume r =
      deviceErrorDialog(ui_, f, toPrinter() ? OutputDevice::Printer : OutputDevice::Disk, reportLayout, errorBox);
  if (r == Resume::Retry) {
    outputAborted = false;
  } else {
    outputAborted = true;
  }
  return r;
}

std::string OutputRun::closingText() const {
  if (outputAborted) return std::string(kOutputAborted);
  const SharedState& s = ui_.state();
  return s.messages[s.dataState == 2 ? 11 : 10];
}

void OutputRun::openOutput() {
  Sink& k = *sink_;
  k = Sink{};
  if (toScreen()) return;
  k.printer = toPrinter();
  auto onError = [&](Failure f) { return onDeviceError(f); };
  if (k.printer) {
    if (guarded(kOpenPrinter, [&] { machine_.printer.open(); }, onError)) k.opened = true;
  } else {
    auto open = [&] {
      k.replaces = machine_.drives.exists(deviceName);
      k.file = machine_.drives.openWrite(deviceName);
    };
    if (guarded(kOpenFile, open, onError)) k.opened = true;
  }
}

// One line to the open device.
void OutputRun::sendLine(std::string_view line) {
  Sink& k = *sink_;
  if (k.printer) {
    machine_.printer.writeLine(line);
  } else {
    k.file->writeLine(line);
  }
}

void OutputRun::writeGuarded(int statement, std::string_view line) {
  Sink& k = *sink_;
  if (!k.opened || outputAborted) return;
  auto onError = [&](Failure f) { return onDeviceError(f); };
  guarded(statement, [&] { sendLine(line); }, onError);
}

bool OutputRun::flushGuarded(int statement) {
  Sink& k = *sink_;
  if (!k.opened || outputAborted) return false;
  auto onError = [&](Failure f) { return onDeviceError(f); };
  return guarded(
      statement,
      [&] {
        if (k.printer) {
          machine_.printer.flush();
        } else {
          k.file->flush();
        }
      },
      onError);
}

void OutputRun::writeLine(std::string_view line) { writeGuarded(kWriteLine, line); }

void OutputRun::flush() { flushGuarded(kFlushPage); }

bool OutputRun::printerPaging() {
  const int n = copyLastRow - copyFirstRow + 1;
  if (printedLineCount + n > 60) {
    const int filler = printerFillerLines(printedLineCount, n);
    for (int i = 0; i < filler; ++i) {
      writeGuarded(kWriteFiller, "");
      if (outputAborted) return false;
    }
    printedLineCount = 5;
  }
  return true;
}

void OutputRun::copyScreenPage() {
  Console& con = ui_.con();
  if (toScreen()) {
    con.locate(25, 1);
    ui_.useInput();
    ui_.waitForEnter(25);
    copyLastRow = 0;
    return;
  }
  if (outputAborted || !sink_->opened) {
    copyLastRow = 0;
    return;
  }
  const int n = std::max(copyLastRow - copyFirstRow + 1, 0);
  if (toPrinter() && n > 0 && !printerPaging()) {
    copyLastRow = 0;
    return;
  }
  for (int row = std::max(copyFirstRow, 1); row <= std::min(copyLastRow, 25); ++row) {
    writeGuarded(kWritePageLine, pageLine(con, row));
    if (outputAborted) break;
  }
  // Each page reaches the device here, where a failure can still be retried.
  if (!outputAborted) flushGuarded(kFlushPage);
  if (toPrinter() && !outputAborted) printedLineCount += n;
  copyLastRow = 0;
}

void OutputRun::closeOutput() {
  Sink& k = *sink_;
  if (toScreen() || !k.opened) return;  // a skipped open: nothing to close
  auto close = [&] {
    if (k.printer) {
      machine_.printer.close();
    } else {
      k.file->close();
    }
  };
  // The closing lines of a whole report; a failure of theirs is let pass. The
  // close is checked: a file that could not be put in place, or a copy the
  // printer did not take, gets the dialog.
  if (!outputAborted) {
    if (closingLines) {
      for (const std::string& line : {std::string(), std::string(), closingText()}) {
        guarded(kWriteClosing, [&] { sendLine(line); }, ignoreFailure);
      }
    }
    auto onError = [&](Failure f) { return onDeviceError(f); };
    if (guarded(kCloseOutput, close, onError)) {
      k = Sink{};
      return;
    }
  }
  // Skipped: after Skip nothing more is asked, and an aborted report never
  // takes the place of the results file that was there.
  if (k.printer) {
    endSkippedOutput(machine_.printer);
  } else if (k.replaces) {
    k.file->abandon();
  } else {
    endSkippedOutput(*k.file);
  }
  outputAborted = true;
  k = Sink{};
}

// ------------------------------------------------------------ the menu

void OutputRun::drawMenu(const std::vector<std::pair<char, std::string>>& items) {
  Console& con = ui_.con();
  const SharedState& s = ui_.state();
  const bool full = form_ == MenuForm::Full;
  const int left = full ? 10 : 13;
  const int right = full ? 69 : 67;
  const int margin = full ? 2 : 1;
  const int inner = right - left - 3;           // between the side blocks
  const int rule = inner - 2 * margin - 2;      // the double rule
  const int barColumn = left + 2 + margin;      // the left double bar
  const int rightBar = barColumn + rule + 1;    // the right double bar
  const int top = full ? 7 : 6;
  const std::string block = rep(219, 2);

  auto solidRow = [&](int row) {
    ui_.useBorder();
    con.printAt(row, left, rep(219, right - left + 1));
  };
  auto sideRow = [&](int row) {
    ui_.useBorder();
    con.printAt(row, left, block);
    ui_.useMessage();
    con.print(blanks(inner));
    ui_.useBorder();
    con.print(block);
  };
  auto ruleRow = [&](int row, int l, int fill, int r) {
    sideRow(row);
    ui_.useMisc();
    con.printAt(row, left + 2, blanks(margin) + chr(l) + rep(fill, rule) + chr(r) + blanks(margin));
  };

  int row = top;
  solidRow(row++);
  sideRow(row++);
  ruleRow(row++, 201, 205, 187);
  // The title row.
  sideRow(row);
  ui_.useMisc();
  con.printAt(row, left + 2, blanks(margin) + chr(186));
  con.printAt(row, rightBar, chr(186) + blanks(margin));
  ui_.useInput();
  ui_.printCentred(row, s.moduleName + " - Output Menu");
  ++row;
  ruleRow(row++, 199, 196, 182);
  for (const auto& [key, text] : items) {
    sideRow(row);
    ui_.useMisc();
    con.printAt(row, left + 2, blanks(margin) + chr(186) + blanks(full ? 2 : 5));
    ui_.useInput();
    con.print(chr(key) + (full ? " " : "  "));
    ui_.useMessage();
    std::string label = (full ? "= " : "=  ") + text;
    const int room = rightBar - con.col();
    if (static_cast<int>(label.size()) > room) label.resize(static_cast<std::size_t>(std::max(room, 0)));
    con.print(label + blanks(room - static_cast<int>(label.size())));
    ui_.useMisc();
    con.printAt(row, rightBar, chr(186) + blanks(margin));
    ++row;
  }
  ruleRow(row++, 200, 205, 188);
  for (int i = 0; i < 3; ++i) sideRow(row++);
  solidRow(row);
  // Back three rows from the line after the frame.
  con.locate(row - 2, left + 3);
}

char OutputRun::showOutputMenu() {
  SharedState& s = ui_.state();
  ui_.kind = kind::kOutputMenus;
  std::vector<std::pair<char, std::string>> items;
  items.emplace_back('S', form_ == MenuForm::Full ? "Screen Display" : "Screen Output");
  items.emplace_back('P', "Printer (hard copy)");
  if (form_ == MenuForm::Full && (s.dataState == 2 || offerDataDisk)) items.emplace_back('D', "Data Disk (text file)");
  items.emplace_back('R', "Return to " + s.moduleName + " Menu");
  drawMenu(items);
  std::string keys;
  for (const auto& item : items) keys += item.first;
  ui_.useInput();
  ui_.con().print("Enter letter from output menu & " + s.promptSuffix);
  outputDestination = ui_.readChoice(keys);
  if (outputDestination == 'S') deviceName = "CON";
  if (outputDestination == 'P') deviceName = "LPT1";
  return outputDestination;
}

bool OutputRun::performOutput(const std::function<void()>& report) {
  if (toDisk()) {
    askResultsFileName();
    if (deviceName.empty()) return false;
  } else {
    resultsBaseName.clear();
  }
  if (toPrinter() && printerReadyPrompt(ui_) == 'S') return false;
  outputAborted = false;
  printedLineCount = 5;
  copyFirstRow = 1;
  copyLastRow = 0;
  if (!toScreen()) openOutput();
  if (!outputAborted) {
    try {
      report();
    } catch (const ReportAborted&) {
      // Skip after a device error: the report ends here; the closing lines follow.
    }
  }
  if (!toScreen()) closeOutput();
  return true;
}

void OutputRun::runOutputMenu(const std::function<void()>& report,
                              const std::function<void(ProgramName)>& handOver) {
  for (;;) {
    if (showOutputMenu() == 'R') {
      handOver(outputMenuExitTarget(ui_.state()));
      return;
    }
    performOutput(report);
  }
}

// ------------------------------------------------------------ results file name

char OutputRun::diskErrorScreen(std::string_view text) {
  ui_.kind = kind::kMiscMessages;
  ui_.clearScreenWithTitle();
  ui_.useMessage();
  ui_.printCentred(12, text);
  ui_.printAt(20, 5, "Enter an 'A' to abort disk action or a 'R' to retry and " + ui_.state().promptSuffix);
  return ui_.readChoice("AR");
}

bool OutputRun::listResultsFiles() {
  SharedState& s = ui_.state();
  Console& con = ui_.con();
  for (;;) {
    if (s.driveCount == "1") ui_.messageBox(7);
    ui_.kind = kind::kMiscMessages;
    ui_.clearScreenWithTitle();
    ui_.useMisc();
    con.printAt(3, 27, "output files on data disk");
    con.newLine();
    con.newLine();
    ui_.useInput();
    std::vector<std::string> names;
    int code = 0;
    const bool listed = guarded(
        kListResults, [&] { names = machine_.drives.list(s.dataDrive + ":O-*.*"); },
        [&](Failure f) {
          code = f.code;
          if (f.code == failure::kFileNotFound || isUnreadableFolder(f.code)) return Resume::Next;
          reportUnrecoverableError(ui_, f, reportLayout);
        });
    if (!listed && code != failure::kFileNotFound) {
      if (diskErrorScreen("Unable to read directory on data disk - error " + codeText(code)) == 'R') continue;
      return false;
    }
    if (!listed) {
      con.printLine("No O- files in directory");
    } else {
      for (const std::string& line : directoryLines(names)) con.printLine(line);
    }
    // A long listing scrolls up, a row at a time, clear of the name field.
    const int ended = con.row();
    if (ended > 19) {
      con.locate(24, 1);
      for (int i = 0; i < ended - 19; ++i) {
        ui_.pause(3000);
        con.newLine();
      }
    }
    return true;
  }
}

std::string OutputRun::readResultsName() {
  SharedState& s = ui_.state();
  Console& con = ui_.con();
  if (!listResultsFiles()) return "";
  ui_.useBorder();
  con.printAt(19, 1, rep(223, 80));
  ui_.useMessage();
  con.printAt(20, 1,
              "  Enter a name (1-10 char: xxxxxx.xxx) for the results file to save & " + s.promptSuffix);
  con.printAt(21, 3, "OR just " + s.promptSuffix + "to exit.  ");
  ui_.useMisc();
  con.print("The O- prefix will be added to your input.");
  ui_.useMessage();
  con.printAt(23, 28, "FILE NAME: ");
  const int field = con.col();
  ui_.useInput();
  con.print(blanks(20));
  for (;;) {
    con.locate(23, field);
    ui_.useInput();
    const std::string text = ui_.readLine();
    if (text.empty()) return "";
    const std::optional<std::string> name = acceptedFileName(text);
    // The field is cleared as far as anything was typed.
    con.printAt(23, field, blanks(std::max(20, 80 - field)));
    if (!name) continue;
    con.printAt(23, field, "  " + *name);
    return *name;
  }
}

void OutputRun::askResultsFileName() {
  SharedState& s = ui_.state();
  resultsBaseName.clear();
  deviceName.clear();
  std::string name;
  if (!s.currentFileName.empty()) {
    if (ui_.askYesNoBox("to use " + s.currentFileName + " for output file name") == 'Y') {
      name = dos::upper(s.currentFileName);
      if (s.driveCount == "1") ui_.messageBox(7);
    }
  }
  if (name.empty()) name = readResultsName();
  if (name.empty()) return;
  resultsBaseName = name;
  deviceName = s.dataDrive + ":O-" + name;
  if (!checkFileExists()) resultsBaseName.clear();
}

bool OutputRun::checkFileExists() {
  for (;;) {
    int code = 0;
    bool exists = false;
    guarded(
        kCheckExists,
        [&] {
          machine_.drives.openRead(deviceName);
          exists = true;
        },
        [&](Failure f) {
          code = f.code;
          // A file that is there but may not be read still exists.
          if (f.code == failure::kWriteProtected) exists = true;
          if (f.code == failure::kFileNotFound || f.code == failure::kWriteProtected || isDiskFailure(f.code)) {
            return Resume::Next;
          }
          reportUnrecoverableError(ui_, f, reportLayout);
        });
    if (exists) {
      ui_.kind = kind::kMiscMessages;
      ui_.clearScreenWithTitle();
      ui_.useMessage();
      ui_.printCentred(12, deviceName + " already exists");
      ui_.printAt(19, 5, "Enter a 'P' to proceed and re-write over " + deviceName);
      ui_.printAt(20, 5, "OR enter an 'A' to abort disk action, and " + ui_.state().promptSuffix);
      if (ui_.readChoice("AP") == 'A') {
        deviceName.clear();
        return false;
      }
      return true;
    }
    if (code == failure::kFileNotFound || code == 0) return true;
    if (diskErrorScreen("unable to access disk for output - error " + codeText(code)) == 'R') continue;
    deviceName.clear();
    return false;
  }
}

}  // namespace zor
