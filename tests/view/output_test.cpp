// The output routing every report program uses: menu, printer prompt,
// results-file names, page copy, printer paging, device errors, closing lines.
#include <cctype>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "framework/output.h"
#include "framework/report_pager.h"
#include "platform/console.h"
#include "tests/support/report_lines.h"
#include "tests/view/view_support.h"

namespace zor::test {
namespace {

class OutputTest : public ::testing::Test {
 protected:
  OutputTest() {
    m.state.moduleName = "Descriptive Statistics";
    m.state.moduleCode = "DSTA";
    m.state.dataState = 2;
  }

  // A report of pages; page p shows "PAGE p" on row 1, "line r of page p"
  // on rows 2 .. lines, and a box character in column 5 of row 2.
  std::function<void()> pages(int count, int lines = 10) {
    return [this, count, lines] {
      for (int p = 1; p <= count; ++p) {
        ++pagesDrawn;
        m.console.cls();
        m.console.printAt(1, 1, "PAGE " + std::to_string(p));
        for (int r = 2; r <= lines; ++r) m.console.printAt(r, 1, "line " + std::to_string(r) + " of page " + std::to_string(p));
        run.copyFirstRow = 1;
        run.copyLastRow = lines;
        run.copyScreenPage();
        if (run.outputAborted) return;
      }
    };
  }

  // A page for the printer given, which can't be reached: the run stops at
  // the printer error dialog.
  void printOnePageTo(Printer& printer) {
    Machine machine{m.console, m.drives, printer, m.clock, m.random};
    OutputRun printing{ui, machine};
    auto report = [&] {
      m.console.cls();
      m.console.printAt(1, 1, "PAGE 1");
      printing.copyFirstRow = 1;
      printing.copyLastRow = 1;
      printing.copyScreenPage();
    };
    m.keys("P\nP\n");
    printing.showOutputMenu();
    EXPECT_THROW(printing.performOutput(report), ScriptEnded);
  }

  // Runs one output with the destination chosen from the menu.
  void output(const std::function<void()>& report) {
    run.showOutputMenu();
    run.performOutput(report);
  }

  std::vector<std::string> printerLines() const { return crlfLines(m.printerOutput()); }
  std::vector<std::string> fileLinesOf(const std::string& name) const { return crlfLines(m.readFile('B', name)); }

  TestMachine m;
  Ui ui{m.console, m.state};
  OutputRun run{ui, m.machine};
  int pagesDrawn = 0;
};

// ------------------------------------------------------------ menu

TEST_F(OutputTest, MenuWithEnteredDataOnlyHasThreeItemsAndRefusesD) {
  m.state.dataState = 1;
  m.keys("D\nd\nP\n");
  EXPECT_EQ(run.showOutputMenu(), 'P');
  EXPECT_EQ(run.deviceName, "LPT1");
  EXPECT_EQ(m.text(12, 17, 18), "S = Screen Display");
  EXPECT_EQ(m.text(13, 17, 23), "P = Printer (hard copy)");
  EXPECT_EQ(m.text(14, 17, 43), "R = Return to Descriptive Statistics Menu  ");
  EXPECT_FALSE(m.shows("Data Disk"));
  // Frame: the double rule closes on row 15, side blocks follow, the solid
  // row is row 19 and the prompt stands three rows above the line after it.
  EXPECT_EQ(m.ch(15, 14), 200);
  EXPECT_EQ(m.ch(19, 10), 219);
  EXPECT_EQ(m.ch(19, 69), 219);
  EXPECT_EQ(m.text(17, 13, 42), "Enter letter from output menu & hit ENTER ");
}

TEST_F(OutputTest, MenuWithResultsOffersTheDataDisk) {
  m.keys("s\n");
  EXPECT_EQ(run.showOutputMenu(), 'S');
  EXPECT_EQ(run.deviceName, "CON");
  const std::string title = "Descriptive Statistics - Output Menu";
  EXPECT_EQ(m.text(10, 22, static_cast<int>(title.size())), title);  // round((80 - 36) / 2) = 22
  EXPECT_EQ(m.text(14, 17, 25), "D = Data Disk (text file)");
  EXPECT_EQ(m.text(15, 17, 3), "R =");
  // Row 7 solid from column 10 to 69; the double frame in columns 14 and 65.
  for (int c = 10; c <= 69; ++c) EXPECT_EQ(m.ch(7, c), 219) << c;
  EXPECT_EQ(m.ch(9, 14), 201);
  EXPECT_EQ(m.ch(9, 65), 187);
  EXPECT_EQ(m.ch(11, 14), 199);
  EXPECT_EQ(m.ch(12, 14), 186);
  EXPECT_EQ(m.ch(12, 65), 186);
  EXPECT_EQ(m.ch(16, 65), 188);
  EXPECT_EQ(m.ch(8, 11), 219);
  EXPECT_EQ(m.ch(8, 12), ' ');
  EXPECT_EQ(m.text(18, 13, 32), "Enter letter from output menu & ");
  // Colours of kind 2: keys in the Input colour, texts in the Messages colour.
  EXPECT_EQ(m.fg(12, 17), m.state.inputColor[2]);
  EXPECT_EQ(m.fg(12, 21), m.state.messageColor[2]);
  EXPECT_EQ(m.fg(9, 14), m.state.miscColor[2]);
  EXPECT_EQ(m.fg(7, 10), m.state.border[2]);
}

TEST_F(OutputTest, ReducedMenuHasScreenPrinterAndReturn) {
  OutputRun reduced(ui, m.machine, MenuForm::Reduced);
  m.keys("D\nR\n");
  EXPECT_EQ(reduced.showOutputMenu(), 'R');
  EXPECT_EQ(m.text(11, 15, 26), " " "\xE2\x95\x91" "     S  =  Screen Output");
  EXPECT_EQ(m.ch(11, 16), 186);
  EXPECT_EQ(m.ch(11, 64), 186);
  EXPECT_EQ(m.ch(8, 16), 201);
  EXPECT_EQ(m.ch(8, 64), 187);
  for (int c = 13; c <= 67; ++c) EXPECT_EQ(m.ch(6, c), 219) << c;
  EXPECT_EQ(m.ch(6, 12), ' ');
  EXPECT_EQ(m.ch(6, 68), ' ');
  EXPECT_EQ(m.text(12, 22, 25), "P  =  Printer (hard copy)");
  EXPECT_EQ(m.text(13, 22, 13), "R  =  Return ");
  EXPECT_FALSE(m.shows("Data Disk"));
}

TEST(OutputExit, HandOverTargetFollowsTheDataState) {
  SharedState s;
  s.moduleCode = "DSTA";
  s.dataState = 1;
  EXPECT_EQ(outputMenuExitTarget(s).text(), "ZORFULL");
  s.moduleCode = "DBAS";
  EXPECT_EQ(outputMenuExitTarget(s).text(), "ZORDBAS");
  s.dataState = 2;
  EXPECT_EQ(outputMenuExitTarget(s).text(), "ZORGRAPH");
  EXPECT_EQ(s.dataState, 1);
}

// ------------------------------------------------------------ results file names

struct NameCase {
  const char* typed;
  const char* stored;  // nullptr: refused
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ResultsNameTest : public OutputTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ResultsNameTest, NameRules) {
  const NameCase c = GetParam();
  // A refused name is cleared and read again; OK is then accepted.
  m.keys(std::string(c.typed) + "\nOK\n");
  run.askResultsFileName();
  const std::string expected = c.stored ? c.stored : "OK";
  EXPECT_EQ(run.resultsBaseName, expected);
  EXPECT_EQ(run.deviceName, "B:O-" + expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsNameTest,
    ::testing::Values(NameCase{"SALES1.TXT", "SALES1.TXT"}, NameCase{"ABCDEF", "ABCDEF"},
                      NameCase{"ABCDEFG", nullptr}, NameCase{"ABCDEFG.", nullptr},
                      NameCase{"ABC.TEXT", nullptr}, NameCase{"A.B.C", nullptr}, NameCase{".ABC", ".ABC"},
                      NameCase{"res.txt", "RES.TXT"}, NameCase{"R$-_@~!", nullptr}, NameCase{"R$-_@~", "R$-_@~"},
                      NameCase{"AB/CD", nullptr}, NameCase{"A B", nullptr}, NameCase{"A*", nullptr},
                      NameCase{"A:B", nullptr}, NameCase{"{{x}", "{X}"}, NameCase{"\xC3\xA9t\xC3\xA9", nullptr}),
    [](const ::testing::TestParamInfo<NameCase>& info) {
      std::string name;
      for (const char* p = info.param.typed; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      }
      return name + "_" + std::to_string(info.index);
    });

TEST_F(OutputTest, NameFieldShowsTheListingAndTheNameInUpperCase) {
  m.writeFile('B', "O-FIRST", "x\r\n");
  m.writeFile('B', "O-SECOND.TXT", "x\r\n");
  m.writeFile('B', "I-DATA", "x\r\n");
  m.keys("res.txt\nP\n");
  run.askResultsFileName();
  EXPECT_EQ(m.text(3, 27, 25), "output files on data disk");
  EXPECT_EQ(m.text(5, 1, 32), padTo("O-FIRST", 16) + padTo("O-SECOND.TXT", 16));
  EXPECT_FALSE(m.shows("I-DATA"));
  EXPECT_EQ(m.ch(19, 1), 223);
  EXPECT_EQ(m.ch(19, 80), 223);
  EXPECT_EQ(m.text(20, 1, 80),
            "  Enter a name (1-10 char: xxxxxx.xxx) for the results file to save & hit ENTER ");
  EXPECT_EQ(m.text(21, 3, 70), "OR just hit ENTER to exit.  The O- prefix will be added to your input.");
  EXPECT_EQ(m.text(23, 28, 20), "FILE NAME:   RES.TXT");
  EXPECT_EQ(run.deviceName, "B:O-RES.TXT");
}

TEST_F(OutputTest, EmptyNameGivesNoOutputAndNoFilesSaysSo) {
  m.keys("\n");
  run.askResultsFileName();
  EXPECT_TRUE(m.shows("No O- files in directory"));
  EXPECT_EQ(run.deviceName, "");
  EXPECT_EQ(run.resultsBaseName, "");
}

TEST_F(OutputTest, CurrentDataFileNameOffered) {
  m.state.currentFileName = "SALES";
  m.keys("Y\n");
  run.askResultsFileName();
  EXPECT_EQ(run.deviceName, "B:O-SALES");
  EXPECT_EQ(run.resultsBaseName, "SALES");
}

TEST_F(OutputTest, AResultsFileNameIsShownAsTheDiskHoldsIt) {
  m.writeFile('B', "O-ABC", "old\r\n");
  m.keys("abc.\nA\n");
  run.askResultsFileName();
  EXPECT_EQ(m.text(12, 29, 22), "B:O-ABC already exists");
}

TEST_F(OutputTest, ExistingFileAskedBeforeItIsReplaced) {
  m.writeFile('B', "O-OLD", "old\r\n");
  m.keys("old\nA\n");
  run.askResultsFileName();
  EXPECT_EQ(m.text(12, 29, 22), "B:O-OLD already exists");
  EXPECT_EQ(m.text(19, 5, 48), "Enter a 'P' to proceed and re-write over B:O-OLD");
  EXPECT_EQ(m.text(20, 5, 52), "OR enter an 'A' to abort disk action, and hit ENTER ");
  EXPECT_EQ(run.deviceName, "");
  EXPECT_EQ(run.resultsBaseName, "");

  m.keys("D\nold\nP\n");
  output(pages(1));
  EXPECT_EQ(crlfLines(m.readFile('B', "O-OLD"))[0], padTo("PAGE 1", 79));
}

TEST_F(OutputTest, DirectoryFailureOffersRetryFromTheListing) {
  m.writeFile('B', "O-FIRST", "x\r\n");
  m.faults.add({FileOp::List, "", failure::kDiskNotReady, 1});
  m.keys("R\nNEW\n");
  run.askResultsFileName();
  EXPECT_EQ(run.deviceName, "B:O-NEW");
  EXPECT_TRUE(m.shows("O-FIRST"));

  m.faults.add({FileOp::List, "", failure::kDeviceIO, 1});
  m.keys("A\n");
  run.askResultsFileName();
  EXPECT_TRUE(m.shows("Unable to read directory on data disk - error  57"));
  EXPECT_EQ(m.text(20, 5, 66), "Enter an 'A' to abort disk action or a 'R' to retry and hit ENTER ");
  EXPECT_EQ(run.deviceName, "");

  // A folder that may not be read: the same screen, nothing written.
  m.faults.add({FileOp::ReadFolder, "B", failure::kWriteProtected, 1});
  m.keys("A\n");
  run.askResultsFileName();
  EXPECT_TRUE(m.shows("Unable to read directory on data disk - error  70"));
  EXPECT_EQ(run.deviceName, "");
}

TEST_F(OutputTest, ExistenceCheckFailureOffersRetry) {
  m.faults.add({FileOp::OpenRead, "O-*", failure::kMediaError, 1});
  m.keys("NEW\nR\n");
  run.askResultsFileName();
  EXPECT_EQ(run.deviceName, "B:O-NEW");

  m.faults.add({FileOp::OpenRead, "O-*", failure::kDeviceTimeout, 1});
  m.keys("NEW\nA\n");
  run.askResultsFileName();
  EXPECT_TRUE(m.shows("unable to access disk for output - error  24"));
  EXPECT_EQ(run.deviceName, "");
}

// ------------------------------------------------------------ page copy

TEST_F(OutputTest, ResultsFileHoldsPageLinesAndTheClosingLines) {
  m.keys("D\nOUT\n");
  output([this] {
    m.console.cls();
    m.console.printAt(1, 1, "ZOR-Heading");
    m.console.printAt(2, 3, std::string("\xC9\xCD\xBB"));  // a box corner and rule
    m.console.printAt(3, 78, "abc");                        // column 80 is never copied
    run.copyFirstRow = 1;
    run.copyLastRow = 3;
    run.copyScreenPage();
  });
  const std::vector<std::string> lines = crlfLines(m.readFile('B', "O-OUT"));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], padTo("ZOR-Heading", 79));
  EXPECT_EQ(lines[1], padTo("  ***", 79));
  EXPECT_EQ(lines[2], std::string(77, ' ') + "ab");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i].size(), 79u);
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "*** End of Results ***");
  EXPECT_TRUE(m.readFile('B', "O-OUT").ends_with("\r\n"));
}

TEST_F(OutputTest, ClosingLineFollowsTheDataState) {
  m.state.dataState = 1;
  m.keys("P\nP\n");
  output(pages(1, 2));
  const std::vector<std::string> lines = printerLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines.back(), "*** End of Information Entered ***");
}

TEST(PrinterPaging, FillerLines) {
  struct Case {
    int used, page, filler;
  };
  for (Case c : {Case{5, 56, 66}, Case{5, 55, 0}, Case{40, 21, 31}, Case{39, 21, 0}, Case{60, 1, 11}}) {
    EXPECT_EQ(printerFillerLines(c.used, c.page), c.filler) << c.used << " + " << c.page;
  }
}

TEST_F(OutputTest, PrinterStartsANewPaperPageWhenAPageWouldPassLine60) {
  m.keys("P\nP\n");
  // Pages of 20 lines: 5 + 20 + 20 = 45; the third would reach 65, so it
  // comes after 71 - 45 = 26 empty lines.
  output(pages(3, 20));
  const std::vector<std::string> lines = printerLines();
  ASSERT_EQ(lines.size(), 20u + 20u + 26u + 20u + 3u);
  EXPECT_EQ(lines[0], padTo("PAGE 1", 79));
  EXPECT_EQ(lines[20], padTo("PAGE 2", 79));
  for (int i = 40; i < 66; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "") << i;
  EXPECT_EQ(lines[66], padTo("PAGE 3", 79));
  EXPECT_EQ(run.printedLineCount, 25);
}

TEST_F(OutputTest, FailedFillerLineRetriedOrSkipped) {
  // Pages of 20 lines: the third page comes after 26 empty lines, from the
  // 41st line on. The 46th line fails once.
  m.faults.add({FileOp::PrinterWrite, "", failure::kOutOfPaper, 1, 45});
  m.keys("P\nP\nR\n");
  output(pages(3, 20));
  std::vector<std::string> lines = printerLines();
  ASSERT_EQ(lines.size(), 20u + 20u + 26u + 20u + 3u);
  EXPECT_EQ(lines[66], padTo("PAGE 3", 79));

  // Skip: the third page does not go out and no fourth is drawn; the
  // closing lines follow the five empty lines that went out.
  std::filesystem::remove(m.home_.path() / "printer.txt");
  pagesDrawn = 0;
  m.faults.add({FileOp::PrinterWrite, "", failure::kOutOfPaper, 1, 45});
  m.keys("P\nP\nS\n");
  output(pages(4, 20));
  EXPECT_EQ(pagesDrawn, 3);
  lines = printerLines();
  ASSERT_EQ(lines.size(), 20u + 20u + 5u + 3u);
  EXPECT_EQ(lines.back(), "output aborted");
}

TEST_F(OutputTest, ScreenNeverOpensADevice) {
  m.faults.add({FileOp::PrinterOpen, "", failure::kDeviceUnavailable, -1});
  m.faults.add({FileOp::OpenWrite, "", failure::kDiskFull, -1});
  m.keys("S\n\n\n");
  output(pages(2));
  EXPECT_EQ(pagesDrawn, 2);
  EXPECT_EQ(m.printerOutput(), "");
  EXPECT_FALSE(m.shows("ERROR"));
  EXPECT_FALSE(m.shows("End of Results"));
  // Each page waited for ENTER at row 25, column 35.
  EXPECT_EQ(m.text(25, 35, 10), "hit ENTER ");
}

TEST_F(OutputTest, PrinterPromptSkipOpensNothing) {
  m.keys("P\n");
  // The key script ends at the prompt, so the screen shows it.
  EXPECT_THROW(output(pages(1)), ScriptEnded);
  EXPECT_EQ(m.text(14, 25, 31), "Turn On Printer - Line Up Paper");
  EXPECT_EQ(m.text(15, 21, 30), "P)roceed or S)kip & hit ENTER?");  // the answer field starts at column 50
  EXPECT_EQ(m.fg(15, 21), m.state.miscColor[0]);
  EXPECT_EQ(m.fg(15, 23), m.state.messageColor[0]);
  EXPECT_EQ(m.fg(15, 33), m.state.miscColor[0]);
  EXPECT_EQ(m.ch(12, 18), 176);
  EXPECT_EQ(m.ch(17, 61), 176);

  m.keys("P\nS\n");
  run.showOutputMenu();
  EXPECT_FALSE(run.performOutput(pages(1)));
  EXPECT_EQ(pagesDrawn, 0);
  EXPECT_EQ(m.printerOutput(), "");
}

// ------------------------------------------------------------ device errors

TEST_F(OutputTest, SkipAfterPrinterErrorOnTheThirdPageEndsTheRun) {
  // Pages of 10 lines; the 25th line written is the fifth of page 3.
  m.faults.add({FileOp::PrinterWrite, "", failure::kOutOfPaper, 1, 24});
  m.keys("P\nP\nS\n");
  output(pages(5));
  EXPECT_EQ(pagesDrawn, 3);
  EXPECT_TRUE(run.outputAborted);
  const std::vector<std::string> lines = printerLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "");
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), "output aborted");
  EXPECT_EQ(lines.size(), 24u + 3u);
  EXPECT_EQ(lines[20], padTo("PAGE 3", 79));
}

TEST_F(OutputTest, SkipDropsWhatThePrinterRefusedAndEndsALineItTookInPart) {
  // Pages of 10 lines of 79 characters: page 1 reaches the printer; the send
  // of page 2 fails after the printer took some of it. After Skip the rest
  // of page 2 never follows (not even once the printer works again), a line
  // taken in part is ended, and the closing lines come last.
  const std::string page1 = [] {
    std::string text = padTo("PAGE 1", 79) + "\r\n";
    for (int r = 2; r <= 10; ++r) text += padTo("line " + std::to_string(r) + " of page 1", 79) + "\r\n";
    return text;
  }();
  const std::string page2Line1 = padTo("PAGE 2", 79) + "\r\n";
  struct Case {
    int taken;
    std::string printed;
  };
  for (const Case& c : {Case{0, page1 + kSkippedEnd}, Case{30, page1 + page2Line1.substr(0, 30) + "\r\n" + kSkippedEnd},
                        Case{81, page1 + page2Line1 + kSkippedEnd}}) {
    TestMachine t;
    Ui tui{t.console, t.state};
    t.state.moduleName = "Descriptive Statistics";
    OutputRun printing{tui, t.machine};
    Fault refused{FileOp::PrinterSend, "", failure::kOutOfPaper, 1, 1};
    refused.taken = c.taken;
    t.faults.add(refused);
    int drawn = 0;
    t.keys("P\nP\nS\n");
    printing.showOutputMenu();
    printing.performOutput([&] {
      for (int p = 1; p <= 3; ++p) {
        ++drawn;
        t.console.cls();
        t.console.printAt(1, 1, "PAGE " + std::to_string(p));
        for (int r = 2; r <= 10; ++r) t.console.printAt(r, 1, "line " + std::to_string(r) + " of page " + std::to_string(p));
        printing.copyFirstRow = 1;
        printing.copyLastRow = 10;
        printing.copyScreenPage();
        if (printing.outputAborted) return;
      }
    });
    EXPECT_EQ(drawn, 2) << c.taken;
    EXPECT_EQ(t.printerOutput(), c.printed) << c.taken;
    EXPECT_FALSE(t.printer.isOpen());
  }
}

TEST_F(OutputTest, DeviceErrorDialogLayout) {
  m.faults.add({FileOp::PrinterWrite, "", failure::kDeviceTimeout, 1});
  m.keys("P\nP\n");
  // The key script ends at the dialog, so the screen shows it.
  EXPECT_THROW(output(pages(1)), ScriptEnded);
  EXPECT_EQ(m.text(22, 13, 45), "PRINTER ERROR  - R)etry or S)kip & hit ENTER ");
  EXPECT_TRUE(m.blinks(22, 13));
  EXPECT_TRUE(m.blinks(22, 26));
  EXPECT_FALSE(m.blinks(22, 27));
  EXPECT_EQ(m.fg(22, 13), m.state.miscColor[2]);
  EXPECT_EQ(m.fg(22, 30), m.state.inputColor[2]);
  EXPECT_EQ(m.fg(22, 40), m.state.inputColor[2]);
  EXPECT_EQ(m.fg(22, 32), m.state.miscColor[2]);
  EXPECT_EQ(m.ch(21, 10), '+');
  EXPECT_EQ(m.ch(23, 69), '+');
  EXPECT_EQ(m.beeps(), 1);
}

TEST_F(OutputTest, APrinterThatCantBeReachedSaysWhyBelowTheDialog) {
  // No --printer file and no print spooler on the PATH.
  TempDir emptyBin;
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", emptyBin.path().c_str(), 1);
  Printer noSpooler(std::nullopt, nullptr);
  printOnePageTo(noSpooler);
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(m.text(22, 13, 45), "PRINTER ERROR  - R)etry or S)kip & hit ENTER ");
  EXPECT_EQ(m.text(23, 10, 60), "++  no print spooler (lp): start zor with --printer FILE  ++");
  EXPECT_EQ(m.fg(23, 15), m.state.miscColor[2]);
  EXPECT_EQ(m.ch(24, 10), '+') << "the box holds the reason";
  EXPECT_EQ(m.ch(24, 69), '+');
}

TEST_F(OutputTest, APrinterFileThatCantBeWrittenSaysWhyInsideTheBox) {
  // A --printer file in a folder that is not there.
  Printer unwritable(m.home_.path() / "no such folder" / "printer.txt", nullptr);
  printOnePageTo(unwritable);
  EXPECT_EQ(m.text(23, 10, 60), "++         printer file: No such file or directory        ++");
}

TEST_F(OutputTest, RetryRepeatsExactlyTheFailedLine) {
  // The fourth line of the results file fails once, then the disk is full
  // once at the close; both are retried and nothing is lost or doubled.
  m.faults.add({FileOp::Write, "O-*", failure::kDiskFull, 1, 3});
  m.faults.add({FileOp::Close, "O-*", failure::kDiskFull, 1});
  m.keys("D\nRETRY\nR\nR\n");
  output(pages(2, 5));
  const std::vector<std::string> lines = crlfLines(m.readFile('B', "O-RETRY"));
  ASSERT_EQ(lines.size(), 13u);
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(lines[static_cast<std::size_t>(p * 5)], padTo("PAGE " + std::to_string(p + 1), 79));
    for (int r = 2; r <= 5; ++r) {
      EXPECT_EQ(lines[static_cast<std::size_t>(p * 5 + r - 1)],
                padTo("line " + std::to_string(r) + " of page " + std::to_string(p + 1), 79));
    }
  }
  EXPECT_EQ(lines.back(), "*** End of Results ***");
  EXPECT_FALSE(run.outputAborted);
}

TEST_F(OutputTest, FailedOpenRetriedGivesTheWholeReport) {
  m.faults.add({FileOp::PrinterOpen, "", failure::kDeviceUnavailable, 1});
  m.keys("P\nP\nR\n");
  output(pages(2, 3));
  EXPECT_EQ(printerLines().size(), 3u + 3u + 3u);
  EXPECT_FALSE(run.outputAborted);

  m.faults.add({FileOp::OpenWrite, "O-*", failure::kDiskNotReady, 1});
  m.keys("D\nOPEN\nR\n");
  output(pages(2, 3));
  EXPECT_EQ(fileLinesOf("O-OPEN").size(), 3u + 3u + 3u);
  EXPECT_EQ(fileLinesOf("O-OPEN").back(), "*** End of Results ***");
  EXPECT_EQ(m.beeps(), 2);
}

TEST_F(OutputTest, FailedClosingLinesAreLetPass) {
  // Every line after the page fails: no dialog, and the report is kept.
  m.faults.add({FileOp::Write, "O-*", failure::kDiskFull, -1, 3});
  m.keys("D\nTAIL\n");
  output(pages(1, 3));
  EXPECT_EQ(m.beeps(), 0);
  EXPECT_FALSE(run.outputAborted);
  EXPECT_EQ(fileLinesOf("O-TAIL"), (std::vector<std::string>{padTo("PAGE 1", 79), padTo("line 2 of page 1", 79),
                                                             padTo("line 3 of page 1", 79)}));
}

TEST_F(OutputTest, WriteProtectedDiskGetsTheDiskErrorDialog) {
  m.faults.add({FileOp::OpenWrite, "O-*", failure::kWriteProtected, 1});
  m.keys("D\nPROT\n");
  EXPECT_THROW(output(pages(1)), ScriptEnded);
  EXPECT_EQ(m.text(22, 13, 14), "   DISK ERROR ");

  // Skip: nothing is drawn and nothing written.
  m.faults.add({FileOp::OpenWrite, "O-*", failure::kWriteProtected, 1});
  m.keys("D\nPROT\nS\n");
  output(pages(1));
  EXPECT_EQ(pagesDrawn, 0);
  EXPECT_FALSE(m.fileExists('B', "O-PROT"));
}

TEST_F(OutputTest, SkippedCloseKeepsTheOldFile) {
  m.writeFile('B', "O-KEEP", "old\r\n");
  m.faults.add({FileOp::Close, "O-*", failure::kDiskFull, 1});
  m.keys("D\nKEEP\nP\nS\n");
  output(pages(1));
  EXPECT_EQ(m.readFile('B', "O-KEEP"), "old\r\n");
  EXPECT_TRUE(run.outputAborted);
}

TEST_F(OutputTest, SkipAfterAFailedPageFlushAsksNothingMore) {
  // The printer goes away once the copy has started: the first page does not
  // reach it. After Skip the run ends without a second dialog at the close.
  m.keys("P\nP\nS\n");
  run.showOutputMenu();
  bool unplugged = false;
  EXPECT_NO_THROW(run.performOutput([&] {
    for (int p = 1; p <= 2; ++p) {
      ++pagesDrawn;
      m.console.cls();
      m.console.printAt(1, 1, "PAGE " + std::to_string(p));
      if (!unplugged) {
        std::filesystem::remove(m.home_.path() / "printer.txt");
        std::filesystem::create_directory(m.home_.path() / "printer.txt");
        unplugged = true;
      }
      run.copyFirstRow = 1;
      run.copyLastRow = 1;
      run.copyScreenPage();
      if (run.outputAborted) return;
    }
  }));
  EXPECT_EQ(pagesDrawn, 1);
  EXPECT_EQ(m.beeps(), 1);
  EXPECT_TRUE(run.outputAborted);
  EXPECT_FALSE(m.printer.isOpen());
}

TEST_F(OutputTest, AbortedReportNeverTakesThePlaceOfAGoodFile) {
  // The third line fails and the user skips: the file that was there stays
  // as it was; under a new name the aborted report is kept with its closing
  // line.
  m.writeFile('B', "O-KEEP", "old\r\n");
  m.faults.add({FileOp::Write, "O-*", failure::kDiskFull, 1, 2});
  m.keys("D\nKEEP\nP\nS\n");
  output(pages(1, 5));
  EXPECT_TRUE(run.outputAborted);
  EXPECT_EQ(m.readFile('B', "O-KEEP"), "old\r\n");

  m.faults.add({FileOp::Write, "O-*", failure::kDiskFull, 1, 2});
  m.keys("D\nNEW\nS\n");
  output(pages(1, 5));
  EXPECT_TRUE(run.outputAborted);
  EXPECT_EQ(fileLinesOf("O-NEW"), (std::vector<std::string>{padTo("PAGE 1", 79), padTo("line 2 of page 1", 79), "", "",
                                                            "output aborted"}));
}

TEST_F(OutputTest, UnlistedFailureEndsWithTheUnrecoverableReport) {
  m.faults.add({FileOp::Write, "O-*", failure::kPathAccess, 1});
  m.keys("D\nBAD\n");
  try {
    output(pages(1));
    FAIL() << "no error stop";
  } catch (const ErrorStop& e) {
    EXPECT_EQ(e.code, failure::kPathAccess);
    EXPECT_EQ(e.statement, 20030);
  }
  EXPECT_EQ(m.text(10, 5, 47), "An unrecoverable error has occured:  75  20030 ");
  EXPECT_EQ(m.text(12, 5, 48), "Please report these circumstances to the authors");
}

// ------------------------------------------------------------ copies for other programs

TEST_F(OutputTest, PrinterCopyRetriesTheFailedLine) {
  m.faults.add({FileOp::PrinterWrite, "", failure::kDeviceFault, 1, 1});
  m.keys("R\n");
  EXPECT_TRUE(printLines(ui, m.printer, {"one", "two", "three"}));
  EXPECT_EQ(printerLines(), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_FALSE(m.printer.isOpen());
}

TEST_F(OutputTest, PrinterCopySkipEndsTheCopy) {
  m.faults.add({FileOp::PrinterOpen, "", failure::kDeviceUnavailable, 1});
  m.keys("R\n");
  m.faults.add({FileOp::PrinterWrite, "", failure::kDeviceFault, 1, 1});
  m.keys("S\n");
  EXPECT_FALSE(printLines(ui, m.printer, {"one", "two", "three"}));
  EXPECT_EQ(m.printerOutput(), "one\r\n" + kSkippedEnd) << "as every skipped report ends";
  EXPECT_FALSE(m.printer.isOpen());
  // The screen under the dialog is back.
  EXPECT_EQ(m.ch(22, 13), ' ');
}

TEST_F(OutputTest, PrinterPromptLeavesTheScreenAsItWas) {
  m.console.printAt(14, 25, "a chart row");
  m.keys("P\n");
  EXPECT_EQ(printerReadyPrompt(ui), 'P');
  EXPECT_EQ(m.text(14, 25, 11), "a chart row");
  EXPECT_EQ(m.ch(12, 18), ' ');
}

}  // namespace
}  // namespace zor::test

namespace zor::test {
namespace {

class LineReportTest : public OutputTest {};

// Three lines of two pieces each, through a line report.
std::function<void()> threeLines(OutputRun& run, Ui& ui, int* written) {
  return [&run, &ui, written] {
    LineReport report(ui, run);
    for (int i = 1; i <= 3; ++i) {
      ui.useMessage();
      report.print("line ");
      ui.useInput();
      report.print(std::to_string(i));
      report.endLine();
      ++*written;
    }
  };
}

TEST_F(LineReportTest, LinesGoToTheScreenOrWholeToTheDevice) {
  int written = 0;
  m.keys("S\n");
  run.showOutputMenu();
  m.console.cls();
  m.console.locate(3, 1);
  run.performOutput(threeLines(run, ui, &written));
  EXPECT_EQ(m.text(4, 1, 6), "line 2");
  EXPECT_EQ(m.fg(4, 1), m.state.messageColor[ui.kind]);
  EXPECT_EQ(m.fg(4, 6), m.state.inputColor[ui.kind]);
  EXPECT_EQ(m.printerOutput(), "");

  m.keys("P\nP\n");
  output(threeLines(run, ui, &written));
  const std::vector<std::string> lines = printerLines();
  ASSERT_EQ(lines.size(), 3u + 3u);
  EXPECT_EQ(lines[0], "line 1");
  EXPECT_EQ(lines[2], "line 3");
  EXPECT_EQ(lines[5], m.state.messages[11]);
}

TEST_F(LineReportTest, EachLineIsSentAsItEndsSoSkipStopsThere) {
  // The send of the second line fails after "li": Skip ends that line and
  // the closing lines follow; the third line is never written.
  int written = 0;
  Fault refused{FileOp::PrinterSend, "", failure::kDeviceFault, 1, 1};
  refused.taken = 2;
  m.faults.add(refused);
  m.keys("P\nP\nS\n");
  output(threeLines(run, ui, &written));
  EXPECT_EQ(written, 1);
  EXPECT_EQ(m.printerOutput(), "line 1\r\nli\r\n" + kSkippedEnd);
}

TEST_F(LineReportTest, SkipAfterAPrinterErrorEndsTheReport) {
  // The second line fails; Skip: nothing more is written and the report
  // stops at once.
  int written = 0;
  m.faults.add({FileOp::PrinterWrite, "", failure::kOutOfPaper, 1, 1});
  m.keys("P\nP\nS\n");
  output(threeLines(run, ui, &written));
  EXPECT_EQ(written, 1);
  const std::vector<std::string> lines = printerLines();
  ASSERT_EQ(lines.size(), 1u + 3u);
  EXPECT_EQ(lines[0], "line 1");
  EXPECT_EQ(lines.back(), "output aborted");
}

}  // namespace
}  // namespace zor::test
