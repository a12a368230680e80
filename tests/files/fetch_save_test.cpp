// Fetching and saving a data set through the data file program's screens:
// the name dialog with its listing, the file check, the transfer, the disk
// failures and the hand-overs.
#include <gtest/gtest.h>

#include "files/data_file.h"
#include "platform/failure.h"
#include "tests/files/files_fixture.h"

namespace zor::test {
namespace {

using FetchSaveTest = FilesTest;

// A data file is one item to a line: the level count, the column count, the number of points in
// each column, the values column by column, then the column names. Here two columns hold 2 and 1
// points, so 4 and 5 belong to P and 6 belongs to Q.
const std::string kTwoColumns = crlf({" 1 ", " 2 ", " 2 ", " 1 ", " 4 ", " 5 ", " 6 ", "P", "Q"});
// The smallest useful file: one column named P with the two points 4 and 5. Most tests need it
// only as a file that exists; the two-column check needs it for having a single column.
const std::string kOneColumn = crlf({" 1 ", " 1 ", " 2 ", " 4 ", " 5 ", "P"});

// ------------------------------------------------------------ the name dialog

TEST_F(FetchSaveTest, NameDialogListsTheDataFilesAndAsksForAName) {
  fetchRequest();
  // Six I- names are one more than a row of the listing holds, so the sixth must start a second
  // row. O-X has another prefix and must be left out.
  for (const char* name : {"I-A", "I-B.DAT", "I-C", "I-D", "I-E", "I-F", "O-X"}) m.writeFile('B', name, kOneColumn);
  // With no keys to read, the run stops at the first prompt, which leaves the dialog on the screen
  // just as a user would see it.
  EXPECT_EQ(run("").how, RunEnd::ScriptEnded);
  const SharedState& s = m.state;

  EXPECT_EQ(m.text(1, 1, static_cast<int>(s.screenTitle.size())), s.screenTitle);
  EXPECT_EQ(m.text(3, 28, 21), "I- files on data disk");
  EXPECT_EQ(m.fg(3, 28), s.miscColor[6]);
  // Each name is padded to 16 columns, so five fill the 80 columns of a row: I-E starts at column
  // 65 and takes 13 blanks after its 3 characters.
  EXPECT_EQ(m.row(5), "I-A             I-B.DAT         I-C             I-D             I-E" + std::string(13, ' '));
  EXPECT_EQ(m.text(6, 1, 4), "I-F ");
  EXPECT_EQ(m.fg(5, 1), s.inputColor[6]);
  EXPECT_FALSE(m.shows("O-X"));
  // The rule under the listing must span the whole row. ASSERT stops at the first wrong column
  // instead of reporting up to 80 failures.
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(m.ch(19, c), 223) << c;
  EXPECT_EQ(m.fg(19, 1), s.border[6]);
  EXPECT_EQ(m.text(20, 1, 72), "  Enter name (1-10 char: xxxxxx.xxx) for data file to fetch & hit ENTER ");
  EXPECT_EQ(m.fg(20, 3), s.messageColor[6]);
  EXPECT_EQ(m.text(21, 1, 71), "  OR just hit ENTER to exit. The I- prefix will be added to your input.");
  EXPECT_EQ(m.fg(21, 30), s.miscColor[6]);
  EXPECT_EQ(m.text(23, 28, 13), "FILE NAME: ? ");
  EXPECT_EQ(m.fg(23, 28), s.messageColor[6]);
}

// A hundred names at five to a row take 20 rows. From row 5 they would run down to row 24, over
// the rule and the prompt, so the listing has to scroll and leave its last row at 18.
TEST_F(FetchSaveTest, LongListingScrollsClearOfThePrompt) {
  fetchRequest();
  for (int i = 0; i < 100; ++i) {
    // Two digits keep all names equally long, and the order of writing is also the order by name.
    // The last row must therefore be I-N95 to I-N99, with I-N90 starting the row above.
    m.writeFile('B', "I-N" + std::string(1, char('0' + i / 10)) + std::string(1, char('0' + i % 10)), kOneColumn);
  }
  run("");
  EXPECT_EQ(m.text(18, 1, 5), "I-N95");
  EXPECT_EQ(m.text(18, 65, 5), "I-N99");
  EXPECT_EQ(m.text(17, 1, 5), "I-N90");
  EXPECT_EQ(m.ch(19, 1), 223);
  EXPECT_EQ(m.ch(19, 80), 223);
  EXPECT_EQ(m.text(23, 28, 11), "FILE NAME: ");
}

// An empty listing is no reason to stop: the message takes the place of the names on row 5, and
// the dialog still asks, here with the wording for a new file to save.
TEST_F(FetchSaveTest, SaveOnAnEmptyDiskSaysSoAndAsksForANewName) {
  saveRequest();
  smallProblem();
  run("");
  EXPECT_EQ(m.text(5, 1, 25), "No I- files in directory ");
  EXPECT_EQ(m.text(20, 1, 75), "  Enter name (1-10 char: xxxxxx.xxx) for new data file to save & hit ENTER ");
}

// The rule is at most six characters, a point and at most three more; the I- prefix makes the six
// into eight. The part before the point may be empty, as in .abc. The doubled opening brace in the
// typed keys reaches the program as a single one.
TEST_F(FetchSaveTest, NamesThatKeepTheRuleAreStoredInUpperCase) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // A point that ends a name is not part of the file's name, so it is not shown.
  for (const Case& c : {Case{"sales", "SALES"}, Case{"abcdef.ghi", "ABCDEF.GHI"}, Case{".abc", ".ABC"},
                        Case{"Tax-1.$~", "TAX-1.$~"}, Case{"a{{b}", "A{B}"}, Case{"x_(1)", "X_(1)"},
                        Case{"abc.", "ABC"}}) {
    auto t = runDfopp(
        [](TestMachine& t) {
          // No file has the typed name, so the fetch stops at the missing-file screen. That screen
          // repeats the name as it was stored, which gives a second check besides currentFileName.
          requestFetch(t.state, "DSTA");
          t.writeFile('B', "I-OTHER", kOneColumn);
        },
        std::string(c.typed) + "\n");
    EXPECT_EQ(t->state.currentFileName, c.stored) << c.typed;
    const std::string message = "Can not find " + std::string(c.stored) + " on data disk";
    EXPECT_EQ(t->text(10, Ui::centreColumn(message), static_cast<int>(message.size())), message) << t->screen();
  }
}

// Among the refused names are four characters after the point, seven before it, a second point,
// blanks, path and wildcard characters, letters outside ASCII and names made of points alone. None
// may reach the file check, where it could be taken for a path or a pattern.
TEST_F(FetchSaveTest, NamesThatBreakTheRuleAreClearedAndAskedAgain) {
  for (const char* typed : {"abcd.efgh", "abcdefg", "a.b.c", "abcdefg.h", "ab cd", "a/b", "..", "a*", "b?",
                            "c:x", "\\x", "\xC3\xA9t\xC3\xA9", "a\"b", "a,b", "a+b", "."}) {
    auto t = runDfopp(
        [](TestMachine& t) {
          requestFetch(t.state, "DSTA");
          t.writeFile('B', "I-OTHER", kOneColumn);
        },
        std::string(typed) + "\n");
    // The script running out, rather than a hand-over, shows that the dialog is waiting for
    // another name.
    EXPECT_EQ(t->result().how, RunEnd::ScriptEnded) << typed;
    EXPECT_EQ(t->state.currentFileName, "") << typed;
    // The 13 characters of the prompt are followed by 20 blanks, so nothing of the refused name is
    // left in the field.
    EXPECT_EQ(t->text(23, 28, 33), "FILE NAME: ? " + std::string(20, ' ')) << typed;
    EXPECT_EQ(t->text(20, 1, 13), "  Enter name ") << typed;
  }
}

TEST_F(FetchSaveTest, EmptyNameLeavesToTheModule) {
  struct Case {
    const char* module;
    const char* next;
  };
  // The module decides where an empty name leads, not the entry mode: requestFetch sets DATA for
  // all three cases, yet none goes to ZORENTRY, because nothing was fetched.
  for (const Case& c : {Case{"DSTA", "ZORFULL"}, Case{"RAND", "ZORPRRA"}, Case{"HYPT", "ZORFULL"}}) {
    auto t = runDfopp(
        [&](TestMachine& t) {
          requestFetch(t.state, c.module);
          t.writeFile('B', "I-OTHER", kOneColumn);
        },
        "\n");
    // Only the data file program is registered in this machine. A hand-over therefore ends the run
    // as Unregistered, and lastProgram holds the name of the program that was asked for.
    EXPECT_EQ(t->result().how, RunEnd::Unregistered);
    EXPECT_EQ(t->lastProgram(), c.next) << c.module;
  }
  // A save of generated random numbers, left without a name.
  saveRequest();
  // This has to come after the fixture's constructor, which sets DSTA; with that module the exit
  // would go to ZORFULL.
  m.state.moduleCode = "RAND";
  smallProblem();
  run("\n");
  expectHandOver("ZORPRRA");
  // Leaving without a save must not cost the user the problem in memory.
  EXPECT_EQ(m.state.columnCount, 2);
}

TEST_F(FetchSaveTest, CurrentNameIsOfferedOverTheCallersScreen) {
  saveRequest();
  smallProblem();
  m.state.currentFileName = "TWO";
  // This text stands in for whatever the calling program had drawn. It must still be there when
  // the question is asked, so the program may not clear the screen before the answer.
  m.console.printAt(10, 1, "the caller's screen");
  run("");
  const std::string question = "Want to use current name (TWO) (Y/N) and hit ENTER ";
  EXPECT_EQ(m.text(23, 5, static_cast<int>(question.size())), question);
  // The question takes its colour from entry 0 of the table, while the program's own full screens
  // in these tests use entry 6.
  EXPECT_EQ(m.fg(23, 5), m.state.inputColor[0]);
  EXPECT_TRUE(m.shows("the caller's screen"));

  // N asks for a name; the save is still one under a new name.
  auto t = runDfopp(
      [](TestMachine& t) {
        t.state.moduleCode = "DSTA";
        t.state.actionCode = 2;
        t.state.currentFileName = "TWO";
        t.writeFile('B', "I-TWO", kTwoColumns);
      },
      "N\n");
  // The words "for new data file to save" show that declining the current name leaves the request
  // a save under a new name and does not turn it into a fetch.
  EXPECT_EQ(t->text(20, 1, 65), "  Enter name (1-10 char: xxxxxx.xxx) for new data file to save & ");
  EXPECT_EQ(t->text(5, 1, 5), "I-TWO");
}

// Accepting the current name skips the name dialog but not the disk change. The script ends at the
// disk prompt, and the file must not exist yet, because the disk in the drive may still be the
// wrong one.
TEST_F(FetchSaveTest, OneDriveMachineAsksForTheDataDiskBeforeUsingTheCurrentName) {
  saveRequest();
  smallProblem();
  m.state.driveCount = "1";
  m.state.currentFileName = "TWO";
  run("Y\n");
  EXPECT_EQ(m.text(12, 24, 27), "Insert DATA disk in drive B");
  EXPECT_FALSE(m.fileExists('B', "I-TWO"));
}

TEST_F(FetchSaveTest, OneDriveMachineAsksForTheDataDiskFirst) {
  fetchRequest();
  m.state.driveCount = "1";
  m.writeFile('B', "I-OTHER", kOneColumn);
  run("");
  EXPECT_EQ(m.text(12, 24, 27), "Insert DATA disk in drive B");
  // The listing is read from the data disk, so the name dialog may not appear until the disk
  // prompt has been answered.
  EXPECT_FALSE(m.shows("FILE NAME"));
}

// ------------------------------------------------------------ the file check

TEST_F(FetchSaveTest, FetchOfAMissingFileOffersAbortRetryAndBack) {
  fetchRequest();
  m.writeFile('B', "I-OTHER", kOneColumn);
  run("gone\n");
  const SharedState& s = m.state;
  // Centred: round((80 - 30) / 2) = 25.
  EXPECT_EQ(m.text(10, 25, 30), "Can not find GONE on data disk");
  EXPECT_EQ(m.fg(10, 25), s.miscColor[6]);
  EXPECT_EQ(m.text(15, 20, 16), "A = Abort Action");
  EXPECT_EQ(m.text(16, 20, 9), "R = Retry");
  EXPECT_EQ(m.text(17, 20, 39), "B = go Back and enter another file name");
  EXPECT_EQ(m.fg(17, 20), s.messageColor[6]);
  // Row 18 is where the Proceed choice stands when a new name already exists. There is nothing to
  // proceed with for a missing file, so the row stays blank and the prompt names only A, R and B.
  EXPECT_EQ(m.text(18, 20, 10), std::string(10, ' '));
  EXPECT_EQ(m.text(23, 5, 45), "Enter an 'A' or a 'R' or a 'B' and hit ENTER ");
}

TEST_F(FetchSaveTest, BackAfterAMissingFileAsksForAnotherName) {
  fetchRequest();
  m.writeFile('B', "I-TWO", kTwoColumns);
  // The first name fails the check, B returns to the name dialog, and the second name is loaded.
  // The refused name must not remain as the current one.
  run("gone\nB\ntwo\n");
  expectHandOver("ZORENTRY");
  EXPECT_EQ(m.state.currentFileName, "TWO");
  EXPECT_EQ(m.state.columnCount, 2);
}

TEST_F(FetchSaveTest, AbortAfterAMissingFileLeavesToTheModule) {
  fetchRequest();
  m.state.moduleCode = "RAND";
  m.writeFile('B', "I-OTHER", kOneColumn);
  // The P is read and the question asked again; only the A after it leaves. If P were accepted,
  // the run would not reach ZORPRRA by way of the abort.
  run("gone\nP\nA\n");  // P is not offered
  expectHandOver("ZORPRRA");
}

TEST_F(FetchSaveTest, SavingOverACurrentNameThatIsGoneGoesBackForANewName) {
  auto setup = [](TestMachine& t) {
    t.state.moduleCode = "DSTA";
    // The request starts as 2, a save under a new name. Answering Y to the current name turns it
    // into 3, a save over an existing file, and for that one a missing file is the error.
    t.state.actionCode = 2;
    t.state.fileKind = 1;
    t.state.columnCount = 1;
    setColumn(t.state, 1, "X", {1});
    t.state.dataState = 1;
    t.state.currentFileName = "GONE";
  };
  auto t = runDfopp(setup, "Y\n");
  EXPECT_EQ(t->state.actionCode, 3);
  EXPECT_TRUE(t->shows("Can not find GONE on data disk"));
  EXPECT_FALSE(t->shows("P = Proceed"));
  EXPECT_EQ(t->text(23, 5, 45), "Enter an 'A' or a 'R' or a 'B' and hit ENTER ");

  // B has to undo both effects of the earlier Y: the action returns to 2 and the current name is
  // emptied. Otherwise the next name would again be treated as a file that must already exist.
  t = runDfopp(setup, "Y\nP\nB\n");  // P is not offered
  EXPECT_EQ(t->state.actionCode, 2);
  EXPECT_EQ(t->state.currentFileName, "");
  EXPECT_EQ(t->text(20, 1, 75), "  Enter name (1-10 char: xxxxxx.xxx) for new data file to save & hit ENTER ");
}

TEST_F(FetchSaveTest, SavingUnderTheCurrentNameReplacesTheFileWithoutAsking) {
  saveRequest();
  smallProblem();
  m.state.currentFileName = "OLD";
  m.writeFile('B', "I-OLD", kOneColumn);
  // Y is the only answer given. Any further question, such as the one about rewriting the file,
  // would end the script there and the hand-over below would fail.
  run("Y\n");
  expectHandOver("ZORFULL");
  // The whole text is compared, so nothing of the old file may remain. Numbers have a blank or a
  // minus sign in front and a blank behind, and a fraction below 1 has no leading zero: .25, not
  // 0.25. Names are written bare.
  EXPECT_EQ(m.readFile('B', "I-OLD"), crlf({" 1 ", " 2 ", " 3 ", " 2 ", " 1 ", " 2.5 ", "-3 ", " .25 ", " 10 ", "X", "Y"}));
}

TEST_F(FetchSaveTest, NewNameThatExistsOffersProceed) {
  auto setup = [](TestMachine& t) {
    t.state.moduleCode = "DSTA";
    t.state.actionCode = 2;
    t.state.fileKind = 1;
    t.state.columnCount = 2;
    setColumn(t.state, 1, "X", {1, 2.5, -3});
    setColumn(t.state, 2, "Y", {.25, 10});
    t.state.dataState = 1;
    t.writeFile('B', "I-OLD", kOneColumn);
  };
  auto t = runDfopp(setup, "old\n");
  // The blank at the end belongs to the message: it counts among the 19 characters and so takes
  // part in the centring.
  const std::string message = "OLD already exists ";
  EXPECT_EQ(t->text(10, Ui::centreColumn(message), 19), message);
  EXPECT_EQ(t->text(18, 20, 29), "P = Proceed and re-write file");
  EXPECT_EQ(t->text(23, 5, 54), "Enter an 'A' or a 'R' or a 'B' or a 'P' and hit ENTER ");
  // While the question is waiting, the old file must still be untouched.
  EXPECT_EQ(t->readFile('B', "I-OLD"), kOneColumn);

  t = runDfopp(setup, "old\nP\n");
  EXPECT_EQ(t->lastProgram(), "ZORFULL");
  EXPECT_EQ(t->readFile('B', "I-OLD"),
            crlf({" 1 ", " 2 ", " 3 ", " 2 ", " 1 ", " 2.5 ", "-3 ", " .25 ", " 10 ", "X", "Y"}));
  EXPECT_EQ(t->state.currentFileName, "OLD");

  // Abort: nothing written, and the data in memory are not OLD's, so a later
  // "use current name" can't write them over it without the question.
  t = runDfopp(setup, "old\nA\n");
  EXPECT_EQ(t->lastProgram(), "ZORFULL");
  EXPECT_EQ(t->readFile('B', "I-OLD"), kOneColumn);
  EXPECT_EQ(t->state.currentFileName, "");
  // The same abort with a problem that already had a name: N declines SALES, old is refused by A,
  // and SALES has to come back, since the data in memory are still those of SALES.
  t = runDfopp(
      [&](TestMachine& t) {
        setup(t);
        t.state.currentFileName = "SALES";
      },
      "N\nold\nA\n");
  EXPECT_EQ(t->lastProgram(), "ZORFULL");
  EXPECT_EQ(t->state.currentFileName, "SALES");
}

// A name typed with a point at its end is the name without it, on the disk
// and on every screen: saved as I-ABC, found by the existence check as ABC,
// fetched as ABC, and offered again as the current name ABC.
TEST_F(FetchSaveTest, ATrailingPointNamesTheSameFile) {
  saveRequest();
  smallProblem();
  run("abc.\n");
  expectHandOver("ZORFULL");
  EXPECT_TRUE(m.fileExists('B', "I-ABC"));
  // The name must be trimmed before the file is written, not only where it is displayed.
  EXPECT_FALSE(m.fileExists('B', "I-ABC."));
  EXPECT_EQ(m.state.currentFileName, "ABC") << "\"Want to use current name (ABC)\"";

  auto t = runDfopp(
      [&](TestMachine& t) {
        t.state.moduleCode = "DSTA";
        t.state.actionCode = 2;
        t.state.columnCount = 1;
        setColumn(t.state, 1, "X", {1});
        t.state.dataState = 1;
        // The second machine starts with an empty disk, so the file that the first run saved is
        // copied over from m.
        t.writeFile('B', "I-ABC", m.readFile('B', "I-ABC"));
      },
      "abc.\n");
  EXPECT_TRUE(t->shows("ABC already exists")) << t->screen();
  EXPECT_FALSE(t->shows("ABC.")) << t->screen();

  t = runDfopp(
      [&](TestMachine& t) {
        requestFetch(t.state, "DSTA");
        // Here the point is in the name given to the disk instead of the typed one. The listing
        // must show I-XYZ without it, and typing xyz must find the file.
        t.writeFile('B', "I-XYZ.", kTwoColumns);  // written by hand, with its point
      },
      "xyz\n");
  EXPECT_EQ(t->text(5, 1, 6), "I-XYZ ");
  EXPECT_EQ(t->lastProgram(), "ZORENTRY") << t->screen();
  EXPECT_EQ(t->state.columnCount, 2);
  EXPECT_EQ(t->state.currentFileName, "XYZ");
}

TEST_F(FetchSaveTest, BackAfterAnExistingNameAsksForAnother) {
  saveRequest();
  smallProblem();
  m.writeFile('B', "I-OLD", kOneColumn);
  run("old\nB\nnew\n");
  expectHandOver("ZORFULL");
  // Going back must drop the first name completely: OLD keeps its content and only NEW is written.
  EXPECT_EQ(m.readFile('B', "I-OLD"), kOneColumn);
  EXPECT_TRUE(m.fileExists('B', "I-NEW"));
}

// ------------------------------------------------------------ the transfer

TEST_F(FetchSaveTest, FetchShowsTheStandbyBoxAndTheLoadedText) {
  fetchRequest();
  m.writeFile('B', "I-TWO", kTwoColumns);
  run("two\n");
  expectHandOver("ZORENTRY");
  const SharedState& s = m.state;
  // The box spans rows 12 to 19 and columns 10 to 69. Its sides are two columns thick, so on row
  // 15 column 11 is still border and column 12 is already blank.
  EXPECT_EQ(m.ch(12, 10), 219);
  EXPECT_EQ(m.ch(12, 69), 219);
  EXPECT_EQ(m.ch(19, 10), 219);
  EXPECT_EQ(m.ch(15, 11), 219);
  EXPECT_EQ(m.ch(15, 12), ' ');
  EXPECT_EQ(m.ch(12, 70), ' ');
  EXPECT_EQ(m.fg(12, 10), s.border[6]);
  EXPECT_EQ(m.text(14, 28, static_cast<int>(s.messages[3].size())), s.messages[3]);
  EXPECT_EQ(m.fg(14, 28), s.miscColor[6]);
  EXPECT_EQ(m.text(16, 27, static_cast<int>(s.messages[4].size())), s.messages[4]);
  EXPECT_EQ(m.fg(16, 27), s.inputColor[6]);

  EXPECT_EQ(s.dataState, 1);
  EXPECT_EQ(s.currentFileName, "TWO");
  EXPECT_EQ(s.levelCount, 1);
  EXPECT_EQ(s.columnCount, 2);
  EXPECT_EQ(s.pointCount[1], 2);
  EXPECT_EQ(s.pointCount[2], 1);
  // Values are stored from index 1 and dealt out by the point counts: with counts 2 and 1, the
  // values 4 and 5 go to column 1 and 6 goes to column 2.
  EXPECT_EQ(s.dataTable[1][1], 4.0);
  EXPECT_EQ(s.dataTable[1][2], 5.0);
  EXPECT_EQ(s.dataTable[2][1], 6.0);
  EXPECT_EQ(s.columnName[1], "P");
  EXPECT_EQ(s.columnName[2], "Q");
}

TEST_F(FetchSaveTest, SaveConfirmsByWhatWasInMemory) {
  saveRequest();
  smallProblem();
  run("a\n");
  // A problem with dataState 1 before the save gets message 5, indented by two blanks. The second
  // half starts with dataState 0 and gets message 4 without the indent.
  EXPECT_EQ(m.text(16, 27, 24), "  " + m.state.messages[5]);
  EXPECT_EQ(m.state.dataState, 1);

  TestMachine t;  // a new data set, not yet counted as a problem
  // This machine is built by hand instead of through runDfopp and leaves dataState at its initial
  // value, which is the condition being tested.
  t.use({registerZorDfopp});
  t.state.moduleCode = "DBAS";
  t.state.columnCount = 1;
  setColumn(t.state, 1, "Z", {1});
  t.state.actionCode = 2;
  t.keys("b\n");
  t.run("ZORDFOPP");
  EXPECT_EQ(t.lastProgram(), "ZORDBAS");
  EXPECT_EQ(t.text(16, 27, static_cast<int>(t.state.messages[4].size())), t.state.messages[4]);
  // Saving is also what makes the new data count as a problem: the state goes from 0 to 1.
  EXPECT_EQ(t.state.dataState, 1);
}

TEST_F(FetchSaveTest, TransferHandsOverByModuleAndEntryMode) {
  struct Case {
    const char* module;
    const char* entryMode;
    int action;
    const char* next;
  };
  // After a transfer, the entry mode is looked at first: DATA and EDIT lead to ZORENTRY, except
  // that HYPT with DATA goes to its own program. With an empty mode the module decides, as it does
  // when the dialog is left without a name.
  for (const Case& c : {Case{"DSTA", "DATA", 1, "ZORENTRY"}, Case{"HYPT", "DATA", 1, "ZORHYPT"},
                        Case{"DSTA", "", 1, "ZORFULL"}, Case{"DSTA", "", 2, "ZORFULL"},
                        Case{"RAND", "", 2, "ZORPRRA"}, Case{"DBAS", "", 2, "ZORDBAS"},
                        Case{"SREG", "EDIT", 3, "ZORENTRY"}}) {
    auto t = runDfopp(
        [&](TestMachine& t) {
          t.state.moduleCode = c.module;
          t.state.entryMode = c.entryMode;
          t.state.actionCode = c.action;
          t.state.currentFileName = "TWO";
          t.state.columnCount = 2;
          t.state.dataState = 1;
          // The file has to exist for all three actions: a fetch reads it, and a save under the
          // accepted current name would otherwise stop at the missing-file question.
          t.writeFile('B', "I-TWO", kTwoColumns);
        },
        "Y\n");
    EXPECT_EQ(t->result().how, RunEnd::Unregistered) << c.module << " " << c.entryMode << "\n" << t->screen();
    EXPECT_EQ(t->lastProgram(), c.next) << c.module << " " << c.entryMode;
  }
}

// A fetch clears every column of an earlier problem before the file's data
// take their place; element 0 of the table is not part of any problem.
TEST_F(FetchSaveTest, FetchClearsTheEarlierProblem) {
  fetchRequest();
  m.state.columnCount = 5;
  // All 25 columns are filled to their 100 points although columnCount says 5. Clearing only the
  // counted columns would leave old numbers in columns 6 to 25.
  for (int k = 1; k <= 25; ++k) setColumn(m.state, k, "OLD", std::vector<double>(100, 9.0));
  m.state.pointCount[0] = 7;
  m.state.dataTable[0][0] = 3;
  m.state.dataTable[4][0] = 5;
  m.writeFile('B', "I-TWO", kTwoColumns);
  run("two\n");
  const SharedState& s = m.state;
  EXPECT_EQ(s.columnCount, 2);
  // Column 1 gets two points from the file, so its third element shows whether the rest of a
  // reused column was cleared too.
  EXPECT_EQ(s.dataTable[1][3], 0.0);
  EXPECT_EQ(s.dataTable[2][2], 0.0);
  for (int k = 3; k <= 25; ++k) {
    EXPECT_EQ(s.pointCount[k], 0) << k;
    EXPECT_EQ(s.columnName[k], "") << k;
    for (int j = 1; j <= 100; ++j) ASSERT_EQ(s.dataTable[k][j], 0.0) << k << "," << j;
  }
  // Index 0 lies outside the problem, both as a column and as a point, and its contents must
  // survive the fetch.
  EXPECT_EQ(s.pointCount[0], 7);
  EXPECT_EQ(s.dataTable[0][0], 3.0);
  EXPECT_EQ(s.dataTable[4][0], 5.0);
}

// No file a user can put on the data disk ends the run or touches the problem
// in memory: each is a transfer failure that can be abandoned.
TEST_F(FetchSaveTest, DamagedFilesLeaveTheProblemAsItWas) {
  struct Case {
    const char* what;
    std::string content;
  };
  // Some cases show only at the end of the file. With counts 2 and 1, the repeated 4 makes the
  // values 4, 4 and 5, so 6 and P are read as names and Q is left over. The file cut inside its
  // last name has enough lines, but the last one lacks its line end. The garbage is given with a
  // length because it begins with a zero byte, where a C string would end.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"binary garbage", std::string("\x00\x01\xff\xfe\x1b[2J\x80\x90 PK\x03\x04\r\n\x1a", 19)},
      {"negative counts", crlf({" 1 ", " 1 ", "-3 ", " 5 ", "X"})},
      {"count above 100", crlf({" 1 ", " 1 ", " 101 ", " 5 ", "X"})},
      {"columns above 25", crlf({" 1 ", " 26 ", " 1 "})},
      {"text in a number", crlf({" 1 ", " 1 ", " 2 ", " 5 ", " abc ", "X"})},
      {"a huge number", crlf({" 1 ", " 1 ", " 1 ", " 1E999 ", "X"})},
      {"a huge count", crlf({" 1 ", " 1E9 ", " 1 "})},
      {"cut short", crlf({" 1 ", " 2 ", " 2 ", " 1 ", " 4 ", " 5 "})},
      {"a missing name line", crlf({" 1 ", " 2 ", " 2 ", " 1 ", " 4 ", " 5 ", " 6 ", "P"})},
      {"a value line repeated", crlf({" 1 ", " 2 ", " 2 ", " 1 ", " 4 ", " 4 ", " 5 ", " 6 ", "P", "Q"})},
      {"text after the last name", crlf({" 1 ", " 2 ", " 2 ", " 1 ", " 4 ", " 5 ", " 6 ", "P", "Q", "R"})},
      {"a count that is not whole", crlf({" 1 ", " 1 ", " 2.5 ", " 4 ", " 5 ", "P"})},
      {"cut inside its last name", crlf({" 1 ", " 2 ", " 1 ", " 1 ", " 4 ", " 5 ", "MEN"}) + "WO"},
      {"a level line of 0", crlf({" 0 ", " 1 ", " 2 ", " 4 ", " 5 ", "P"})},
  };
  for (const Case& c : cases) {
    SharedState before;
    auto setup = [&](TestMachine& t) {
      requestFetch(t.state, "DSTA");
      t.state.columnCount = 1;
      t.state.dataState = 1;
      setColumn(t.state, 1, "KEEP", {1, 2, 3});
      t.state.currentFileName = "KEEP";
      // The copy is taken after the problem is set up and before the run, so it holds exactly what
      // every failed transfer must leave behind.
      before = t.state;
      t.writeFile('B', "I-BAD", c.content);
    };
    // N declines the offered name KEEP, and bad is then typed in the dialog. The file exists, so
    // the failure comes from reading it and not from the file check.
    auto t = runDfopp(setup, "N\nbad\n");
    const std::string text = "Unable to complete data disk action - file is damaged or not a data file";
    EXPECT_EQ(t->text(12, Ui::centreColumn(text), 72), text) << c.what << "\n" << t->screen();
    EXPECT_EQ(t->text(20, 5, 61), "Enter an 'A' to Abort action or a 'R' to retry and hit ENTER ") << c.what;

    // Abort here does not leave the program. It returns to the question about the current name,
    // which is why a second N and an empty name are needed to get out.
    t = runDfopp(setup, "N\nbad\nR\nA\nN\n\n");  // retry fails again; abort; another name; leave
    EXPECT_EQ(t->result().how, RunEnd::Unregistered) << c.what;
    EXPECT_EQ(t->lastProgram(), "ZORFULL") << c.what;
    EXPECT_EQ(t->state.dataState, 1) << c.what;
    EXPECT_EQ(t->state.columnCount, 1) << c.what;
    // The level count is the first line of the file, so it would be the first thing changed if the
    // reader stored values before it had accepted the whole file.
    EXPECT_EQ(t->state.levelCount, 1) << c.what;
    EXPECT_EQ(t->state.pointCount, before.pointCount) << c.what;
    EXPECT_EQ(t->state.columnName, before.columnName) << c.what;
    EXPECT_EQ(t->state.dataTable, before.dataTable) << c.what;
    EXPECT_EQ(t->state.currentFileName, "KEEP") << c.what;
  }
}

// ------------------------------------------------------------ the two-column check

TEST_F(FetchSaveTest, RegressionAndVarianceRefuseOneColumnFiles) {
  struct Case {
    const char* module;
    const char* name;
    const char* text;
  };
  // Both modules compare columns with each other, so one column is not enough. The expected texts
  // contain the module name, which the set-up therefore has to provide.
  for (const Case& c : {Case{"MREG", "Multiple Variable Regression",
                             "A Multiple Variable Regression file must have atleast two variables"},
                        Case{"ANOV", "Analysis of Variance", "A Analysis of Variance file must have atleast two groups"}}) {
    auto setup = [&](TestMachine& t) {
      requestFetch(t.state, c.module);
      t.state.moduleName = c.name;
      t.writeFile('B', "I-ONE", kOneColumn);
      t.writeFile('B', "I-TWO", kTwoColumns);
    };
    auto t = runDfopp(setup, "one\n");
    const std::string text = c.text;
    EXPECT_EQ(t->text(12, Ui::centreColumn(text), static_cast<int>(text.size())), text) << t->screen();
    EXPECT_EQ(t->text(24, 35, 10), "hit ENTER ");

    // Enter asks for another file name; the refused one is not offered.
    t = runDfopp(setup, "one\n\n");
    // Had the refused file become the current one, the program would offer its name here instead
    // of opening the dialog.
    EXPECT_FALSE(t->shows("Want to use current name")) << t->screen();
    EXPECT_EQ(t->text(20, 1, 13), "  Enter name ") << c.module;
    EXPECT_EQ(t->state.currentFileName, "") << c.module;
    EXPECT_EQ(t->state.dataState, 0) << c.module;
    // The empty line acknowledges the refusal, and two then answers the dialog. A refusal must not
    // stand in the way of a good file.
    t = runDfopp(setup, "one\n\ntwo\n");
    EXPECT_EQ(t->lastProgram(), "ZORENTRY") << c.module;
    EXPECT_EQ(t->state.columnCount, 2);
    EXPECT_EQ(t->state.currentFileName, "TWO");
  }
}

// The refused file never becomes the problem: the one in memory stays, with
// its name, and without one the options menu still wants data.
TEST_F(FetchSaveTest, AOneColumnFileRefusedLeavesTheProblemAsItWas) {
  auto setup = [](TestMachine& t) {
    requestFetch(t.state, "MREG");
    t.state.moduleName = "Multiple Variable Regression";
    t.state.columnCount = 2;
    setColumn(t.state, 1, "X", {1, 2});
    setColumn(t.state, 2, "Y", {3, 4});
    t.state.dataState = 1;
    t.state.currentFileName = "KEEP";
    t.writeFile('B', "I-ONE", kOneColumn);
  };
  SharedState before;
  // After the refusal the program goes straight to the name dialog, without offering KEEP again:
  // the first empty line acknowledges the message and the second leaves the dialog.
  auto t = runDfopp(
      [&](TestMachine& t) {
        setup(t);
        before = t.state;
      },
      "N\none\n\n\n");  // another name; the refusal; leave the name dialog
  EXPECT_EQ(t->lastProgram(), "ZORFULL") << t->screen();
  const SharedState& s = t->state;
  EXPECT_EQ(s.currentFileName, "KEEP");
  EXPECT_EQ(s.dataState, 1);
  EXPECT_EQ(s.columnCount, 2);
  EXPECT_EQ(s.levelCount, before.levelCount);
  EXPECT_EQ(s.pointCount, before.pointCount);
  EXPECT_EQ(s.columnName, before.columnName);
  EXPECT_EQ(s.dataTable, before.dataTable);

  // Nothing in memory: running is refused with the data flash.
  TestMachine m;
  // With the options menu registered as well, the hand-over really runs it, and the menu's own
  // view of the state can be tested. This local m hides the fixture's machine.
  m.use({registerZorDfopp, registerZorFull});
  requestFetch(m.state, "MREG");
  m.state.moduleName = "Multiple Variable Regression";
  m.writeFile('B', "I-ONE", kOneColumn);
  // The first three lines are the file name, the acknowledgement and the empty name that leaves
  // for the menu. The 7 is then the menu's choice to run, which must be refused with one beep
  // because dataState is still 0.
  m.keys("one\n\n\n7\n");
  EXPECT_EQ(m.run("ZORDFOPP").how, RunEnd::ScriptEnded);
  EXPECT_EQ(m.lastProgram(), "ZORFULL");
  EXPECT_EQ(m.state.dataState, 0);
  EXPECT_EQ(m.beeps(), 1) << m.screen();
}

// ------------------------------------------------------------ the data base functions

TEST_F(FetchSaveTest, DataBaseModeItDoesNotKnowGoesBackToTheMenu) {
  m.state.moduleCode = "DBAS";
  m.state.entryMode = "SORT";
  // No keys are given, so the program has to hand over without asking anything.
  run("");
  expectHandOver("ZORDBAS");
}

}  // namespace
}  // namespace zor::test
