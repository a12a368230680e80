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

}  // namespace
}  // namespace zor::test
