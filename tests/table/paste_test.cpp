// Pasting into the table editor: a block pasted from a spreadsheet or a text
// file ({PASTE} ... {/PASTE}, as the terminal marks it) fills the cells from
// the cursor, a tab going on to the next column and a line end to the next
// row of the block's first column; every value is checked as a typed one is,
// and a paste that meets a value the table refuses stops there, saying so.
#include <gtest/gtest.h>

#include "tests/table/table_fixture.h"

namespace zor::test {
namespace {

struct Value {
  int column, row;
  double value;
};

struct PasteCase {
  const char* what;
  int columns, points;
  const char* keys;
  std::vector<Value> values;   // every other cell keeps 7
  const char* message;         // on row 23 at the pause, "" when none
  const char* more;            // on row 24 at the pause
  std::pair<int, int> cursor;  // the cell (row, column) of the mark at the end
};

const char* const kStopped = "The paste stopped at this cell: the rest is not taken";

TEST_F(TableTest, APastedBlockFillsTheCellsFromTheCursor) {
  const PasteCase cases[] = {
      {"a block of two rows and two columns", 3, 3, "{PASTE}1\t2\n3\t4{/PASTE}",
       {{1, 1, 1}, {2, 1, 2}, {1, 2, 3}, {2, 2, 4}}, "", "", {2, 2}},
      {"from where the cursor stands; a last line end goes on to the next row", 3, 3,
       "{DOWN}{RIGHT}{PASTE}5\t6\n{/PASTE}", {{2, 2, 5}, {3, 2, 6}}, "", "", {3, 2}},
      {"blanks around values, decimals, minus signs", 2, 3, "{PASTE} -1.5 \t.25\n0\t-0{/PASTE}",
       {{1, 1, -1.5}, {2, 1, .25}, {1, 2, 0}, {2, 2, 0}}, "", "", {2, 2}},
      {"an empty cell of the block leaves the table's value", 3, 2, "{PASTE}\t9\t\n1\t\t2{/PASTE}",
       {{2, 1, 9}, {1, 2, 1}, {3, 2, 2}}, "", "", {2, 3}},
      {"letters are pasted text, never commands: F does not end the editor", 3, 2, "{PASTE}1\tF\t3{/PASTE}",
       {{1, 1, 1}}, "The pasted \"F\" is not a number", kStopped, {1, 2}},
      {"a value the table refuses stops the paste where it stands", 3, 2, "{PASTE}1\t1.2345\t3\n4{/PASTE}",
       {{1, 1, 1}}, "The number you entered is too long to fit in table", kStopped, {1, 2}},
      {"the range is checked as typing checks it", 2, 2, "{PASTE}99999999999\t1{/PASTE}", {},
       "Data values must be between -1E+10  and  1E+10", kStopped, {1, 1}},
      {"a cell longer than any typed value", 2, 2, "{PASTE}12345678901234567890{/PASTE}", {},
       "The number you entered is too long to fit in table", kStopped, {1, 1}},
      {"what typing would cut or drop is refused", 2, 2, "{PASTE}1,5{/PASTE}", {},
       "The pasted \"1,5\" is not a number", kStopped, {1, 1}},
      {"a lone minus sign", 2, 2, "{PASTE}-{/PASTE}", {}, "The pasted \"-\" is not a number", kStopped, {1, 1}},
      {"a block wider than the table", 2, 2, "{PASTE}1\t2\t3\n4\t5\t6{/PASTE}", {{1, 1, 1}, {2, 1, 2}},
       "The pasted block is larger than the table", "The paste stopped at its edge: the rest is not taken", {1, 2}},
      {"a block longer than the table", 1, 2, "{PASTE}1\n2\n3{/PASTE}", {{1, 1, 1}, {1, 2, 2}},
       "The pasted block is larger than the table", "The paste stopped at its edge: the rest is not taken", {2, 1}},
      {"empty cells beyond the table are no fault", 2, 1, "{PASTE}1\t2\t\t\n{/PASTE}", {{1, 1, 1}, {2, 1, 2}}, "", "",
       {1, 2}},
      {"typed text goes on with the paste", 2, 2, "1{PASTE}2\t3{/PASTE}", {{1, 1, 12}, {2, 1, 3}}, "", "", {1, 2}},
      {"typing goes on after the paste", 2, 2, "{PASTE}1{/PASTE}{RIGHT}8\n", {{1, 1, 1}, {2, 1, 8}}, "", "", {1, 2}},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.what);
    TableRun t;
    t.problem("SREG", c.columns, c.points);
    t.m.state.dataState = 1;  // editing: the cursor stays after a typed value
    for (int k = 1; k <= c.columns; ++k) {
      for (int j = 1; j <= c.points; ++j) t.m.state.dataTable[k][j] = 7;
    }
    t.run(c.keys);
    EXPECT_EQ(t.result.how, RunEnd::ScriptEnded) << "the editor is still running";
    for (int k = 1; k <= c.columns; ++k) {
      for (int j = 1; j <= c.points; ++j) {
        double want = 7;
        for (const Value& v : c.values) {
          if (v.column == k && v.row == j) want = v.value;
        }
        EXPECT_EQ(t.value(k, j), want) << "column " << k << ", row " << j;
      }
    }
    const std::string message = c.message;
    if (message.empty()) {
      EXPECT_TRUE(t.face.pauses.empty());
    } else {
      ASSERT_EQ(t.face.pauses.size(), 1u);
      EXPECT_EQ(t.messages(), std::vector<std::string>{message});
      const Screen& atPause = t.face.pauses[0];
      std::string more;
      for (int col = 23; col <= 78; ++col) more += static_cast<char>(atPause.charAt(24, col));
      EXPECT_EQ(more.substr(0, more.find_last_not_of(' ') + 1), c.more);
      EXPECT_EQ(t.face.beeps(), 1);
    }
    const auto [row, column] = c.cursor;
    EXPECT_EQ(t.mark(), std::make_pair(row + 4, 16 + (column - 1) * 13));
  }
}

TEST_F(TableTest, AStoppedPasteDropsTheRestAndTheKeysAfterItAreKeys) {
  problem("SREG", 2, 3);
  run("{PASTE}x\t1\n2\t3{/PASTE}{DOWN}5\n");
  EXPECT_EQ(value(1, 1), 0);
  EXPECT_EQ(value(2, 1), 0);
  EXPECT_EQ(value(1, 2), 5) << "typed after the paste ended";
}

TEST_F(TableTest, APasteIntoANewTableKeepsItsShapeNotTheAdvanceRule) {
  // Descriptive statistics advance across rows and other modules down columns
  // after a typed value; a pasted block is laid down as it is in both.
  for (const char* module : {"DSTA", "SREG"}) {
    TableRun t;
    t.problem(module, 2, 2);
    t.run("{PASTE}1\t2\r\n3\t4\r\n{/PASTE}");
    EXPECT_EQ(t.value(1, 1), 1) << module;
    EXPECT_EQ(t.value(2, 1), 2) << module;
    EXPECT_EQ(t.value(1, 2), 3) << module;
    EXPECT_EQ(t.value(2, 2), 4) << module;
  }
}

TEST_F(TableTest, ALongPasteScrollsTheGrid) {
  problem("SREG", 1, 40);
  std::string block;
  for (int j = 1; j <= 30; ++j) block += std::to_string(j * 10) + "\n";
  run("{PASTE}" + block + "{/PASTE}");
  for (int j = 1; j <= 30; ++j) EXPECT_EQ(value(1, j), j * 10) << j;
  EXPECT_EQ(value(1, 31), 0);
  // The cursor on row 31, the last of the sixteen rows shown, under "300".
  EXPECT_EQ(mark(), std::make_pair(20, 16));
  EXPECT_EQ(text(19, 14, 15), "30      300    ");
}

TEST_F(TableTest, ProportionsAndCorrelationsAreCheckedAsTheyAreTyped) {
  {
    TableRun t;
    t.problem("HYPT", 1, 4);
    t.m.state.problemOption2 = 2;
    t.run("{PASTE}1\n0\n2\n1{/PASTE}");
    EXPECT_EQ(t.value(1, 1), 1);
    EXPECT_EQ(t.value(1, 2), 0);
    EXPECT_EQ(t.value(1, 3), 0);
    EXPECT_EQ(t.value(1, 4), 0) << "not taken after the refusal";
    EXPECT_EQ(t.messages(), std::vector<std::string>{"Raw Proportion data values: 0=no  OR  1=yes"});
  }
  {
    // The correlation triangle: row i starts on the diagonal, so a block of
    // its upper triangle is pasted with the cells left of the diagonal empty.
    TableRun t;
    t.problem("MREG", 3, 10);
    t.m.state.problemOption1 = 1;
    t.run("{PASTE}1\t.5\t.25\n\t1\t-.75\n\t\t1{/PASTE}");
    EXPECT_EQ(t.value(2, 1), .5);
    EXPECT_EQ(t.value(3, 1), .25);
    EXPECT_EQ(t.value(3, 2), -.75);
    EXPECT_TRUE(t.face.pauses.empty()) << t.messages().front();
  }
}

TEST_F(TableTest, PasteMarksAreOnWhileTheEditorRunsAndOffAfterEveryWayOut) {
  {
    TableRun t;  // the keys run out
    t.problem("SREG", 1, 1);
    t.run("1");
    EXPECT_EQ(t.face.pasteMarkCalls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(t.face.pasteMarks());
  }
  {
    TableRun t;  // F hands over to the problem set-up
    t.problem("SREG", 1, 1);
    t.run("F");
    EXPECT_TRUE(t.handedOverTo("ZORENTRY"));
    EXPECT_EQ(t.face.pasteMarkCalls, (std::vector<bool>{true, false}));
  }
}

}  // namespace
}  // namespace zor::test
