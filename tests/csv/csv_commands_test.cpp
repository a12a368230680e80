// zor import and zor export through the built executable: the files they
// write, what they refuse, their exit status and messages, and a data file
// imported here and fetched by descriptive statistics.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>

#include "files/data_file.h"
#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace zor::test {
namespace {

std::string slurp(const fs::path& p) { return readHostFile(p); }

void spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class CsvCommands : public ::testing::Test {
 protected:
  fs::path home() const { return dir.path() / "home"; }
  fs::path csv(const std::string& name) const { return dir.path() / name; }
  int zor(std::vector<std::string> args, const std::string& input = "") {
    args.push_back("--home");
    args.push_back(home().string());
    return runZor(args, &out, &err, input);
  }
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
  EXPECT_EQ(out, "zor import: wrote B:I-PUPILS (2 columns, 5 values)\n");
  const std::string file = csv("pupils.csv").string();
  EXPECT_EQ(err, "zor import: " + file + ": column 1 (A) \"Height\" is named \"Heigh\": a name has at most 5 characters\n" +
                     "zor import: " + file + ": column 2 (B) \"Weight\" is named \"Weigh\": a name has at most 5 characters\n");
  EXPECT_TRUE(fs::exists(fs::symlink_status(home() / "A" / "ZORMENU.EXE"))) << "the program disk is laid down";
}

TEST_F(CsvCommands, ImportFromStandardInputWithANameWithAPoint) {
  EXPECT_EQ(zor({"import", "-", "data.x1"}, "A\n1\n"), 0) << err;
  EXPECT_EQ(slurp(home() / "B" / "I-DATA.X1"), " 1 \r\n 1 \r\n 1 \r\n 1 \r\nA\r\n");
}

TEST_F(CsvCommands, ImportReplacesADataFileOnlyWhenForced) {
  spit(csv("pupils.csv"), kPupils);
  ASSERT_EQ(zor({"import", "-", "pupils"}, "A\n1\n"), 0);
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
  EXPECT_EQ(zor({"import", "--force", "-", "pupils"}, "A\n1\n\"2\n"), 1);
  EXPECT_EQ(err, "zor import: standard input: row 3, column 1 (A): a quoted cell is not closed\n");
  EXPECT_EQ(out, "");
  EXPECT_EQ(slurp(home() / "B" / "I-PUPILS"), before);
  EXPECT_EQ(zor({"import", "-", "other"}, "A\nx\n"), 1);
  EXPECT_FALSE(fs::exists(home() / "B" / "I-OTHER"));
  EXPECT_EQ(lines(err), 1);
  EXPECT_EQ(zor({"import", csv("missing.csv").string(), "other"}), 1);
  EXPECT_EQ(err, "zor import: can't read " + csv("missing.csv").string() + " (File not found)\n");
}

TEST_F(CsvCommands, BadCommandLinesGiveOneLineAndStatus2) {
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
    EXPECT_EQ(zor(c.args, "A\n1\n"), 2);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(lines(err), 1) << err;
  }
  EXPECT_FALSE(fs::exists(home() / "B" / "I-A"));
}

TEST_F(CsvCommands, TheDataDriveIsTheConfiguredOneOrTheOneGiven) {
  ASSERT_EQ(zor({"import", "-", "first"}, "A\n1\n"), 0);
  EXPECT_TRUE(fs::exists(home() / "B" / "I-FIRST"));

  EXPECT_EQ(zor({"import", "-", "second", "--drive=c"}, "A\n1\n"), 1);
  EXPECT_EQ(err, "zor import: drive C is not ready (there is no folder " + (home() / "C").string() + ")\n");
  fs::create_directory(home() / "C");
  EXPECT_EQ(zor({"import", "-", "second", "--drive", "C"}, "A\n1\n"), 0) << err;
  EXPECT_TRUE(fs::exists(home() / "C" / "I-SECOND"));

  // The configuration names the data drive in its third line.
  std::string config = slurp(home() / "A" / "ZORDDDA.DAT");
  ASSERT_EQ(config.substr(0, 9), "2\r\nA\r\nB\r\n");
  config[6] = 'C';
  spit(home() / "A" / "ZORDDDA.DAT", config);
  EXPECT_EQ(zor({"import", "-", "third"}, "A\n1\n"), 0) << err;
  EXPECT_TRUE(fs::exists(home() / "C" / "I-THIRD"));
  EXPECT_EQ(zor({"export", "third"}), 0) << err;
  EXPECT_EQ(out, "\"A\"\r\n1\r\n");
}

TEST_F(CsvCommands, ExportWritesToStandardOutputOrAFile) {
  fs::create_directories(home() / "B");
  spit(home() / "B" / "I-PUPILS", kPupilsFile);
  const std::string expected = "\"Heigh\",\"Weigh\"\r\n1.62,51.5\r\n1.5,48\r\n1.75,\r\n";
  EXPECT_EQ(zor({"export", "pupils"}), 0) << err;
  EXPECT_EQ(out, expected);
  EXPECT_EQ(err, "");
  EXPECT_EQ(zor({"export", "pupils", csv("out.csv").string()}), 0) << err;
  EXPECT_EQ(slurp(csv("out.csv")), expected);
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
  EXPECT_EQ(slurp(csv("out.csv")).substr(0, 17), "\"Heigh\",\"Weigh\"\r\n");
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file is left beside it";
}

TEST_F(CsvCommands, ExportNamesAMissingOrDamagedDataFile) {
  fs::create_directories(home() / "B");
  EXPECT_EQ(zor({"export", "nosuch"}), 1);
  EXPECT_EQ(err, "zor export: there is no data file B:I-NOSUCH\n");
  spit(home() / "B" / "I-CUT", " 1 \r\n 2 \r\n 3 \r\n");
  EXPECT_EQ(zor({"export", "cut"}), 1);
  EXPECT_EQ(err.rfind("zor export: B:I-CUT is damaged or not a data file (", 0), 0u) << err;
  EXPECT_EQ(lines(err), 1);
  spit(home() / "B" / "I-EMPTY", " 1 \r\n 0 \r\n");
  EXPECT_EQ(zor({"export", "empty"}), 1);
  EXPECT_EQ(err, "zor export: B:I-EMPTY: it holds no columns\n");
  EXPECT_EQ(out, "");
}

// A two-factor data file as the package writes it, out to CSV and back in
// under another name: the same bytes.
TEST_F(CsvCommands, ExportThenImportGivesBackTheSameFile) {
  DataSet set;
  set.levelCount = 2;
  set.columns = {{"P1", {1, .1}}, {" P2", {-4.5}}, {"Q1", {}}, {"Q2", {1.2345678901234567e20, 7}}};
  std::string anova;
  for (const std::string& line : dataFileLines(set)) anova += line + "\r\n";
  fs::create_directories(home() / "B");
  spit(home() / "B" / "I-ANOVA", anova);
  ASSERT_EQ(zor({"export", "anova", csv("anova.csv").string()}), 0) << err;
  EXPECT_EQ(slurp(csv("anova.csv")),
            "# levels: 2\r\n\"P1\",\" P2\",\"Q1\",\"Q2\"\r\n1,-4.5,,123456789012345667584\r\n0.1,,,7\r\n");
  ASSERT_EQ(zor({"import", csv("anova.csv").string(), "back"}), 0) << err;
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

  ASSERT_EQ(zor({"import", "-", "fert"}, "# levels: 2\nA,B,C,D\n1,2,3,4\n5,6,7,8\n"), 0) << err;
  const DataSet set = readDataFile(slurp(home() / "B" / "I-FERT"));
  EXPECT_EQ(set.levelCount, 2);
  EXPECT_EQ(set.columns.size(), 4u);
}

// Keys: the I/O set-up and the structure charts declined, module 2 (descriptive
// statistics), 2 (data from the data disk), the file name, raw data, 7 (run),
// no grouping, S (screen): the information entered, then the results.
TEST_F(CsvCommands, AnImportedFileIsFetchedByDescriptiveStatistics) {
  ASSERT_EQ(zor({"import", "-", "ages"}, "\xEF\xBB\xBF" "Alter;\r\n1,5;\r\n2,5;\r\n4;\r\n"), 0) << err;
  const fs::path screen = dir.path() / "screen.txt";
  ASSERT_EQ(zor({"--keys", "-", "--screen", screen.string(), "--clock", "2026-12-22 10:30:00"},
                "N\nN\n2\n2\nages\nR\n7\nN\nS\n"),
            0)
      << err;
  std::string s = slurp(screen);
  EXPECT_NE(s.find("I-AGES"), std::string::npos) << s;
  EXPECT_NE(s.find("Number of Data points:                   3"), std::string::npos) << s;
  EXPECT_NE(s.find("Alter"), std::string::npos) << s;
  EXPECT_NE(s.find("   2 =    2.5"), std::string::npos) << s;

  ASSERT_EQ(zor({"--keys", "-", "--screen", screen.string(), "--clock", "2026-12-22 10:30:00"},
                "N\nN\n2\n2\nages\nR\n7\nN\nS\n\n"),
            0)
      << err;
  s = slurp(screen);
  // 1.5, 2.5 and 4: the mean 8/3, the median 2.5 (by hand).
  EXPECT_NE(s.find("Mean:                                        2.6667"), std::string::npos) << s;
  EXPECT_NE(s.find("Median:                                      2.5"), std::string::npos) << s;
}

}  // namespace
}  // namespace zor::test
