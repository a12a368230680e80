// Output routing: every report reaches the screen, the printer or a results
// file ("O-" + name on the data disk). Reports are composed on the 80 x 25
// screen a page at a time; for the printer and the data disk each finished
// page is read back from the screen and written out as 79-character lines
// (copyScreenPage). The output menu (full: screen, printer, data disk when
// results exist, return; reduced: screen, printer, return), the printer-ready
// prompt, the results-file name dialog with its overwrite check, the device
// error dialog and the closing lines live here.
//
// The device error dialog is also the handling of any other printer or
// results-file operation a program does on its own, for example a copy of a
// chart to the printer:
//
//   if (printerReadyPrompt(ui) == 'P') printLines(ui, machine.printer, lines);
//
// or, step by step, each step guarded with the dialog (Retry repeats exactly
// that step, Skip goes on without it):
//
//   auto onError = [&](Failure f) { return deviceErrorDialog(ui, f, OutputDevice::Printer); };
//   if (guarded(13010, [&] { machine.printer.open(); }, onError)) { ... }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/guard.h"
#include "framework/names.h"
#include "framework/ui.h"
#include "platform/machine.h"

namespace zor {

// The device a device error dialog names: "PRINTER ERROR" or "   DISK ERROR".
enum class OutputDevice { Printer, Disk };

// The full output menu (ZORVIEW, ZORBAYN) or the reduced one of screen,
// printer and return (data files, probability and random sampling).
enum class MenuForm { Full, Reduced };

// Where the device error dialog is drawn: the standard box of "+" on rows
// 21-23, the taller box of character 206 on rows 18-22 (Bayesian report), or
// the one-line question at row 25, column 45 (probability and random
// sampling: "PRINTER ERR Retry or Skip:").
enum class ErrorBox { Standard, Tall, Line };

// The error dialog for a failed open, write, flush or close of the printer or
// of a results file, for use as the handling of guarded(): codes 24, 25, 27,
// 57, 61, 68, 69, 70, 71 and 72 show the dialog and return Retry ("R") or Next
// ("S", skip); any other code ends the program with the unrecoverable error
// report in the given layout.
Resume deviceErrorDialog(Ui& ui, Failure f, OutputDevice device,
                         ReportLayout layout = ReportLayout::Viewer, ErrorBox box = ErrorBox::Standard);

// True for the codes the device error dialog handles.
bool isDeviceFailure(int code);

// "Turn On Printer - Line Up Paper" in a box on rows 12-17 (screen kind 0):
// 'P' to proceed or 'S' to skip. The current screen kind is left at 0.
char printerReadyPrompt(Ui& ui);

// Sends lines to the printer as one copy: open "LPT1", every line, flush and
// close, each step guarded by the device error dialog. Retry repeats exactly
// the failed step; Skip ends the copy as it ends every report: what the
// printer refused is dropped, two empty lines and "output aborted" follow if
// it takes them, and nothing more is sent. Returns true when the whole copy
// reached the printer.
bool printLines(Ui& ui, Printer& printer, const std::vector<std::string>& lines,
                ReportLayout layout = ReportLayout::Viewer, ErrorBox box = ErrorBox::Standard);

// The empty lines the printer gets before a page of pageLines lines when
// printedLineCount lines of the paper page are used: the rest of the 66-line
// paper page (up to line 70 counted from the start value 5) when the page
// would pass line 60, else none.
int printerFillerLines(int printedLineCount, int pageLines);

// A screen row as a page line: columns 1 to lastColumn, every code above 127
// written as "*".
std::string pageLine(const Console& con, int row, int lastColumn = 79);

// Where a program goes when its output menu is left: with dataState 1
// ZORDBAS for the data base module, else ZORFULL; with dataState 2
// ZORGRAPH, and dataState is set back to 1.
ProgramName outputMenuExitTarget(SharedState& s);

// One output run, from the menu choice until control returns to the menu.
class OutputRun {
 public:
  OutputRun(Ui& ui, Machine& machine, MenuForm form = MenuForm::Full);
  ~OutputRun();
  OutputRun(const OutputRun&) = delete;
  OutputRun& operator=(const OutputRun&) = delete;

  // 'S' screen, 'P' printer, 'D' data disk, 'R' return.
  char outputDestination = 'S';
  // "CON" (never opened), "LPT1", or the results file path ("B:O-NAME").
  std::string deviceName;
  // The name as typed, upper case, without the prefix; empty without a file.
  std::string resultsBaseName;
  // Set when the user chose Skip after a printer or disk error.
  bool outputAborted = false;
  // Printer lines used on the current paper page, from the start value 5.
  int printedLineCount = 5;
  // Screen rows (1-25) of the page to copy next; copyScreenPage sets
  // copyLastRow back to 0.
  int copyFirstRow = 1;
  int copyLastRow = 0;
  // Layout of the unrecoverable error report for codes no dialog handles.
  ReportLayout reportLayout = ReportLayout::Viewer;
  // Where the device error dialog is drawn.
  ErrorBox errorBox = ErrorBox::Standard;
  // The full menu offers the data disk with dataState 2, or always when set.
  bool offerDataDisk = false;
  // A report that is a copy of a file (the listing of a results file) ends
  // with the file's own last line: no closing lines are added when it is
  // whole (a skipped one ends as every skipped report does).
  bool closingLines = true;

  bool toScreen() const { return outputDestination == 'S'; }
  bool toPrinter() const { return outputDestination == 'P'; }
  bool toDisk() const { return outputDestination == 'D'; }

  // The main loop of a report program: the output menu, the chosen output,
  // back to the menu. report draws the pages and ends each one with
  // copyScreenPage (usually through a ReportPager, framework/report_pager.h);
  // it ends as soon as outputAborted is set, by returning or by throwing
  // ReportAborted. On "R" the
  // exit target (outputMenuExitTarget) is given to handOver, which leaves the
  // program; runOutputMenu returns only if handOver returns.
  void runOutputMenu(const std::function<void()>& report, const std::function<void(ProgramName)>& handOver);

  // One output of a report after the destination is known: the file name
  // dialog or the printer prompt, the open, the pages and the closing lines.
  // Returns false when the user gave up before anything was opened.
  bool performOutput(const std::function<void()>& report);

  // The output menu drawn over the screen (screen kind 2); returns the
  // destination and sets deviceName ("CON", "LPT1"). The data disk item is
  // offered only by the full menu (with dataState 2 or offerDataDisk).
  char showOutputMenu();

  // The results-file name: the current data file's name when the user wants
  // it, else the listing of the "O-" files and the name field. Sets
  // resultsBaseName and deviceName, or clears both (no output).
  void askResultsFileName();
  // The overwrite check of deviceName; clears deviceName when the user
  // aborts. Returns true when the name is still to be used.
  bool checkFileExists();

  // Opens deviceName (printer or results file) under the device error
  // dialog; Skip sets outputAborted. Nothing is opened for the screen.
  void openOutput();
  // Writes one line to the open printer or results file under the dialog;
  // does nothing for the screen or once the run is aborted.
  void writeLine(std::string_view line);
  // Sends the lines written so far on their way under the dialog (each page
  // copy does so itself).
  void flush();
  // Copies screen rows copyFirstRow..copyLastRow: for the screen it waits for
  // ENTER at row 25; for the printer it starts a new paper page first when
  // the page would pass line 60, writes the lines and flushes them.
  void copyScreenPage();
  // The closing lines (two empty lines and the closing message of the
  // report, unless closingLines is off) and the close. Failures of the
  // closing lines are ignored; a failure of the close gets the device error
  // dialog. A run skipped after a failure ends the same way whatever the
  // report: what the device refused is dropped, two empty lines and "output
  // aborted" follow if it takes them, and nothing more; a skipped run never
  // replaces a results file that was there.
  void closeOutput();

  // "output aborted", or messages[10] / messages[11] by dataState.
  std::string closingText() const;

 private:
  struct Sink;

  Resume onDeviceError(Failure f);
  bool printerPaging();
  void sendLine(std::string_view line);
  void writeGuarded(int statement, std::string_view line);
  bool flushGuarded(int statement);
  void drawMenu(const std::vector<std::pair<char, std::string>>& items);
  std::string readResultsName();
  bool listResultsFiles();
  char diskErrorScreen(std::string_view text);

  Ui& ui_;
  Machine& machine_;
  MenuForm form_;
  std::unique_ptr<Sink> sink_;
};

}  // namespace zor
