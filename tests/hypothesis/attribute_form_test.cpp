// The attribute form: its screen, the item skipping and wrapping, the
// dependent display and the checks when F is pressed.
#include "tests/hypothesis/hypt_fixture.h"

namespace zor::test {
namespace {

// The rows of items 1 to 9.
constexpr int kRow[10] = {0, 7, 8, 10, 12, 13, 15, 16, 17, 19};

TEST_F(HyptTest, NewProblemFormLayout) {
  keyboard();
  expectWaiting(run(""));
  const SharedState& s = m.state;
  EXPECT_EQ(m.row(3), "            Hypothesis Testing - Problem Set Up for KeyBoard Entry              ");
  EXPECT_EQ(m.text(6, 1, 66), " ┌─────────────────────────────────────────────────┬─────────────┐");
  EXPECT_EQ(m.text(7, 1, 66), " │Testing:    [1]One Sided       [2]Two Sided      │?█           │");
  EXPECT_EQ(m.text(9, 2, 51), "├─────────────────────────────────────────────────┤");
  EXPECT_EQ(m.text(13, 2, 51), "│                                                 │");  // the proportion note is hidden
  EXPECT_EQ(m.text(16, 15, 31), "[M]Matched Samples [U]Unmatched");
  EXPECT_EQ(m.text(17, 15, 24), "   Equal Variances [Y/N]");
  EXPECT_EQ(m.text(19, 3, 17), "Null Hypothesis: ");
  EXPECT_EQ(m.text(20, 2, 65), "└─────────────────────────────────────────────────┴─────────────┘");
  EXPECT_EQ(m.row(21), "▀▀▀▀▀▀▀▀▀█▀▀▀▀▀▀▀▀▀▀▀▀▀█▀▀▀▀▀▀▀▀▀▀▀█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
  EXPECT_EQ(m.text(22, 1, 75), " Use ↑ ↓ █ Press  ◄─┘  █ Enter  F  █   Type one of the bracketed characters");
  EXPECT_EQ(m.text(23, 1, 75), " to move █ to complete █ when all  █   to set option for problem attribute.");
  EXPECT_EQ(m.text(24, 1, 36), " cursor. █ each entry. █ finished. █");
  EXPECT_EQ(m.text(25, 1, 36), "         █             █           █");
  const int k = kind::kNewEntry;
  EXPECT_EQ(m.fg(6, 2), s.border[k]);
  EXPECT_EQ(m.fg(21, 5), s.border[k]);
  EXPECT_EQ(m.fg(7, 3), s.messageColor[k]);
  EXPECT_EQ(m.fg(22, 2), s.inputColor[k]);
  EXPECT_EQ(m.fg(22, 33), s.miscColor[k]);
  EXPECT_EQ(m.fg(22, 40), s.inputColor[k]);
}

TEST_F(HyptTest, AnswersAndTheItemsThatDependOnThem) {
  keyboard();
  s().criticalF = 0.5;
  // one sided, lower limit, sample variance, proportions, two populations, matched
  expectWaiting(run("1\nL\nS\nP\n2\nM\n"));
  EXPECT_EQ(m.text(7, 53, 6), "  1   ");
  EXPECT_EQ(m.text(8, 15, 33), "[L]Lower Limit     [U]Upper Limit");
  EXPECT_EQ(m.text(8, 55, 4), "L   ");
  EXPECT_EQ(m.text(10, 55, 4), "S   ");
  EXPECT_EQ(m.text(12, 55, 4), "P   ");
  EXPECT_EQ(m.text(13, 3, 47), "Proportion data consists of values from 0 to 1.");
  EXPECT_EQ(m.text(15, 55, 4), "2   ");
  EXPECT_EQ(m.text(16, 55, 4), "M   ");
  EXPECT_EQ(m.text(17, 3, 49), std::string(49, ' '));  // matched samples: no equal-variances item
  EXPECT_EQ(m.text(17, 55, 4), "    ");
  EXPECT_EQ(m.console.row(), kRow[9]);  // item 8 skipped
  EXPECT_EQ(m.text(22, 40, 36), "Enter a numeric value for statistic.");
  EXPECT_EQ(m.text(23, 40, 36), std::string(36, ' '));
  // The null hypothesis is offered as typed text.
  EXPECT_EQ(m.text(19, 53, 5), "? .5_");
}

TEST_F(HyptTest, NullHypothesisPictures) {
  const struct {
    double value;
    const char* shown;
  } cases[] = {{0.5, "      0.500"}, {28000, "  28000    "}, {-12.25, "    -12.250"}, {0, "      0    "},
               // the value typed, not the single nearest it (98765.4296875)
               {98765.432, "  98765.432"}, {41.9999999, "     42    "},
               // too wide for the picture: "%" and the value, without the
               // blanks around it when they would push it over the border, in
               // exponent form when even then the 11 columns can't hold it
               {123456, "%123456    "}, {123456.5f, "%123456.500"}, {123456792, "%123456792 "},
               {1234567936, "%1234567936"}, {-1234567936, "%-1.235E+09"}, {1e10f, "%1E+10     "},
               {-1234567.5f, "%-1.235E+06"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TestMachine fresh;
    m.state = fresh.state;
    SetUp();
    keyboard();
    s().criticalF = c.value;
    expectWaiting(run(""));
    EXPECT_EQ(m.text(19, 55, 11), c.shown);
    EXPECT_EQ(m.text(19, 66, 1), "│");
  }
}

TEST_F(HyptTest, OneSidedThenTwoSidedBlanksTheLimitAndClearsIt) {
  keyboard();
  const RunResult r = run("1\nU\n{UP}{UP}2\nS\nM\n1\n50\nF");
  expectWaiting(r);  // at the raw-or-summary question
  EXPECT_EQ(s().setupList[3], 2);
  EXPECT_EQ(s().setupList[4], 0);
  EXPECT_EQ(m.text(8, 15, 33), std::string(33, ' '));
  EXPECT_EQ(m.text(8, 55, 4), "    ");
  EXPECT_EQ(s().formLabels[5], "Two Sided");
}

struct MoveCase {
  const char* keys;
  int item;  // where the cursor stands afterwards
};

class ItemMoves : public HyptTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ItemMoves, SkipAndWrap) {
  keyboard();
  expectWaiting(run(GetParam().keys));
  EXPECT_EQ(m.console.row(), kRow[GetParam().item]) << m.screen();
  // Only the field being answered shows the input mark.
  for (int item = 1; item <= 9; ++item) {
    if (item != GetParam().item && item != 5) {
      EXPECT_NE(m.text(kRow[item], 53, 1), "?") << "item " << item;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    NewProblem, ItemMoves,
    ::testing::Values(MoveCase{"", 1}, MoveCase{"1\n", 2}, MoveCase{"2\n", 3},  // two sided: no limit
                      MoveCase{"{UP}", 9}, MoveCase{"{UP}{DOWN}", 1},           // the items wrap
                      MoveCase{"{DOWN}{DOWN}{DOWN}", 4}, MoveCase{"{DOWN}{DOWN}{DOWN}{DOWN}", 6},  // the note is skipped
                      MoveCase{"{UP}{UP}{UP}{UP}{UP}", 4},
                      MoveCase{"2\nS\nM\n1\n", 9},    // one population: no samples items
                      MoveCase{"2\nS\nM\n2\nM\n", 9}, // matched: no equal variances
                      MoveCase{"2\nS\nM\n2\nU\n", 8}, MoveCase{"2\nS\nM\n2\nU\nY\n", 9},
                      MoveCase{"x\n\n3\n", 1},       // refused answers are asked again
                      MoveCase{"{DOWN}{DOWN}s\n", 4}));     // letters are upper-cased

TEST_F(HyptTest, AnEmptyEnterKeepsTheOfferedAnswer) {
  keyboard();
  s().setupList[3] = 2;
  expectWaiting(run("\n"));
  EXPECT_EQ(s().setupList[3], 2);
  EXPECT_EQ(m.console.row(), kRow[3]);
}

TEST_F(HyptTest, NullHypothesisRefusesZeroWrittenOtherwiseAndTakesZero) {
  const struct {
    const char* keys;
    float value;
    int item;
  } cases[] = {
      // 0.0, 00 and an empty answer are asked again, each time offering the
      // value still in memory (Backspace takes it away).
      {"{UP}{BS}0.0\n00\n{BS}\n-2,5\n", -25, 1},
      {"{UP}{BS}0.0\n\n", 7, 1},
      {"{UP}{BS}0\n", 0, 1},
      {"{UP}\n", 7, 1},  // ENTER keeps the offered value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TestMachine fresh;
    m.state = fresh.state;
    SetUp();
    keyboard();
    s().criticalF = 7;
    expectWaiting(run(c.keys));
    EXPECT_EQ(s().criticalF, c.value);
    EXPECT_EQ(m.console.row(), kRow[c.item]);
  }
}

TEST_F(HyptTest, NullHypothesisKeepsEveryTypedDigit) {
  const struct {
    const char* typed;
    double value;
  } cases[] = {{"98765.432", 98765.432}, {"1234567.3", 1234567.3}, {"123456789.5", 123456789.5},
               {"-.000123456789", -0.000123456789}, {"1,234,567.25", 1234567.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TestMachine fresh;
    m.state = fresh.state;
    SetUp();
    keyboard();
    expectWaiting(run(std::string("{UP}") + c.typed + "\n"));
    EXPECT_EQ(s().criticalF, c.value);
  }
  // Editing offers the value as it was typed.
  TestMachine fresh;
  m.state = fresh.state;
  SetUp();
  keyboard();
  s().criticalF = 1234567.3;
  expectWaiting(run("{UP}"));
  EXPECT_EQ(m.text(19, 53, 11), "? 1234567.3") << m.screen();
}

TEST_F(HyptTest, ProportionsTakeANullHypothesisBetweenZeroAndOne) {
  keyboard();
  expectWaiting(run("{DOWN}{DOWN}{DOWN}P\n{UP}{UP}{UP}{UP}{UP}1.5\n.25\n"));
  EXPECT_EQ(s().criticalF, 0.25);
}

TEST_F(HyptTest, FinishingWithAttributesUnsetStartsAgainAtItemOne) {
  keyboard();
  const RunResult r = run("2\nS\nF");
  expectWaiting(r);
  EXPECT_EQ(m.beeps(), 1);
  EXPECT_EQ(m.console.row(), kRow[1]);
  EXPECT_EQ(m.lastProgram(), "ZORHYPT");
}

TEST_F(HyptTest, ProportionsWithANullHypothesisOfFiftyAreEditedAgain) {
  keyboard();
  s().criticalF = 50;
  expectWaiting(run("2\nS\nP\n1\nF"));
  EXPECT_EQ(m.beeps(), 1);
  EXPECT_EQ(m.console.row(), kRow[1]);
  EXPECT_EQ(s().criticalF, 50.0);
  EXPECT_EQ(s().problemOption2, 2);
}

TEST_F(HyptTest, TwoPopulationsOneSidedAskWhetherToProceed) {
  keyboard();
  expectWaiting(run("1\nU\nS\nM\n2\nU\nY\n0\nF"));
  EXPECT_EQ(m.text(22, 40, 36), "Testing for 2 populations normally  ");
  EXPECT_EQ(m.text(23, 40, 26), "is 2 sided. Proceed? Y/N: ");
  EXPECT_EQ(m.text(23, 66, 2), "?█");
}

TEST_F(HyptTest, TwoPopulationsOneSidedNoGoesBackToTheForm) {
  keyboard();
  expectWaiting(run("1\nU\nS\nM\n2\nU\nY\n0\nFN\n"));
  EXPECT_EQ(m.console.row(), kRow[1]);
  EXPECT_EQ(m.text(22, 40, 36), "Type one of the bracketed characters");
}

TEST_F(HyptTest, TwoPopulationsOneSidedYesGoesOn) {
  keyboard();
  expectWaiting(run("1\nU\nS\nM\n2\nU\nY\n0\nFY\n"));
  EXPECT_TRUE(m.shows("Raw or Summary Data? R or S and ")) << m.screen();
  EXPECT_EQ(s().formLabels[5], "One Sided - Upper Limit");
}

}  // namespace
}  // namespace zor::test
