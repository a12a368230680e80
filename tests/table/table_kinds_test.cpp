// The table kinds beside the standard grid: raw proportions, the
// correlation matrix with means and standard deviations, the Bayesian
// conditional and prior tables, and the two-factor grouped grid.
#include <gtest/gtest.h>

#include "framework/numbers.h"
#include "tests/table/table_fixture.h"

namespace zor::test {
namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

const std::string kMessage5 = "Value for each intersection must be one (1)";
const std::string kMessage6 = "All standard deviations must be positive";
const std::string kMessage8 = "Prior Probabilities must total one (1) !";
const std::string kMessage9 = "Raw Proportion data values: 0=no  OR  1=yes";

// ------------------------------------------------------------ raw proportions

class ProportionsTest : public TableTest {
 protected:
  void proportionsProblem(int points) {
    problem("HYPT", 1, points);
    m.state.problemOption2 = 2;
  }
};

TEST_F(ProportionsTest, NarrowLayout) {
  proportionsProblem(4);
  m.state.dataTable[1][2] = 1;
  run("");
  EXPECT_EQ(text(1, 16, 22), "Enter Proportions Data");
  EXPECT_EQ(text(3, 20, 6), " V1   ");
  EXPECT_EQ(text(5, 14, 6), "  1   ");
  EXPECT_EQ(text(8, 14, 6), "  4   ");
  EXPECT_EQ(text(9, 14, 6), blanks(6));
  EXPECT_EQ(mark(), std::make_pair(5, 20));  // first cell at column 20
  EXPECT_EQ(text(5, 21, 5), "0    ");
  EXPECT_EQ(text(6, 20, 6), " 1    ");
  EXPECT_EQ(text(6, 26, 6), blanks(6));
}

TEST_F(ProportionsTest, OnlyZeroOrOneIsAccepted) {
  const struct {
    const char* keys;
    double stored;
    bool refused;
  } cases[] = {
      {"2", 1, true},   {".5", 1, true}, {"-1", 1, true}, {"10", 1, true}, {"0", 0, false},
      {"1", 1, false},  {"-", 0, false},
      {"0.5", 0, false},  // two characters only: the 5 is not taken
  };
  for (const auto& c : cases) {
    TableRun t;
    t.problem("HYPT", 1, 3);
    t.m.state.problemOption2 = 2;
    t.m.state.dataTable[1][1] = 1;
    t.run(std::string(c.keys) + "\n");
    EXPECT_EQ(t.value(1, 1), c.stored) << c.keys;
    if (c.refused) {
      EXPECT_EQ(t.messages(), std::vector<std::string>{kMessage9}) << c.keys;
      EXPECT_EQ(t.text(5, 21, 5), "1    ") << c.keys;  // the old value again, the cursor on it
      EXPECT_EQ(t.mark(), std::make_pair(5, 20)) << c.keys;
    } else {
      EXPECT_TRUE(t.messages().empty()) << c.keys;
    }
  }
}

// ------------------------------------------------------------ correlation data

class CorrelationTest : public TableTest {
 protected:
  // A new correlation problem of three variables and 20 observations.
  void correlationProblem() {
    problem("MREG", 3, 20);
    m.state.problemOption1 = 1;
    m.state.columnName[1] = "X1";
    m.state.columnName[2] = "X2";
    m.state.columnName[3] = "Y";
  }
};

TEST_F(CorrelationTest, TriangleLayout) {
  correlationProblem();
  run("");
  EXPECT_EQ(text(1, 16, 31), "Enter Correlation Coefficients ");
  EXPECT_EQ(text(3, 20, 18), " X1    X2    Y    ");
  EXPECT_EQ(text(5, 14, 6), " X1   ");
  EXPECT_EQ(text(7, 14, 6), " Y    ");
  EXPECT_EQ(text(8, 14, 24), blanks(24));  // three rows only
  EXPECT_EQ(mark(), std::make_pair(5, 20));
  EXPECT_EQ(text(5, 21, 5), "1    ");
  EXPECT_EQ(text(5, 26, 12), " 0     0    ");
  // Column i shows rows 1..i; the diagonal starts at 1.
  EXPECT_EQ(text(6, 20, 18), "       1     0    ");
  EXPECT_EQ(text(7, 20, 18), "             1    ");
  EXPECT_EQ(m.state.pointCount[1], 1);
  EXPECT_EQ(m.state.pointCount[3], 3);
  EXPECT_EQ(m.state.observationCount, 20);
}

TEST_F(CorrelationTest, MatrixMeansAndDeviationsAreTypedAndStored) {
  correlationProblem();
  // The rows across, each from its diagonal: after the last value of a row
  // the next row's first cell, so the values typed one after another are
  // the matrix row by row; then the means and deviations across their rows.
  run("1\n.5\n.3\n1\n.4\n1\nF10\n2\n20\n3\n30\n4\nF");
  ASSERT_TRUE(handedOverTo("ZORENTRY"));
  const SharedState& s = m.state;
  EXPECT_EQ(s.entryMode, "NEW");
  EXPECT_EQ(s.dataState, 1);
  EXPECT_EQ(s.columnCount, 3);
  EXPECT_EQ(s.observationCount, 20);
  EXPECT_EQ(s.columnName[1], "X1");
  EXPECT_EQ(s.columnName[2], "X2");
  const float want[4][6] = {
      {},
      {0, 1, .5f, .3f, 10, 2},
      {0, .5f, 1, .4f, 20, 3},
      {0, .3f, .4f, 1, 30, 4},
  };
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(s.pointCount[i], 5);
    for (int j = 1; j <= 5; ++j) {
      EXPECT_EQ(s.summaryMatrix[i][j], want[i][j]) << i << "," << j;
      // The data table (what a data file holds) keeps the decimals typed.
      EXPECT_EQ(s.dataTable[i][j], asTyped(want[i][j])) << i << "," << j;
    }
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(CorrelationTest, MeansTableLayout) {
  correlationProblem();
  run("F");
  EXPECT_EQ(text(1, 16, 28), "Enter Means & Standard Dev.s");
  EXPECT_EQ(text(3, 16, 26), "       MEAN         DEV.  ");
  EXPECT_EQ(text(3, 42, 13), blanks(13));  // two columns shown
  EXPECT_EQ(text(5, 14, 2), "X1");
  EXPECT_EQ(text(7, 14, 2), "Y ");
  EXPECT_EQ(text(8, 14, 2), "  ");
  EXPECT_EQ(text(6, 16, 26), "        0            0    ");
}

TEST_F(CorrelationTest, DiagonalMustBeOne) {
  correlationProblem();
  // (2,2) becomes .9: message 5, back to row 1 column 1, where R, DOWN and
  // LEFT reach (2,2) again.
  run("{RIGHT}{DOWN}.9\nFR{DOWN}{LEFT}1\nFF");
  EXPECT_EQ(messages(), std::vector<std::string>{kMessage5});
  ASSERT_TRUE(handedOverTo("ZORENTRY"));
  EXPECT_EQ(m.state.summaryMatrix[2][2], 1.0f);
}

TEST_F(CorrelationTest, ValuesOutsideMinusOneToOneAreRefused) {
  correlationProblem();
  run("{RIGHT}2\n-1.5\n-.75\n");
  EXPECT_EQ(messages(), (std::vector<std::string>{"Data values must be between -1  and  1",
                                                  "Data values must be between -1  and  1"}));
  EXPECT_EQ(value(2, 1), -0.75);
}

TEST_F(CorrelationTest, NegativeDeviationIsRefusedZeroPasses) {
  correlationProblem();
  run("F{RIGHT}-.1\nF{RIGHT}0\nF");
  EXPECT_EQ(messages(), std::vector<std::string>{kMessage6});
  ASSERT_TRUE(handedOverTo("ZORENTRY"));
  EXPECT_EQ(m.state.summaryMatrix[1][5], 0.0f);
}

TEST_F(CorrelationTest, EditShowsTheStoredMatrix) {
  correlationProblem();
  SharedState& s = m.state;
  s.dataState = 1;
  s.observationCount = 30;
  const float matrix[4][6] = {{}, {0, 1, .25f, -.5f, 3, 1}, {0, .25f, 1, .75f, 4, 2}, {0, -.5f, .75f, 1, 5, 3}};
  for (int i = 1; i <= 3; ++i) {
    s.pointCount[i] = 5;
    for (int j = 1; j <= 5; ++j) {
      s.summaryMatrix[i][j] = matrix[i][j];
      s.dataTable[i][j] = matrix[i][j];
    }
  }
  run("");
  EXPECT_EQ(text(1, 16, 30), "Edit Correlation Coefficients ");
  EXPECT_EQ(text(5, 26, 12), " 0.250-0.500");
  EXPECT_EQ(text(6, 32, 6), " 0.750");

  TableRun t;
  t.m.state = m.state;
  t.m.state.dataState = 1;
  t.m.state.columnCount = 3;
  for (int i = 1; i <= 3; ++i) t.m.state.pointCount[i] = 5;
  t.run("FF");
  ASSERT_TRUE(t.handedOverTo("ZORENTRY"));
  EXPECT_EQ(t.m.state.entryMode, "EDIT");
  EXPECT_EQ(t.m.state.observationCount, 30);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(t.m.state.summaryMatrix[i][j], matrix[i][j]) << i << "," << j;
  }
}

TEST_F(CorrelationTest, AnEditKeepsEveryDigitOfAFetchedMatrix) {
  // A fetched file's correlations, means and deviations with more digits
  // than a single holds. The means grid takes the data table's first two
  // columns while it is edited; the correlations of variables 1 and 2 that
  // stood there come back with their own digits, not those of the means.
  correlationProblem();
  SharedState& s = m.state;
  s.dataState = 1;
  const double matrix[4][6] = {{},
                               {0, 1, .123456789, -.5, 1.00000001, 2.5},
                               {0, .123456789, 1, .987654321, 7, .123456789},
                               {0, -.5, .987654321, 1, 3.25, 4}};
  for (int i = 1; i <= 3; ++i) {
    s.pointCount[i] = 5;
    for (int j = 1; j <= 5; ++j) {
      s.summaryMatrix[i][j] = static_cast<float>(matrix[i][j]);
      s.dataTable[i][j] = matrix[i][j];
    }
  }
  run("FF");
  ASSERT_TRUE(handedOverTo("ZORENTRY"));
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(s.dataTable[i][j], matrix[i][j]) << i << "," << j;
  }
}

// ------------------------------------------------------------ Bayesian tables

class BayesTest : public TableTest {
 protected:
  // A new problem of `states` states and `predictions` predictions, as the
  // Bayesian set-up leaves it.
  void bayesProblem(int states, int predictions) {
    problem("BAYN", predictions, 0);
    for (int k = 1; k <= 25; ++k) m.state.columnName[k] = "";
    m.state.observationCount = states;
  }
};

TEST_F(BayesTest, ConditionalTableLayout) {
  bayesProblem(2, 3);
  run("");
  EXPECT_EQ(text(1, 16, 31), "Enter Conditional Probabilities");
  EXPECT_EQ(text(3, 21, 21), "P 1    P 2    P 3    ");
  EXPECT_EQ(text(5, 14, 7), " S 1   ");
  EXPECT_EQ(text(6, 14, 7), " S 2   ");
  EXPECT_EQ(text(7, 14, 7), blanks(7));
  EXPECT_EQ(mark(), std::make_pair(5, 21));
  EXPECT_EQ(text(5, 22, 6), "0     ");
  EXPECT_EQ(text(5, 28, 14), " 0      0     ");
  EXPECT_EQ(text(5, 42, 7), blanks(7));
}

TEST_F(BayesTest, TablesAreTypedCheckedAndKept) {
  bayesProblem(2, 2);
  run(".9\n.1\n.2\n.8\nF.9\n.1\nF");
  ASSERT_TRUE(handedOverTo("ZORBAYN"));
  const SharedState& s = m.state;
  EXPECT_EQ(s.entryMode, "NEW");
  EXPECT_EQ(s.dataState, 1);
  EXPECT_EQ(s.columnCount, 2);
  EXPECT_EQ(s.observationCount, 2);
  // Conditional table in points 40-59, priors in points 80-99 of column 1.
  EXPECT_EQ(s.dataTable[1][40], .9);
  EXPECT_EQ(s.dataTable[2][40], .1);
  EXPECT_EQ(s.dataTable[1][41], .2);
  EXPECT_EQ(s.dataTable[2][41], .8);
  EXPECT_EQ(s.dataTable[1][80], .9);
  EXPECT_EQ(s.dataTable[1][81], .1);
  // The visible part of the table is empty.
  for (int k = 1; k <= 20; ++k) {
    for (int j = 1; j <= 20; ++j) EXPECT_EQ(s.dataTable[k][j], 0) << k << "," << j;
  }
  for (int k = 1; k <= 19; ++k) EXPECT_EQ(s.pointCount[k], 0) << k;
  EXPECT_TRUE(messages().empty());
}

TEST_F(BayesTest, PriorTableLayout) {
  bayesProblem(2, 2);
  run(".9\n.1\n.2\n.8\nF");
  EXPECT_EQ(text(1, 16, 24), "Enter  Prior Predictions");
  EXPECT_EQ(text(3, 21, 14), blanks(14));
  EXPECT_EQ(text(5, 14, 7), " S 1   ");
  EXPECT_EQ(text(6, 14, 7), " S 2   ");
  EXPECT_EQ(text(5, 22, 6), "0     ");
  EXPECT_EQ(text(6, 21, 7), " 0     ");
  EXPECT_EQ(text(5, 28, 7), blanks(7));  // one column
  EXPECT_EQ(mark(), std::make_pair(5, 21));
}

TEST_F(BayesTest, ConditionalRowsMustTotalOne) {
  bayesProblem(2, 2);
  // Row 1 totals .99995 and passes; row 2 totals .9998 and is named.
  run(".5\n.49995\n.5\n.4998\nF{DOWN}{RIGHT}.5\nF1\n0\nF");
  EXPECT_EQ(messages(), std::vector<std::string>{"Row 2  totals .9998"});
  ASSERT_TRUE(handedOverTo("ZORBAYN"));
  EXPECT_EQ(m.state.dataTable[2][41], 0.5);
}

TEST_F(BayesTest, PriorsMustTotalOne) {
  bayesProblem(2, 1);
  run("1\n1\nF.5\n.4\nF{DOWN}.5\nF");
  EXPECT_EQ(messages(), std::vector<std::string>{kMessage8});
  ASSERT_TRUE(handedOverTo("ZORBAYN"));
  EXPECT_EQ(m.state.dataTable[1][80], 0.5);
  EXPECT_EQ(m.state.dataTable[1][81], 0.5);
}

TEST_F(BayesTest, EditShowsTheKeptTables) {
  bayesProblem(2, 2);
  SharedState& s = m.state;
  s.dataState = 1;
  s.pointCount[20] = 2;
  s.columnName[1] = " ";
  const double conditional[3][3] = {{}, {0, .9f, .2f}, {0, .1f, .8f}};  // [prediction][state]
  for (int k = 1; k <= 2; ++k) {
    for (int j = 1; j <= 2; ++j) s.dataTable[k][39 + j] = conditional[k][j];
  }
  s.dataTable[1][80] = .75f;
  s.dataTable[1][81] = .25f;
  run("");
  EXPECT_EQ(text(1, 16, 30), "Edit Conditional Probabilities");
  EXPECT_EQ(text(5, 22, 13), "0.9000 0.1000");
  EXPECT_EQ(text(6, 21, 14), " 0.2000 0.8000");

  TableRun t;
  t.m.state = m.state;
  t.run("F");
  EXPECT_EQ(t.text(1, 16, 23), "Edit  Prior Predictions");
  EXPECT_EQ(t.text(5, 22, 6), "0.7500");
  EXPECT_EQ(t.text(6, 21, 7), " 0.2500");

  TableRun u;
  u.m.state = m.state;
  u.run("FF");
  ASSERT_TRUE(u.handedOverTo("ZORBAYN"));
  EXPECT_EQ(u.m.state.entryMode, "EDIT");
  EXPECT_EQ(u.m.state.columnCount, 2);
  for (int k = 1; k <= 2; ++k) {
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(u.m.state.dataTable[k][39 + j], conditional[k][j]);
  }
  EXPECT_EQ(u.m.state.dataTable[1][80], .75f);
  EXPECT_EQ(u.m.state.dataTable[1][81], .25f);
}

// ------------------------------------------------------------ two-factor groups

class GroupedTest : public TableTest {
 protected:
  // Two groups (rows of the design) of three columns, two values in each cell.
  void groupedProblem() {
    problem("ANOV", 6, 2);
    m.state.columnCount = 3;
    m.state.levelCount = 2;
  }
};

TEST_F(GroupedTest, FrameShowsGroupKeysAndNumber) {
  groupedProblem();
  run("");
  const Colours k = kNewEntry;
  EXPECT_EQ(text(1, 16, 17), "Enter Data Values");
  EXPECT_EQ(text(1, 35, 8), "group 1 ");
  EXPECT_EQ(fg(1, 35), k.misc);
  EXPECT_EQ(ch(11, 1), 179);
  EXPECT_EQ(ch(11, 13), 179);
  EXPECT_EQ(text(11, 2, 11), "N   Next Gp");
  EXPECT_EQ(text(12, 2, 11), "P   Prev Gp");
  EXPECT_EQ(text(13, 1, 13), "\xC3" + std::string(11, '\xC4') + "\xB4");
  EXPECT_EQ(fg(13, 1), k.border);
  EXPECT_EQ(text(14, 2, 11), "\x11- -\x10 Edit ");
  EXPECT_EQ(fg(14, 8), k.misc);
  EXPECT_EQ(fg(14, 2), k.message);
  EXPECT_EQ(text(15, 2, 11), "ESC restore");
  EXPECT_EQ(text(16, 2, 11), "    value  ");
  EXPECT_EQ(text(17, 2, 7), "INS add");
  EXPECT_EQ(text(3, 16, 39), "       V1    " "       V2    " "       V3    ");
  EXPECT_EQ(text(3, 55, 26), blanks(26));
}

TEST_F(GroupedTest, AdvanceRunsThroughTheGroups) {
  groupedProblem();
  std::string keys;
  for (int i = 1; i <= 12; ++i) keys += std::to_string(i) + "\n";
  run(keys + "99\n");
  // Group 2 is shown with its own columns.
  EXPECT_EQ(text(1, 35, 8), "group 2 ");
  EXPECT_EQ(text(3, 16, 13), "       V4    ");
  EXPECT_EQ(mark(), std::make_pair(6, 42));  // the last value of the last group stays
  const double want[7][3] = {{}, {0, 1, 2}, {0, 3, 4}, {0, 5, 6}, {0, 7, 8}, {0, 9, 10}, {0, 11, 99}};
  for (int k = 1; k <= 6; ++k) {
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(value(k, j), want[k][j]) << k << "," << j;
  }

  TableRun t;
  t.m.state = m.state;
  t.m.state.dataState = 0;
  t.run("F");
  ASSERT_TRUE(t.handedOverTo("ZORENTRY"));
  EXPECT_EQ(t.m.state.entryMode, "NEW");
  EXPECT_EQ(t.m.state.levelCount, 2);
  EXPECT_EQ(t.m.state.columnCount, 3);
}

TEST_F(GroupedTest, NextAndPreviousGroupAndMovesWithinTheGroup) {
  groupedProblem();
  m.state.dataState = 1;
  // N twice (refused in the last group), R and RIGHT stay in the group, L to
  // its first column; P twice; R then RIGHT refused at column 3.
  run("NN{RIGHT}5\nR{RIGHT}6\nL7\nPPR{RIGHT}8\nF");
  ASSERT_TRUE(handedOverTo("ZORENTRY"));
  EXPECT_EQ(value(5, 1), 5);
  EXPECT_EQ(value(6, 1), 6);
  EXPECT_EQ(value(4, 1), 7);
  EXPECT_EQ(value(3, 1), 8);
  EXPECT_EQ(value(1, 1), 0);
  EXPECT_EQ(m.state.entryMode, "EDIT");
}

TEST_F(GroupedTest, GroupsKeepTheirOwnRowCount) {
  groupedProblem();
  for (int k = 4; k <= 6; ++k) m.state.pointCount[k] = 4;
  run("N{END}");
  EXPECT_EQ(text(8, 14, 2), " 4");
  EXPECT_EQ(mark(), std::make_pair(8, 16));

  TableRun t;
  t.m.state = m.state;
  t.run("N{END}P");
  EXPECT_EQ(t.text(6, 14, 2), " 2");
  EXPECT_EQ(t.text(7, 14, 2), "  ");
  EXPECT_EQ(t.mark(), std::make_pair(5, 16));
}

}  // namespace
}  // namespace zor::test
