// What the clean-up clears for each module, on a table filled everywhere.
#include "framework/modules.h"

#include <gtest/gtest.h>

namespace zor::graph {
namespace {

// Each case starts from a state whose columns 1 to 25 hold 1 at points 1 to 100, so after
// clearWorkAreas a 0 marks a cleared cell and a 1 an untouched one. The tests run the clean-up on
// such a state and probe cells on both sides of each expected boundary, along with the column
// counts, names and setup list.
SharedState filled(const std::string& module) {
  SharedState s;
  s.moduleCode = module;
  s.columnCount = 3;
  for (int c = 1; c <= 25; ++c) {
    s.pointCount[c] = 30;
    s.columnName[c] = "N" + std::to_string(c);
    for (int p = 1; p <= 100; ++p) s.dataTable[c][p] = 1;
  }
  s.pointCount[1] = 30;
  for (int i = 1; i <= 10; ++i) s.setupList[i] = 1;
  return s;
}

struct Probe {
  int column, point;
  double value;
};

// A column in neither list has its count and name left unchecked; CHIS, for example, lists only 1
// and 4 as kept.
struct Case {
  std::string module;
  int option1;
  std::vector<Probe> probes;
  std::vector<int> columnsReset;  // count 0 and name ""
  std::vector<int> columnsKept;
  bool setupCleared;
};

TEST(ClearWorkAreas, EveryModule) {
  // The count of 30 set by filled places the limits: DSTA keeps column 3 at point 30 and clears it
  // at 31, while SREG clears column 23 up to point 30 and leaves 31.
  const std::vector<Case> cases = {
      {"DSTA", 0,
       {{4, 1, 0}, {8, 100, 0}, {9, 1, 1}, {3, 30, 1}, {3, 31, 0}, {1, 100, 0}, {1, 30, 1}},
       {4, 5, 6, 7, 8},
       {1, 2, 3, 9},
       true},
      {"SREG", 0, {{21, 1, 0}, {23, 30, 0}, {23, 31, 1}, {20, 1, 1}, {24, 1, 1}}, {21, 22, 23}, {1, 20, 24}, true},
      // Test for independence: the expected frequencies from point 21 to
      // pointCount(1) + 22, columns 1 to columnCount + 1.
      {"CHIS", 0, {{1, 21, 0}, {4, 52, 0}, {4, 53, 1}, {5, 21, 1}, {1, 20, 1}}, {}, {1, 4}, true},
      {"CHIS", 1, {{1, 21, 1}, {4, 52, 1}}, {}, {1, 4}, true},
      {"MREG", 0, {{12, 1, 0}, {23, 30, 0}, {11, 1, 1}, {12, 31, 1}}, {12, 23}, {11}, false},
      {"TIMS", 0, {{2, 1, 0}, {23, 30, 0}, {1, 1, 1}, {24, 1, 1}, {2, 31, 1}}, {2, 23}, {1, 24}, true},
      {"HYPT", 0, {{3, 1, 1}, {21, 1, 1}}, {}, {3}, false},
      {"ANOV", 0, {{21, 1, 1}, {4, 1, 1}}, {}, {4}, true},
      // The rank tests' differences and their sizes in columns 3 and 4.
      {"NPAR", 3, {{3, 1, 0}, {4, 100, 0}, {2, 1, 1}, {5, 1, 1}}, {3, 4}, {1, 2, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module + " " + std::to_string(c.option1));
    // A fresh state for each case keeps one module's clearing from hiding another's.
    SharedState s = filled(c.module);
    s.problemOption1 = c.option1;
    clearWorkAreas(s);
    for (const Probe& p : c.probes) {
      EXPECT_EQ(s.dataTable[p.column][p.point], p.value) << "column " << p.column << " point " << p.point;
    }
    for (int col : c.columnsReset) {
      EXPECT_EQ(s.pointCount[col], 0) << col;
      EXPECT_EQ(s.columnName[col], "") << col;
    }
    for (int col : c.columnsKept) {
      EXPECT_EQ(s.pointCount[col], 30) << col;
      EXPECT_EQ(s.columnName[col], "N" + std::to_string(col)) << col;
    }
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(s.setupList[i], c.setupCleared ? 0 : 1);
  }
}

TEST(ClearWorkAreas, RangesStayInsideTheTable) {
  SharedState s = filled("CHIS");
  s.pointCount[1] = 100;
  s.columnCount = 25;
  clearWorkAreas(s);  // points 21-122 and columns 1-26 are held to the table
  // The last cell of the table is still cleared when the range is cut short, and point 20, just
  // before the range starts, keeps its 1.
  EXPECT_EQ(s.dataTable[25][100], 0);
  EXPECT_EQ(s.dataTable[25][20], 1);
}

}  // namespace
}  // namespace zor::graph
