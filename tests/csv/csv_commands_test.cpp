// zor import and zor export through the built executable: the files they
// write, what they refuse, their exit status and messages, a data file
// imported here and fetched by descriptive statistics, and the data sets
// teachers hand out, each imported as the README shows and analysed.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>

#include "files/data_file.h"
#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace zor::test {
namespace {

std::string slurp(const fs::path& p) { return readHostFile(p); }

// Binary mode keeps each \r\n and each odd byte as given, which matters because the tests compare
// whole files byte for byte. An existing file is emptied first. The stream is a temporary, so it
// is flushed and closed at the end of the statement and the next command sees the full text.
void spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// GoogleTest builds a new fixture for each test, so each has its own folder and starts without a
// home. Runs of zor inside one test share that home: what one import writes, the next command
// finds.
class CsvCommands : public ::testing::Test {
 protected:
  // Nothing creates this folder here. An import lays it out on its first run, while tests that
  // begin with an export make the B folder themselves.
  fs::path home() const { return dir.path() / "home"; }
  fs::path csv(const std::string& name) const { return dir.path() / name; }
  // Appends --home, so a run works on the test's own drives, and returns the exit status. The
  // arguments are taken by value, so the tables of cases keep their lists unchanged. The tests
  // compare out and err whole after each run, so they must read them before the next call.
  int zor(std::vector<std::string> args, const std::string& input = "") {
    args.push_back("--home");
    args.push_back(home().string());
    return runZor(args, &out, &err, input);
  }
  // Counts line ends, not pieces of text: a message without its final newline would count as 0, so
  // a result of 1 also shows that the line is finished.
  int lines(const std::string& text) const { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

  TempDir dir;
  std::string out;
  std::string err;
};

// Height and weight of three pupils, the weight of one missing at the end.
const std::string kPupils = "Height,Weight\r\n1.62,51.5\r\n1.5,48\r\n1.75,\r\n";
// The data file: level count, column count, the counts, the values column
// after column, the names.
const std::string kPupilsFile =
    " 1 \r\n 2 \r\n 3 \r\n 2 \r\n 1.62 \r\n 1.5 \r\n 1.75 \r\n 51.5 \r\n 48 \r\nHeigh\r\nWeigh\r\n";

TEST_F(CsvCommands, ImportWritesTheDataFileOnTheDataDrive) {
  spit(csv("pupils.csv"), kPupils);
  EXPECT_EQ(zor({"import", csv("pupils.csv").string(), "pupils"}), 0) << err;
  EXPECT_EQ(slurp(home() / "B" / "I-PUPILS"), kPupilsFile);
  // Three heights and two weights make the 5 values; the empty last cell under Weight is not
  // counted and shortens that column.
  EXPECT_EQ(out, "zor import: wrote B:I-PUPILS (2 columns, 5 values)\n");
  const std::string file = csv("pupils.csv").string();
  EXPECT_EQ(err, "zor import: " + file + ": column 1 (A) \"Height\" is named \"Heigh\": a name has at most 5 characters\n" +
                     "zor import: " + file + ": column 2 (B) \"Weight\" is named \"Weigh\": a name has at most 5 characters\n");
  // symlink_status looks at the directory entry itself, so the check also holds when the entry is
  // a link, wherever it points.
  EXPECT_TRUE(fs::exists(fs::symlink_status(home() / "A" / "ZORMENU.EXE"))) << "the program disk is laid down";
}

TEST_F(CsvCommands, ImportFromStandardInputWithANameWithAPoint) {
  EXPECT_EQ(zor({"import", "-", "data.x1"}, "A\n1\n"), 0) << err;
  // Read in order: 1 level, 1 column, 1 value in that column, the value 1, then the name A.
  EXPECT_EQ(slurp(home() / "B" / "I-DATA.X1"), " 1 \r\n 1 \r\n 1 \r\n 1 \r\nA\r\n");
}

TEST_F(CsvCommands, ImportNamesTheFileAsTheDiskHoldsIt) {
  // The point with nothing behind it is dropped, and the message must show the name that is really
  // on the drive.
  EXPECT_EQ(zor({"import", "-", "abc."}, "A\n1\n"), 0) << err;
  EXPECT_EQ(out, "zor import: wrote B:I-ABC (1 column, 1 value)\n");
  EXPECT_TRUE(fs::exists(home() / "B" / "I-ABC"));
}

TEST_F(CsvCommands, ImportReplacesADataFileOnlyWhenForced) {
  spit(csv("pupils.csv"), kPupils);
  ASSERT_EQ(zor({"import", "-", "pupils"}, "A\n1\n"), 0);
  // Kept to show that a refused import leaves the old bytes alone. The second import spells the
  // name in capitals and still meets the file written as pupils, so case makes no difference.
  const std::string before = slurp(home() / "B" / "I-PUPILS");
  EXPECT_EQ(zor({"import", csv("pupils.csv").string(), "PUPILS"}), 1);
  EXPECT_EQ(err, "zor import: B:I-PUPILS already exists (--force replaces it)\n");
  EXPECT_EQ(slurp(home() / "B" / "I-PUPILS"), before);
  EXPECT_EQ(zor({"import", "--force", csv("pupils.csv").string(), "pupils"}), 0) << err;
  EXPECT_EQ(slurp(home() / "B" / "I-PUPILS"), kPupilsFile);
}

TEST_F(CsvCommands, AFaultyCsvFileWritesNothing) {
  ASSERT_EQ(zor({"import", "-", "pupils"}, "A\n1\n"), 0);
  const std::string before = slurp(home() / "B" / "I-PUPILS");
  // --force is given so that the existing file can't be the reason for the refusal: the text must
  // be found faulty before the old file is touched. Rows are counted with the names row as 1,
  // which puts the open quote in row 3.
  EXPECT_EQ(zor({"import", "--force", "-", "pupils"}, "A\n1\n\"2\n"), 1);
  EXPECT_EQ(err, "zor import: standard input: row 3, column 1 (A): a quoted cell is not closed\n");
  EXPECT_EQ(out, "");
  EXPECT_EQ(slurp(home() / "B" / "I-PUPILS"), before);
  // The only column holds text, so no column of numbers is left to write and the new file must not
  // appear.
  EXPECT_EQ(zor({"import", "-", "other"}, "A\nx\n"), 1);
  EXPECT_FALSE(fs::exists(home() / "B" / "I-OTHER"));
  EXPECT_EQ(lines(err), 1);
  EXPECT_EQ(zor({"import", csv("missing.csv").string(), "other"}), 1);
  EXPECT_EQ(err, "zor import: can't read " + csv("missing.csv").string() + " (File not found)\n");
}

TEST_F(CsvCommands, BadCommandLinesGiveOneLineAndStatus2) {
  // The message is a part to be found in the error line, not the whole of it. With I- in front,
  // toolong would have nine characters, one more than the eight of a DOS file name; the six of
  // pupils just fit.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"import", "-", "toolong"}, "\"toolong\" is not a data file name"},
      {{"import", "-", "a.b.c"}, "\"a.b.c\" is not a data file name"},
      {{"import", "-", "a*"}, "\"a*\" is not a data file name"},
      {{"import", "-"}, "wants a CSV file and a data file name"},
      {{"export"}, "wants a data file name"},
      {{"export", "a", "b.csv", "c.csv"}, "wants a data file name and at most one CSV file"},
      {{"import", "-", "a", "--drive", "G"}, "--drive wants a drive letter A to F, not \"G\""},
      {{"import", "-", "a", "--drive="}, "option --drive needs a value"},
      {{"export", "a", "--keys", "k"}, "unknown option --keys"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.message);
    // The input is a good CSV text, so only the command line can be the cause of the failure.
    // Status 2 sets it apart from the 1 given for bad data or files.
    EXPECT_EQ(zor(c.args, "A\n1\n"), 2);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(lines(err), 1) << err;
  }
  // Several of the cases name the data file a with otherwise usable input, so one check after the
  // loop covers them.
  EXPECT_FALSE(fs::exists(home() / "B" / "I-A"));
}

TEST_F(CsvCommands, TheDataDriveIsTheConfiguredOneOrTheOneGiven) {
  // This first import also lays down the configuration that is edited further on, so it has to
  // come first.
  ASSERT_EQ(zor({"import", "-", "first"}, "A\n1\n"), 0);
  EXPECT_TRUE(fs::exists(home() / "B" / "I-FIRST"));

  // A drive is a folder under the home. Import doesn't create a missing one but reports it, with
  // the letter in capitals although it was given as a small c.
  EXPECT_EQ(zor({"import", "-", "second", "--drive=c"}, "A\n1\n"), 1);
  EXPECT_EQ(err, "zor import: drive C is not ready (there is no folder " + (home() / "C").string() + ")\n");
  fs::create_directory(home() / "C");
  EXPECT_EQ(zor({"import", "-", "second", "--drive", "C"}, "A\n1\n"), 0) << err;
  EXPECT_TRUE(fs::exists(home() / "C" / "I-SECOND"));

  // The configuration names the data drive in its third line.
  std::string config = slurp(home() / "A" / "ZORDDDA.DAT");
  // Guards the edit below: if the layout of the first three lines changes, the test stops here
  // instead of overwriting some other byte.
  ASSERT_EQ(config.substr(0, 9), "2\r\nA\r\nB\r\n");
  // Each of the first two lines is one character and \r\n, three bytes, so the third line's letter
  // stands at offset 6.
  config[6] = 'C';
  spit(home() / "A" / "ZORDDDA.DAT", config);
  EXPECT_EQ(zor({"import", "-", "third"}, "A\n1\n"), 0) << err;
  EXPECT_TRUE(fs::exists(home() / "C" / "I-THIRD"));
  // No --drive here either: export must follow the same configured drive, or it would look on B
  // and find no such file.
  EXPECT_EQ(zor({"export", "third"}), 0) << err;
  EXPECT_EQ(out, "\"A\"\r\n1\r\n");
}

TEST_F(CsvCommands, ExportWritesToStandardOutputOrAFile) {
  fs::create_directories(home() / "B");
  spit(home() / "B" / "I-PUPILS", kPupilsFile);
  // The cut names are all the data file knows, so Height can't come back. Weight has one value
  // fewer than Height, which gives the empty cell at the end of the last row. Names are quoted,
  // numbers are not.
  const std::string expected = "\"Heigh\",\"Weigh\"\r\n1.62,51.5\r\n1.5,48\r\n1.75,\r\n";
  EXPECT_EQ(zor({"export", "pupils"}), 0) << err;
  EXPECT_EQ(out, expected);
  EXPECT_EQ(err, "");
  EXPECT_EQ(zor({"export", "pupils", csv("out.csv").string()}), 0) << err;
  EXPECT_EQ(slurp(csv("out.csv")), expected);
  // With a file named, the CSV text goes there and standard output stays empty.
  EXPECT_EQ(out, "");
}

TEST_F(CsvCommands, ExportReplacesACsvFileOnlyWhenForced) {
  fs::create_directories(home() / "B");
  spit(home() / "B" / "I-PUPILS", kPupilsFile);
  spit(csv("out.csv"), "the teacher's own file\r\n");
  EXPECT_EQ(zor({"export", "pupils", csv("out.csv").string()}), 1);
  EXPECT_EQ(err, "zor export: " + csv("out.csv").string() + " already exists (--force replaces it)\n");
  EXPECT_EQ(slurp(csv("out.csv")), "the teacher's own file\r\n");
  EXPECT_EQ(zor({"export", "pupils", csv("out.csv").string(), "--force"}), 0) << err;
  // The names row is 17 bytes long: two quoted names of 7, a comma and \r\n.
  EXPECT_EQ(slurp(csv("out.csv")).substr(0, 17), "\"Heigh\",\"Weigh\"\r\n");
  std::size_t files = 0;
  // Only regular files directly in the test's folder count, each adding 1. The home is a folder
  // and adds 0, so the one file expected is out.csv.
  for (const auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file is left beside it";
}

TEST_F(CsvCommands, ExportNamesAMissingOrDamagedDataFile) {
  fs::create_directories(home() / "B");
  EXPECT_EQ(zor({"export", "nosuch"}), 1);
  EXPECT_EQ(err, "zor export: there is no data file B:I-NOSUCH\n");
  // The header promises two columns, the first with 3 values, and then the file ends.
  spit(home() / "B" / "I-CUT", " 1 \r\n 2 \r\n 3 \r\n");
  EXPECT_EQ(zor({"export", "cut"}), 1);
  // rfind with position 0 can match only at the start, so this tests the beginning of the message
  // and leaves the wording in the brackets open.
  EXPECT_EQ(err.rfind("zor export: B:I-CUT is damaged or not a data file (", 0), 0u) << err;
  EXPECT_EQ(lines(err), 1);
  // Unlike the cut file this one is complete, one level and no columns, so it gets a message of
  // its own rather than being called damaged.
  spit(home() / "B" / "I-EMPTY", " 1 \r\n 0 \r\n");
  EXPECT_EQ(zor({"export", "empty"}), 1);
  EXPECT_EQ(err, "zor export: B:I-EMPTY: it holds no columns\n");
  EXPECT_EQ(out, "");
}

// A two-factor data file as the package writes it, out to CSV and back in
// under another name: the same bytes.
TEST_F(CsvCommands, ExportThenImportGivesBackTheSameFile) {
  DataSet set;
  // Two levels with two columns each. The columns are picked for what a round trip could lose: a
  // name with a leading space, an empty column between filled ones, columns of unequal length and
  // a number too large for a 64-bit integer.
  set.levelCount = 2;
  set.columns = {{"P1", {1, .1}}, {" P2", {-4.5}}, {"Q1", {}}, {"Q2", {1.2345678901234567e20, 7}}};
  std::string anova;
  for (const std::string& line : dataFileLines(set)) anova += line + "\r\n";
  fs::create_directories(home() / "B");
  spit(home() / "B" / "I-ANOVA", anova);
  ASSERT_EQ(zor({"export", "anova", csv("anova.csv").string()}), 0) << err;
  // The level count has no place among the cells, so it travels in the first line. The longest
  // column has two values, which makes two rows; shorter columns leave empty cells. The large
  // number is written out in full so that it reads back as the same double.
  EXPECT_EQ(slurp(csv("anova.csv")),
            "# levels: 2\r\n\"P1\",\" P2\",\"Q1\",\"Q2\"\r\n1,-4.5,,123456789012345667584\r\n0.1,,,7\r\n");
  ASSERT_EQ(zor({"import", csv("anova.csv").string(), "back"}), 0) << err;
  // No note about names is expected: they already fit in five characters, and the space in front
  // of P2 has to survive.
  EXPECT_EQ(err, "");
  EXPECT_EQ(slurp(home() / "B" / "I-BACK"), anova);
}

// Import writes only files that a fetch reads: two-factor columns that do not
// divide into their levels would be a damaged file to every module.
TEST_F(CsvCommands, TwoFactorColumnsThatDoNotDivideIntoTheLevelsWriteNothing) {
  EXPECT_EQ(zor({"import", "-", "fert"}, "# levels: 2\nA,B,C\n1,2,3\n4,5,6\n"), 1);
  EXPECT_EQ(err,
            "zor import: standard input: row 1: 2 levels need a multiple of 2 columns (the columns of every level "
            "side by side); it has 3\n");
  EXPECT_FALSE(fs::exists(home() / "B" / "I-FERT"));

  // Four columns give two for each level. The name is the one refused above, and no --force is
  // needed because that import left no file behind.
  ASSERT_EQ(zor({"import", "-", "fert"}, "# levels: 2\nA,B,C,D\n1,2,3,4\n5,6,7,8\n"), 0) << err;
  const DataSet set = readDataFile(slurp(home() / "B" / "I-FERT"));
  EXPECT_EQ(set.levelCount, 2);
  EXPECT_EQ(set.columns.size(), 4u);
}

// Keys: the I/O set-up and the structure charts declined, module 2 (descriptive
// statistics), 2 (data from the data disk), the file name, raw data, 7 (run),
// no grouping, S (screen): the information entered, then the results.
TEST_F(CsvCommands, AnImportedFileIsFetchedByDescriptiveStatistics) {
  // The text begins with a UTF-8 byte order mark. The literal is split after it because A is a
  // hexadecimal digit and would otherwise be read as part of the last escape. Semicolons part the
  // cells here, so the comma in 1,5 is a decimal one, and the semicolon at each row's end leaves
  // an empty second column that must not be imported.
  ASSERT_EQ(zor({"import", "-", "ages"}, "\xEF\xBB\xBF" "Alter;\r\n1,5;\r\n2,5;\r\n4;\r\n"), 0) << err;
  const fs::path screen = dir.path() / "screen.txt";
  // The keys come from standard input, and the fixed clock keeps the run independent of the day it
  // is made.
  ASSERT_EQ(zor({"--keys", "-", "--screen", screen.string(), "--clock", "2026-12-22 10:30:00"},
                "N\nN\n2\n2\nages\nR\n7\nN\nS\n"),
            0)
      << err;
  std::string s = slurp(screen);
  EXPECT_NE(s.find("I-AGES"), std::string::npos) << s;
  EXPECT_NE(s.find("Number of Data points:                   3"), std::string::npos) << s;
  EXPECT_NE(s.find("Alter"), std::string::npos) << s;
  EXPECT_NE(s.find("   2 =    2.5"), std::string::npos) << s;

  // Each run starts the program afresh, so the whole key sequence is repeated. The one ENTER added
  // at the end moves on from the information entered to the results, and the screen file is
  // written anew.
  ASSERT_EQ(zor({"--keys", "-", "--screen", screen.string(), "--clock", "2026-12-22 10:30:00"},
                "N\nN\n2\n2\nages\nR\n7\nN\nS\n\n"),
            0)
      << err;
  s = slurp(screen);
  // 1.5, 2.5 and 4: the mean 8/3, the median 2.5 (by hand).
  EXPECT_NE(s.find("Mean:                                        2.6667"), std::string::npos) << s;
  EXPECT_NE(s.find("Median:                                      2.5"), std::string::npos) << s;
}

TEST_F(CsvCommands, TheCountsAreWrittenAsWordsAreCounted) {
  EXPECT_EQ(zor({"import", "-", "one"}, "A\n5\n"), 0) << err;
  EXPECT_EQ(out, "zor import: wrote B:I-ONE (1 column, 1 value)\n");
  // A names row without any rows below is accepted: the columns exist and hold nothing, and zero
  // takes the plural.
  EXPECT_EQ(zor({"import", "-", "none"}, "A,B\n"), 0) << err;
  EXPECT_EQ(out, "zor import: wrote B:I-NONE (2 columns, 0 values)\n");
}

TEST_F(CsvCommands, TheImportOptionsOnTheCommandLine) {
  // This local hides the fixture's csv() in the rest of the test. The second row has no y, and
  // group a appears in rows 1 and 3, so each option below changes the result.
  const std::string csv = "g,x,y\na,1,10\nb,2,\na,3,30\n";
  // The columns are stored in the order asked for, y before x. The row b,2 has no y and is dropped
  // from both, leaving 10 and 30 beside 1 and 3; without --complete, the pairs would no longer
  // line up.
  ASSERT_EQ(zor({"import", "-", "xy", "--columns=y,x", "--complete"}, csv), 0) << err;
  DataSet set = readDataFile(slurp(home() / "B" / "I-XY"));
  ASSERT_EQ(set.columns.size(), 2u);
  EXPECT_EQ(set.columns[0].name, "y");
  EXPECT_EQ(set.columns[0].values, (std::vector<double>{10, 30}));
  EXPECT_EQ(set.columns[1].values, (std::vector<double>{1, 3}));
  EXPECT_EQ(err, "zor import: standard input: 1 row of the 3 lacks a value in a column taken and is left out (--complete)\n");

  // The first two rows are a,1 and b,2, so each group gets a column with one value, named after
  // the group. Had the third row been taken as well, column a would hold 1 and 3.
  ASSERT_EQ(zor({"import", "-", "split", "--by", "g", "--columns", "x", "--first", "2"}, csv), 0) << err;
  set = readDataFile(slurp(home() / "B" / "I-SPLIT"));
  ASSERT_EQ(set.columns.size(), 2u);
  EXPECT_EQ(set.columns[0].name, "a");
  EXPECT_EQ(set.columns[0].values, std::vector<double>{1});
  EXPECT_EQ(set.columns[1].values, std::vector<double>{2});

  // Without --seed the command picks one and says it, so the same rows can be
  // taken again.
  const std::string rows = [] {
    std::string text = "n\n";
    for (int j = 1; j <= 150; ++j) text += std::to_string(j) + "\n";
    return text;
  }();
  ASSERT_EQ(zor({"import", "-", "s1", "--sample", "100"}, rows), 0) << err;
  const std::string marker = "with the seed ";
  const std::size_t at = err.find(marker);
  ASSERT_NE(at, std::string::npos) << err;
  // The seed is the text between the marker and the next space; the subtraction turns the position
  // of that space into a length.
  const std::string seed = err.substr(at + marker.size(), err.find(' ', at + marker.size()) - at - marker.size());
  ASSERT_EQ(zor({"import", "-", "s2", "--sample", "100", "--seed", seed}, rows), 0) << err;
  // Comparing whole files shows that the reported seed gives the same rows in the same order.
  EXPECT_EQ(slurp(home() / "B" / "I-S2"), slurp(home() / "B" / "I-S1"));
  EXPECT_EQ(readDataFile(slurp(home() / "B" / "I-S1")).columns[0].values.size(), 100u);
}

TEST_F(CsvCommands, BadImportOptionsAreABadCommandLine) {
  // Here the messages are compared in full, with the command's name in front. The upper bound in
  // the seed message is 2^64 - 1, the largest unsigned 64-bit number.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"import", "-", "a", "--first", "0"}, "zor import: --first wants a number of rows (1 or more), not \"0\""},
      {{"import", "-", "a", "--sample", "ten"}, "zor import: --sample wants a number of rows (1 or more), not \"ten\""},
      {{"import", "-", "a", "--first", "5", "--sample", "5"},
       "zor import: --first and --sample are two ways to take rows: give one of them"},
      {{"import", "-", "a", "--seed", "3"}, "zor import: --seed goes with --sample, the rows taken at random"},
      {{"import", "-", "a", "--sample", "5", "--seed", "-3"},
       "zor import: --seed wants a whole number from 0 to 18446744073709551615, not \"-3\""},
      {{"import", "-", "a", "--complete=yes"}, "zor import: unknown option --complete=yes (see zor --help)"},
      {{"import", "-", "a", "--by="}, "zor import: option --by needs a value (see zor --help)"},
      {{"export", "a", "--columns", "x"}, "zor export: unknown option --columns (see zor --help)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(zor(c.args, "A\n1\n"), 2);
    EXPECT_EQ(err, c.message + "\n");
  }
  EXPECT_FALSE(fs::exists(home() / "B" / "I-A"));
}

TEST_F(CsvCommands, WhatIsNotACsvFileIsRefusedWithItsRealReason) {
  fs::create_directories(dir.path() / "folder");
  const fs::path big = dir.path() / "big.csv";
  spit(big, "A\n");
  // Growing the file this way writes no data, so the test stays quick. 50 << 20 bytes are shown as
  // 50.0 MB, which means that a megabyte is counted as 2^20 bytes.
  fs::resize_file(big, 50LL << 20);  // 50 MB, most of it a hole
  const fs::path fifo = dir.path() / "fifo.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // /dev/zero has no end, so it must be refused for what it is and not by reading it. The large
  // file is named with its true size, which shows that the size was looked up.
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {(dir.path() / "folder").string(), (dir.path() / "folder").string() + " is a folder, not a CSV file"},
      {"/dev/zero", "/dev/zero is a device, not a CSV file"},
      {big.string(), big.string() + " is 50.0 MB, more than the 16.0 MB a CSV file may have for import"},
      {(dir.path() / "none.csv").string(), "can't read " + (dir.path() / "none.csv").string() + " (File not found)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(zor({"import", c.file, "x"}), 1);
    EXPECT_EQ(err, "zor import: " + c.message + "\n");
    EXPECT_FALSE(fs::exists(home() / "B" / "I-X"));
  }
  // Standard input that never ends is cut off at the same size.
  EXPECT_EQ(zor({"import", "-", "x"}, std::string((16 << 20) + 1, '1')), 1);
  // The input was 16,777,217 bytes, one more than 16 << 20. A stream has no size to look up, so
  // the message can only say that it holds more.
  EXPECT_EQ(err, "zor import: standard input holds more than the 16.0 MB a CSV file may have for import\n");

  // A named pipe is read to its end, as process substitution gives one.
  std::thread writer([&] { std::ofstream(fifo) << "P\n1\n2\n"; });
  // Opening a named pipe waits for the other end. The writer therefore needs its own thread:
  // written from this one, the pipe would block before the import could start.
  EXPECT_EQ(zor({"import", fifo.string(), "piped"}), 0) << err;
  writer.join();
  EXPECT_EQ(readDataFile(slurp(home() / "B" / "I-PIPED")).columns[0].values, (std::vector<double>{1, 2}));
}

TEST_F(CsvCommands, MessagesNeverCarryControlCharacters) {
  // A file of NUL bytes, and names holding an escape sequence and a tab.
  EXPECT_EQ(zor({"import", "-", "nul"}, std::string(8, '\0')), 1);
  // The first NUL is reported with its place, and the import stops with one line although eight of
  // them follow.
  EXPECT_EQ(err, "zor import: standard input: row 1, column 1 (A): a NUL character (byte 0), which a CSV file, being "
                 "text, never holds\n");
  EXPECT_FALSE(fs::exists(home() / "B" / "I-NUL"));

  EXPECT_EQ(zor({"import", "-", "esc"}, "\"\x1b[2J\tx\",B\nt,1\n"), 0) << err;
  // The doubled backslashes stand for one printed backslash: the message must show the escape
  // character as the four characters \x1B and the tab as \t. Column B has a number, so the import
  // still succeeds.
  EXPECT_EQ(err, "zor import: standard input: column 1 (A) \"\\x1B[2J\\tx\" holds text (\"t\" in row 2): it is left out "
                 "(--columns chooses the columns to take)\n");
  // The literal is split because the b after \x07 is a hexadecimal digit and would be taken into
  // the escape. The byte FF can't occur in UTF-8 text, so it has to be shown as an escape as well.
  const fs::path odd = dir.path() / "a\x07" "b\xFF.csv";
  spit(odd, "x\nword\n");
  EXPECT_EQ(zor({"import", odd.string(), "odd"}), 1);
  EXPECT_EQ(err, "zor import: " + (dir.path() / "a\\x07b\\xFF.csv").string() +
                     ": it holds no column of numbers: column 1 (A) \"x\" holds text (\"word\" in row 2)\n");
}

TEST_F(CsvCommands, ExportWritesIntoANamedPipeOrADeviceAsItIs) {
  fs::create_directories(home() / "B");
  spit(home() / "B" / "I-PUPILS", kPupilsFile);
  const std::string csvText = "\"Heigh\",\"Weigh\"\r\n1.62,51.5\r\n1.5,48\r\n1.75,\r\n";

  const fs::path fifo = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // No reader has the pipe open yet. Export must return with an error here instead of waiting for
  // one.
  EXPECT_EQ(zor({"export", "pupils", fifo.string()}), 1) << "nobody reads it";
  EXPECT_EQ(err, "zor export: nothing reads the named pipe " + fifo.string() + "\n");
  std::string got;
  std::thread reader([&] {
    // This open waits until an export opens the pipe for writing, and the read below it ends when
    // that export closes it.
    std::ifstream in(fifo, std::ios::binary);
    got.assign(std::istreambuf_iterator<char>(in), {});
  });
  // The reader opens the pipe when its thread runs: try until it does.
  int rc = 1;
  // Up to 200 tries with 10 ms between them give the reader about two seconds or more to reach its
  // open. The loop ends at the first success, so the text is sent once.
  for (int i = 0; i < 200 && rc != 0; ++i) {
    rc = zor({"export", "pupils", fifo.string()});
    if (rc != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The thread fills got, so it may be read only after the join.
  reader.join();
  EXPECT_EQ(rc, 0) << err;
  EXPECT_EQ(got, csvText);
  EXPECT_TRUE(fs::is_fifo(fifo)) << "still the pipe, not a file in its place";

  // The device exists already and no --force is given: the rule about replacing applies to
  // ordinary files, not to devices, which are written into.
  EXPECT_EQ(zor({"export", "pupils", "/dev/null"}), 0) << err;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // On Linux each write to /dev/full fails for lack of space, which tests the handling of a failed
  // write without filling a disk.
  EXPECT_EQ(zor({"export", "pupils", "/dev/full"}), 1);
  EXPECT_EQ(err, "zor export: can't write /dev/full (Disk full)\n");

  // Anything else that is not a file is never written over, --force or not.
  const fs::path socketPath = dir.path() / "sock";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // sun_path is a small fixed array; snprintf cuts a longer path to fit and still ends it with a
  // zero byte.
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
  // Binding is what creates the socket's entry in the folder. Nothing listens on it or connects to
  // it.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  fs::create_directories(dir.path() / "folder");
  for (const bool force : {false, true}) {
    // Built anew in each round because the path at index 2 is overwritten below. --force goes
    // behind it and so doesn't shift that index.
    std::vector<std::string> args = {"export", "pupils", socketPath.string()};
    if (force) args.push_back("--force");
    EXPECT_EQ(zor(args), 1);
    EXPECT_EQ(err, "zor export: " + socketPath.string() + " is neither a file, a named pipe nor a character device\n");
    args[2] = (dir.path() / "folder").string();
    EXPECT_EQ(zor(args), 1);
    EXPECT_EQ(err, "zor export: " + args[2] + " is a folder\n");
  }
  ::close(sock);
  // Closing a socket leaves its entry in the folder, so finding a socket here shows that no export
  // put a file in its place.
  EXPECT_TRUE(fs::is_socket(socketPath));
}

// The data sets of R's datasets package as its write.csv writes them, each
// imported with the options the README gives it. The values read back are
// checked against R: the count, the sum, the first and the last value of each
// column.
struct ColumnFacts {
  // The name as the data file stores it, cut to five characters: Petal.Length split by Species
  // gives setos, versi and virgi.
  std::string name;
  std::size_t count;
  // The sum is compared within a small tolerance, the first and last value exactly. Together with
  // the count they would show rows lost, added or shifted.
  double sum, first, last;
};

struct DataSetCase {
  // The file's name without .csv. It is also the key by which the module runs further down find
  // their import options.
  const char* file;
  std::vector<std::string> options;
  std::vector<ColumnFacts> columns;
};

const std::vector<DataSetCase>& teachersDataSets() {
  // Built once and returned by reference, so iterators taken from two separate calls belong to the
  // same vector and may be used as one range.
  static const std::vector<DataSetCase> cases = {
      // faithful[1:100, ]
      {"faithful", {"--first", "100"}, {{"erupt", 100, 346.015, 3.6, 4.9}, {"waiti", 100, 7095, 79, 82}}},
      // split(iris$Petal.Length, iris$Species)
      {"iris",
       {"--by", "Species", "--columns", "Petal.Length"},
       {{"setos", 50, 73.1, 1.4, 1.4}, {"versi", 50, 213, 4.7, 4.1}, {"virgi", 50, 277.6, 6, 5.1}}},
      // na.omit(airquality[, c("Temp", "Ozone")])[1:100, ]
      {"airquality",
       {"--columns", "Temp,Ozone", "--complete", "--first", "100"},
       {{"Temp", 100, 7883, 67, 77}, {"Ozone", 100, 4573, 41, 28}}},
      // mtcars[, c("mpg", "wt", "hp")]
      {"mtcars",
       {"--columns", "mpg,wt,hp"},
       {{"mpg", 32, 642.9, 21, 21.4}, {"wt", 32, 102.952, 2.62, 2.78}, {"hp", 32, 4694, 110, 109}}},
      // split(sleep$extra, sleep$group)
      {"sleep", {"--by", "group", "--columns", "extra"}, {{"1", 10, 7.5, 0.7, 2}, {"2", 10, 23.3, 1.9, 3.4}}},
      // split(PlantGrowth$weight, PlantGrowth$group)
      {"PlantGrowth",
       {"--by", "group"},
       {{"ctrl", 10, 50.32, 4.17, 5.14}, {"trt1", 10, 46.61, 4.81, 4.69}, {"trt2", 10, 55.26, 6.31, 5.26}}},
  };
  return cases;
}

fs::path teachersCsv(const std::string& name) { return testDataDir() / "csv" / (name + ".csv"); }

TEST_F(CsvCommands, EachDataSetTeachersHandOutImportsWithOneCommand) {
  for (const DataSetCase& c : teachersDataSets()) {
    SCOPED_TRACE(c.file);
    // The cases share one data file name, so --force is needed from the second one on.
    std::vector<std::string> args = {"import", teachersCsv(c.file).string(), "set", "--force"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(zor(args), 0) << err;
    const DataSet set = readDataFile(slurp(home() / "B" / "I-SET"));
    EXPECT_EQ(set.levelCount, 1);
    ASSERT_EQ(set.columns.size(), c.columns.size());
    for (std::size_t k = 0; k < c.columns.size(); ++k) {
      const ColumnFacts& want = c.columns[k];
      const std::vector<double>& v = set.columns[k].values;
      EXPECT_EQ(set.columns[k].name, want.name);
      // Stops the test when the count is wrong, so that front() and back() below are not called on
      // an empty column.
      ASSERT_EQ(v.size(), want.count) << want.name;
      // Adding decimal fractions as doubles leaves tiny rounding errors that depend on the order,
      // so the sum can't be compared exactly.
      EXPECT_NEAR(std::accumulate(v.begin(), v.end(), 0.0), want.sum, 1e-9) << want.name;
      EXPECT_EQ(v.front(), want.first) << want.name;
      EXPECT_EQ(v.back(), want.last) << want.name;
    }
  }
  // Without the options the files that need them are refused with the way on.
  EXPECT_EQ(zor({"import", teachersCsv("faithful").string(), "faith"}), 1);
  EXPECT_EQ(err, "zor import: " + teachersCsv("faithful").string() +
                     ": there are 272 rows of values, more than the 100 a column of the data table holds: --first 100 "
                     "takes the first 100 rows, --sample 100 takes 100 rows at random\n");
  EXPECT_EQ(zor({"import", teachersCsv("mtcars").string(), "cars"}), 0) << err;
  EXPECT_EQ(err, "zor import: " + teachersCsv("mtcars").string() +
                     ": column 1 (A) holds text (\"Mazda RX4\" in row 2): it is left out (--columns chooses the "
                     "columns to take)\n");
  // 32 cars with 11 columns of numbers make 352 values; the column of car names is the one left
  // out.
  EXPECT_EQ(out, "zor import: wrote B:I-CARS (11 columns, 352 values)\n");
}

// iris whole: 150 rows, a column of text, names that collide when cut. A
// sample of 100 rows keeps each row's four measurements together.
TEST_F(CsvCommands, ASampleOfIrisKeepsItsRowsWholeAndItsNamesDistinct) {
  const fs::path iris = teachersCsv("iris");
  // The fixed seed makes the sample, and with it the notes, the same on each run.
  ASSERT_EQ(zor({"import", iris.string(), "iris", "--sample", "100", "--seed", "1936"}), 0) << err;
  const std::string file = iris.string();
  // The notes are expected in this order: columns left out, rows sampled, then names changed.
  // Sepal.Width would be cut to Sepal, which is taken, so its last letter gives way to a 2;
  // Petal.Width becomes Peta2 in the same way.
  EXPECT_EQ(err, "zor import: " + file +
                     ": column 1 (A) holds the row numbers and column 6 (F) \"Species\" holds text (\"setosa\" in row 2): "
                     "they are left out (--columns chooses the columns to take)\n"
                     "zor import: " + file +
                     ": 100 of the 150 rows are taken at random with the seed 1936 (--seed 1936 takes the same rows again)\n"
                     "zor import: " + file +
                     ": column 2 (B) \"Sepal.Length\" is named \"Sepal\": a name has at most 5 characters\n"
                     "zor import: " + file +
                     ": column 3 (C) \"Sepal.Width\" is named \"Sepa2\", as \"Sepal\" is the name of an earlier column\n"
                     "zor import: " + file +
                     ": column 4 (D) \"Petal.Length\" is named \"Petal\": a name has at most 5 characters\n"
                     "zor import: " + file +
                     ": column 5 (E) \"Petal.Width\" is named \"Peta2\", as \"Petal\" is the name of an earlier column\n");
  const DataSet set = readDataFile(slurp(home() / "B" / "I-IRIS"));
  ASSERT_EQ(set.columns.size(), 4u);
  EXPECT_EQ(set.columns[1].name, "Sepa2");
  // Each sampled row is a row of the file, and they come in the file's order.
  std::vector<std::string> rows;
  std::ifstream in(iris);
  // Keeps what lies between the first and the last comma, which drops the row number and the
  // species: the first flower becomes 5.1,3.5,1.4,0.2. The names row is kept as well and becomes
  // rows[0].
  for (std::string line; std::getline(in, line);) {
    const std::size_t a = line.find(',');
    const std::size_t e = line.rfind(',');
    if (a != std::string::npos && e > a) rows.push_back(line.substr(a + 1, e - a - 1));
  }
  auto text = [](double v) {
    char b[32];
    // %g writes no trailing zeros, so 5 comes out as 5 and not 5.0, the way the CSV file has it.
    // The comparison below is between texts and depends on that.
    std::snprintf(b, sizeof b, "%g", v);
    return std::string(b);
  };
  // Moves only forward through the file. A sampled row must therefore be found after the one
  // before it, which checks the order and keeps one row of the file from standing for two sampled
  // ones.
  std::size_t next = 1;  // rows[0] is the names row
  for (std::size_t j = 0; j < 100; ++j) {
    std::string row;
    for (std::size_t k = 0; k < 4; ++k) row += (k > 0 ? "," : "") + text(set.columns[k].values.at(j));
    while (next < rows.size() && rows[next] != row) ++next;
    EXPECT_LT(next, rows.size()) << "sampled row " << j + 1 << " (" << row << ") is not a later row of the file";
    // Steps past the row just matched, so an identical sampled row needs a second such row in the
    // file.
    ++next;
  }
}

// Each data set, imported as above, through the module its shape fits: the
// numbers on the screen or in the results file are R's.
TEST_F(CsvCommands, EachImportedDataSetRunsInItsModule) {
  // The import options are not repeated here; they come from teachersDataSets(). The name is in
  // capitals because it is also typed as a key sequence and, with O- in front, names the results
  // file.
  const struct {
    const char* file;
    const char* name;
    const char* keys;     // after the start: module, fetch, set-up, run, output
    const char* results;  // the results file, or "" for the last screen
    std::vector<std::string> shown;
  } roads[] = {
      // mean(faithful$eruptions[1:100]) 3.46015, median 3.9
      {"faithful", "FAITH", "2\n2\nFAITH\nR\n1\n7\nN\nD\nFAITH\n", "O-FAITH",
       {"Number of Data points:                   100", "Mean:                                        3.4602",
        "Median:                                      3.9000"}},
      // summary(aov(Petal.Length ~ Species, iris)): F 1180.16
      {"iris", "IRIS", "9\n2\nIRIS\n.05\n7\n3.058\nD\nY\n", "O-IRIS",
       {"     Columns:         437.103          2            218.551      1,180.161",
        "Reject Null Hypothesis"}},
      // lm(Ozone ~ Temp) on the first 100 complete rows: -145.1111, 2.4209
      {"airquality", "OZONE", "7\n2\nOZONE\n1\n2\n.05\n1.984\n7\nD\nY\n", "",
       {"B0 Coefficient:                                    -145.1111",
        "B1 Coefficient:                                       2.4209"}},
      // lm(mpg ~ wt + hp, mtcars): R-squared 0.8268, F 69.21, intercept 37.227
      {"mtcars", "MTCARS", "8\n2\nMTCARS\nR\n1\nF\n.05\n2.045\n3.328\n7\nD\nMTCARS\nN\nN\nN\n", "O-MTCARS",
       {"B0 Intercept:                37.227", "C.O.D. (R-Squared):                                   0.8268",
        "Computed F-Score:                                    69.2112"}},
      // t.test(extra ~ group, sleep, paired = TRUE): t -4.0621, mean difference -1.58
      {"sleep", "SLEEP", "5\n2\nSLEEP\n2\nS\nM\n2\nM\n0\nF1\n2\n.05\n2.262\n7\nD\nY\n", "",
       {"Mean 1  -  Mean 2:                                   -1.5800",
        "Computed T-value:                                    -4.0621"}},
      // summary(aov(weight ~ group, PlantGrowth)): F 4.846
      {"PlantGrowth", "PLANTS", "9\n2\nPLANTS\n.05\n7\n3.354\nD\nY\n", "O-PLANTS",
       {"     Columns:           3.766          2              1.883          4.846",
        "     Error:            10.492         27              0.389"}},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.file);
    // Each file named in the table above must also be in teachersDataSets(), since the iterator
    // found is used at once.
    const DataSetCase& data = *std::find_if(teachersDataSets().begin(), teachersDataSets().end(),
                                            [&](const DataSetCase& c) { return std::string(c.file) == road.file; });
    std::vector<std::string> args = {"import", teachersCsv(road.file).string(), road.name};
    args.insert(args.end(), data.options.begin(), data.options.end());
    ASSERT_EQ(zor(args), 0) << err;
    const fs::path screen = dir.path() / "screen.txt";
    // The keys for the start are the same for all modules and go in front of the module's own. The
    // clock is fixed so that the run doesn't depend on the date.
    ASSERT_EQ(zor({"--keys", "-", "--screen", screen.string(), "--clock", "2026-01-05 10:00:00"},
                  std::string("N\n\nN\n") + road.keys),
              0)
        << err;
    // Results sent to disk are read from the data drive, B; where the table gives no file, the
    // numbers are looked for on the last screen.
    const std::string text = std::string(road.results).empty() ? slurp(screen) : slurp(home() / "B" / road.results);
    // The expected lines include their runs of spaces, so the layout of the columns is checked
    // along with the numbers. On failure the whole text is printed.
    for (const std::string& line : road.shown) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}

}  // namespace
}  // namespace zor::test
