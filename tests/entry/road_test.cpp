// ZORENTRY together with the table editor: a problem set up here, typed there
// (the editor goes on along the row after each value), checked here again.
#include "tests/entry/entry_fixture.h"

namespace zor::test {
namespace {

class EntryAndTable : public EntryTest {
 protected:
  void SetUp() override { m.use({registerZorEntry, registerZorTable}); }
};

TEST_F(EntryAndTable, GroupDataSetUpTypedAndChecked) {
  module("DSTA");
  RunResult r = run("G\n3\nY\n" "0\n10\n3\n10\n20\n4\n20\n30\n5\nF" "N\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(r.programs, (std::vector<std::string>{"ZORENTRY", "ZORTABLE", "ZORENTRY", "ZORFULL"}));
  EXPECT_EQ(m.state.dataState, 1);
  EXPECT_EQ(m.state.dataTable[1][3], 20);
  EXPECT_EQ(m.state.dataTable[2][1], 10);
  EXPECT_EQ(m.state.dataTable[3][3], 5);
}

TEST_F(EntryAndTable, TheSaveQuestionOverTheTableShowsNothingOfTheTableBesideItsBox) {
  module("DSTA");
  RunResult r = run("R\n2\nX\nY\n" "1\n2\nF");
  expectWaiting(r);
  ASSERT_TRUE(m.shows("Want to Create a disk file")) << m.screen();
  for (int row = 22; row <= 24; ++row) {
    EXPECT_EQ(m.ch(row, 2), ' ') << "row " << row << "\n" << m.screen();
    EXPECT_EQ(m.ch(row, 78), ' ') << "row " << row << "\n" << m.screen();
    EXPECT_EQ(m.ch(row, 79), 179) << "the table's frame stays";
  }
}

TEST_F(EntryAndTable, ATypedValueIsSavedAsItWasTyped) {
  m.use({registerZorEntry, registerZorTable, registerZorDfopp});
  module("DSTA");
  run("R\n2\nX\nY\n" "5000.123\n0.1\nF" "Y\nTYPED\n");
  EXPECT_EQ(m.state.dataTable[1][1], 5000.123);
  const std::string file = m.readFile('B', "I-TYPED");
  EXPECT_NE(file.find(" 5000.123 \r\n .1 \r\n"), std::string::npos) << file;
}

// Correlation data are kept in single precision for the regression, but the
// data file holds the decimals typed, whichever variable is dependent (the
// reorder moves the entries) and after an edit of the values.
TEST_F(EntryAndTable, TypedCorrelationDataAreSavedAsTheyWereTyped) {
  m.use({registerZorEntry, registerZorTable, registerZorDfopp});
  const std::string setUp =
      "C\n3\n20\nA\nB\nC\n{END}Y\n"
      "1\n.3\n.7\n1\n.4\n1\nF"               // the rows from their diagonals: r(A,B) .3, r(A,C) .7, r(B,C) .4
      "10\n1.7\n14.1\n2.3\n3.3\n0.1\nF";     // the means and deviations row by row
  const std::string fullModel = "F\n.05\n2.1\n3.5\n";
  const struct {
    const char* dependent;
    const char* file;  // after the counts: the columns, then the names
  } cases[] = {
      {"3", " 1 \r\n .3 \r\n .7 \r\n 10 \r\n 1.7 \r\n"
            " .3 \r\n 1 \r\n .4 \r\n 14.1 \r\n 2.3 \r\n"
            " .7 \r\n .4 \r\n 1 \r\n 3.3 \r\n .1 \r\nA\r\nB\r\nC\r\n"},
      {"1", " 1 \r\n .4 \r\n .3 \r\n 14.1 \r\n 2.3 \r\n"
            " .4 \r\n 1 \r\n .7 \r\n 3.3 \r\n .1 \r\n"
            " .3 \r\n .7 \r\n 1 \r\n 10 \r\n 1.7 \r\nB\r\nC\r\nA\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dependent);
    module("MREG");
    run(setUp + c.dependent + "\n" + fullModel + "Y\nCORR" + c.dependent + "\n");
    EXPECT_EQ(m.readFile('B', std::string("I-CORR") + c.dependent),
              std::string(" 1 \r\n 3 \r\n 5 \r\n 5 \r\n 5 \r\n") + c.file);
  }
  // The problem in memory (A dependent) edited: the values come back as the
  // file holds them, and a changed one keeps its typed digits too.
  m.state.entryMode = "EDIT";
  run("1\nF{DOWN}{DOWN}{RIGHT}0.25\nF5\nY\nY\n");
  EXPECT_EQ(m.readFile('B', "I-CORR1"),
            " 1 \r\n 3 \r\n 5 \r\n 5 \r\n 5 \r\n"
            " 1 \r\n .4 \r\n .3 \r\n 14.1 \r\n 2.3 \r\n"
            " .4 \r\n 1 \r\n .7 \r\n 3.3 \r\n .1 \r\n"
            " .3 \r\n .7 \r\n 1 \r\n 10 \r\n .25 \r\nB\r\nC\r\nA\r\n");
}

TEST_F(EntryAndTable, OverlappingGroupsGoBackToTheTable) {
  module("DSTA");
  RunResult r = run("G\n2\nY\n" "0\n10\n3\n5\n20\n4\nF" "\n");
  EXPECT_EQ(r.how, RunEnd::ScriptEnded) << m.screen();
  EXPECT_EQ(r.programs, (std::vector<std::string>{"ZORENTRY", "ZORTABLE", "ZORENTRY", "ZORTABLE"}));
  EXPECT_EQ(m.state.dataState, 0);
  EXPECT_EQ(m.state.entryMode, "NEW");
}

TEST_F(EntryAndTable, EditedNamesAndValuesThenSaved) {
  module("SREG");
  editing({{1, 2, 3, 4}, {2, 4, 6, 8}}, {"X", "Y"});
  // Names: the first becomes AGE; values: the table, F back to the menu;
  // return, save.
  RunResult r = run("2\nAGE\n{END}1\nF4\nY\n");
  expectHandOver(r, "ZORDFOPP");
  EXPECT_EQ(r.programs, (std::vector<std::string>{"ZORENTRY", "ZORTABLE", "ZORENTRY", "ZORDFOPP"}));
  EXPECT_EQ(m.state.columnName[1], "AGE");
  EXPECT_EQ(m.state.actionCode, 2);
  EXPECT_EQ(m.state.entryMode, "");
}

// A data file: the level count, the column count, the counts, the values
// column by column, the names.
std::string dataFile(const std::vector<std::vector<double>>& columns) {
  std::string f = " 1 \r\n " + std::to_string(columns.size()) + " \r\n";
  for (const auto& c : columns) f += " " + std::to_string(c.size()) + " \r\n";
  for (const auto& c : columns) {
    for (double v : c) f += " " + std::to_string(static_cast<int>(v)) + " \r\n";
  }
  for (std::size_t i = 0; i < columns.size(); ++i) f += "V" + std::to_string(i + 1) + "\r\n";
  return f;
}

class EntryAndFiles : public EntryTest {
 protected:
  void SetUp() override { m.use({registerZorEntry, registerZorDfopp}); }
};

TEST_F(EntryAndFiles, RefusedFileThenAnotherOneAccepted) {
  module("MREG");
  m.state.entryMode = "DATA";
  m.state.actionCode = 1;
  m.state.fileKind = 1;
  m.writeFile('B', "I-SHORT", dataFile({{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 7}, {1, 1, 2, 2}}));
  m.writeFile('B', "I-LONG", dataFile({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 8}, {5, 3, 4, 1, 2, 2}}));
  m.keys("short\nR\n\n" "long\nR\n1\nF\n.05\n2.776\n6.94\n");
  RunResult r = m.run("ZORDFOPP");
  EXPECT_EQ(r.how, RunEnd::Unregistered) << m.screen();
  EXPECT_EQ(r.programs,
            (std::vector<std::string>{"ZORDFOPP", "ZORENTRY", "ZORDFOPP", "ZORENTRY", "ZORFULL"}));
  const SharedState& s = m.state;
  EXPECT_EQ(s.dataState, 1);
  EXPECT_EQ(s.columnCount, 3);
  EXPECT_EQ(s.observationCount, 6);
  EXPECT_EQ(s.columnName[3], "V1");
  EXPECT_EQ(s.dataTable[3][6], 6);
  EXPECT_EQ(s.dependentVariable, 3);
  EXPECT_EQ(s.currentFileName, "");  // reordered: not the file LONG any more
}

}  // namespace
}  // namespace zor::test
