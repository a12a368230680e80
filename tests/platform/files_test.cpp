#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/dosname.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "tests/platform/unusual_files.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace zor::test {
namespace {

// Runs the operation and gives back the code of the DeviceError it throws, or 0 when it ends
// normally. An exception of another type passes through and fails the test, so 0 does stand for
// success.
int failureOf(const std::function<void()>& op) {
  try {
    op();
  } catch (const DeviceError& e) {
    return e.code();
  }
  return 0;
}

// A name has one to eight characters and, after at most one point, an extension of up to three:
// O-ABCDEF with eight passes, ABCDEFGHI with nine and ABC.DEFG with four after the point do not.
// Blanks, control characters, wildcards, slashes and colons are refused.
TEST(DosName, WhatADosDiskAccepts) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"I-SALES.DAT", true}, {"i-sales.dat", true}, {"O-ABCDEF", true}, {"ZORDDDA.DAT", true},
      {"ZOR-EX1", true},     {"A$%'-_@~.`!(", true}, {"{}^#&", true},  {"ABCDEFGHI", false},
      {"ABC.DEFG", false},   {"A.B.C", false},      {".ABC", false},   {"", false},
      {"A B", false},        {"A/B", false},        {"A*", false},     {"A?", false},
      {"A:B", false},        {"A\\B", false},       {"A\x01", false},  {"..", false},
  };
  for (const auto& c : cases) EXPECT_EQ(dos::isValidName(c.name), c.ok) << c.name;
}

TEST(DosName, APointThatEndsANameIsDropped) {
  EXPECT_EQ(dos::canonical("abc."), "ABC");
  EXPECT_EQ(dos::canonical("I-ABC.D"), "I-ABC.D");
  EXPECT_EQ(dos::split("b:i-abc.").name, "I-ABC");
  EXPECT_EQ(dos::split("B:.").name, "");
  EXPECT_FALSE(dos::isValidName("."));
  EXPECT_TRUE(dos::isValidName("ABC."));
}

TEST(DosName, Wildcards) {
  EXPECT_TRUE(dos::matches("O-*.*", "O-RESULT.TXT"));
  EXPECT_TRUE(dos::matches("O-*.*", "O-RESULT"));
  EXPECT_FALSE(dos::matches("O-*.*", "I-DATA"));
  EXPECT_TRUE(dos::matches("*.*", "ANY"));
  EXPECT_TRUE(dos::matches("A?C", "ABC"));
  // A ? at the end of the pattern also matches nothing, so AB? takes AB, but ABCD is too long for
  // A?C.
  EXPECT_TRUE(dos::matches("AB?", "AB"));
  EXPECT_FALSE(dos::matches("A?C", "ABCD"));
  EXPECT_TRUE(dos::matches("i-*", "I-X.DAT") == false);  // no extension in the pattern
}

TEST(TextReader, ItemsAreSeparatedByCommasAndLineEnds) {
  // Blanks before an item are dropped, but those after a text stay, as in "second ". A D exponent
  // counts like an E: .25D-1 is 0.025. The comma inside quotes belongs to the text. atEnd is true
  // after 7 although a blank is left.
  TextReader r("  3 , -1.5E+2\r\n\r\n .25D-1\nname, second \n\n\"a, b\"\n7 ");
  EXPECT_EQ(r.readInteger(), 3);
  EXPECT_DOUBLE_EQ(r.readNumber(), -150.0);
  EXPECT_DOUBLE_EQ(r.readNumber(), 0.025);  // empty lines before a number are skipped
  EXPECT_EQ(r.readString(), "name");
  EXPECT_EQ(r.readString(), "second ");
  EXPECT_EQ(r.readString(), "");  // an empty line is an empty string
  EXPECT_EQ(r.readString(), "a, b");
  EXPECT_FALSE(r.atEnd());
  EXPECT_EQ(r.readInteger(), 7);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(failureOf([&] { r.readNumber(); }), failure::kInputPastEnd);
  EXPECT_EQ(failureOf([&] { r.readString(); }), failure::kInputPastEnd);
}

// A number ends at a blank, a comma or the line end: numbers written side by
// side with blanks are items as they are with commas.
TEST(TextReader, NumbersOnOneLine) {
  struct Case {
    const char* line;
    std::vector<double> numbers;
  };
  const Case read[] = {
      {" 4 5 6 \r\n", {4, 5, 6}},
      {"4,5,6\r\n", {4, 5, 6}},
      {"4 , 5 ,6", {4, 5, 6}},
      {"  4, 5  6\t7\n", {4, 5, 6, 7}},
      {" 1.5D+01 -2.5e-1 3E2 ", {15, -.25, 300}},
      {"1d2,2D-1 +3 .5 -.25", {100, .2, 3, .5, -.25}},
      {"\r\n\r\n 8 \r\n\r\n 9", {8, 9}},
  };
  for (const Case& c : read) {
    TextReader r(c.line);
    for (double want : c.numbers) EXPECT_DOUBLE_EQ(r.readNumber(), want) << c.line;
    EXPECT_TRUE(r.atEnd()) << c.line;
  }
  // Text where a number belongs, also when digits run into it.
  for (const char* damaged : {"12abc", "4 x 6", "4,,5", "4-5", "--4", "1E+2.5", "3 4.5.6", ". 5", "4;5"}) {
    TextReader r(damaged);
    int code = 0;
    // Damage may follow good numbers, so up to four reads are made and the first failure stops
    // them: 4 x 6 gives 4, then fails on x. An empty item as in 4,,5 is a mismatch and not a zero.
    for (int i = 0; i < 4 && code == 0; ++i) code = failureOf([&] { r.readNumber(); });
    EXPECT_EQ(code, failure::kTypeMismatch) << damaged;
  }
}

TEST(TextReader, TextWhereANumberBelongsAndHugeIntegersFail) {
  EXPECT_EQ(failureOf([] { TextReader("abc\n").readNumber(); }), failure::kTypeMismatch);
  EXPECT_EQ(failureOf([] { TextReader("12x\n").readNumber(); }), failure::kTypeMismatch);
  // 99999 is a well-formed number but too large for readInteger, and 1E400, beyond even a double,
  // gives the same overflow instead of a mismatch.
  EXPECT_EQ(failureOf([] { TextReader("99999\n").readInteger(); }), failure::kOverflow);
  EXPECT_EQ(failureOf([] { TextReader("1E400\n").readInteger(); }), failure::kOverflow);
}

class DrivesTest : public ::testing::Test {
 protected:
  // Declared before drives, since members are made in this order and drives takes the folder's
  // path and the address of faults; both are also destroyed after it.
  TempDir home;
  FaultPlan faults;
  Drives drives{home.path(), &faults};
  void SetUp() override {
    // Only A and B get a folder, so other letters, such as C, serve the tests as drives that are
    // not ready.
    fs::create_directories(home.path() / "A");
    fs::create_directories(home.path() / "B");
  }
  std::string hostFile(const std::string& rel) {
    std::ifstream in(home.path() / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(DrivesTest, WritesCrLfLinesUnderTheUpperCaseName) {
  auto w = drives.openWrite("B:i-sales.dat");
  w->writeLine(" 1 ");
  w->writeLine("abc");
  EXPECT_FALSE(fs::exists(home.path() / "B" / "I-SALES.DAT"));  // not before the close
  w->close();
  EXPECT_EQ(hostFile("B/I-SALES.DAT"), " 1 \r\nabc\r\n");
  auto r = drives.openRead("B:I-Sales.Dat");
  EXPECT_EQ(r->readInteger(), 1);
}

TEST_F(DrivesTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  {
    auto w = drives.openWrite("B:X");
    w->writeLine("old");
    w->close();
  }
  // The last two numbers are how often the fault strikes and how many matching operations pass
  // first: "new" is written, "more" fails.
  faults.add({FileOp::Write, "X", failure::kDiskFull, 1, 1});
  auto w = drives.openWrite("B:X");
  w->writeLine("new");
  EXPECT_EQ(failureOf([&] { w->writeLine("more"); }), failure::kDiskFull);
  // Dropping the writer without a close must discard what it wrote, so only the old X remains in
  // the folder.
  w.reset();
  EXPECT_EQ(hostFile("B/X"), "old\r\n");
  int entries = 0;
  for (auto& e : fs::directory_iterator(home.path() / "B")) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(DrivesTest, ACloseThatFailedCanBeTriedAgainWithNothingLost) {
  // With no counts given the fault strikes once, so the second close succeeds. When the first
  // close failed, "one" was flushed and "two" was not; both must be in the file after the retry.
  faults.add({FileOp::Close, "O-X", failure::kDiskNotReady});
  auto w = drives.openWrite("B:O-X");
  w->writeLine("one");
  w->flush();
  w->writeLine("two");
  EXPECT_EQ(failureOf([&] { w->close(); }), failure::kDiskNotReady);
  EXPECT_FALSE(fs::exists(home.path() / "B" / "O-X"));
  EXPECT_EQ(failureOf([&] { w->close(); }), 0);
  EXPECT_EQ(hostFile("B/O-X"), "one\r\ntwo\r\n");
}

// A drive without a folder fails as not ready, even though the file is missing too. A listing that
// matches nothing is a failure and not an empty list.
TEST_F(DrivesTest, FailureCodesOfMissingFilesDrivesAndBadNames) {
  EXPECT_EQ(failureOf([&] { drives.openRead("B:NONE"); }), failure::kFileNotFound);
  EXPECT_EQ(failureOf([&] { drives.openRead("C:NONE"); }), failure::kDiskNotReady);
  EXPECT_EQ(failureOf([&] { drives.openWrite("G:NONE"); }), failure::kDiskNotReady);
  EXPECT_EQ(failureOf([&] { drives.openWrite("B:../../etc"); }), failure::kBadFileName);
  EXPECT_EQ(failureOf([&] { drives.openWrite("B:A/B"); }), failure::kBadFileName);
  EXPECT_EQ(failureOf([&] { drives.remove("B:NONE"); }), failure::kFileNotFound);
  EXPECT_EQ(failureOf([&] { drives.list("B:O-*.*"); }), failure::kFileNotFound);
  EXPECT_EQ(failureOf([&] { drives.checkProgram("B:ZORMENU"); }), failure::kFileNotFound);
  EXPECT_EQ(failureOf([&] { drives.checkProgram("D:ZORMENU"); }), failure::kDiskNotReady);
}

TEST_F(DrivesTest, ListingShowsOnlyMatchingDosNames) {
  for (const char* n : {"O-B.TXT", "o-a", "I-DATA", "notes about.txt", "O-TOOLONGNAME.TXT"}) {
    std::ofstream(home.path() / "B" / n) << "x";
  }
  fs::create_directories(home.path() / "B" / "O-DIR");
  // o-a is listed in capitals and the names come sorted. The name with blanks, the one longer than
  // eight characters and the folder O-DIR are left out, so *.* finds three: O-A, O-B.TXT and
  // I-DATA.
  EXPECT_EQ(drives.list("B:O-*.*"), (std::vector<std::string>{"O-A", "O-B.TXT"}));
  EXPECT_EQ(drives.list("B:*.*").size(), 3u);
}

// ABC. and ABC are one file: writing, reading, the existence check, the
// listing and erasing agree whichever way it is named, also for a host file
// whose name ends in a point.
TEST_F(DrivesTest, ANameWithATrailingPointIsTheNameWithout) {
  auto w = drives.openWrite("B:I-ABC.");
  w->writeLine(" 1 ");
  w->close();
  EXPECT_TRUE(fs::exists(home.path() / "B" / "I-ABC"));
  EXPECT_FALSE(fs::exists(home.path() / "B" / "I-ABC."));
  EXPECT_EQ(drives.openRead("B:I-ABC")->readInteger(), 1);
  EXPECT_TRUE(drives.exists("B:i-abc."));

  // This file is made without the drives, with the point in its host name, to show that lookups
  // find it under either spelling.
  std::ofstream(home.path() / "B" / "I-XYZ.") << " 2 \r\n";
  EXPECT_EQ(drives.openRead("B:I-XYZ")->readInteger(), 2);
  EXPECT_EQ(drives.openRead("B:I-XYZ.")->readInteger(), 2);
  EXPECT_TRUE(drives.exists("B:I-XYZ"));
  EXPECT_EQ(drives.list("B:I-*.*"), (std::vector<std::string>{"I-ABC", "I-XYZ"}));
  {
    auto again = drives.openWrite("B:I-XYZ");  // replaces the host file, no second one
    again->writeLine(" 3 ");
    again->close();
  }
  EXPECT_EQ(hostFile("B/I-XYZ."), " 3 \r\n");
  EXPECT_FALSE(fs::exists(home.path() / "B" / "I-XYZ"));
  drives.remove("B:I-XYZ");
  EXPECT_FALSE(fs::exists(home.path() / "B" / "I-XYZ."));
  drives.remove("B:I-ABC.");
  EXPECT_FALSE(fs::exists(home.path() / "B" / "I-ABC"));
  EXPECT_EQ(failureOf([&] { drives.openWrite("B:."); }), failure::kBadFileName);
}

// A folder or a pipe under a file's name is a file that may be neither read
// nor replaced, a huge file one that may not be read; opening never waits.
// Each still exists.
TEST_F(DrivesTest, WhatIsNotAPlainFileIsRefused) {
  for (const UnusualCase& c : kUnusualFiles) {
    SCOPED_TRACE(c.what);
    putUnusual(home.path() / "B" / "I-ODD", c.kind);
    EXPECT_EQ(failureOf([&] { drives.openRead("B:I-ODD"); }), failure::kWriteProtected);
    if (c.kind != Unusual::Huge) {
      EXPECT_EQ(failureOf([&] { drives.openWrite("B:I-ODD"); }), failure::kWriteProtected);
    }
    EXPECT_TRUE(drives.exists("B:I-ODD"));
    if (c.kind != Unusual::Folder) {
      EXPECT_EQ(drives.list("B:I-*.*"), std::vector<std::string>{"I-ODD"});
    }
    EXPECT_EQ(failureOf([&] { readHostFile(home.path() / "B" / "I-ODD"); }), failure::kWriteProtected);
    // Why, for the dialogs that say what is wrong: no text file of the system.
    try {
      drives.openRead("B:I-ODD");
    } catch (const DeviceError& e) {
      EXPECT_TRUE(isNoTextFile(e.reason())) << e.reason();
    }
  }
  EXPECT_FALSE(isNoTextFile(""));
  // A file too large to read can be replaced and erased.
  drives.openWrite("B:I-ODD")->close();
  EXPECT_EQ(fs::file_size(home.path() / "B" / "I-ODD"), 0u);
  EXPECT_EQ(failureOf([&] { drives.remove("B:I-ODD"); }), 0);
  putUnusual(home.path() / "B" / "I-ODD", Unusual::Folder);
  EXPECT_EQ(failureOf([&] { drives.remove("B:I-ODD"); }), failure::kWriteProtected);
  EXPECT_TRUE(fs::is_directory(home.path() / "B" / "I-ODD"));

  // Just below the limit is still a file that is read.
  const fs::path big = home.path() / "B" / "I-BIG";
  std::ofstream(big, std::ios::binary) << " 7 ";
  fs::resize_file(big, static_cast<std::uintmax_t>(kLargestTextFile));
  EXPECT_EQ(drives.openRead("B:I-BIG")->readInteger(), 7);
}

TEST_F(DrivesTest, ProgramFilesWithOrWithoutExtension) {
  std::ofstream(home.path() / "A" / "ZORMENU.EXE") << "x";
  std::ofstream(home.path() / "A" / "ZORFULL") << "x";
  EXPECT_EQ(failureOf([&] { drives.checkProgram("A:ZORMENU"); }), 0);
  EXPECT_EQ(failureOf([&] { drives.checkProgram("A:ZORFULL"); }), 0);
  EXPECT_EQ(failureOf([&] { drives.checkProgram("A:ZORCALC"); }), failure::kFileNotFound);
}

TEST_F(DrivesTest, ProgramFilesInAnotherCaseAreFoundToo) {
  std::ofstream(home.path() / "A" / "zormenu.exe") << "x";
  std::ofstream(home.path() / "A" / "ZorFull") << "x";
  EXPECT_EQ(failureOf([&] { drives.checkProgram("A:ZORMENU"); }), 0);
  EXPECT_EQ(failureOf([&] { drives.checkProgram("A:zorfull"); }), 0);
  // The extension has to match whole: EX does not find the file ending in .exe.
  EXPECT_EQ(failureOf([&] { drives.checkProgram("A:ZORMENU.EX"); }), failure::kFileNotFound);
}

// A drive's folder that fails while it is read (an input/output error part
// way through a listing) fails every operation that reads it with the code of
// the host's reason, never with an exception of another kind; operations that
// find their name as written do not read the folder.
TEST_F(DrivesTest, AFolderThatFailsWhileItIsReadFailsWithItsCode) {
  std::ofstream(home.path() / "B" / "i-low") << " 1 \r\n";
  std::ofstream(home.path() / "B" / "I-UP") << " 2 \r\n";
  std::ofstream(home.path() / "A" / "ZORMENU.EXE") << "x";
  std::ofstream(home.path() / "A" / "zorfull.exe") << "x";
  for (int code : {failure::kDeviceIO, failure::kWriteProtected}) {
    SCOPED_TRACE(code);
    faults.clear();
    faults.add({FileOp::ReadFolder, "B", code, -1});
    faults.add({FileOp::ReadFolder, "A", code, -1});
    EXPECT_EQ(failureOf([&] { drives.list("B:I-*.*"); }), code);
    EXPECT_EQ(failureOf([&] { drives.openRead("B:I-LOW"); }), code);
    EXPECT_EQ(failureOf([&] { drives.openRead("B:I-NONE"); }), code);
    EXPECT_EQ(failureOf([&] { drives.openWrite("B:I-NEW"); }), code);
    EXPECT_EQ(failureOf([&] { drives.remove("B:I-NONE"); }), code);
    EXPECT_EQ(failureOf([&] { drives.exists("B:I-NONE"); }), code);
    EXPECT_EQ(failureOf([&] { drives.checkProgram("A:ZORFULL"); }), code);
    EXPECT_EQ(failureOf([&] { drives.openRead("B:I-UP"); }), 0);
    EXPECT_EQ(failureOf([&] { drives.checkProgram("A:ZORMENU"); }), 0);
  }
  faults.clear();
  EXPECT_EQ(drives.openRead("B:I-LOW")->readInteger(), 1);
  EXPECT_EQ(drives.list("B:I-*.*"), (std::vector<std::string>{"I-LOW", "I-UP"}));
}

TEST_F(DrivesTest, InjectedFaultsCountAndSkip) {
  // Two failures after one pass: the first open works, the second and third fail, and the fourth
  // works again because the fault is used up.
  faults.add({FileOp::OpenRead, "I-*", failure::kDiskNotReady, 2, 1});
  std::ofstream(home.path() / "B" / "I-A") << "1\r\n";
  EXPECT_EQ(failureOf([&] { drives.openRead("B:I-A"); }), 0);
  EXPECT_EQ(failureOf([&] { drives.openRead("B:I-A"); }), failure::kDiskNotReady);
  EXPECT_EQ(failureOf([&] { drives.openRead("B:I-A"); }), failure::kDiskNotReady);
  EXPECT_EQ(failureOf([&] { drives.openRead("B:I-A"); }), 0);
}

TEST(Failure, ErrnoMapsOntoTheCodes) {
  EXPECT_EQ(failureFromErrno(ENOENT), 53);
  EXPECT_EQ(failureFromErrno(ENOSPC), 61);
  EXPECT_EQ(failureFromErrno(EROFS), 70);
  EXPECT_EQ(failureFromErrno(EACCES), 70);
  EXPECT_EQ(failureFromErrno(EIO), 57);
  EXPECT_EQ(failureFromErrno(ENOTDIR), 71);
  EXPECT_EQ(failureFromErrno(EBUSY), 75);
}

// Opening again adds to the file, unlike openWrite, which replaces it. A flush between lines
// neither loses nor repeats one.
TEST(PrinterFile, LinesAreAppendedWithCrLf) {
  TempDir dir;
  fs::path file = dir.path() / "printer.txt";
  Printer p(file, nullptr);
  p.open();
  p.writeLine("one");
  p.flush();
  p.writeLine("two");
  p.close();
  p.open();
  p.writeLine("three");
  p.close();
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "one\r\ntwo\r\nthree\r\n");
}

// A printer file that is a named pipe: with nothing reading it the printer
// is not ready, at once and with the reason, never a run that waits; what
// reads it gets the lines; a reader that goes away part way is a failed
// write, not the end of the run by SIGPIPE.
TEST(PrinterFile, ANamedPipeIsReadyOnlyWhileSomethingReadsIt) {
  TempDir dir;
  const fs::path fifo = dir.path() / "printer";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  Printer p(fifo, nullptr);
  // The code and the reason of a printer failure.
  auto failed = [](const std::function<void()>& op) {
    try {
      op();
    } catch (const DeviceError& e) {
      return std::to_string(e.code()) + " " + e.reason();
    }
    return std::string("no failure");
  };
  EXPECT_EQ(failed([&] { p.open(); }), "68 printer file: a pipe that nothing reads");

  // A reader that keeps the pipe open (opened without waiting for a writer).
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  p.open();
  p.writeLine("one");
  p.flush();
  p.writeLine("two");
  p.close();
  char buf[64];
  const ssize_t n = ::read(reader, buf, sizeof buf);
  EXPECT_EQ(std::string(buf, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), "one\r\ntwo\r\n");

  // It takes four bytes of a page larger than the pipe holds, and goes.
  p.open();
  std::thread leaving([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(::read(reader, buf, 4), 4);
    ::close(reader);
  });
  p.writeLine(std::string(1 << 20, 'x'));
  EXPECT_EQ(failed([&] { p.flush(); }), "68 printer file: what read the pipe stopped");
  leaving.join();
  EXPECT_EQ(failureOf([&] { p.flush(); }), failure::kDeviceUnavailable);  // nothing reads it now
  p.abandon();
}

TEST(PrinterFile, AnUnreachablePrinterIsDeviceUnavailable) {
  Printer p(fs::path("/nonexistent-folder/printer.txt"), nullptr);
  EXPECT_EQ(failureOf([&] { p.open(); }), failure::kDeviceUnavailable);
  // The open has already failed, and a line written anyway must report the same code and not
  // vanish.
  EXPECT_EQ(failureOf([&] { p.writeLine("x"); }), failure::kDeviceUnavailable);
}

}  // namespace
}  // namespace zor::test
