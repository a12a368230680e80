// The data file as it is written and read, through a save and a fetch of the
// data file program, and the reader on its own for what a user may put on the
// data disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include "files/data_file.h"
#include "platform/failure.h"
#include "tests/files/files_fixture.h"

namespace zor::test {
namespace {

using DataFileTest = FilesTest;

// Two factors: 2 row groups of 3 columns are 6 columns in the file; a column
// without values still has its count and its name.
TEST_F(DataFileTest, TwoFactorTableWritesSixColumnsAndComesBackWithThree) {
  saveRequest();
  m.state.moduleCode = "ANOV";
  m.state.moduleName = "Analysis of Variance";
  m.state.levelCount = 2;
  m.state.columnCount = 3;
  setColumn(m.state, 1, "P1", {1, 2});
  setColumn(m.state, 2, "P2", {3});
  setColumn(m.state, 3, "P3", {});
  setColumn(m.state, 4, "Q1", {-4.5});
  setColumn(m.state, 5, "Q2", {.5});
  setColumn(m.state, 6, "Q3", {6, 7});
  setColumn(m.state, 7, "C1", {99});  // beyond the problem: not written
  m.state.dataState = 1;
  run("anova\n");
  expectHandOver("ZORFULL");
  EXPECT_EQ(m.state.columnCount, 3);
  EXPECT_EQ(m.readFile('B', "I-ANOVA"),
            crlf({" 2 ", " 6 ", " 2 ", " 1 ", " 0 ", " 1 ", " 1 ", " 2 ",  // level, C, counts
                  " 1 ", " 2 ", " 3 ", "-4.5 ", " .5 ", " 6 ", " 7 ",         // values
                  "P1", "P2", "P3", "Q1", "Q2", "Q3"}));

  TestMachine back;
  back.use({registerZorDfopp});
  back.state.moduleCode = "ANOV";
  back.state.moduleName = "Analysis of Variance";
  back.state.entryMode = "DATA";
  back.state.actionCode = 1;
  back.writeFile('B', "I-ANOVA", m.readFile('B', "I-ANOVA"));
  back.keys("anova\n");
  back.run("ZORDFOPP");
  EXPECT_EQ(back.lastProgram(), "ZORENTRY");
  EXPECT_EQ(back.state.levelCount, 2);
  EXPECT_EQ(back.state.columnCount, 3);
  EXPECT_EQ(back.state.pointCount[3], 0);
  EXPECT_EQ(back.state.columnName[3], "P3");
  EXPECT_EQ(back.state.pointCount[6], 2);
  EXPECT_EQ(back.state.dataTable[6][2], 7.0);
  EXPECT_EQ(back.state.columnName[6], "Q3");
}

// A problem set up without levels (0, as the analysis of variance set-up
// leaves it until its groups are known) is written as one level, so that the
// file can be fetched again.
TEST_F(DataFileTest, AProblemWithoutLevelsIsWrittenAsOneLevel) {
  saveRequest();
  m.state.levelCount = 0;
  m.state.columnCount = 1;
  setColumn(m.state, 1, "X", {4});
  m.state.dataState = 1;
  run("nolev\n");
  EXPECT_EQ(m.readFile('B', "I-NOLEV"), crlf({" 1 ", " 1 ", " 1 ", " 4 ", "X"}));
}

// The shortest digits that read back to the same double, in the plain form,
// and every bit of every value back after a fetch.
TEST_F(DataFileTest, ExtremeValuesComeBackBitForBit) {
  const std::vector<double> values = {1E+10,
                                      -1E-10,
                                      0.1,
                                      1.0 / 3.0,
                                      0.1 + 0.2,
                                      -2.0 / 3.0,
                                      1E+20,
                                      123456789.125,
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::min(),
                                      std::numeric_limits<double>::denorm_min(),
                                      -1E-300};
  saveRequest();
  m.state.columnCount = 1;
  setColumn(m.state, 1, "EXT", values);
  m.state.dataState = 1;
  run("ext\n");
  expectHandOver("ZORFULL");

  const std::string file = m.readFile('B', "I-EXT");
  // Worked out by hand: the fixed form while 16 digits hold the value.
  EXPECT_NE(file.find("\r\n 10000000000 \r\n-.0000000001 \r\n .1 \r\n .3333333333333333 \r\n"
                      " .30000000000000004 \r\n-.6666666666666666 \r\n 1E+20 \r\n 123456789.125 \r\n"),
            std::string::npos)
      << file;

  TestMachine back;
  back.use({registerZorDfopp});
  back.state.moduleCode = "DSTA";
  back.state.entryMode = "DATA";
  back.state.actionCode = 1;
  back.writeFile('B', "I-EXT", file);
  back.keys("ext\n");
  back.run("ZORDFOPP");
  ASSERT_EQ(back.lastProgram(), "ZORENTRY") << back.screen();
  ASSERT_EQ(back.state.pointCount[1], static_cast<int>(values.size()));
  for (std::size_t j = 0; j < values.size(); ++j) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back.state.dataTable[1][j + 1]), std::bit_cast<std::uint64_t>(values[j]))
        << "value " << j + 1;
  }
}

// Whatever problem is in memory is saved and fetched back unchanged: names
// with blanks, an empty name, and names the reader would otherwise split or
// trim.
TEST_F(DataFileTest, NamesComeBackAsTheyWere) {
  saveRequest();
  m.state.columnCount = 6;
  const std::vector<std::string> names = {"X 1", "", "a,b", " lead", "\"Q", "tail "};
  for (int k = 1; k <= 6; ++k) setColumn(m.state, k, names[static_cast<std::size_t>(k - 1)], {double(k)});
  m.state.dataState = 1;
  run("names\n");
  expectHandOver("ZORFULL");
  const std::string file = m.readFile('B', "I-NAMES");
  EXPECT_NE(file.find("\r\nX 1\r\n\r\n\"a,b\"\r\n\" lead\"\r\n\"\"\"Q\"\r\ntail \r\n"), std::string::npos) << file;

  DataSet back = readDataFile(file);
  ASSERT_EQ(back.columns.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(back.columns[k].name, names[k]);
  EXPECT_EQ(back.columns[5].values, (std::vector<double>{6}));
}

// Files written elsewhere: blanks, commas between items, LF line ends, E and D
// exponents, lower-case exponent letters, no trailing blanks.
TEST(DataFileReader, ReadsLeniently) {
  DataSet set = readDataFile("1\n  2, 2\n1\n 1.5D+01 , -2.5e-1\n\n 3E2\n   NAME1\nB\n  \n\x1a");
  EXPECT_EQ(set.levelCount, 1);
  ASSERT_EQ(set.columns.size(), 2u);
  EXPECT_EQ(set.columns[0].values, (std::vector<double>{15, -.25}));
  EXPECT_EQ(set.columns[1].values, (std::vector<double>{300}));
  EXPECT_EQ(set.columns[0].name, "NAME1");
  EXPECT_EQ(set.columns[1].name, "B");

  // Written by hand: counts and values side by side, separated by blanks.
  set = readDataFile(crlf({" 1 ", " 2 ", " 3 1 ", " 4 5 6 ", " 7 ", "P", "Q"}));
  ASSERT_EQ(set.columns.size(), 2u);
  EXPECT_EQ(set.columns[0].values, (std::vector<double>{4, 5, 6}));
  EXPECT_EQ(set.columns[1].values, (std::vector<double>{7}));
  EXPECT_EQ(set.columns[1].name, "Q");
}

TEST(DataFileReader, RefusesWhatIsNotADataFile) {
  struct Case {
    const char* what;
    std::string content;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"blank lines only", "\r\n  \r\n"},
      {"binary garbage", std::string("\x00\x01\xff\xfe\x1b[2J\x80\x90 PK\x03\x04", 16)},
      {"a report page", crlf({"   Descriptive Statistics", "   Mean   12.5"})},
      {"negative level count", crlf({"-1 ", " 1 ", " 1 ", " 5 ", "X"})},
      {"level count above 25", crlf({" 26 ", " 1 ", " 1 ", " 5 ", "X"})},
      {"negative column count", crlf({" 1 ", "-2 ", "X"})},
      {"column count above 25", crlf({" 1 ", " 26 ", " 1 "})},
      {"negative point count", crlf({" 1 ", " 1 ", "-3 ", " 5 ", "X"})},
      {"point count above 100", crlf({" 1 ", " 1 ", " 101 ", " 5 ", "X"})},
      {"count beyond 16 bits", crlf({" 1 ", " 99999 "})},
      {"text in a number", crlf({" 1 ", " 1 ", " 2 ", " 5 ", " abc ", "X"})},
      {"digits run into text", crlf({" 1 ", " 1 ", " 1 ", " 12abc ", "X"})},
      {"a huge number", crlf({" 1 ", " 1 ", " 1 ", " 1E999 ", "X"})},
      {"cut short in the values", crlf({" 1 ", " 1 ", " 3 ", " 1 ", " 2 "})},
      {"a missing name line", crlf({" 1 ", " 2 ", " 1 ", " 1 ", " 5 ", " 6 ", "A"})},
  };
  for (const Case& c : cases) {
    try {
      readDataFile(c.content);
      ADD_FAILURE() << c.what << ": read as a data file";
    } catch (const DeviceError& e) {
      EXPECT_TRUE(isDamagedFileCode(e.code())) << c.what << ": code " << e.code();
    }
  }
}

// A file with a line repeated, lost or blanked reads as a different problem
// unless the reader insists that the file ends with its last name. The names
// look like numbers, as they may, so that nothing but the ending tells. (One
// damage no reader can tell: a repeated count that is one above the count
// after it, as 3 before 2, needs exactly the one line that the repetition
// added; the file holds together.)
TEST(DataFileReader, ALineRepeatedOrLostIsNeverAnotherProblem) {
  const std::vector<std::string> lines = {" 1 ", " 2 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 ", "79", "80"};
  auto join = [](const std::vector<std::string>& l) {
    std::string out;
    for (const std::string& line : l) out += line + "\r\n";
    return out;
  };
  const DataSet original = readDataFile(join(lines));
  auto same = [&](const DataSet& d) {
    if (d.levelCount != original.levelCount || d.columns.size() != original.columns.size()) return false;
    for (std::size_t k = 0; k < d.columns.size(); ++k) {
      if (d.columns[k].name != original.columns[k].name || d.columns[k].values != original.columns[k].values) return false;
    }
    return true;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> repeated = lines;
    repeated.insert(repeated.begin() + static_cast<long>(i), lines[i]);
    std::vector<std::string> lost = lines;
    lost.erase(lost.begin() + static_cast<long>(i));
    std::vector<std::string> blank = lines;
    blank.insert(blank.begin() + static_cast<long>(i) + 1, "");
    for (const auto& [what, file, mayRead] : {std::tuple{"repeated", join(repeated), false},
                                              std::tuple{"lost", join(lost), false},
                                              std::tuple{"blank after", join(blank), true}}) {
      try {
        const DataSet d = readDataFile(file);
        // Blank lines before a number are skipped, so some come back whole.
        EXPECT_TRUE(mayRead && same(d)) << "line " << i + 1 << " " << what << ": read as another problem";
      } catch (const DeviceError& e) {
        EXPECT_TRUE(isDamagedFileCode(e.code())) << "line " << i + 1 << " " << what << ": code " << e.code();
      }
    }
  }
}

TEST(DataFileReader, DamagedFilesAndTheirFailure) {
  struct Case {
    const char* what;
    std::string content;
    int code;
  };
  const std::vector<Case> cases = {
      {"a value line repeated", crlf({" 1 ", " 1 ", " 2 ", " 4 ", " 4 ", " 5 ", "79"}), failure::kTypeMismatch},
      {"a name line repeated", crlf({" 1 ", " 1 ", " 1 ", " 4 ", "P", "P"}), failure::kTypeMismatch},
      {"a count line repeated", crlf({" 1 ", " 2 ", " 1 ", " 1 ", " 1 ", " 4 ", " 5 ", "P", "Q"}),
       failure::kTypeMismatch},
      {"text after the last name", crlf({" 1 ", " 1 ", " 1 ", " 4 ", "P", "notes"}), failure::kTypeMismatch},
      {"text after the last name on its line", crlf({" 1 ", " 1 ", " 1 ", " 4 ", "P,Q"}), failure::kTypeMismatch},
      {"the last name lost", crlf({" 1 ", " 2 ", " 1 ", " 1 ", " 4 ", " 5 ", "P"}), failure::kInputPastEnd},
      {"a value line lost", crlf({" 1 ", " 1 ", " 2 ", " 4 ", "P"}), failure::kTypeMismatch},
      {"a count that is not whole", crlf({" 1 ", " 1 ", " 1.5 ", " 4 ", "P"}), failure::kTypeMismatch},
      {"a column count that is not whole", crlf({" 1 ", " 1.5 ", " 1 ", " 4 ", "P"}), failure::kTypeMismatch},
      {"two row groups of five columns", crlf({" 2 ", " 5 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "A", "B", "C", "D", "E"}),
       failure::kTypeMismatch},
      // "WOMEN" cut to "WO": the name line has no line end.
      {"cut inside the last name", crlf({" 1 ", " 1 ", " 1 ", " 4 "}) + "WO", failure::kInputPastEnd},
      {"cut inside a quoted last name", crlf({" 1 ", " 1 ", " 1 ", " 4 "}) + "\"W,O", failure::kInputPastEnd},
      {"cut after a quoted last name", crlf({" 1 ", " 1 ", " 1 ", " 4 "}) + "\"W,O\"", failure::kInputPastEnd},
      {"a level line of 0", crlf({" 0 ", " 1 ", " 1 ", " 4 ", "P"}), kSubscriptOutOfRange},
  };
  for (const Case& c : cases) {
    try {
      readDataFile(c.content);
      ADD_FAILURE() << c.what << ": read as a data file";
    } catch (const DeviceError& e) {
      EXPECT_EQ(e.code(), c.code) << c.what;
    }
  }
  // What may follow the last name: blanks, line ends, and the end-of-file
  // mark with anything after it.
  for (const std::string tail : {"", "   ", "\r\n\r\n  \r\n", "\x1a", "\r\n\x1a garbage \r\n"}) {
    EXPECT_EQ(readDataFile(crlf({" 1 ", " 1 ", " 1 ", " 4 ", "P"}) + tail).columns.at(0).name, "P");
  }
  // The last name's line end may be any of the three; a file without columns
  // has no name to end.
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    EXPECT_EQ(readDataFile(crlf({" 1 ", " 1 ", " 1 ", " 4 "}) + "WOMEN" + end).columns.at(0).name, "WOMEN");
  }
  EXPECT_TRUE(readDataFile(std::string(" 1 \r\n 0 ")).columns.empty());
}

// Every name written reads back as it was, whatever bytes it holds: alone, at
// its start, in its middle and at its end. A line end cannot stand in a line:
// it is written as a blank, and the file stays readable.
TEST(DataFileWriter, EveryNameReadsBackAsItWas) {
  for (int b = 0; b < 256; ++b) {
    const std::string c(1, static_cast<char>(b));
    const std::vector<std::string> names = {c, c + "AB", "A" + c + "B", "AB" + c, c + c, " " + c, c + " "};
    DataSet set;
    for (const std::string& n : names) set.columns.push_back({n, {1.5}});
    std::string file;
    for (const std::string& line : dataFileLines(set)) file += line + "\r\n";
    try {
      const DataSet back = readDataFile(file);
      ASSERT_EQ(back.columns.size(), names.size()) << "byte " << b;
      for (std::size_t k = 0; k < names.size(); ++k) {
        std::string want = names[k];
        if (b == '\r' || b == '\n') std::replace(want.begin(), want.end(), static_cast<char>(b), ' ');
        EXPECT_EQ(back.columns[k].name, want) << "byte " << b << ", name " << k;
        EXPECT_EQ(back.columns[k].values, std::vector<double>{1.5}) << "byte " << b;
      }
    } catch (const DeviceError& e) {
      ADD_FAILURE() << "byte " << b << ": the file written is refused with " << e.code() << "\n" << file;
    }
  }
}

// A name that starts with the end-of-file mark, read from a file in quotes,
// survives a save under its own name and the next fetch.
TEST_F(DataFileTest, ANameStartingWithCtrlZSurvivesASave) {
  m.writeFile('B', "I-Z", crlf({" 1 ", " 1 ", " 1 ", " 4 ", "\"\x1a" "END\""}));
  fetchRequest();
  m.state.entryMode = "";
  run("z\n");
  ASSERT_EQ(m.state.columnName[1], "\x1a" "END") << m.screen();
  m.state.actionCode = 2;
  m.keys("Y\n");  // the current name
  m.run("ZORDFOPP");
  EXPECT_EQ(m.readFile('B', "I-Z"), crlf({" 1 ", " 1 ", " 1 ", " 4 ", "\"\x1a" "END\""}));
  EXPECT_EQ(readDataFile(m.readFile('B', "I-Z")).columns.at(0).name, "\x1a" "END");
}

}  // namespace
}  // namespace zor::test
