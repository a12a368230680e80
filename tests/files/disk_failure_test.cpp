// Disk failures while the data file program lists, checks, reads and writes,
// injected through the platform's file layer.
#include <gtest/gtest.h>

#include "platform/failure.h"
#include "tests/files/files_fixture.h"
#include "tests/platform/unusual_files.h"

namespace zor::test {
namespace {

using DiskFailureTest = FilesTest;

const std::string kTwoColumns = crlf({" 1 ", " 2 ", " 2 ", " 1 ", " 4 ", " 5 ", " 6 ", "P", "Q"});
const std::string kSmallProblemFile =
    crlf({" 1 ", " 2 ", " 3 ", " 2 ", " 1 ", " 2.5 ", "-3 ", " .25 ", " 10 ", "X", "Y"});

std::string centredText(const TestMachine& t, int row, const std::string& text) {
  return t.text(row, Ui::centreColumn(text), static_cast<int>(text.size()));
}

// Each failure shows its text on the abort-or-retry screen; A gives up.
TEST_F(DiskFailureTest, EachFailureShowsItsText) {
  struct Case {
    const char* what;
    bool save;
    Fault fault;
    std::string text;
    const char* afterAbort;  // where A leads: the module, or back to the name question
  };
  const std::vector<Case> cases = {
      {"listing, drive not ready", false, {FileOp::List, "", failure::kDiskNotReady},
       "Unable to read directory on data disk - error:  71", "ZORFULL"},
      {"listing, media error", false, {FileOp::List, "", failure::kMediaError},
       "Unable to read directory on data disk - error:  72", "ZORFULL"},
      {"listing, the folder fails part way", false, {FileOp::ReadFolder, "B", failure::kDeviceIO},
       "Unable to read directory on data disk - error:  57", "ZORFULL"},
      {"listing, a folder that may not be read", false, {FileOp::ReadFolder, "B", failure::kWriteProtected},
       "Unable to read directory on data disk - error:  70", "ZORFULL"},
      {"saving, a folder that may not be read", true, {FileOp::ReadFolder, "B", failure::kWriteProtected},
       "Unable to read directory on data disk - error:  70", "ZORFULL"},
      {"reading, input/output error", false, {FileOp::OpenRead, "", failure::kDeviceIO, 1, 1},
       "Unable to complete data disk action - problem with disk or drive", "name"},
      {"reading, file gone", false, {FileOp::OpenRead, "", failure::kFileNotFound, 1, 1},
       "Unable to complete data disk action - problem with disk or drive", "name"},
      {"writing, disk full", true, {FileOp::Write, "", failure::kDiskFull, 1, 4},
       "Unable to complete data disk action - disk is full", "name"},
      {"opening, write protected", true, {FileOp::OpenWrite, "", failure::kWriteProtected},
       "That diskette is write protected - can not save file", "name"},
      {"closing, timeout", true, {FileOp::Close, "", failure::kDeviceTimeout},
       "Unable to complete data disk action - problem with disk or drive", "name"},
  };
  for (const Case& c : cases) {
    auto setup = [&](TestMachine& t) {
      t.state.moduleCode = "DSTA";
      t.state.entryMode = c.save ? "" : "DATA";
      t.state.actionCode = c.save ? 2 : 1;
      t.state.columnCount = 2;
      setColumn(t.state, 1, "X", {1, 2.5, -3});
      setColumn(t.state, 2, "Y", {.25, 10});
      t.state.dataState = 1;
      t.writeFile('B', "I-TWO", kTwoColumns);
      t.faults.add(c.fault);
    };
    const std::string name = c.save ? "new\n" : "two\n";
    auto t = runDfopp(setup, name);
    EXPECT_EQ(centredText(*t, 12, c.text), c.text) << c.what << "\n" << t->screen();
    EXPECT_EQ(t->text(20, 5, 61), "Enter an 'A' to Abort action or a 'R' to retry and hit ENTER ") << c.what;

    t = runDfopp(setup, name + "A\n");
    if (std::string(c.afterAbort) == "name") {
      // Back to the name question, with the name just typed offered.
      const std::string question = "Want to use current name (" + std::string(c.save ? "NEW" : "TWO") + ")";
      EXPECT_EQ(t->text(23, 5, static_cast<int>(question.size())), question) << c.what << "\n" << t->screen();
      EXPECT_FALSE(t->fileExists('B', "I-NEW")) << c.what;
    } else {
      EXPECT_EQ(t->result().how, RunEnd::Unregistered) << c.what;
      EXPECT_EQ(t->lastProgram(), c.afterAbort) << c.what;
    }
    EXPECT_EQ(t->state.columnCount, 2) << c.what;
    EXPECT_EQ(t->state.pointCount[1], 3) << c.what;
  }
}

// The file check reads the folder for a name stored in another case: a
// folder that fails there is the check's disk failure.
TEST_F(DiskFailureTest, AFolderThatFailsInTheFileCheckIsItsDiskFailure) {
  auto setup = [](TestMachine& t) {
    requestFetch(t.state, "DSTA");
    t.writeFile('B', "i-two", kTwoColumns);
    t.faults.add({FileOp::ReadFolder, "B", failure::kDeviceIO, 1, 1});  // the listing reads it whole
  };
  auto t = runDfopp(setup, "two\n");
  const std::string text = "Unable to verify file on data disk - error:  57";
  EXPECT_EQ(centredText(*t, 10, text), text) << t->screen();
  t = runDfopp(setup, "two\nR\n\n");
  EXPECT_EQ(t->lastProgram(), "ZORENTRY");
  EXPECT_EQ(t->state.columnName[2], "Q");
}

// A disk failure in the file check is shown with the check's choices.
TEST_F(DiskFailureTest, CheckFailureOffersAbortRetryAndBack) {
  auto setup = [](TestMachine& t) {
    requestFetch(t.state, "DSTA");
    t.writeFile('B', "I-TWO", kTwoColumns);
    t.faults.add({FileOp::OpenRead, "I-TWO", failure::kDeviceFault});
  };
  auto t = runDfopp(setup, "two\n");
  const std::string text = "Unable to verify file on data disk - error:  25";
  EXPECT_EQ(centredText(*t, 10, text), text);
  EXPECT_EQ(t->text(17, 20, 39), "B = go Back and enter another file name");
  EXPECT_FALSE(t->shows("P = Proceed"));
  t = runDfopp(setup, "two\nA\n");
  EXPECT_EQ(t->lastProgram(), "ZORFULL");
  t = runDfopp(setup, "two\nB\n");
  EXPECT_EQ(t->state.currentFileName, "");
  EXPECT_EQ(t->text(23, 28, 11), "FILE NAME: ");
}

TEST_F(DiskFailureTest, FetchWithNoDataFilesOnTheDisk) {
  fetchRequest();
  m.writeFile('B', "O-REPORT", "page\r\n");
  run("");
  const std::string text = "There are no I- files on this data disk";
  EXPECT_EQ(centredText(m, 12, text), text);

  auto t = runDfopp([](TestMachine& t) { requestFetch(t.state, "RAND"); }, "A\n");
  EXPECT_EQ(t->lastProgram(), "ZORPRRA");
}

// R repeats the listing from the data disk message on.
TEST_F(DiskFailureTest, RetryAfterAListingFailureListsAgain) {
  fetchRequest();
  m.writeFile('B', "I-TWO", kTwoColumns);
  m.faults.add({FileOp::List, "", failure::kDiskNotReady});
  run("R\n");
  EXPECT_EQ(m.text(5, 1, 5), "I-TWO");
  EXPECT_EQ(m.text(23, 28, 11), "FILE NAME: ");
}

// R in the file check asks for the data disk and checks again.
TEST_F(DiskFailureTest, RetryAfterACheckFailureAsksForTheDiskAndChecksAgain) {
  auto setup = [](TestMachine& t) {
    requestFetch(t.state, "DSTA");
    t.writeFile('B', "I-TWO", kTwoColumns);
    t.faults.add({FileOp::OpenRead, "I-TWO", failure::kDiskNotReady});
  };
  auto t = runDfopp(setup, "two\nR\n");
  EXPECT_EQ(t->text(12, 24, 27), "Insert DATA disk in drive B");
  t = runDfopp(setup, "two\nR\n\n");
  EXPECT_EQ(t->lastProgram(), "ZORENTRY");
  EXPECT_EQ(t->state.columnCount, 2);
}

// A retry writes the whole file again from its start, however far the failed
// attempt got; the file then holds every line exactly once.
TEST_F(DiskFailureTest, RetryRewritesTheWholeFile) {
  struct Case {
    const char* what;
    Fault fault;
  };
  for (const Case& c : {Case{"write protected at the open", {FileOp::OpenWrite, "I-*", failure::kWriteProtected}},
                        Case{"write protected part way", {FileOp::Write, "I-*", failure::kWriteProtected, 1, 5}},
                        Case{"disk full at the close", {FileOp::Close, "I-*", failure::kDiskFull}}}) {
    auto t = runDfopp(
        [&](TestMachine& t) {
          t.state.moduleCode = "DSTA";
          t.state.actionCode = 2;
          t.state.columnCount = 2;
          setColumn(t.state, 1, "X", {1, 2.5, -3});
          setColumn(t.state, 2, "Y", {.25, 10});
          t.state.dataState = 1;
          t.faults.add(c.fault);
        },
        "new\nR\n");
    EXPECT_EQ(t->lastProgram(), "ZORFULL") << c.what << "\n" << t->screen();
    EXPECT_EQ(t->readFile('B', "I-NEW"), kSmallProblemFile) << c.what;
  }
}

// A save that fails part way leaves the old file of that name as it was.
TEST_F(DiskFailureTest, FailedSaveKeepsTheOldFile) {
  auto t = runDfopp(
      [](TestMachine& t) {
        t.state.moduleCode = "DSTA";
        t.state.actionCode = 2;
        t.state.columnCount = 2;
        setColumn(t.state, 1, "X", {1, 2.5, -3});
        setColumn(t.state, 2, "Y", {.25, 10});
        t.state.dataState = 1;
        t.writeFile('B', "I-TWO", kTwoColumns);
        t.faults.add({FileOp::Write, "I-TWO", failure::kDiskFull, 1, 6});
      },
      "two\nP\nA\nN\n\n");
  EXPECT_EQ(t->lastProgram(), "ZORFULL");
  EXPECT_EQ(t->readFile('B', "I-TWO"), kTwoColumns);
}

// Something of that name that the host will not hand over (no read
// permission, far too large, not a plain file) is a failed fetch, never the
// end of the run.
TEST_F(DiskFailureTest, UnreadableFileIsAFailedFetch) {
  struct Case {
    int code;
    std::string text;
  };
  for (const Case& c : {Case{failure::kPathAccess, "Unable to complete data disk action - file is damaged or not a data file"},
                        Case{failure::kWriteProtected, "Unable to complete data disk action - problem with disk or drive"}}) {
    auto setup = [&](TestMachine& t) {
      requestFetch(t.state, "DSTA");
      t.writeFile('B', "I-TWO", kTwoColumns);
      t.faults.add({FileOp::OpenRead, "I-TWO", c.code, -1});
    };
    auto t = runDfopp(setup, "two\n");
    EXPECT_EQ(centredText(*t, 12, c.text), c.text) << c.code << "\n" << t->screen();
    t = runDfopp(setup, "two\nA\nN\n\n");
    EXPECT_EQ(t->result().how, RunEnd::Unregistered) << c.code;
    EXPECT_EQ(t->lastProgram(), "ZORFULL") << c.code;
  }
}

// A folder, a pipe or a huge file under a data file's name: a fetch is a
// failed transfer that says it is no data file and can be abandoned, with the
// problem in memory as it was;
// a save over it (the name exists) is refused like a write-protected disk and
// replaces nothing. Nothing waits and nothing ends the run.
TEST_F(DiskFailureTest, WhatIsNotAPlainFileIsRefused) {
  for (const UnusualCase& u : kUnusualFiles) {
    SCOPED_TRACE(u.what);
    SharedState before;
    auto fetch = [&](TestMachine& t) {
      requestFetch(t.state, "DSTA");
      t.state.columnCount = 1;
      setColumn(t.state, 1, "KEEP", {1, 2, 3});
      t.state.dataState = 1;
      before = t.state;
      t.writeFile('B', "I-TWO", kTwoColumns);
      putUnusual(t.drivePath('B') / "I-ODD", u.kind);
    };
    auto t = runDfopp(fetch, "odd\n");
    const std::string problem = "Unable to complete data disk action - file is damaged or not a data file";
    EXPECT_EQ(centredText(*t, 12, problem), problem) << t->screen();
    t = runDfopp(fetch, "odd\nA\nN\n\n");
    EXPECT_EQ(t->lastProgram(), "ZORFULL");
    EXPECT_EQ(t->state.dataState, 1);
    EXPECT_EQ(t->state.pointCount, before.pointCount);
    EXPECT_EQ(t->state.columnName, before.columnName);
    EXPECT_EQ(t->state.dataTable, before.dataTable);

    auto save = [&](TestMachine& t) {
      t.state.moduleCode = "DSTA";
      t.state.actionCode = 2;
      t.state.columnCount = 1;
      setColumn(t.state, 1, "X", {1});
      t.state.dataState = 1;
      putUnusual(t.drivePath('B') / "I-ODD", u.kind);
    };
    t = runDfopp(save, "odd\n");
    EXPECT_TRUE(t->shows("ODD already exists")) << t->screen();
    t = runDfopp(save, "odd\nP\n");
    if (u.kind == Unusual::Huge) {
      // A plain file, only too large to read: it can be replaced.
      EXPECT_EQ(t->lastProgram(), "ZORFULL") << t->screen();
      EXPECT_EQ(t->readFile('B', "I-ODD"), crlf({" 1 ", " 1 ", " 1 ", " 1 ", "X"}));
      continue;
    }
    const std::string refused = "That diskette is write protected - can not save file";
    EXPECT_EQ(centredText(*t, 12, refused), refused) << t->screen();
    t = runDfopp(save, "odd\nP\nA\nN\n\n");
    EXPECT_EQ(t->lastProgram(), "ZORFULL");
    EXPECT_EQ(t->result().how, RunEnd::Unregistered);
  }
}

// A failure no dialog knows ends the program with the report of the code and
// the statement.
TEST_F(DiskFailureTest, OtherFailuresAreReported) {
  struct Case {
    Fault fault;
    bool save;
    const char* numbers;
  };
  for (const Case& c : {Case{{FileOp::List, "", failure::kTooManyFiles}, false, " 67  9100 "},
                        Case{{FileOp::OpenRead, "", failure::kTooManyFiles}, false, " 67  9200 "},
                        Case{{FileOp::OpenRead, "", failure::kTooManyFiles, 1, 1}, false, " 67  9300 "},
                        Case{{FileOp::OpenWrite, "", failure::kTooManyFiles}, true, " 67  9400 "},
                        Case{{FileOp::Write, "", failure::kTooManyFiles, 1, 2}, true, " 67  9410 "}}) {
    auto t = runDfopp(
        [&](TestMachine& t) {
          t.state.moduleCode = "DSTA";
          t.state.entryMode = c.save ? "" : "DATA";
          t.state.actionCode = c.save ? 2 : 1;
          t.state.columnCount = 2;
          setColumn(t.state, 1, "X", {1, 2.5, -3});
          setColumn(t.state, 2, "Y", {.25, 10});
          t.writeFile('B', "I-TWO", kTwoColumns);
          t.faults.add(c.fault);
        },
        c.save ? "new\n" : "two\n");
    EXPECT_EQ(t->result().how, RunEnd::ErrorStop) << c.numbers;
    EXPECT_EQ(t->result().error.code, failure::kTooManyFiles);
    const std::string first = "An unrecoverable error has occured: " + std::string(c.numbers);
    EXPECT_EQ(t->text(1, 1, static_cast<int>(first.size())), first) << t->screen();
    EXPECT_EQ(t->text(2, 1, 69), "Please record these numbers and report this situation to the authors.");
  }
}

}  // namespace
}  // namespace zor::test
