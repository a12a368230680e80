// The data file as it is written and read, through a save and a fetch of the
// data file program, and the reader on its own for what a user may put on the
// data disk.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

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
  EXPECT_NE(file.find("\r\nX 1\r\n\r\n\"a,b\"\r\n\" lead\"\r\n\"Q\"\r\ntail \r\n"), std::string::npos) << file;

  DataSet back = readDataFile(file);
  ASSERT_EQ(back.columns.size(), 6u);
  for (std::size_t k : {0, 1, 2, 3, 5}) EXPECT_EQ(back.columns[k].name, names[k]);
  // A quote cannot stand in a quoted item; the rest of the name and every
  // later item stay in place.
  EXPECT_EQ(back.columns[4].name, "Q");
  EXPECT_EQ(back.columns[5].values, (std::vector<double>{6}));
}

// Files written elsewhere: blanks, commas between items, LF line ends, E and D
// exponents, lower-case exponent letters, no trailing blanks.
TEST(DataFileReader, ReadsLeniently) {
  DataSet set = readDataFile("1\n  2, 2\n1\n 1.5D+01 , -2.5e-1\n\n 3E2\n   NAME1\nB,extra\n");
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

}  // namespace
}  // namespace zor::test
