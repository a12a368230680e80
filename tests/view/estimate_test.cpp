// ZORVIEW: the form of the estimate dialogs that follow a regression's
// results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/routine.h"
#include "view/estimate.h"
#include "view/report.h"

namespace zor::test {
namespace {

// The form of a multiple-regression forecast: four variables from column 5.
TEST(EstimateForm, FrameOfAnyWidthAndHeightAndTheQuestion) {
  TestMachine m;
  m.state.moduleName = "Multiple Regression";
  m.keys("x\nn\n");
  char answer = 0;
  runRoutine(m, [&](RoutineProgram& p) {
    OutputRun out(p.ui, p.machine);
    view::Report r(p.ui, p.s, p.machine, out);
    view::drawEstimateFrame(r, "   Forecasting   ", "Y  = 1.5 +  S(B * x)", 5, 5);
    answer = view::askAnotherEstimate(r);
    p.endRun();
  });
  EXPECT_EQ(answer, 'N');
  // Columns 5 to 73, rows 3 to 15, dividers on rows 6 and 13.
  EXPECT_EQ(m.ch(3, 5), 201);
  EXPECT_EQ(m.ch(3, 6), 205);
  EXPECT_EQ(m.ch(3, 73), 187);
  EXPECT_EQ(m.ch(3, 74), ' ');
  EXPECT_EQ(m.ch(15, 5), 200);
  EXPECT_EQ(m.ch(15, 73), 188);
  EXPECT_EQ(m.ch(16, 5), ' ');
  for (int row : {6, 13}) {
    EXPECT_EQ(m.ch(row, 5), 204) << row;
    EXPECT_EQ(m.ch(row, 72), 205) << row;
    EXPECT_EQ(m.ch(row, 73), 185) << row;
  }
  for (int row : {4, 5, 7, 12, 14}) {
    EXPECT_EQ(m.ch(row, 5), 186) << row;
    EXPECT_EQ(m.ch(row, 73), 186) << row;
  }
  EXPECT_EQ(m.text(3, 32, 17), "   Forecasting   ");
  EXPECT_EQ(m.text(5, 15, 28), "Model:  Y  = 1.5 +  S(B * x)");
  EXPECT_EQ(m.text(1, 1, 23), "ZOR-Multiple Regression");
  // The question's row is blank again after the answer.
  EXPECT_EQ(m.row(23), std::string(80, ' '));
}

TEST(EstimateForm, ShownValuesRoundHalvesUp) {
  struct Case {
    double v, shown;
  };
  for (const Case& c : {Case{2.4996, 2.5}, Case{2.4994, 2.499}, Case{12.3456, 12.346}, Case{-1.0005, -1},
                        Case{-1.0006, -1.001}, Case{0.0004, 0}}) {
    EXPECT_DOUBLE_EQ(view::roundedEstimate(c.v), c.shown) << c.v;
  }
  // An estimate worked out to 51.8995, whose double lies a hair below the
  // half, shows 51.9 as the decimal does; so does a forecast's intercept.
  EXPECT_EQ(view::estimateText(std::nextafter(51.8995, 0.0)), " 51.9 ");
  EXPECT_EQ(view::estimateText(std::nextafter(-0.0125, 0.0)), "-.012 ");
  EXPECT_EQ(view::estimateText(-0.01251), "-.013 ");
}

}  // namespace
}  // namespace zor::test
