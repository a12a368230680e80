// The teacher's aids of multiple regression's report: with --aids every
// coefficient's t has its p-value beside it (two sided, on the D.O.F. Error
// of its iteration's model) and every F its p-value on the row under the
// critical F, on the screen and the printer. The stack loss data against R:
// summary(lm(stack.loss ~ ., stackloss)) for the full model, and the models
// of the stepping sequence Acid, Air, Water.
#include <gtest/gtest.h>

#include "framework/modules/mreg.h"
#include "framework/programs.h"
#include "tests/mreg/mreg_data.h"
#include "tests/support/report_lines.h"

namespace zor::test {
namespace {

// The p-value at the end of the first line from `at` on that starts with
// the text (after blanks); `at` moves past it.
std::string pAfter(const std::vector<std::string>& lines, const std::string& start, std::size_t& at) {
  const std::string rest = after(lines, start, at);
  const std::size_t p = rest.find("p ");
  return p == std::string::npos ? "(none) " + rest : rest.substr(p);
}

class AidedRegression : public ::testing::Test {
 protected:
  AidedRegression() {
    m.use({registerZorMreg, registerZorView});
    regressionProblem(m.state);
    putRawData(m.state, readDataColumns(regressionData("I-STACK.DAT"), 4));
    m.state.aids = true;
  }

  // The report on the printer; no residuals, correlations or forecast.
  std::vector<std::string> printed(int type, const std::string& before = "") {
    m.state.problemOption2 = type;
    m.keys(before + "P\nP\nN\nN\nN\nR\n");
    m.run("ZORMREG");
    return contentLines(m.printerOutput());
  }

  TestMachine m;
};

TEST_F(AidedRegression, FullModel) {
  const std::vector<std::string> lines = printed(mreg::kFull);
  std::size_t at = 0;
  after(lines, "Variable", at);
  // Pr(>|t|) 5.80e-05, 0.002630, 0.344046; the F of 3 and 17: 3.02e-09.
  EXPECT_EQ(pAfter(lines, "Air ", at), "p = 0.00006");
  EXPECT_EQ(pAfter(lines, "Water ", at), "p = 0.00263");
  EXPECT_EQ(pAfter(lines, "Acid ", at), "p = 0.34405");
  EXPECT_EQ(after(lines, "Critical F-Score:", at), "3.2000");
  EXPECT_EQ(after(lines, "p < ", at), "0.00001");
  // The coefficient's p-value from column 69, past the T-value's picture.
  at = 0;
  after(lines, "Variable", at);
  after(lines, "Air ", at);
  ASSERT_LE(at, lines.size());
  EXPECT_EQ(lines[at - 1].substr(59), "5.307    p = 0.00006");
}

TEST_F(AidedRegression, EachStepOnItsOwnDegreesOfFreedom) {
  m.state.setupList[1] = 3;  // Acid
  m.state.setupList[2] = 1;  // Air
  m.state.setupList[3] = 2;  // Water
  const std::vector<std::string> lines = printed(mreg::kSelfStepwise);
  std::size_t at = 0;
  after(lines, "Variable", at);
  // lm(stack.loss ~ Acid.Conc.): t 1.9014 on 19, p 0.072523, and the same F.
  EXPECT_EQ(pAfter(lines, "Acid ", at), "p = 0.07252");
  EXPECT_EQ(after(lines, "D.O.F. Error:", at), "19");
  EXPECT_EQ(after(lines, "Critical F-Score:", at), "3.2000");
  EXPECT_EQ(after(lines, "p = ", at), "0.07252");
  // lm(stack.loss ~ Acid.Conc. + Air.Flow): 0.455788 and 3.60e-08 on 18.
  after(lines, "Variable", at);
  EXPECT_EQ(pAfter(lines, "Acid ", at), "p = 0.45579");
  EXPECT_EQ(pAfter(lines, "Air ", at), "p < 0.00001");
  EXPECT_EQ(after(lines, "D.O.F. Error:", at), "18");
  EXPECT_EQ(after(lines, "p < ", at), "0.00001");
  // The full model last.
  after(lines, "Variable", at);
  EXPECT_EQ(pAfter(lines, "Acid ", at), "p = 0.34405");
  EXPECT_EQ(pAfter(lines, "Air ", at), "p = 0.00006");
  EXPECT_EQ(pAfter(lines, "Water ", at), "p = 0.00263");
}

TEST_F(AidedRegression, APValueThatWouldCoverANumberIsLeftOut) {
  // A slope of about 2E+12 overflows its picture and pushes the row's
  // T-value past column 69: the row stays as it is without the aids.
  DataColumns data;
  data.values = {{1, 2, 3, 4, 5}, {2.1e12, 3.9e12, 6.2e12, 7.8e12, 10.1e12}};
  data.names = {"X", "Y"};
  const auto coefficientRow = [&](bool aids) {
    TestMachine t;
    t.use({registerZorMreg, registerZorView});
    regressionProblem(t.state);
    putRawData(t.state, data);
    t.state.aids = aids;
    t.state.problemOption2 = mreg::kFull;
    t.keys("P\nP\nN\nN\nN\nR\n");
    t.run("ZORMREG");
    const std::vector<std::string> lines = contentLines(t.printerOutput());
    std::size_t at = 0;
    after(lines, "Variable", at);
    after(lines, "X ", at);
    return at <= lines.size() ? lines[at - 1] : std::string("(missing)");
  };
  const std::string plain = coefficientRow(false);
  ASSERT_NE(plain.find('%'), std::string::npos) << plain;
  EXPECT_EQ(coefficientRow(true), plain);
}

TEST_F(AidedRegression, NothingWithoutTheAids) {
  m.state.aids = false;
  for (const std::string& l : printed(mreg::kFull)) {
    EXPECT_EQ(l.find("p = "), std::string::npos) << l;
    EXPECT_EQ(l.find("p < "), std::string::npos) << l;
  }
}

}  // namespace
}  // namespace zor::test
