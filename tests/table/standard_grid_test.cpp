// The data table editor's standard grid: frame, grid, keys, accepting values,
// the advance, INS and DEL, and the hand-over.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/table/table_fixture.h"

namespace zor::test {
namespace {

const std::string kPrompt1 = "Enter Command OR Position Cursor & enter value for point";
const std::string kPrompt2 = "hit ENTER to complete entry of value for data point";
const std::string kTooLong = "The number you entered is too long to fit in table";
const std::string kRange = "Data values must be between -1E+10  and  1E+10";

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Screen column of visible cell c (0-based) of the standard grid.
int cellColumn(int c) { return 16 + 13 * c; }

// ------------------------------------------------------------ frame and grid

TEST_F(TableTest, NewProblemFrameAndGrid) {
  problem("DSTA", 1, 3);
  m.state.columnName[1] = "Score";
  m.state.dataTable[1][1] = 12;
  m.state.dataTable[1][2] = 2.5;
  run("");
  ASSERT_EQ(result.how, RunEnd::ScriptEnded);
  const Colours k = kNewEntry;

  EXPECT_EQ(text(1, 1, 14), "Table Commands");
  EXPECT_EQ(fg(1, 1), k.misc);
  EXPECT_EQ(text(1, 16, 14), "Enter Raw Data");
  EXPECT_EQ(fg(1, 16), kTitleColour);
  EXPECT_EQ(text(1, 52, 9), "FILE:none");
  EXPECT_EQ(text(1, 69, 11), "MODULE:DSTA");
  EXPECT_EQ(console.screen().border(), k.background);

  // Box of the help panel and the command area.
  EXPECT_EQ(text(2, 1, 13), "\xDA" + std::string(11, '\xC4') + "\xBF");
  EXPECT_EQ(fg(2, 1), k.border);
  for (int r : {3, 10, 12, 20}) {
    EXPECT_EQ(ch(r, 1), 179) << r;
    EXPECT_EQ(ch(r, 13), 179) << r;
  }
  EXPECT_EQ(text(11, 1, 13), "\xC3" + std::string(11, '\xC4') + "\xB4");
  EXPECT_EQ(text(21, 1, 79), "\xC3" + std::string(11, '\xC4') + "\xC5" + std::string(8, '\xC4') + "\xC2" +
                                 std::string(56, '\xC4') + "\xBF");
  for (int r : {22, 23, 24}) {
    for (int c : {1, 13, 22, 79}) EXPECT_EQ(ch(r, c), 179) << r << "," << c;
  }
  EXPECT_EQ(text(25, 1, 79), "\xC0" + std::string(11, '\xC4') + "\xC1" + std::string(8, '\xC4') + "\xC1" +
                                 std::string(56, '\xC4') + "\xD9");
  EXPECT_EQ(fg(25, 79), k.border);

  // Help texts.
  EXPECT_EQ(text(3, 2, 10), "Quick Mvmt");
  EXPECT_EQ(text(12, 8, 4), "Edit");
  EXPECT_EQ(text(22, 8, 4), "Mvmt");
  EXPECT_EQ(text(22, 20, 1), "F");
  EXPECT_EQ(fg(22, 20), k.misc);
  const char* help[] = {"HOME  Row 1", "END   Row n", "PgUp  Up 16", "PgDn  Dn 16", "L     Col 1", "R     Col m"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(text(5 + i, 2, 11), help[i]);
  EXPECT_EQ(fg(5, 2), k.message);
  EXPECT_EQ(text(12, 2, 5), "\x11- -\x10");
  EXPECT_EQ(text(14, 2, 11), "ESC restore");
  EXPECT_EQ(text(15, 6, 5), "value");
  EXPECT_EQ(text(17, 2, 7), "INS add");
  EXPECT_EQ(text(18, 6, 5), "value");
  EXPECT_EQ(text(19, 2, 10), "DEL delete");
  EXPECT_EQ(text(20, 6, 5), "value");
  EXPECT_EQ(text(22, 4, 1), "\x18");
  EXPECT_EQ(text(23, 2, 5), "\x11- -\x10");
  EXPECT_EQ(text(24, 4, 7), "\x19   \x11\xC4\xD9");
  EXPECT_EQ(text(22, 14, 5), "Press");
  EXPECT_EQ(text(23, 14, 4), "when");
  EXPECT_EQ(text(24, 14, 8), "finished");

  // Command prompt; "PLEASE WAIT" is gone once the grid is drawn.
  EXPECT_EQ(text(22, 23, 56), kPrompt1);
  EXPECT_EQ(text(23, 23, 51), kPrompt2);
  EXPECT_EQ(fg(22, 23), k.message);
  EXPECT_EQ(text(24, 23, 15), blanks(15));

  // Heading, row labels (blank past the last value) and cells.
  EXPECT_EQ(text(3, 16, 13), "       Score ");
  EXPECT_EQ(fg(3, 23), k.message);
  EXPECT_EQ(text(5, 14, 2), " 1");
  EXPECT_EQ(text(7, 14, 2), " 3");
  EXPECT_EQ(text(8, 14, 2), "  ");
  EXPECT_EQ(fg(5, 15), k.message);
  EXPECT_EQ(text(5, 17, 12), "      12    ");
  EXPECT_EQ(text(6, 16, 13), "        2.500");
  EXPECT_EQ(text(7, 16, 13), "        0    ");
  EXPECT_EQ(text(8, 16, 13), blanks(13));
  EXPECT_EQ(fg(6, 24), k.input);
  EXPECT_EQ(bg(6, 24), k.background);
  EXPECT_FALSE(blinks(6, 24));

  // The cursor mark blinks on the blank at the start of the first cell.
  EXPECT_EQ(mark(), std::make_pair(5, 16));
  EXPECT_EQ(ch(5, 16), 222);
  EXPECT_EQ(fg(5, 16), k.input);
}

TEST_F(TableTest, EditFrameUsesEditDataColoursAndFileName) {
  problem("DSTA", 3, 2);
  m.state.problemOption1 = 1;
  m.state.dataState = 1;
  m.state.currentFileName = "SALES";
  run("");
  const Colours k = kEditData;
  EXPECT_EQ(text(1, 16, 15), "Edit Group Data");
  EXPECT_EQ(text(1, 52, 10), "FILE:SALES");
  EXPECT_EQ(fg(1, 1), k.misc);
  EXPECT_EQ(fg(5, 2), k.message);
  EXPECT_EQ(fg(2, 1), k.border);
  EXPECT_EQ(fg(5, 20), k.input);
  // Three columns shown, the rest of the grid blank.
  EXPECT_EQ(text(3, 16, 39), "       V1    " "       V2    " "       V3    ");
  EXPECT_EQ(text(3, cellColumn(3), 26), blanks(26));
  EXPECT_EQ(text(5, cellColumn(3), 26), blanks(26));
}

struct TitleCase {
  const char* module;
  int option1;
  int option2;
  int dataState;
  const char* title;
};

TEST_F(TableTest, TitleByModuleAndOptions) {
  const TitleCase cases[] = {
      {"DSTA", 0, 0, 0, "Enter Raw Data"},
      {"DSTA", 1, 0, 0, "Enter Group Data"},
      {"CHIS", 0, 0, 0, "Enter Observations"},
      {"CHIS", 1, 0, 1, "Edit Observations & Expectations"},
      {"HYPT", 0, 1, 0, "Enter Means Data"},
      {"HYPT", 0, 2, 1, "Edit Proportions Data"},
      {"SREG", 0, 0, 0, "Enter Data Values"},
      {"MREG", 0, 0, 1, "Edit Data Values"},
      {"TIMS", 0, 0, 0, "Enter Data Values"},
      {"DBAS", 0, 0, 1, "Edit Data Values"},
  };
  for (const TitleCase& c : cases) {
    TableRun t;
    t.problem(c.module, 2, 3);
    t.m.state.problemOption1 = c.option1;
    t.m.state.problemOption2 = c.option2;
    t.m.state.dataState = c.dataState;
    t.run("");
    const std::string want = c.title;
    EXPECT_EQ(t.text(1, 16, static_cast<int>(want.size()) + 1), want + " ") << c.module;
  }
}

TEST_F(TableTest, WideValuesStayInsideTheirCell) {
  problem("DBAS", 5, 2);
  m.state.dataTable[5][1] = 1e10;  // needs more places than the picture has
  m.state.dataTable[4][1] = -1e10;
  run("");
  EXPECT_EQ(text(5, cellColumn(3), 13), "%-10000000000");
  EXPECT_EQ(text(5, cellColumn(4), 13), "%10000000000 ");
  // Nothing ran into the next row.
  EXPECT_EQ(ch(6, 1), 179);
  EXPECT_EQ(text(6, 14, 2), " 2");
}

// ------------------------------------------------------------ accepting a value

struct EntryCase {
  const char* keys;
  double stored;        // the value in the table afterwards
  const char* message;  // "" when accepted
};

TEST_F(TableTest, AcceptingValues) {
  const EntryCase cases[] = {
      // nine digits take the exponent form, longer than 9 characters
      {"123456789", 7, "The number you entered is too long to fit in table"},
      {"12345678", 7, "The number you entered is too long to fit in table"},
      {"1.2345", 7, "The number you entered is too long to fit in table"},
      {"9999999999999", 7, "Data values must be between -1E+10  and  1E+10"},
      // too long and out of range: the range message wins
      {"12345678901", 7, "Data values must be between -1E+10  and  1E+10"},
      {"-1234567", -1234567, ""},
      {"-", 0, ""},
      {".", 0, ""},
      {"-0", 0, ""},
      // the table keeps the double nearest the typed text
      {"1.234", 1.234, ""},
      {"12345.678", 12345.678, ""},
      {"5000.123", 5000.123, ""},
      {"0.1", 0.1, ""},
      {"-0.125", -0.125, ""},
      // the whole part is floor(x) = -10, one character longer than -9
      {"-9.1234", -9.1234, ""},
      // the checks read the single-precision text: .1 has one decimal, and
      // 10000000001 is 1E+10 in single precision, at the range's edge
      {"0.1000000001", 0.1000000001, ""},
      {"10000000001", 10000000001, ""},
      {"10000000", 1e7, ""},  // 1E+07 is short enough
      {"5-3", 53, ""},        // a minus sign only as the first character
      {"4a5", 45, ""},
      {"45{BS}6", 46, ""},
      {"123{LEFT}{LEFT}9", 19, ""},
      {"45{LEFT}{RIGHT}", 45, ""},
      {"45{UP}{DOWN}{INS}", 45, ""},
  };
  for (const EntryCase& c : cases) {
    TableRun t;
    t.problem("SREG", 2, 3);
    t.m.state.dataTable[1][1] = 7;
    t.run(std::string(c.keys) + "\n");
    EXPECT_EQ(t.value(1, 1), c.stored) << c.keys;
    const std::string message = c.message;
    if (message.empty()) {
      EXPECT_TRUE(t.messages().empty()) << c.keys;
      EXPECT_EQ(t.face.beeps(), 0) << c.keys;
      EXPECT_EQ(t.mark(), std::make_pair(6, 16)) << c.keys;  // advanced down the column
    } else {
      EXPECT_EQ(t.messages(), std::vector<std::string>{message}) << c.keys;
      EXPECT_EQ(t.face.beeps(), 1) << c.keys;
      // The old value is shown again and the cursor stays on it.
      EXPECT_EQ(t.text(5, 17, 12), "       7    ") << c.keys;
      EXPECT_EQ(t.mark(), std::make_pair(5, 16)) << c.keys;
    }
  }
}

TEST_F(TableTest, RefusalMessageIsShownInMiscColourThenThePromptReturns) {
  problem("SREG", 2, 3);
  run("1.2345\n");
  ASSERT_EQ(face.pauses.size(), 1u);
  const Screen& atPause = face.pauses[0];
  EXPECT_EQ(atPause.charAt(23, 23), 'T');
  EXPECT_EQ(atPause.attrAt(23, 23) & 0x0F, kNewEntry.misc);
  EXPECT_EQ(atPause.charAt(22, 23), ' ');  // the message area was cleared first
  EXPECT_EQ(text(22, 23, 56), kPrompt1);
  EXPECT_EQ(text(23, 23, 51), kPrompt2);
  EXPECT_EQ(text(24, 23, 56), blanks(56));
}

TEST_F(TableTest, TypingKeepsAtMostThirteenCharacters) {
  problem("SREG", 2, 3);
  run("11111111111119");
  EXPECT_EQ(text(5, 16, 13), "1111111111111");
  // The cursor stands after the typed text, on the next cell.
  EXPECT_EQ(mark(), std::make_pair(5, 29));
}

TEST_F(TableTest, FullEntryInTheLastVisibleColumnKeepsTheMarkOnScreen) {
  problem("DBAS", 5, 2);
  run("R1234567890129{RIGHT}");
  EXPECT_EQ(text(5, 68, 13), "1234567890129");
  // The cursor stands past column 80: the last typed character carries the mark.
  EXPECT_EQ(mark(), std::make_pair(5, 80));
  EXPECT_EQ(ch(5, 80), '9');
  EXPECT_EQ(ch(6, 1), 179);
}

TEST_F(TableTest, MarkBlinksOnTheTypedCharacterUnderTheCursor) {
  problem("SREG", 2, 3);
  run("45{LEFT}");
  EXPECT_EQ(mark(), std::make_pair(5, 17));
  EXPECT_EQ(ch(5, 17), '5');  // the character itself blinks, it is not covered
  EXPECT_EQ(ch(5, 16), '4');
}

TEST_F(TableTest, EscAndDeletingEveryCharacterRestoreTheCell) {
  problem("SREG", 2, 3);
  m.state.dataTable[1][1] = 7;
  m.state.dataTable[1][2] = 8;
  run("45{ESC}F");
  EXPECT_TRUE(handedOverTo("ZORENTRY"));  // F works again once the value is dropped
  EXPECT_EQ(value(1, 1), 7);
  EXPECT_EQ(text(5, 17, 12), "       7    ");

  TableRun t;
  t.problem("SREG", 2, 3);
  t.m.state.dataTable[1][1] = 7;
  t.run("4{BS}{DOWN}9\n");
  EXPECT_EQ(t.value(1, 1), 7);
  EXPECT_EQ(t.value(1, 2), 9);  // back in the command state, DOWN moved
  EXPECT_EQ(t.text(5, 17, 12), "       7    ");
}

TEST_F(TableTest, FWhileTypingIsIgnored) {
  problem("SREG", 2, 3);
  run("4F");
  EXPECT_EQ(result.how, RunEnd::ScriptEnded);
  EXPECT_EQ(text(5, 16, 1), "4");
  EXPECT_EQ(mark(), std::make_pair(5, 17));

  TableRun t;
  t.problem("SREG", 2, 3);
  t.run("4f5\nf");
  EXPECT_TRUE(t.handedOverTo("ZORENTRY"));
  EXPECT_EQ(t.value(1, 1), 45);
}

// ------------------------------------------------------------ movement

TEST_F(TableTest, DownAndPgDnStopAtTheLastValue) {
  problem("TIMS", 1, 20);
  run("{PGDN}");
  EXPECT_EQ(mark(), std::make_pair(20, 16));  // row 16, still in view
  EXPECT_EQ(text(5, 14, 2), " 1");

  TableRun t;
  t.problem("TIMS", 1, 20);
  t.run("{PGDN}{PGDN}{DOWN}{PGDN}{END}9\n");
  // Row 20 is the last: the view scrolled to rows 5-20 and the cursor stayed.
  EXPECT_EQ(t.text(5, 14, 2), " 5");
  EXPECT_EQ(t.text(20, 14, 2), "20");
  EXPECT_EQ(t.value(1, 20), 9);
  EXPECT_EQ(t.mark(), std::make_pair(20, 16));  // the advance is refused too
  for (int j = 1; j < 20; ++j) EXPECT_EQ(t.value(1, j), 0) << j;
}

TEST_F(TableTest, UpFamilyAndRowScrolling) {
  problem("TIMS", 1, 30);
  for (int j = 1; j <= 30; ++j) m.state.dataTable[1][j] = j;
  // END: view 15-30; PgUp goes up 15 rows to 15 (in view); Up to 14 scrolls.
  run("{END}{PGUP}{UP}");
  EXPECT_EQ(text(5, 14, 2), "14");
  EXPECT_EQ(text(20, 14, 2), "29");
  EXPECT_EQ(mark(), std::make_pair(5, 16));
  EXPECT_EQ(text(5, 17, 12), "      14    ");

  TableRun t;
  t.problem("TIMS", 1, 30);
  t.run("{END}{HOME}{UP}{PGUP}5\n");
  EXPECT_EQ(t.text(5, 14, 2), " 1");
  EXPECT_EQ(t.value(1, 1), 5);
}

TEST_F(TableTest, RowHundredIsLabelledDoubleZero) {
  problem("TIMS", 1, 100);
  run("{END}");
  EXPECT_EQ(text(20, 14, 2), "00");
  EXPECT_EQ(text(19, 14, 2), "99");
  EXPECT_EQ(text(5, 14, 2), "85");
  EXPECT_EQ(mark(), std::make_pair(20, 16));
}

TEST_F(TableTest, RightIsRefusedIntoAShorterColumn) {
  problem("NPAR", 2, 5);
  m.state.pointCount[2] = 3;
  run("{DOWN}{DOWN}{DOWN}{RIGHT}R8\n");
  EXPECT_EQ(value(1, 4), 8);
  EXPECT_EQ(value(2, 4), 0);

  // Within the shorter column's rows the move is allowed, and Left comes back
  // from a shorter column.
  TableRun t;
  t.problem("NPAR", 2, 3);
  t.m.state.pointCount[1] = 5;
  t.m.state.dataState = 1;
  t.run("{DOWN}{DOWN}{RIGHT}1\n{LEFT}2\n{LEFT}3\n");
  EXPECT_EQ(t.value(2, 3), 1);
  EXPECT_EQ(t.value(1, 3), 3);  // the second Left was refused in column 1
}

TEST_F(TableTest, EnterInTheCommandStateMovesDown) {
  problem("SREG", 2, 3);
  m.state.dataState = 1;
  run("\n\n\n4\n");
  EXPECT_EQ(value(1, 3), 4);
}

TEST_F(TableTest, ColumnScrollingWithLAndR) {
  problem("DBAS", 7, 2);
  m.state.dataState = 1;
  run("r");
  // The view shows columns 3-7 with the cursor on the last.
  EXPECT_EQ(text(3, 16, 13), "       V3    ");
  EXPECT_EQ(text(3, cellColumn(4), 13), "       V7    ");
  EXPECT_EQ(mark(), std::make_pair(5, cellColumn(4)));

  TableRun t;
  t.problem("DBAS", 7, 2);
  t.m.state.dataState = 1;
  t.run("R{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}");  // to column 2: the view moves left by one
  EXPECT_EQ(t.text(3, 16, 13), "       V2    ");
  EXPECT_EQ(t.mark(), std::make_pair(5, 16));

  TableRun u;
  u.problem("DBAS", 7, 2);
  u.m.state.dataState = 1;
  u.run("R{DOWN}L6\n");
  EXPECT_EQ(u.text(3, 16, 13), "       V1    ");
  EXPECT_EQ(u.value(1, 2), 6);
}

TEST_F(TableTest, CursorStartsOnTheFirstColumnWithValues) {
  problem("DBAS", 3, 2);
  m.state.pointCount[1] = 0;
  run("{LEFT}5\n");
  EXPECT_EQ(value(2, 1), 5);
  EXPECT_EQ(value(1, 1), 0);
  EXPECT_EQ(text(5, 16, 13), blanks(13));
}

TEST_F(TableTest, NothingCanBeTypedIntoAnEmptyTable) {
  problem("DBAS", 1, 0);
  run("5\n{DOWN}{RIGHT}{INS}F");
  EXPECT_TRUE(handedOverTo("ZORENTRY"));
  EXPECT_EQ(value(1, 1), 0);
  EXPECT_EQ(m.state.pointCount[1], 0);
}

// ------------------------------------------------------------ INS and DEL

TEST_F(TableTest, InsertAndDelete) {
  struct Case {
    const char* keys;
    std::vector<double> before;
    std::vector<double> after;
  };
  const Case cases[] = {
      {"{INS}", {1, 2, 0}, {0, 1, 2}},              // the last value, a 0, makes room
      {"{DOWN}{INS}", {1, 2, 0}, {1, 0, 2}},
      {"{INS}", {1, 2, 3}, {1, 2, 3}},              // refused: 3 would fall off the end
      {"{DOWN}{INS}", {1, 2, 7}, {1, 2, 7}},
      {"{END}{INS}", {1, 2, 3}, {1, 2, 3}},         // refused on the last value
      {"{DEL}", {7, 9}, {9, 0}},                    // row 1 of a two-value column
      {"{DOWN}{DEL}", {7, 9}, {7, 9}},              // refused on the last value
      {"{DEL}", {4}, {4}},                          // refused with one value
      {"{INS}", {4}, {4}},
      {"{DOWN}{DEL}{DEL}", {1, 2, 3, 4}, {1, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    TableRun t;
    const int n = static_cast<int>(c.before.size());
    t.problem("TIMS", 1, n);
    t.m.state.dataState = 1;
    for (int j = 1; j <= n; ++j) t.m.state.dataTable[1][j] = c.before[j - 1];
    t.m.state.dataTable[1][n + 1] = 99;  // beyond the column: never touched
    t.run(c.keys);
    for (int j = 1; j <= n; ++j) {
      EXPECT_EQ(t.value(1, j), c.after[j - 1]) << c.keys << " row " << j;
      // Every shifted cell is shown again.
      const int shown = static_cast<int>(c.after[j - 1]);
      std::string want = blanks(13);
      const std::string digits = std::to_string(shown);
      want.replace(9 - digits.size(), digits.size(), digits);
      EXPECT_EQ(t.text(4 + j, 17, 12), want.substr(1)) << c.keys << " row " << j;
    }
    EXPECT_EQ(t.value(1, n + 1), 99) << c.keys;
    EXPECT_EQ(t.m.state.pointCount[1], n) << c.keys;
  }
}

// ------------------------------------------------------------ the advance

TEST_F(TableTest, AdvanceDownColumnsThenToTheNextColumn) {
  problem("SREG", 2, 3);
  run("1\n2\n3\n4\n5\n6\n7\nF");
  EXPECT_TRUE(handedOverTo("ZORENTRY"));
  EXPECT_EQ(value(1, 1), 1);
  EXPECT_EQ(value(1, 2), 2);
  EXPECT_EQ(value(1, 3), 3);
  EXPECT_EQ(value(2, 1), 4);
  EXPECT_EQ(value(2, 2), 5);
  EXPECT_EQ(value(2, 3), 7);  // the cursor stays on the last value of the last column
}

TEST_F(TableTest, AdvanceAcrossRowsThenToTheNextRow) {
  problem("DSTA", 3, 2);
  m.state.problemOption1 = 1;
  run("1\n2\n3\n4\n5\n6\n7\n");
  EXPECT_EQ(value(1, 1), 1);
  EXPECT_EQ(value(2, 1), 2);
  EXPECT_EQ(value(3, 1), 3);
  EXPECT_EQ(value(1, 2), 4);
  EXPECT_EQ(value(2, 2), 5);
  EXPECT_EQ(value(3, 2), 7);
}

TEST_F(TableTest, AdvanceScrollsTheView) {
  // Across six columns: the sixth scrolls right, the next row scrolls back.
  problem("CHIS", 6, 2);
  run("1\n2\n3\n4\n5\n");
  EXPECT_EQ(text(3, 16, 13), "       V2    ");
  EXPECT_EQ(text(5, cellColumn(3), 13), "        5    ");
  EXPECT_EQ(mark(), std::make_pair(5, cellColumn(4)));
  TableRun t;
  t.problem("CHIS", 6, 2);
  t.run("1\n2\n3\n4\n5\n6\n7\n");
  EXPECT_EQ(t.text(3, 16, 13), "       V1    ");
  EXPECT_EQ(t.value(6, 1), 6);
  EXPECT_EQ(t.value(1, 2), 7);
  EXPECT_EQ(t.mark(), std::make_pair(6, cellColumn(1)));

  // Down one column of 20: the seventeenth value scrolls the view down.
  TableRun u;
  u.problem("TIMS", 1, 20);
  std::string keys;
  for (int i = 1; i <= 17; ++i) keys += std::to_string(i) + "\n";
  u.run(keys);
  EXPECT_EQ(u.text(5, 14, 2), " 3");
  EXPECT_EQ(u.text(19, 14, 2), "17");
  EXPECT_EQ(u.text(19, 17, 12), "      17    ");
  EXPECT_EQ(u.mark(), std::make_pair(20, 16));
}

TEST_F(TableTest, AValueChangedOutOfViewShowsNewWhenScrolledBack) {
  // Rows 1-16 are drawn, then 5-20, then 1-16 again: row 2 was changed
  // meanwhile, by a DEL that moved the values below it up.
  problem("TIMS", 1, 20);
  m.state.dataState = 1;
  for (int j = 1; j <= 20; ++j) m.state.dataTable[1][j] = j * 1.5;
  run("{END}{HOME}{DOWN}{DEL}{END}{HOME}");
  EXPECT_EQ(value(1, 2), 4.5);
  EXPECT_EQ(text(6, 17, 12), "       4.500");
  EXPECT_EQ(text(7, 17, 12), "       6    ");
  EXPECT_EQ(text(20, 17, 12), "      25.500");
}

TEST_F(TableTest, NextColumnAfterTheLastValueScrollsToTheTop) {
  problem("DBAS", 2, 20);
  std::string keys = "{END}";
  keys += "5\n";  // row 20 of column 1, then row 1 of column 2
  run(keys + "6\n");
  EXPECT_EQ(value(1, 20), 5);
  EXPECT_EQ(value(2, 1), 6);
  EXPECT_EQ(text(5, 14, 2), " 1");
  EXPECT_EQ(mark(), std::make_pair(6, cellColumn(1)));
}

TEST_F(TableTest, EditingKeepsTheCursorAfterAValue) {
  problem("DSTA", 1, 3);
  m.state.dataState = 1;
  m.state.dataTable[1][2] = 8;
  run("5\n6\nF");
  EXPECT_EQ(value(1, 1), 6);
  EXPECT_EQ(value(1, 2), 8);
  EXPECT_TRUE(handedOverTo("ZORENTRY"));
  EXPECT_EQ(m.state.entryMode, "EDIT");
  EXPECT_EQ(m.state.dataState, 1);
}

// ------------------------------------------------------------ every module's table

struct ModuleCase {
  const char* module;
  int option1;
  int option2;
  int columns;
  int points;
  bool acrossRows;
  const char* next;
};

TEST_F(TableTest, EveryModuleTableIsTypedCorrectedAndHandedOver) {
  const ModuleCase cases[] = {
      {"DBAS", 0, 0, 3, 4, false, "ZORENTRY"},  {"DSTA", 0, 0, 1, 5, true, "ZORENTRY"},
      {"DSTA", 1, 0, 3, 4, true, "ZORENTRY"},   {"HYPT", 0, 1, 2, 5, false, "ZORHYPT"},
      {"HYPT", 0, 2, 2, 6, false, "ZORHYPT"},   {"CHIS", 1, 0, 2, 4, true, "ZORENTRY"},
      {"CHIS", 0, 0, 6, 3, true, "ZORENTRY"},   {"SREG", 0, 0, 2, 4, false, "ZORENTRY"},
      {"MREG", 0, 0, 3, 5, false, "ZORENTRY"},  {"NPAR", 3, 0, 2, 4, false, "ZORENTRY"},
      {"TIMS", 0, 0, 1, 20, false, "ZORENTRY"}, {"ANOV", 0, 0, 3, 3, false, "ZORENTRY"},
  };
  for (const ModuleCase& c : cases) {
    TableRun t;
    t.problem(c.module, c.columns, c.points);
    t.m.state.problemOption1 = c.option1;
    t.m.state.problemOption2 = c.option2;
    const bool proportions = std::string(c.module) == "HYPT" && c.option2 == 2;
    auto typed = [&](int k, int j) {
      const int index = c.acrossRows ? (j - 1) * c.columns + k : (k - 1) * c.points + j;
      return proportions ? static_cast<double>(index % 2) : index + 0.75;
    };
    auto typedText = [&](double v) {
      return proportions ? std::to_string(static_cast<int>(v)) : std::to_string(static_cast<int>(v)) + ".75";
    };
    std::string keys;
    for (int outer = 1; outer <= (c.acrossRows ? c.points : c.columns); ++outer) {
      for (int inner = 1; inner <= (c.acrossRows ? c.columns : c.points); ++inner) {
        keys += typedText(c.acrossRows ? typed(inner, outer) : typed(outer, inner)) + "\n";
      }
    }
    // Back to the first cell and correct it.
    const double corrected = proportions ? 0 : -7;
    keys += std::string("{HOME}L") + (proportions ? "0" : "-7") + "\nF";
    t.run(keys);
    ASSERT_TRUE(t.handedOverTo(c.next)) << c.module << " " << c.option1 << " " << c.option2;
    EXPECT_EQ(t.m.state.entryMode, "NEW") << c.module;
    EXPECT_EQ(t.m.state.dataState, 1) << c.module;
    EXPECT_EQ(t.m.state.columnCount, c.columns) << c.module;
    for (int k = 1; k <= c.columns; ++k) {
      EXPECT_EQ(t.m.state.pointCount[k], c.points) << c.module;
      for (int j = 1; j <= c.points; ++j) {
        const double want = k == 1 && j == 1 ? corrected : typed(k, j);
        EXPECT_EQ(t.value(k, j), want) << c.module << " " << c.option1 << " column " << k << " row " << j;
      }
    }
    EXPECT_TRUE(t.messages().empty()) << c.module;
  }
}

TEST_F(TableTest, HandOverByModuleAndMode) {
  const struct {
    const char* module;
    int dataState;
    const char* next;
    const char* mode;
  } cases[] = {
      {"DSTA", 0, "ZORENTRY", "NEW"}, {"DSTA", 1, "ZORENTRY", "EDIT"}, {"DSTA", 2, "ZORENTRY", "EDIT"},
      {"HYPT", 0, "ZORHYPT", "NEW"},  {"HYPT", 1, "ZORENTRY", "EDIT"}, {"TIMS", 1, "ZORENTRY", "EDIT"},
  };
  for (const auto& c : cases) {
    TableRun t;
    t.problem(c.module, 1, 3);
    t.m.state.problemOption2 = 1;
    t.m.state.dataState = c.dataState;
    t.run("F");
    EXPECT_TRUE(t.handedOverTo(c.next)) << c.module << " " << c.dataState;
    EXPECT_EQ(t.m.state.entryMode, c.mode) << c.module << " " << c.dataState;
    EXPECT_EQ(t.m.state.dataState, 1);
  }
}

TEST_F(TableTest, MissingProgramShowsTheTablesOwnProgramDiskMessage) {
  std::filesystem::remove(m.drivePath('A') / "ZORENTRY.EXE");
  problem("SREG", 2, 3);
  run("F\n\n");
  EXPECT_EQ(result.how, RunEnd::ScriptEnded);  // still asking after every ENTER
  EXPECT_EQ(text(11, 21, 39), std::string(39, '%'));
  EXPECT_EQ(text(14, 21, 39), std::string(39, '%'));
  EXPECT_EQ(text(12, 21, 2), "%%");
  EXPECT_EQ(text(13, 58, 2), "%%");
  EXPECT_EQ(text(12, 24, 30), "Insert PROGRAM disk in drive A");
  EXPECT_EQ(text(13, 35, 10), "hit ENTER ");
  EXPECT_EQ(fg(11, 21), m.state.miscColor[6]);
  EXPECT_EQ(fg(12, 24), m.state.messageColor[6]);
  // No block box: the table stays around the message.
  EXPECT_EQ(ch(12, 1), 179);
  EXPECT_EQ(text(10, 21, 38), blanks(38));
  EXPECT_EQ(text(1, 16, 17), "Enter Data Values");
}

}  // namespace
}  // namespace zor::test
