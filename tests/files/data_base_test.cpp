// The data base functions of the data file program: viewing and editing a
// data file, listing a results file on the screen and the printer, erasing,
// restructuring and merging, with their refusals and disk failures.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "files/data_file.h"
#include "platform/headless.h"
#include "platform/failure.h"
#include "tests/files/files_fixture.h"
#include "tests/support/report_lines.h"

namespace zor::test {
namespace {

using Columns = std::vector<std::pair<std::string, std::vector<double>>>;

// A data file as the package writes it.
std::string dataFile(const Columns& columns, int levels = 1) {
  // The text comes from dataFileLines, not from a layout repeated here, so the files made for the
  // tests follow the program's own format; the tests that compare with crlf lists pin that format
  // down. For one column A of 1 and 2 the lines are the level count, the column count, the count
  // 2, the two values and the name.
  DataSet set;
  set.levelCount = levels;
  for (const auto& [name, values] : columns) set.columns.push_back({name, values});
  std::string out;
  for (const std::string& line : dataFileLines(set)) out += line + "\r\n";
  return out;
}

// The first value is from and not from + 1: counting(1001, 60) runs from 1001 to 1060.
std::vector<double> counting(int from, int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(from + i);
  return v;
}

// A results file of n lines, "LINE 01" to "LINE nn".
std::string resultsFile(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += std::string("LINE ") + (i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
  return out;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// A fresh machine in the data base module, the files on the data disk, the
// function of mode run on the keys.
std::unique_ptr<TestMachine> dataBase(const char* mode, const Files& files, std::string_view keys,
                                      const std::function<void(TestMachine&)>& more = nullptr) {
  // The hook named more runs last, after the state and the files are set, so it can replace a
  // field set here, and a disk fault it adds does not hit the writing of the test's own files.
  return runDfopp(
      [&](TestMachine& t) {
        t.state.moduleCode = "DBAS";
        t.state.moduleName = "Data Base Management";
        t.state.entryMode = mode;
        for (const auto& [name, content] : files) t.writeFile('B', name, content);
        if (more) more(t);
      },
      keys);
}

// For tests that look at the fixture's own machine m. Most tests below call dataBase or runDfopp
// instead, because they need a new machine for each script.
class DataBaseTest : public FilesTest {
 protected:
  DataBaseTest() {
    m.state.moduleCode = "DBAS";
    m.state.moduleName = "Data Base Management";
  }

  RunResult function(std::string_view mode, std::string_view keys) {
    // The program chooses its function by entryMode, so the mode is set again before each run
    // rather than once in the constructor.
    m.state.entryMode = std::string(mode);
    return run(keys);
  }

  // The data set in memory, as a file of it would hold it.
  DataSet inMemory() const { return dataSetFromState(m.state); }
};

// Reduces a data set to its column names in order, so that a test can check with one comparison
// which columns are left and where they stand.
std::vector<std::string> names(const DataSet& d) {
  std::vector<std::string> out;
  for (const DataColumn& c : d.columns) out.push_back(c.name);
  return out;
}

// ------------------------------------------------------------ view and edit

TEST_F(DataBaseTest, ViewAndEraseAskWhichKindOfFile) {
  // The script is empty, so the run stops at the very first question. Its text begins with the
  // mode itself, which lets one expected string serve both functions.
  for (const char* mode : {"VIEW", "ERASE"}) {
    auto t = runDfopp(
        [&](TestMachine& t) {
          t.state.moduleCode = "DBAS";
          t.state.entryMode = mode;
        },
        "");
    const std::string prompt = std::string(mode) + " an Input file or an Output file?  I/O and hit ENTER ?";
    EXPECT_EQ(t->text(22, 5, static_cast<int>(prompt.size())), prompt) << mode;
    EXPECT_EQ(t->fg(22, 5), t->state.messageColor[5]);
  }
}

TEST_F(DataBaseTest, ViewOrEditFetchesTheFileForTheViewerOrTheEditor) {
  struct Case {
    const char* mode;
    const char* keys;
    const char* next;
  };
  for (const Case& c : {Case{"VIEW", "I\nsales\n", "ZORVIEW"}, Case{"EDIT", "sales\n", "ZORENTRY"}}) {
    auto t = runDfopp(
        [&](TestMachine& t) {
          t.state.moduleCode = "DBAS";
          t.state.entryMode = c.mode;
          // A value other than the expected 1, so the check on actionCode shows that the fetch
          // sets it.
          t.state.actionCode = 7;
          t.writeFile('B', "I-SALES", dataFile({{"X", {1, 2}}, {"Y", {3}}}));
        },
        c.keys);
    EXPECT_EQ(t->lastProgram(), c.next) << t->screen();
    EXPECT_EQ(t->state.entryMode, c.mode);
    EXPECT_EQ(t->state.currentFileName, "SALES");
    EXPECT_EQ(t->state.dataState, 1);
    EXPECT_EQ(t->state.columnCount, 2);
    EXPECT_EQ(t->state.dataTable[1][2], 2);
    EXPECT_EQ(t->state.actionCode, 1);
  }
}

// The question must come up once the kind of file is known, and Y must hand over at once. No file
// is written to these machines, so the values found afterwards can only be those set in memory.
TEST_F(DataBaseTest, DataInMemoryMayBeUsedStraightAway) {
  smallProblem();
  m.state.currentFileName = "OLD";
  function("VIEW", "I\n");
  const std::string question = "Want to use current data in memory?  (Y/N) and hit ENTER ?";
  EXPECT_EQ(m.text(23, 5, static_cast<int>(question.size())), question);
  EXPECT_EQ(m.fg(23, 5), m.state.inputColor[5]);

  for (const char* mode : {"VIEW", "EDIT"}) {
    auto t = runDfopp(
        [&](TestMachine& t) {
          t.state.moduleCode = "DBAS";
          t.state.entryMode = mode;
          t.state.columnCount = 1;
          setColumn(t.state, 1, "X", {4, 5});
          t.state.dataState = 1;
          t.state.currentFileName = "OLD";
        },
        std::string(mode) == "VIEW" ? "I\nY\n" : "Y\n");
    EXPECT_EQ(t->lastProgram(), std::string(mode) == "VIEW" ? "ZORVIEW" : "ZORENTRY");
    // Two programs mean ZORDFOPP and the viewer or editor, with nothing run between them.
    EXPECT_EQ(t->result().programs.size(), 2u);
    EXPECT_EQ(t->state.dataTable[1][2], 5);
    EXPECT_EQ(t->state.currentFileName, "OLD");
  }
}

// A set typed in Create whose save did not go through has no file name; it is
// offered all the same instead of being cleared without a word.
TEST_F(DataBaseTest, DataInMemoryWithoutAFileNameIsOfferedToo) {
  // The offer goes by dataState being 1, not by a name being there; with an empty currentFileName
  // the values must still pass to the viewer.
  auto t = runDfopp(
      [&](TestMachine& t) {
        t.state.moduleCode = "DBAS";
        t.state.entryMode = "VIEW";
        t.state.columnCount = 1;
        setColumn(t.state, 1, "X", {4, 5});
        t.state.dataState = 1;
        t.state.currentFileName = "";
      },
      "I\nY\n");
  EXPECT_EQ(t->lastProgram(), "ZORVIEW") << t->screen();
  EXPECT_EQ(t->state.dataTable[1][2], 5);
  EXPECT_EQ(t->state.dataState, 1);
}

// N to the data in memory keeps them until a fetched file takes their place:
// leaving the name dialog, or giving up on a missing file, leaves them and
// their name as they were.
TEST_F(DataBaseTest, NotUsingTheDataInMemoryKeepsThemUntilAFileTakesTheirPlace) {
  // Fills more than the columns: an option, alpha, an entry of setupList and one of summaryMatrix.
  // None of them is zero, so the test can see them both kept when no file is taken and cleared
  // when one is.
  auto problem = [](SharedState& s, const std::string& name) {
    s.moduleCode = "DBAS";
    s.columnCount = 2;
    setColumn(s, 1, "X", {1, 2.5, -3});
    setColumn(s, 2, "Y", {.25, 10});
    s.dataState = 1;
    s.currentFileName = name;
    s.problemOption1 = 1;
    s.alphaError = .05;
    s.setupList[1] = 4;
    s.summaryMatrix[2][3] = 7;
  };
  const std::string other = dataFile({{"Z", {9}}});
  struct Case {
    const char* mode;
    const char* name;  // of the data in memory
    const char* keys;
  };
  for (const Case& c : {Case{"EDIT", "OLD", "N\n\n"}, Case{"VIEW", "", "I\nN\n\n"}, Case{"EDIT", "", "N\ngone\nA\n"},
                        Case{"VIEW", "OLD", "I\nN\ngone\nB\n\n"}}) {
    auto t = runDfopp(
        [&](TestMachine& t) {
          t.state.entryMode = c.mode;
          problem(t.state, c.name);
          t.writeFile('B', "I-OTHER", other);
        },
        c.keys);
    const SharedState& s = t->state;
    EXPECT_EQ(t->lastProgram(), "ZORDBAS") << c.keys << t->screen();
    EXPECT_EQ(s.dataState, 1) << c.keys;
    EXPECT_EQ(s.currentFileName, c.name) << c.keys;
    EXPECT_EQ(s.columnCount, 2) << c.keys;
    EXPECT_EQ(s.dataTable[1][2], 2.5) << c.keys;
    EXPECT_EQ(s.columnName[2], "Y") << c.keys;
    EXPECT_EQ(s.alphaError, .05) << c.keys;
    EXPECT_EQ(s.summaryMatrix[2][3], 7) << c.keys;
  }

  // A file fetched takes the place of all of it.
  auto t = runDfopp(
      [&](TestMachine& t) {
        t.state.entryMode = "EDIT";
        problem(t.state, "OLD");
        t.writeFile('B', "I-OTHER", other);
      },
      "N\nother\n");
  const SharedState& s = t->state;
  EXPECT_EQ(t->lastProgram(), "ZORENTRY");
  EXPECT_EQ(s.currentFileName, "OTHER");
  EXPECT_EQ(s.dataState, 1);
  EXPECT_EQ(s.columnCount, 1);
  EXPECT_EQ(s.dataTable[1][1], 9);
  EXPECT_EQ(s.dataTable[1][2], 0);
  EXPECT_EQ(s.pointCount[2], 0);
  EXPECT_EQ(s.columnName[2], "");
  EXPECT_EQ(s.problemOption1, 0);
  // The settings that belong to the old problem go as well, not just its table; kept, they would
  // be read as settings of the fetched data.
  EXPECT_EQ(s.alphaError, 0);
  EXPECT_EQ(s.setupList[1], 0);
  EXPECT_EQ(s.summaryMatrix[2][3], 0);
}

// For reading, a missing file leaves nothing to proceed with, so P is not offered: B asks the name
// again and A returns to ZORDBAS. Each script is run from the start on a new machine.
TEST_F(DataBaseTest, MissingFileForEditingOffersBackAndAbort) {
  const Files here = {{"I-HERE", dataFile({{"X", {1}}})}};
  auto t = dataBase("EDIT", here, "gone\n");
  EXPECT_TRUE(t->shows("Can not find GONE on data disk"));
  EXPECT_FALSE(t->shows("P = Proceed"));
  t = dataBase("EDIT", here, "gone\nB\nhere\n");
  EXPECT_EQ(t->lastProgram(), "ZORENTRY");
  EXPECT_EQ(t->state.currentFileName, "HERE");
  t = dataBase("EDIT", here, "gone\nA\n");
  EXPECT_EQ(t->lastProgram(), "ZORDBAS");
}

TEST_F(DataBaseTest, LeavingTheNameDialogKeepsTheCurrentName) {
  const Files files = {{"I-HERE", dataFile({{"X", {1}}})}, {"O-HERE", resultsFile(3)}};
  struct Case {
    const char* mode;
    const char* keys;
  };
  // The listing asks whether to use the current name first.
  for (const Case& c : {Case{"VIEW", "O\nN\n\n"}, Case{"ERASE", "I\n\n"}, Case{"ERASE", "O\n\n"}}) {
    // KEEP is the name of neither file on the disk, so it can be in the state at the end only if
    // the dialog left currentFileName alone.
    auto t = dataBase(c.mode, files, c.keys, [](TestMachine& t) { t.state.currentFileName = "KEEP"; });
    EXPECT_EQ(t->lastProgram(), "ZORDBAS") << c.mode << t->screen();
    EXPECT_EQ(t->state.currentFileName, "KEEP") << c.mode;
  }
}

// ------------------------------------------------------------ results files

// Lists O-LONG on the screen: O, the name, S; then the keys given.
std::unique_ptr<TestMachine> listOnScreen(int lines, std::string_view more) {
  // Each call starts a new machine and lists from the top, so a later page is reached by one more
  // ENTER in the keys, not by going on from an earlier run.
  return runDfopp(
      [&](TestMachine& t) {
        t.state.moduleCode = "DBAS";
        t.state.moduleName = "Data Base Management";
        t.state.entryMode = "VIEW";
        t.writeFile('B', "O-LONG", resultsFile(lines));
      },
      "O\nlong\nS\n" + std::string(more));
}

TEST_F(DataBaseTest, ResultsFileNamePromptAndTheReducedOutputMenu) {
  // Both kinds of file are on the disk, but the directory for a results file must list the O-
  // files alone, so I-DATA may not appear.
  const Files files = {{"O-LONG", resultsFile(3)}, {"I-DATA", dataFile({{"X", {1}}})}};
  auto t = dataBase("VIEW", files, "O\n");
  EXPECT_EQ(t->text(3, 28, 21), "O- files on data disk");
  EXPECT_EQ(t->text(5, 1, 7), "O-LONG ");
  EXPECT_FALSE(t->shows("I-DATA"));
  EXPECT_EQ(t->text(20, 1, 75), "  Enter name (1-10 char: xxxxxx.xxx) for results file to fetch & hit ENTER ");

  // The output menu offers the screen, the printer and the way back; the data disk is left out,
  // since the listing already comes from a file there.
  t = dataBase("VIEW", files, "O\nlong\n");
  EXPECT_EQ(t->text(9, 23, 34), "Data Base Management - Output Menu");
  EXPECT_TRUE(t->shows("S  =  Screen Output"));
  EXPECT_TRUE(t->shows("P  =  Printer (hard copy)"));
  EXPECT_TRUE(t->shows("R  =  Return to Data Base Management Menu"));
  EXPECT_FALSE(t->shows("Data Disk"));
}

TEST_F(DataBaseTest, ListingOnTheScreenShowsEveryLineTwentyOneAtATime) {
  // The fixture's machine is not run in this test; its state merely lends the colours to compare
  // with.
  const SharedState& s = m.state;
  // Fifty lines make pages of 21, 21 and 8. The blank row 22 shows that the first page stops at 21
  // and leaves the lower rows to the prompt.
  auto first = listOnScreen(50, "");
  for (int r = 1; r <= 21; ++r) {
    const std::string line = std::string("LINE ") + (r < 10 ? "0" : "") + std::to_string(r);
    ASSERT_EQ(first->text(r, 1, 8), line + " ") << r;
  }
  EXPECT_EQ(first->text(22, 1, 8), std::string(8, ' '));
  EXPECT_EQ(first->text(24, 35, 10), "hit ENTER ");
  EXPECT_EQ(first->fg(1, 1), s.inputColor[3]);
  EXPECT_EQ(first->bg(1, 1), s.background[3]);

  auto second = listOnScreen(50, "\n");
  EXPECT_EQ(second->text(1, 1, 7), "LINE 22");
  EXPECT_EQ(second->text(21, 1, 7), "LINE 42");

  // The last page holds the rest, the file's last line included.
  auto last = listOnScreen(50, "\n\n");
  EXPECT_EQ(last->text(1, 1, 7), "LINE 43");
  EXPECT_EQ(last->text(8, 1, 7), "LINE 50");
  EXPECT_EQ(last->text(9, 1, 7), std::string(7, ' '));
  EXPECT_EQ(last->text(24, 35, 10), "hit ENTER ");

  // Then the output menu again, and Return leaves.
  auto menu = listOnScreen(50, "\n\n\n");
  // The last page waits for ENTER too, so the third ENTER leads to the menu and not out of the
  // program.
  EXPECT_TRUE(menu->shows("S  =  Screen Output"));
  auto done = listOnScreen(50, "\n\n\nR\n");
  EXPECT_EQ(done->lastProgram(), "ZORDBAS");
  // Menu and listing both run inside ZORDFOPP, so the program list grows by ZORDBAS alone when
  // Return is chosen.
  EXPECT_EQ(done->result().programs.size(), 2u);
}

// A file shorter than one page must still stop for ENTER; without the pause the menu would cover
// its line at once.
TEST_F(DataBaseTest, ListingOfAShortFileShowsItsOnlyLine) {
  auto t = listOnScreen(1, "");
  EXPECT_EQ(t->text(1, 1, 8), "LINE 01 ");
  EXPECT_EQ(t->text(24, 35, 10), "hit ENTER ");
}

TEST_F(DataBaseTest, ListingToThePrinterSendsTheFileAsItStands) {
  struct Case {
    std::string file;
    std::string printed;  // after the empty line the printer gets first
  };
  // Every line, the empty and blank ones at the end included; a last line
  // without its line end gets one.
  for (const Case& c : {Case{resultsFile(50), resultsFile(50)},
                        Case{"LINE 01\r\n\r\n   \r\n\r\n", "LINE 01\r\n\r\n   \r\n\r\n"},
                        Case{"\r\n\r\n", "\r\n\r\n"}, Case{"ONLY", "ONLY\r\n"}}) {
    // The first P chooses the printer, the second answers the printer prompt, and R leaves the
    // menu that comes back after the listing.
    auto t = dataBase("VIEW", {{"O-LONG", c.file}}, "O\nlong\nP\nP\nR\n");
    EXPECT_EQ(t->lastProgram(), "ZORDBAS");
    // The leading line end is the empty line sent before the file. "ONLY" thus prints as an empty
    // line, ONLY and a line end, while a file that already ends in one gets no second.
    EXPECT_EQ(t->printerOutput(), "\r\n" + c.printed) << c.file;
  }
}

TEST_F(DataBaseTest, SkipAfterAPrinterErrorEndsTheListing) {
  const Files files = {{"O-LONG", resultsFile(50)}};
  // The empty line and ten lines go out, then the printer runs out of paper.
  auto outOfPaper = [](TestMachine& t) { t.faults.add({FileOp::PrinterWrite, "", failure::kOutOfPaper, 1, 11}); };
  auto t = dataBase("VIEW", files, "O\nlong\nP\nP\n", outOfPaper);
  EXPECT_EQ(t->text(22, 13, 14), "PRINTER ERROR ") << t->screen();
  t = dataBase("VIEW", files, "O\nlong\nP\nP\nS\n", outOfPaper);
  EXPECT_EQ(t->lastProgram(), "ZORDBAS");
  // A whole listing has no closing lines of its own; a skipped one ends as
  // every skipped report does.
  EXPECT_EQ(t->printerOutput(), "\r\n" + resultsFile(10) + kSkippedEnd);

  // Retry goes on with the line that failed.
  t = dataBase("VIEW", files, "O\nlong\nP\nP\nR\nR\n", outOfPaper);
  EXPECT_EQ(t->lastProgram(), "ZORDBAS");
  EXPECT_EQ(t->printerOutput(), "\r\n" + resultsFile(50));
}

TEST_F(DataBaseTest, PrinterThatCannotBeOpenedShowsTheMenuAgain) {
  const Files files = {{"O-LONG", resultsFile(5)}};
  auto t = dataBase("VIEW", files, "O\nlong\nP\nP\nS\n",
                    [](TestMachine& t) { t.faults.add({FileOp::PrinterOpen, "", failure::kDeviceUnavailable}); });
  // Skipping after the failed open leads back to the menu with nothing printed, not even the empty
  // line that otherwise comes first.
  EXPECT_TRUE(t->shows("S  =  Screen Output")) << t->screen();
  EXPECT_EQ(t->printerOutput(), "");
  // Skipping the printer prompt also shows it again.
  t = dataBase("VIEW", files, "O\nlong\nP\nS\n");
  EXPECT_TRUE(t->shows("S  =  Screen Output"));
  EXPECT_EQ(t->printerOutput(), "");
}

TEST_F(DataBaseTest, ResultsFileThatCanNotBeReadOffersRetryFromTheMenu) {
  const Files files = {{"O-LONG", resultsFile(5)}};
  // The check opens the file; the listing's open fails.
  auto failing = [](TestMachine& t) { t.faults.add({FileOp::OpenRead, "O-LONG", failure::kDeviceIO, 1, 1}); };
  // The fault lets one open pass and fails the next one, so the name is accepted and the error
  // comes up only after S on the menu.
  auto t = dataBase("VIEW", files, "O\nlong\nS\n", failing);
  EXPECT_TRUE(t->shows("Unable to complete data disk action - problem with disk or drive")) << t->screen();
  t = dataBase("VIEW", files, "O\nlong\nS\nR\n", failing);
  // R leads back to the output menu and does not start the listing by itself, so the script below
  // needs a second S to see the lines. A gives up and returns to ZORDBAS.
  EXPECT_TRUE(t->shows("S  =  Screen Output"));
  t = dataBase("VIEW", files, "O\nlong\nS\nR\nS\n", failing);
  EXPECT_EQ(t->text(5, 1, 7), "LINE 05");
  t = dataBase("VIEW", files, "O\nlong\nS\nA\n", failing);
  EXPECT_EQ(t->lastProgram(), "ZORDBAS");
}

// ------------------------------------------------------------ erase

TEST_F(DataBaseTest, EraseRemovesTheFileAndKeepsTheCurrentName) {
  // Both kinds go through the same steps. A file of the other kind lies on the disk as well, to
  // show that it is neither listed nor erased.
  for (const std::string kind : {"I", "O"}) {
    SCOPED_TRACE(kind);
    const std::string other = kind == "I" ? "O" : "I";
    // The content is a single letter and no proper data file: erasing must work by name without
    // needing a file that can be read.
    const Files files = {{kind + "-GONE", "x"}, {kind + "-STAY", "x"}, {other + "-OTHER", "x"}};
    auto current = [](TestMachine& t) { t.state.currentFileName = "GONE"; };
    auto t = dataBase("ERASE", files, kind + "\n", current);
    const std::string prompt = "  Enter name (1-10 char: xxxxxx.xxx) for " + std::string(kind == "I" ? "data" : "results") +
                               " file to erase & hit ENTER ";
    EXPECT_EQ(t->text(20, 1, static_cast<int>(prompt.size())), prompt);
    EXPECT_TRUE(t->shows(kind + "-STAY"));
    EXPECT_FALSE(t->shows("-OTHER"));
    t = dataBase("ERASE", files, kind + "\ngone\n", current);
    EXPECT_EQ(t->lastProgram(), "ZORDBAS");
    EXPECT_FALSE(t->fileExists('B', kind + "-GONE"));
    EXPECT_TRUE(t->fileExists('B', kind + "-STAY"));
    EXPECT_TRUE(t->fileExists('B', other + "-OTHER"));
    // The file just erased had the current name, and the name still stays: it belongs to the data
    // in memory, which erasing does not touch.
    EXPECT_EQ(t->state.currentFileName, "GONE");
    EXPECT_EQ(t->state.actionCode, 5);
  }
}

TEST_F(DataBaseTest, EraseOfAMissingFileOffersAnotherName) {
  const Files files = {{"I-STAY", "x"}};
  // B asks for another name, which may then be erased; A returns to ZORDBAS with the disk as it
  // was.
  auto t = dataBase("ERASE", files, "I\ngone\n");
  EXPECT_TRUE(t->shows("Can not find GONE on data disk"));
  t = dataBase("ERASE", files, "I\ngone\nA\n");
  EXPECT_EQ(t->lastProgram(), "ZORDBAS");
  EXPECT_TRUE(t->fileExists('B', "I-STAY"));
  t = dataBase("ERASE", files, "I\ngone\nB\nstay\n");
  EXPECT_EQ(t->lastProgram(), "ZORDBAS");
  EXPECT_FALSE(t->fileExists('B', "I-STAY"));
}

TEST_F(DataBaseTest, EraseThatFailsLeavesTheFileAndMayBeRetried) {
  struct Case {
    int code;
    const char* text;
  };
  // Write protection has its own message, while the other two codes share the general one. File
  // not found is among them because the removal can still fail after the check has found the file.
  for (const Case& c : {Case{failure::kWriteProtected, "That diskette is write protected - can not erase file"},
                        Case{failure::kDeviceIO, "Unable to complete data disk action - problem with disk or drive"},
                        Case{failure::kFileNotFound, "Unable to complete data disk action - problem with disk or drive"}}) {
    SCOPED_TRACE(c.code);
    // The setup is called again for each machine, so the fault starts afresh with its two
    // failures: the first try and the first R fail, the second R removes the file.
    auto setup = [&](TestMachine& t) {
      t.state.moduleCode = "DBAS";
      t.state.entryMode = "ERASE";
      t.writeFile('B', "I-KEEP", "x");
      t.faults.add({FileOp::Remove, "", c.code, 2});
    };
    auto t = runDfopp(setup, "I\nkeep\n");
    EXPECT_TRUE(t->shows(c.text)) << t->screen();
    t = runDfopp(setup, "I\nkeep\nA\n");
    EXPECT_EQ(t->lastProgram(), "ZORDBAS");
    EXPECT_TRUE(t->fileExists('B', "I-KEEP"));
    // The third try goes through.
    t = runDfopp(setup, "I\nkeep\nR\nR\n");
    EXPECT_EQ(t->lastProgram(), "ZORDBAS");
    EXPECT_FALSE(t->fileExists('B', "I-KEEP"));
  }
}

// ------------------------------------------------------------ restructure

const Columns kThree = {{"A", {1, 2, 3}}, {"B", {4, 5}}, {"C", {6}}};

TEST_F(DataBaseTest, RestructureScreenListsTheColumns) {
  auto t = dataBase("RESTRUCTURE", {{"I-THREE", dataFile(kThree)}}, "three\n");
  // This hides the fixture's m on purpose of the checks below: they read the machine that ran the
  // script, not the idle one of the fixture.
  const TestMachine& m = *t;
  const SharedState& s = m.state;
  EXPECT_EQ(m.text(3, 1, 2), "╒═");
  EXPECT_EQ(m.text(3, 28, 20), " Re-Structure THREE ");
  EXPECT_EQ(m.text(3, 79, 2), "═╕");
  EXPECT_EQ(m.fg(3, 30), s.messageColor[4]);
  EXPECT_EQ(m.fg(3, 1), s.miscColor[4]);
  EXPECT_EQ(m.text(5, 10, 13), "Column Number");
  EXPECT_EQ(m.text(5, 35, 4), "Name");
  EXPECT_EQ(m.text(5, 55, 16), "Number of Points");
  // Column k stands on row 5 + k, so the three columns fill rows 6 to 8 and row 9 is blank. A
  // tenth column would stand on row 15, the last row checked inside the frame.
  EXPECT_EQ(m.text(6, 15, 3), " 1 ");
  EXPECT_EQ(m.text(6, 35, 1), "A");
  EXPECT_EQ(m.text(6, 60, 3), " 3 ");
  EXPECT_EQ(m.text(8, 15, 3), " 3 ");
  EXPECT_EQ(m.text(8, 60, 3), " 1 ");
  EXPECT_EQ(m.text(9, 15, 3), "   ");
  for (int r = 4; r <= 15; ++r) {
    EXPECT_EQ(m.text(r, 1, 1), "│");
    EXPECT_EQ(m.text(r, 80, 1), "│");
  }
  EXPECT_EQ(m.text(16, 1, 2), "╞═");
  EXPECT_EQ(m.text(17, 1, 75), "│ A = Add Column,  D = Delete Column,  L = Chg Column Length,  F = Finished");
  EXPECT_EQ(m.text(17, 80, 1), "│");
  EXPECT_EQ(m.text(18, 1, 2), "╘═");
  EXPECT_EQ(m.text(20, 10, 31), "Enter a command and hit ENTER ?");
}

TEST_F(DataBaseTest, AddAtColumnOneMovesTheOthersRight) {
  const Files three = {{"I-THREE", dataFile(kThree)}};
  // The scripts grow by one answer at a time, so each prompt can be read while it waits: position
  // on row 21, number of points on row 22.
  auto t = dataBase("RESTRUCTURE", three, "three\nA\n");
  EXPECT_EQ(t->text(20, 10, 55), "You may enter a zero (0) to abort command, otherwise...");
  EXPECT_EQ(t->text(21, 10, 56), "Enter number for new variable's position and hit ENTER ?");
  t = dataBase("RESTRUCTURE", three, "three\nA\n1\n");
  EXPECT_EQ(t->text(22, 10, 51), "Enter number of points for var # 1  and hit ENTER ?");
  t = dataBase("RESTRUCTURE", three, "three\nA\n1\n4\n");
  // The new column takes its name from its position, "X 1", and the 4 points typed. A moves from
  // row 6 to 7 and C from 8 to 9.
  EXPECT_EQ(t->text(6, 35, 3), "X 1");
  EXPECT_EQ(t->text(6, 60, 3), " 4 ");
  EXPECT_EQ(t->text(7, 35, 1), "A");
  EXPECT_EQ(t->text(9, 15, 3), " 4 ");
  EXPECT_EQ(t->text(9, 35, 1), "C");
  // The prompts of the finished command must be gone and the command line back on row 20, or the
  // next command would be typed among old text.
  EXPECT_EQ(t->text(21, 10, 20), std::string(20, ' '));
  EXPECT_EQ(t->text(20, 10, 20), "Enter a command and ");

  // Finished and saved over the file it came from.
  t = dataBase("RESTRUCTURE", three, "three\nA\n1\n4\nF\n");
  EXPECT_EQ(t->text(20, 5, 59), "Do you want to save Re-Structured File? Y/N and hit ENTER ?");
  t = dataBase("RESTRUCTURE", three, "three\nA\n1\n4\nF\nY\nY\n");
  EXPECT_EQ(t->lastProgram(), "ZORDBAS") << t->screen();
  // In order: 1 level, 4 columns, the counts 4, 3, 2 and 1, the four zeros of the new column, the
  // old values 1 to 6 and the names. The counts move with their columns; one left behind would
  // split the values wrongly on the next read.
  EXPECT_EQ(t->readFile('B', "I-THREE"), crlf({" 1 ", " 4 ", " 4 ", " 3 ", " 2 ", " 1 ", " 0 ", " 0 ", " 0 ", " 0 ", " 1 ",
                                               " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", "X 1", "A", "B", "C"}));
  EXPECT_EQ(t->state.currentFileName, "THREE");
}

TEST_F(DataBaseTest, AddAtTheTenthColumnThenNoEleventh) {
  Columns nine;
  // Column k holds the single value k, so a column that moved by mistake could be told by its
  // value as well as by its name.
  for (int k = 1; k <= 9; ++k) nine.push_back({"V" + std::to_string(k), {double(k)}});
  const Files files = {{"I-NINE", dataFile(nine)}};
  auto t = dataBase("RESTRUCTURE", files, "nine\nA\n10\n2\n");
  // Position 10 is one past the nine columns there are, which is allowed: the new column goes
  // behind the last and nothing has to move.
  EXPECT_EQ(t->state.columnCount, 10);
  EXPECT_EQ(t->text(15, 35, 4), "X 10");
  EXPECT_EQ(t->text(15, 60, 3), " 2 ");
  EXPECT_EQ(t->text(14, 35, 2), "V9");
  // An eleventh is not added, and nothing is said.
  t = dataBase("RESTRUCTURE", files, "nine\nA\n10\n2\nA\n");
  EXPECT_EQ(t->text(20, 10, 20), "Enter a command and ");
  EXPECT_FALSE(t->shows("You may enter a zero"));
  t = dataBase("RESTRUCTURE", files, "nine\nA\n10\n2\nA\nF\nN\n");
  EXPECT_EQ(t->lastProgram(), "ZORDBAS");
  const DataSet d = dataSetFromState(t->state);
  ASSERT_EQ(d.columns.size(), 10u);
  // The added column holds zeros for its two points and V9 keeps its 9, so adding at the end has
  // not overwritten its neighbour.
  EXPECT_EQ(d.columns[9].values, (std::vector<double>{0, 0}));
  EXPECT_EQ(d.columns[8].values, (std::vector<double>{9}));
  // Not saved: the data in memory are no longer the file's.
  EXPECT_EQ(t->state.currentFileName, "");
  EXPECT_EQ(t->state.dataState, 1);
  // Answering N to the save leaves the file on the disk with its nine columns; the ten exist in
  // memory alone.
  EXPECT_EQ(readDataFile(t->readFile('B', "I-NINE")).columns.size(), 9u);
}

// Each case names the columns that must remain and the first row below them, which is 6 plus their
// number: two columns left give row 8, one gives row 7.
TEST_F(DataBaseTest, DeleteMovesTheLaterColumnsLeft) {
  struct Case {
    const char* keys;
    std::vector<std::string> names;
    int blankRow;
  };
  // "D\n1\nD\n1\n" removes A and then B, because B has moved to position 1 by then, and leaves C.
  // A zero for the position ends the command and all three columns stay.
  for (const Case& c : {Case{"D\n2\n", {"A", "C"}, 8}, Case{"D\n3\n", {"A", "B"}, 8}, Case{"D\n1\nD\n1\n", {"C"}, 7},
                        Case{"D\n0\n", {"A", "B", "C"}, 9}}) {
    SCOPED_TRACE(c.keys);
    auto t = runDfopp(
        [](TestMachine& t) {
          t.state.moduleCode = "DBAS";
          t.state.entryMode = "RESTRUCTURE";
          t.writeFile('B', "I-THREE", dataFile(kThree));
        },
        std::string("three\n") + c.keys);
    EXPECT_EQ(names(dataSetFromState(t->state)), c.names);
    // The row that the last column left has to be blanked, or the screen would show it twice after
    // the move to the left.
    EXPECT_EQ(t->text(c.blankRow, 15, 60), std::string(60, ' '));
    EXPECT_EQ(t->text(6, 35, 1), c.names[0]);
    if (c.names.size() >= 2) {
      EXPECT_EQ(t->text(7, 35, 1), c.names[1]);
    }
  }
  // The last column stays: D is not done with one column left.
  auto t = runDfopp(
      [](TestMachine& t) {
        t.state.moduleCode = "DBAS";
        t.state.entryMode = "RESTRUCTURE";
        t.writeFile('B', "I-ONE", dataFile({{"A", {1}}}));
      },
      "one\nD\n");
  // A set must keep at least one column. The absence of the zero hint shows that D was dropped
  // before it asked for a position.
  EXPECT_EQ(t->state.columnCount, 1);
  EXPECT_FALSE(t->shows("You may enter a zero"));
}

TEST_F(DataBaseTest, DeletedColumnValuesAreGoneFromTheSavedFile) {
  auto t = dataBase("RESTRUCTURE", {{"I-THREE", dataFile(kThree)}}, "three\nD\n1\nF\nY\nY\n");
  EXPECT_EQ(t->lastProgram(), "ZORDBAS");
  // With A gone the counts are 2 and 1 and the values 4, 5 and 6; the 1, 2 and 3 of A may not turn
  // up in front of them.
  EXPECT_EQ(t->readFile('B', "I-THREE"), crlf({" 1 ", " 2 ", " 2 ", " 1 ", " 4 ", " 5 ", " 6 ", "B", "C"}));
  // C moved from column 3 to column 2, so its old place must be zeroed; otherwise the 6 would
  // still be there for a column added later.
  EXPECT_EQ(t->state.dataTable[3][1], 0);
}

TEST_F(DataBaseTest, ShorteningAColumnSetsItsLaterValuesToZero) {
  const Files files = {{"I-LONG", dataFile({{"A", counting(1, 20)}})}};
  auto t = dataBase("RESTRUCTURE", files, "long\nL\n1\n");
  EXPECT_EQ(t->text(21, 10, 58), "Enter number of variable to change # points and hit ENTER ");
  EXPECT_EQ(t->text(22, 10, 55), "Enter new number of points for var # 1  and hit ENTER ?");
  t = dataBase("RESTRUCTURE", files, "long\nL\n1\n5\n");
  // The blanks behind the 5 are part of the check: they cover what is left of the wider 20 shown
  // before.
  EXPECT_EQ(t->text(6, 60, 7), " 5     ");
  EXPECT_EQ(t->state.pointCount[1], 5);
  // The values beyond the new length are zeroed and not just hidden by the smaller count. ASSERT
  // stops at the first wrong one instead of reporting up to fifteen.
  for (int j = 6; j <= 20; ++j) ASSERT_EQ(t->state.dataTable[1][j], 0) << j;
  EXPECT_EQ(t->state.dataTable[1][5], 5);
  // Lengthened again, it gains zeros.
  t = dataBase("RESTRUCTURE", files, "long\nL\n1\n5\nL\n1\n8\nF\nY\nY\n");
  // Shortened to 5 and lengthened to 8, the column reads 1 to 5 and three zeros; the 6, 7 and 8 it
  // once held must not come back.
  EXPECT_EQ(readDataFile(t->readFile('B', "I-LONG")).columns[0].values,
            (std::vector<double>{1, 2, 3, 4, 5, 0, 0, 0}));
}

TEST_F(DataBaseTest, CountsAndPositionsOutsideTheRangeAreAskedAgain) {
  // With three columns a new one may take positions 1 to 4, so 5 is one too many. 2.9 is cut to 2,
  // not rounded to 3, as the prompt for var # 2 shows.
  const Files files = {{"I-THREE", dataFile(kThree)}};
  // 5 and -1 are refused as positions, 2.9 is position 2; 101 and 0 as counts.
  auto t = dataBase("RESTRUCTURE", files, "three\nA\n5\n-1\n2.9\n101\n0\n");
  EXPECT_EQ(t->text(22, 10, 34), "Enter number of points for var # 2");
  // While the number of points is still being asked nothing has been moved: the set keeps its
  // three columns until both answers are accepted.
  EXPECT_EQ(t->state.columnCount, 3);
  t = dataBase("RESTRUCTURE", files, "three\nA\n5\n-1\n2.9\n101\n0\n100\n");
  EXPECT_EQ(t->state.pointCount[2], 100);
  EXPECT_EQ(t->state.columnName[2], "X 2");
  // B was at position 2 and gives way to the new column, so it has to be found at 3.
  EXPECT_EQ(t->state.columnName[3], "B");
}

TEST_F(DataBaseTest, SavingARestructuredFileUnderAnotherName) {
  // After F and Y to saving, N turns down the current name and two is typed. The new file gets the
  // two columns left, and THREE stays complete on the disk.
  auto t = dataBase("RESTRUCTURE", {{"I-THREE", dataFile(kThree)}}, "three\nD\n3\nF\nY\nN\ntwo\n");
  EXPECT_EQ(t->lastProgram(), "ZORDBAS") << t->screen();
  EXPECT_EQ(names(readDataFile(t->readFile('B', "I-TWO"))), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(names(readDataFile(t->readFile('B', "I-THREE"))), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(t->state.currentFileName, "TWO");
}

// A save of a restructured or merged set that was given up writes nothing, and
// the set is no file's: the next function does not offer it under the name
// of the file the user would not write over.
TEST_F(DataBaseTest, SaveGivenUpLeavesTheSetWithoutAName) {
  const std::string other = dataFile({{"O", {1}}});
  struct Case {
    const char* mode;
    const char* keys;
  };
  // Three ways to give up: refusing to write over OTHER, leaving the name dialog empty, and the
  // same refusal after a merge saved under a new name (choice 3).
  for (const Case& c : {Case{"RESTRUCTURE", "three\nD\n3\nF\nY\nN\nother\nA\n"},
                        Case{"RESTRUCTURE", "three\nD\n3\nF\nY\nN\n\n"},
                        Case{"MERGE", "three\nother\nS\n3\nother\nA\n"}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.keys);
    // Built by hand and kept for several runs, because the point is what the next function makes
    // of the state the first one left.
    TestMachine t;
    t.use({registerZorDfopp});
    t.state.moduleCode = "DBAS";
    t.state.levelCount = 1;
    t.state.entryMode = c.mode;
    t.writeFile('B', "I-THREE", dataFile(kThree));
    t.writeFile('B', "I-OTHER", other);
    t.keys(c.keys);
    t.run("ZORDFOPP");
    EXPECT_EQ(t.lastProgram(), "ZORDBAS") << t.screen();
    // No name together with dataState 1 is how a set without a file is marked. Under THREE or
    // OTHER a later save could write the changed set over a file that the user had spared.
    EXPECT_EQ(t.state.currentFileName, "");
    EXPECT_EQ(t.state.dataState, 1);
    EXPECT_EQ(t.readFile('B', "I-OTHER"), other);
    // Restructure again: the set is offered as the data in memory, not
    // under a file's name; N asks for the first file by name.
    t.state.entryMode = "RESTRUCTURE";
    // An empty script makes the run stop at the first question, so it can be seen whether that
    // question mentions a file name.
    t.keys("");
    t.run("ZORDFOPP");
    EXPECT_FALSE(t.shows("Want to use current name")) << t.screen();
    EXPECT_TRUE(t.shows("Want to use current data in memory?")) << t.screen();
    // The function is run again with N, which must lead to the dialog for a name and not to the
    // set just declined.
    t.keys("N\n");
    t.run("ZORDFOPP");
    EXPECT_EQ(t.text(23, 28, 11), "FILE NAME: ");
  }
}

// One column M of the value 9 in memory, under the name given ("" for a set
// that is no file's).
void oneColumnInMemory(TestMachine& t, const std::string& name) {
  // The single value 9 under the name M occurs in none of the files the callers write, so a test
  // can tell at once whether memory or a file supplied the data.
  t.state.levelCount = 1;
  t.state.columnCount = 1;
  setColumn(t.state, 1, "M", {9});
  t.state.dataState = 1;
  t.state.currentFileName = name;
}

// Data in memory that are no file's (a set typed in Create and not saved)
// are offered to restructure and merge as view and edit offer them.
TEST_F(DataBaseTest, RestructureAndMergeOfferDataInMemoryWithoutAName) {
  auto unnamed = [](TestMachine& t) { oneColumnInMemory(t, ""); };
  const Files files = {{"I-TWO", dataFile({{"B", {2}}})}};
  // Both functions share the question and its position. The second script declines and then leaves
  // the name dialog, after which the column must be as it was, still without a name.
  for (const char* mode : {"RESTRUCTURE", "MERGE"}) {
    SCOPED_TRACE(mode);
    auto t = dataBase(mode, files, "", unnamed);
    EXPECT_EQ(t->text(23, 5, 58), "Want to use current data in memory?  (Y/N) and hit ENTER ?");
    // N and leaving the name dialog: nothing is lost.
    t = dataBase(mode, files, "N\n\n", unnamed);
    EXPECT_EQ(t->lastProgram(), "ZORDBAS");
    EXPECT_EQ(t->state.dataState, 1);
    EXPECT_EQ(t->state.columnName[1], "M");
    EXPECT_EQ(t->state.dataTable[1][1], 9);
    EXPECT_EQ(t->state.currentFileName, "");
  }

  // Y: they are the set restructured, or the first file of the merge.
  auto t = dataBase("RESTRUCTURE", files, "Y\n", unnamed);
  // Where the heading would show the file's name it says "in memory", since there is no name to
  // show.
  EXPECT_EQ(t->text(3, 28, 25), " Re-Structure in memory ═");
  EXPECT_EQ(t->text(6, 35, 1), "M");
  t = dataBase("MERGE", files, "Y\n", unnamed);
  EXPECT_EQ(t->text(23, 5, 34), "File #1: in memory     FILE NAME: ");
  t = dataBase("MERGE", files, "Y\ntwo\nB\n", unnamed);
  // Choice 1 normally reads "Save as" with the name of file 1. Without a name it turns into saving
  // as a new file, and the script below has to type one.
  EXPECT_EQ(t->text(21, 5, 20), "1 = Save as new file");
  // Saved "as file 1", they take a new name.
  t = dataBase("MERGE", files, "Y\ntwo\nB\n1\nboth\n", unnamed);
  EXPECT_EQ(t->lastProgram(), "ZORDBAS") << t->screen();
  // Method B puts the 2 of the second file below the 9. The column keeps the first file's name M,
  // and I-TWO is not changed by the merge.
  EXPECT_EQ(t->readFile('B', "I-BOTH"), dataFile({{"M", {9, 2}}}));
  EXPECT_EQ(t->readFile('B', "I-TWO"), dataFile({{"B", {2}}}));
}

TEST_F(DataBaseTest, RestructureAndMergeRefuseTwoFactorAndWideFiles) {
  // Twelve columns are two more than the ten that restructure and merge can work with, though the
  // file itself is well formed.
  Columns twelve;
  for (int k = 1; k <= 12; ++k) twelve.push_back({"V", {1}});
  struct Case {
    const char* mode;
    std::string file;
    const char* text;
    // The two refusals begin at different screen columns, so the place to read goes with the text.
    int column;
  };
  for (const Case& c :
       {Case{"RESTRUCTURE", dataFile({{"A", {1}}, {"B", {2}}}, 2), "Two-Variable Analysis of Variance Data Files", 19},
        Case{"MERGE", dataFile({{"A", {1}}, {"B", {2}}}, 2), "Two-Variable Analysis of Variance Data Files", 19},
        Case{"RESTRUCTURE", dataFile(twelve), "Data Files of more than 10 Variables", 22},
        Case{"MERGE", dataFile(twelve), "Data Files of more than 10 Variables", 22}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.text);
    // I-PLAIN lies beside the refused file so that the last script can go on and show that an
    // acceptable file is still taken after the refusal.
    auto setup = [&](TestMachine& t) {
      t.state.moduleCode = "DBAS";
      t.state.entryMode = c.mode;
      t.writeFile('B', "I-ODD", c.file);
      t.writeFile('B', "I-PLAIN", dataFile({{"A", {1}}}));
    };
    auto t = runDfopp(setup, "odd\n");
    const std::string text = c.text;
    EXPECT_EQ(t->text(8, c.column, static_cast<int>(text.size())), text) << t->screen();
    EXPECT_EQ(t->fg(8, c.column), t->state.messageColor[6]);  // the kind of the fetch before it
    EXPECT_EQ(t->text(10, 37, 8), "can  not");
    EXPECT_EQ(t->text(12, 23, 33), "be used with Merge or Restructure");
    EXPECT_EQ(t->text(24, 35, 10), "hit ENTER ");
    // ENTER: a first file is asked for again, not the refused one offered.
    t = runDfopp(setup, "odd\n\n");
    // The refused name must not have become the current one, or it would be offered here and lead
    // straight back to the refusal.
    EXPECT_FALSE(t->shows("Want to use current name")) << t->screen();
    EXPECT_EQ(t->text(23, 28, 11), "FILE NAME: ");
    EXPECT_NE(t->row(20).find(std::string(c.mode) == "MERGE" ? "for file #1" : "to fetch"), std::string::npos)
        << t->row(20);
    t = runDfopp(setup, "odd\n\nplain\n");
    EXPECT_FALSE(t->shows(c.text));
  }
}

TEST_F(DataBaseTest, RefusedFirstFileLeavesTheDataInMemory) {
  // The refused file has two levels and columns A and B, the set in memory one level and the
  // column M. The checks on levelCount and columnName[2] would show any part of the file that had
  // been read into the state.
  auto memory = [](TestMachine& t) { oneColumnInMemory(t, "MEM"); };
  auto t = dataBase("MERGE", {{"I-ODD", dataFile({{"A", {1}}, {"B", {2}}}, 2)}}, "N\nodd\n", memory);
  EXPECT_TRUE(t->shows("Two-Variable Analysis of Variance Data Files")) << t->screen();
  EXPECT_EQ(t->state.levelCount, 1);
  EXPECT_EQ(t->state.columnName[1], "M");
  EXPECT_EQ(t->state.columnName[2], "");
  EXPECT_EQ(t->state.currentFileName, "MEM");
  // Leaving the dialog that follows leaves them as they were.
  t = dataBase("MERGE", {{"I-ODD", dataFile({{"A", {1}}, {"B", {2}}}, 2)}}, "N\nodd\n\n\n", memory);
  // The first of the two bare ENTERs closes the refusal, the second leaves the name dialog.
  EXPECT_EQ(t->lastProgram(), "ZORDBAS");
  EXPECT_EQ(t->state.currentFileName, "MEM");
  EXPECT_EQ(t->state.dataTable[1][1], 9);
}

// A first file that was not taken (missing, unreadable, left) must not lend
// its name to the data in memory: "use current name" then uses those data, and
// saving them would write another set over that file.
TEST_F(DataBaseTest, FirstFileNotTakenLeavesTheDataInMemoryUnderTheirOwnName) {
  struct Case {
    const char* mode;
    const char* keys;
    // True for the cases whose file exists but breaks off at the transfer, false for those whose
    // file is not there at all; the two end differently after A.
    bool readFails;
  };
  for (const Case& c : {Case{"RESTRUCTURE", "N\ngood\nA\n", true}, Case{"MERGE", "N\ngood\nA\n", true},
                        Case{"RESTRUCTURE", "N\ngone\nA\n", false}, Case{"MERGE", "N\ngone\nA\n", false}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.keys);
    auto t = dataBase(c.mode, {{"I-GOOD", dataFile({{"G", {5}}})}}, c.keys, [&](TestMachine& t) {
      t.state.levelCount = 1;
      t.state.columnCount = 1;
      setColumn(t.state, 1, "M", {9});
      t.state.dataState = 1;
      t.state.currentFileName = "MEM";
      // The check opens the file; the transfer's open fails.
      if (c.readFails) t.faults.add({FileOp::OpenRead, "I-GOOD", failure::kDeviceIO, 1, 1});
    });
    EXPECT_EQ(t->state.currentFileName, "MEM") << t->screen();
    EXPECT_EQ(t->state.columnName[1], "M");
    // After a failed read A leads back to the question about the current name, which must be MEM
    // and not GOOD. After a missing file A returns to ZORDBAS.
    if (c.readFails) {
      EXPECT_EQ(t->text(23, 5, 30), "Want to use current name (MEM)") << t->screen();
    } else {
      EXPECT_EQ(t->lastProgram(), "ZORDBAS");
    }
  }
  // Taking the data in memory then and saving them over the current name
  // writes them to their own file; the file that failed is as it was.
  const std::string good = dataFile({{"G", {5}}});
  const Files files = {{"I-GOOD", good}, {"I-MEM", dataFile({{"M", {9}}})}};
  // The keys in turn: N declines the data in memory, good fails to read, A gives it up, Y takes
  // MEM after all, L with 1 and 2 lengthens its column to two points, and F, Y, Y saves under the
  // current name.
  auto t = dataBase("RESTRUCTURE", files, "N\ngood\nA\nY\nL\n1\n2\nF\nY\nY\n", [](TestMachine& t) {
    t.state.levelCount = 1;
    t.state.columnCount = 1;
    setColumn(t.state, 1, "M", {9});
    t.state.dataState = 1;
    t.state.currentFileName = "MEM";
    t.faults.add({FileOp::OpenRead, "I-GOOD", failure::kDeviceIO, 1, 1});
  });
  EXPECT_EQ(t->lastProgram(), "ZORDBAS") << t->screen();
  EXPECT_EQ(t->readFile('B', "I-GOOD"), good);
  // The 9 and the zero gained by lengthening are in I-MEM. Had the name GOOD stuck, they would
  // have gone over the file that could not be read.
  EXPECT_EQ(t->readFile('B', "I-MEM"), dataFile({{"M", {9, 0}}}));
}

// ------------------------------------------------------------ merge

// Merges I-ONE and I-TWO with the method given; the keys after it are added.
std::unique_ptr<TestMachine> mergeFiles(const std::string& one, const std::string& two, std::string_view keys) {
  // Both names are typed first, so keys start at the choice of method; with empty keys the run
  // stops at the overview of the two files.
  return runDfopp(
      [&](TestMachine& t) {
        t.state.moduleCode = "DBAS";
        t.state.moduleName = "Data Base Management";
        t.state.entryMode = "MERGE";
        t.writeFile('B', "I-ONE", one);
        t.writeFile('B', "I-TWO", two);
      },
      "one\ntwo\n" + std::string(keys));
}

// Merges I-ONE and I-TWO; row 25 of every screen that paused with text there.
std::vector<std::string> pausedMessages(const std::string& one, const std::string& two, std::string_view keys) {
  // runKeepingPauses returns the screens of the pauses, which the final screen of mergeFiles no
  // longer shows. Screens with a blank row 25 are passed over, so the length of the result is the
  // number of messages.
  TestMachine t;
  t.use({registerZorDfopp});
  t.state.moduleCode = "DBAS";
  t.state.entryMode = "MERGE";
  t.writeFile('B', "I-ONE", one);
  t.writeFile('B', "I-TWO", two);
  // The merge's messages stand only while it pauses.
  std::vector<std::string> rows;
  for (const Screen& s : runKeepingPauses(t, "one\ntwo\n" + std::string(keys), "ZORDFOPP")) {
    const std::string row = rowText(s, 25);
    if (row.find_first_not_of(' ') != std::string::npos) rows.push_back(row);
  }
  return rows;
}

TEST_F(DataBaseTest, MergeAsksForTheSecondFileBesideTheFirstName) {
  const Files files = {{"I-ONE", dataFile(kThree)}};
  // The same dialog serves both files and differs by the number in its prompt. For the second file
  // the name of the first stands beside the field.
  auto t = dataBase("MERGE", files, "");
  EXPECT_EQ(t->text(20, 1, 75), "  Enter name (1-10 char: xxxxxx.xxx) for data file for file #1 & hit ENTER ");
  t = dataBase("MERGE", files, "one\n");
  EXPECT_EQ(t->text(20, 1, 75), "  Enter name (1-10 char: xxxxxx.xxx) for data file for file #2 & hit ENTER ");
  EXPECT_EQ(t->text(23, 5, 12), "File #1: ONE");
  // Leaving it: nothing merged, the first file is the data in memory.
  t = dataBase("MERGE", files, "one\n\n");
  // Leaving the second dialog returns to ZORDBAS, but the first file has been read by then and
  // stays in memory under its own name.
  EXPECT_EQ(t->lastProgram(), "ZORDBAS");
  EXPECT_EQ(t->state.currentFileName, "ONE");
  EXPECT_EQ(names(dataSetFromState(t->state)), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(DataBaseTest, MergeOverviewShowsBothFiles) {
  Columns six;
  // Two points per column, the second with seven digits before the decimal point, to fill the cell
  // width. Each cell is 14 characters wide, so five columns go side by side and S6 begins a new
  // band.
  for (int k = 1; k <= 6; ++k) six.push_back({"S" + std::to_string(k), {k * 1.5, 2000000.25}});
  auto t = mergeFiles(dataFile(six), dataFile({{"T", {7}}, {"U", {}}}), "");
  const SharedState& s = t->state;
  EXPECT_EQ(t->text(2, 1, 3), "═══");
  EXPECT_EQ(t->text(3, 10, 12), "FILE #1: ONE");
  EXPECT_EQ(t->fg(3, 10), s.miscColor[4]);
  EXPECT_EQ(t->fg(3, 19), s.inputColor[4]);
  EXPECT_EQ(t->text(3, 40, 16), "# Variables:  6 ");
  EXPECT_EQ(t->row(5).substr(0, 28), "S1 2 pts      S2 2 pts      ");
  EXPECT_EQ(t->fg(5, 1), s.messageColor[4]);
  // The first points of S1 and S2, 1 x 1.5 and 2 x 1.5, with three decimals. Headings are on row 5
  // and the points on rows 6 and 7, so the next band starts on row 8.
  EXPECT_EQ(t->row(6).substr(0, 28), "        1.500         3.000 ");
  EXPECT_EQ(t->row(7).substr(0, 14), "  2000000.250 ");
  EXPECT_EQ(t->fg(6, 10), s.inputColor[4]);
  EXPECT_EQ(t->row(8).substr(0, 14), "S6 2 pts      ");
  EXPECT_EQ(t->text(11, 1, 3), "═══");
  EXPECT_EQ(t->text(12, 10, 12), "FILE #2: TWO");
  EXPECT_EQ(t->text(12, 40, 16), "# Variables:  2 ");
  EXPECT_EQ(t->row(14).substr(0, 28), "T 1 pts       U 0 pts       ");
  // U has no points: its heading says 0 pts and its cells stay blank instead of showing zeros. Row
  // 16 is blank because T has one point only.
  EXPECT_EQ(t->row(15).substr(0, 28), "        7.000               ");
  EXPECT_EQ(t->row(16).substr(0, 28), std::string(28, ' '));
  EXPECT_EQ(t->text(20, 1, 3), "═══");
  EXPECT_EQ(t->text(21, 5, 66), "S = Add file 2's data to file 1, side by side (10 columns maximum)");
  EXPECT_EQ(t->text(22, 5, 66), "B = Add file 2's data below file 1 (100 points maximum per column)");
  EXPECT_EQ(t->text(24, 5, 58), "Enter a letter (S or B) for the merge method & hit ENTER ?");
}

TEST_F(DataBaseTest, SideBySideBeyondTenColumnsDropsTheRestOfFileTwo) {
  Columns six;
  Columns seven;
  for (int k = 1; k <= 6; ++k) six.push_back({"A" + std::to_string(k), {double(k)}});
  for (int k = 1; k <= 7; ++k) seven.push_back({"B" + std::to_string(k), {double(10 + k), 0.5}});
  // Six and seven columns make 13, three more than fit, so B5 to B7 are dropped. This run collects
  // the message, and the one below looks at the result.
  const std::vector<std::string> said = pausedMessages(dataFile(six), dataFile(seven), "S\n");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].substr(4, 39), " 3 columns will be dropped from file #2");
  auto t = mergeFiles(dataFile(six), dataFile(seven), "S\n");
  EXPECT_EQ(t->state.columnCount, 10);
  EXPECT_EQ(names(dataSetFromState(t->state)),
            (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5", "A6", "B1", "B2", "B3", "B4"}));
  // The tenth column is B4 with 10 + 4 = 14 and .5: the columns kept are the first four of file 2,
  // with their values whole.
  EXPECT_EQ(dataSetFromState(t->state).columns[9].values, (std::vector<double>{14, 0.5}));
  // The result screen and its save choices.
  EXPECT_EQ(t->text(3, 10, 25), "number of variables:  10 ");
  EXPECT_EQ(t->row(6).substr(0, 14), "A1 1 pts      ");
  // A6 begins the second band, after the five columns of the first, and B1 follows right beside
  // it.
  EXPECT_EQ(t->row(11).substr(0, 28), "A6 1 pts      B1 2 pts      ");
  EXPECT_EQ(t->text(21, 5, 15), "1 = Save as ONE");
  EXPECT_EQ(t->text(22, 5, 15), "2 = Save as TWO");
  EXPECT_EQ(t->text(21, 40, 23), "3 = Save under new name");
  EXPECT_EQ(t->text(22, 40, 24), "4 = Abandon merged files");
  EXPECT_EQ(t->text(24, 5, 50), "Enter a number (1-4) for save option & hit ENTER ?");
  // The message about dropped columns must have been wiped from row 25 by the time the save
  // choices are shown.
  EXPECT_EQ(t->text(25, 1, 79), std::string(79, ' '));
}

TEST_F(DataBaseTest, SideBySideWithinTenColumnsDropsNothing) {
  auto t = mergeFiles(dataFile({{"A", {1, 2}}}), dataFile({{"B", {3}}, {"C", {}}}), "S\n");
  EXPECT_FALSE(t->shows("dropped"));
  EXPECT_EQ(names(dataSetFromState(t->state)), (std::vector<std::string>{"A", "B", "C"}));
  // A column without points is carried over as well and counts as a column of length 0.
  EXPECT_EQ(t->state.pointCount[3], 0);
}

TEST_F(DataBaseTest, BelowBeyondOneHundredPointsDropsTheRestOfTheColumn) {
  // Columns of 60 and 60 make 120 points, 20 over the limit; 60 and 70 make 130, 30 over. Every
  // start value differs, so a value shows which file and column it came from.
  const std::string one = dataFile({{"A", counting(1, 60)}, {"B", counting(101, 60)}});
  const std::string two = dataFile({{"P", counting(1001, 60)}, {"Q", counting(2001, 70)}});
  const std::vector<std::string> said = pausedMessages(one, two, "B\n");
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].substr(4, 50), " 20 points will be dropped from #2's column 1     ");
  EXPECT_EQ(said[1].substr(4, 50), " 30 points will be dropped from #2's column 2     ");
  auto t = mergeFiles(one, two, "B\n");
  const DataSet d = dataSetFromState(t->state);
  ASSERT_EQ(d.columns.size(), 2u);
  EXPECT_EQ(names(d), (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(d.columns[0].values.size(), 100u);
  EXPECT_EQ(d.columns[0].values[59], 60);
  // Index 59 is the last point of file 1 and index 60 the first of file 2. The 40 places left take
  // 1001 to 1040, and likewise 2001 to 2040 in the second column.
  EXPECT_EQ(d.columns[0].values[60], 1001);
  EXPECT_EQ(d.columns[0].values[99], 1040);
  EXPECT_EQ(d.columns[1].values[99], 2040);
}

TEST_F(DataBaseTest, BelowWithAWiderSecondFileTakesItsExtraColumnWhole) {
  auto t = mergeFiles(dataFile({{"A", {1, 2}}, {"B", {3}}}), dataFile({{"P", {4}}, {"Q", {5, 6}}, {"R", {7, 8, 9}}}),
                      "B\n");
  EXPECT_FALSE(t->shows("dropped"));
  const DataSet d = dataSetFromState(t->state);
  // Columns are joined by position and not by name: P goes below A and Q below B, under the names
  // of file 1. R has no partner, so it becomes a third column with its own name and all its
  // points.
  EXPECT_EQ(names(d), (std::vector<std::string>{"A", "B", "R"}));
  EXPECT_EQ(d.columns[0].values, (std::vector<double>{1, 2, 4}));
  EXPECT_EQ(d.columns[1].values, (std::vector<double>{3, 5, 6}));
  EXPECT_EQ(d.columns[2].values, (std::vector<double>{7, 8, 9}));
}

TEST_F(DataBaseTest, MergedFilesAreSavedAsTheUserChooses) {
  const std::string one = dataFile({{"A", {1}}});
  const std::string two = dataFile({{"B", {2}}});
  const std::string merged = dataFile({{"A", {1, 2}}});
  {
    // The merged set goes to the file whose name was chosen, and the other one stays untouched;
    // the current name follows the choice, here and in the block below.
    auto t = mergeFiles(one, two, "B\n1\n");
    EXPECT_EQ(t->lastProgram(), "ZORDBAS") << t->screen();
    EXPECT_EQ(t->readFile('B', "I-ONE"), merged);
    EXPECT_EQ(t->readFile('B', "I-TWO"), two);
    EXPECT_EQ(t->state.currentFileName, "ONE");
  }
  {
    auto t = mergeFiles(one, two, "B\n2\n");
    EXPECT_EQ(t->readFile('B', "I-TWO"), merged);
    EXPECT_EQ(t->readFile('B', "I-ONE"), one);
    EXPECT_EQ(t->state.currentFileName, "TWO");
  }
  {
    // A new name that exists asks before it is written over.
    auto t = mergeFiles(one, two, "B\n3\none\n");
    EXPECT_TRUE(t->shows("ONE already exists")) << t->screen();
    t = mergeFiles(one, two, "B\n3\nboth\n");
    EXPECT_EQ(t->lastProgram(), "ZORDBAS");
    EXPECT_EQ(t->readFile('B', "I-BOTH"), merged);
    EXPECT_EQ(t->readFile('B', "I-ONE"), one);
  }
  {
    // Abandoning clears the memory altogether, count, points, dataState and name, so no later
    // function can offer the merged set. The files on the disk are as before.
    auto t = mergeFiles(one, two, "B\n4\n");
    EXPECT_EQ(t->lastProgram(), "ZORDBAS");
    EXPECT_EQ(t->readFile('B', "I-ONE"), one);
    EXPECT_EQ(t->state.columnCount, 0);
    EXPECT_EQ(t->state.pointCount[1], 0);
    EXPECT_EQ(t->state.dataState, 0);
    EXPECT_EQ(t->state.currentFileName, "");
  }
}

TEST_F(DataBaseTest, MergedSaveGivenUpAfterADiskFailureAsksAgain) {
  const std::string one = dataFile({{"A", {1}}});
  const Files files = {{"I-ONE", one}, {"I-TWO", dataFile({{"B", {2}}})}};
  auto protectedOne = [](TestMachine& t) { t.faults.add({FileOp::OpenWrite, "I-ONE", failure::kWriteProtected}); };
  auto t = dataBase("MERGE", files, "one\ntwo\nB\n1\n", protectedOne);
  EXPECT_TRUE(t->shows("That diskette is write protected - can not save file")) << t->screen();
  // A at the disk error leads back to the save choices with the merged set still in memory, so 2
  // can write it under the other name. I-ONE must come through the failed save unchanged.
  t = dataBase("MERGE", files, "one\ntwo\nB\n1\nA\n2\n", protectedOne);
  EXPECT_EQ(t->lastProgram(), "ZORDBAS") << t->screen();
  EXPECT_EQ(t->readFile('B', "I-ONE"), one);
  EXPECT_EQ(t->readFile('B', "I-TWO"), dataFile({{"A", {1, 2}}}));
  EXPECT_EQ(t->state.currentFileName, "TWO");
}

TEST_F(DataBaseTest, DamagedOrTwoFactorSecondFileAsksForAnotherSecondFile) {
  struct Case {
    std::string two;
    const char* text;
  };
  // The first file announces two columns of two points but ends after two of the four values. The
  // second has an x where a number belongs. The third can be read, yet it has two levels and is
  // refused for that.
  for (const Case& c : {Case{crlf({" 1 ", " 2 ", " 2 ", " 2 ", " 1 ", " 2 "}),
                             "Unable to complete data disk action - file is damaged or not a data file"},
                        Case{crlf({" 1 ", " 1 ", " 3 ", " 1 ", " x ", " 3 ", "P"}),
                             "Unable to complete data disk action - file is damaged or not a data file"},
                        Case{dataFile({{"P", {1}}, {"Q", {2}}}, 2), "Two-Variable Analysis of Variance Data Files"}}) {
    SCOPED_TRACE(c.text);
    auto t = mergeFiles(dataFile(kThree), c.two, "");
    EXPECT_TRUE(t->shows(c.text)) << t->screen();
    // A (or ENTER after the refusal): the second file's dialog again, the
    // first file untouched in memory.
    const char* next = std::string(c.text).rfind("Two", 0) == 0 ? "\n" : "A\n";
    // A damaged file is left with A, the refusal of a two-level one with ENTER, which is why the
    // key depends on how the message begins.
    t = mergeFiles(dataFile(kThree), c.two, next);
    EXPECT_EQ(t->text(23, 5, 12), "File #1: ONE") << t->screen();
    EXPECT_EQ(names(dataSetFromState(t->state)), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(t->state.levelCount, 1);
    // Column 11 lies beyond the ten columns a merge can use, and nothing of the failed second file
    // may remain there.
    EXPECT_EQ(t->state.pointCount[11], 0);
    t = mergeFiles(dataFile(kThree), c.two, std::string(next) + "one\nS\n");
    // The first file is now named as the second as well: 3 + 3 columns side by side make 6, which
    // shows that the set in memory was still whole.
    EXPECT_EQ(t->state.columnCount, 6);
  }
}

TEST_F(DataBaseTest, SecondFileThatFailsToReadMayBeRetried) {
  auto setup = [](TestMachine& t) {
    t.state.moduleCode = "DBAS";
    t.state.entryMode = "MERGE";
    t.writeFile('B', "I-ONE", dataFile({{"A", {1}}}));
    t.writeFile('B', "I-TWO", dataFile({{"B", {2}}}));
    // The check opens it; the read fails once.
    t.faults.add({FileOp::OpenRead, "I-TWO", failure::kDeviceIO, 1, 1});
  };
  auto t = runDfopp(setup, "one\ntwo\n");
  EXPECT_TRUE(t->shows("Unable to complete data disk action - problem with disk or drive")) << t->screen();
  // R reads the second file again without asking for its name, and the merge goes on to the choice
  // of method, answered by S.
  t = runDfopp(setup, "one\ntwo\nR\nS\n");
  EXPECT_EQ(names(dataSetFromState(t->state)), (std::vector<std::string>{"A", "B"}));
}

TEST_F(DataBaseTest, MergeWithTheDataInMemoryAsTheFirstFile) {
  m.state.columnCount = 1;
  setColumn(m.state, 1, "M", {9});
  m.state.dataState = 1;
  m.state.currentFileName = "MEM";
  m.writeFile('B', "I-TWO", dataFile({{"B", {2}}}));
  // Y takes the data in memory as file 1, so the first name typed is already that of file 2.
  function("MERGE", "Y\ntwo\nB\n");
  EXPECT_EQ(m.text(3, 10, 24).substr(0, 21), "number of variables: ");
  EXPECT_EQ(inMemory().columns[0].values, (std::vector<double>{9, 2}));
  // These data have a name, so choice 1 offers it; for a set without one the same line speaks of a
  // new file.
  EXPECT_EQ(m.text(21, 5, 15), "1 = Save as MEM");
}

}  // namespace
}  // namespace zor::test
