// The one-way analysis of variance of the reference data sets: each case
// folder holds a data file and the certified values. The table must print
// the digits R prints from the same data, and the certified values where the
// data file's decimals are held exactly enough in double.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "calc/anov_stats.h"
#include "framework/numbers.h"
#include "framework/modules/anov.h"
#include "platform/files.h"
#include "tests/calc/calc_fixture.h"
#include "tests/calc/json_lite.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// The groups of a data file: level count, the number of columns (of all
// levels), the counts, then the values column after column.
anov::Cells readGroups(const fs::path& path) {
  TextReader in(readHostFile(path));
  in.readInteger();
  const int columns = in.readInteger();
  std::vector<int> counts;
  for (int k = 0; k < columns; ++k) counts.push_back(in.readInteger());
  anov::Cells cells;
  for (int n : counts) {
    std::vector<double> v;
    for (int j = 0; j < n; ++j) v.push_back(in.readNumber());
    cells.push_back(v);
  }
  return cells;
}

// The digits of a table value as the analysis-of-variance table prints a
// value that is not whole. (A whole value prints without decimals; whether
// 21 computes as 21 or as 20.99999999999999 is not a difference of digits.)
std::string printed(double v) { return formatUsing("##,###,###.###", v); }

struct RTable {
  int dfc;
  double ssc, msc, fc;
  int dfe;
  double sse, mse, sst;
};

// R: d <- the case's data file; g <- factor(rep(seq_along(n), n));
//    a <- anova(lm(values ~ g)); a$Df, a[, "Sum Sq"], a[, "Mean Sq"], a[, "F value"], sum(a[, "Sum Sq"])
const std::map<std::string, RTable> kR = {
    {"sirstv", {4, 0.0511462616000092, 0.0127865654000023, 1.18046237440261, 20, 0.216636560000028, 0.0108318280000014,
                0.267782821600037}},
    {"smls01", {8, 1.68, 0.21, 21, 180, 1.8, 0.01, 3.48}},
    {"smls04", {8, 1.68000000014901, 0.210000000018627, 21.0000000007761, 180, 1.80000000009313, 0.0100000000005174,
                3.48000000024215}},
    {"smls07", {8, 1.68015776528089, 0.210019720660112, 21.0005107029364, 180, 1.80012525664598, 0.0100006958702555,
                3.48028302192688}},
    {"atmwtag", {1, 3.63834187418415e-09, 3.63834187418415e-09, 15.9467335643395, 46, 1.04951729165861e-08,
                 2.28155932969264e-10, 1.41335147907703e-08}},
};

// The cases with many constant leading digits, worked out in exact rational
// arithmetic from the doubles nearest the data file's decimals (Python:
// fractions.Fraction(float(text)) for every value, then the textbook sums).
struct Exact {
  double ssc, sse, sst, fc;
};
const std::map<std::string, Exact> kExact = {
    {"smls04", {1.6800000001490116, 1.8000000000931322, 3.480000000242144, 21.0000000007761}},
    {"smls07", {1.6801562694014696, 1.8000978373345875, 3.480254106736057, 21.00081188781877}},
    {"atmwtag", {3.6383418747907132e-09, 1.049517291679747e-08, 1.4133514791588184e-08, 15.946733566676926}},
};

// A reference case: its cases.json and the groups of its data file.
struct Case {
  std::string name;
  json::Value json;
  anov::Cells groups;
};

std::vector<Case> referenceCases() {
  const fs::path root = testDataDir() / "nist" / "anov";
  std::vector<Case> cases;
  if (!fs::is_directory(root)) return cases;
  for (const auto& dir : fs::directory_iterator(root)) {
    if (!dir.is_directory()) continue;
    Case c;
    c.json = json::parse(readHostFile(dir.path() / "cases.json"));
    c.name = c.json["case"].text;
    c.groups = readGroups(dir.path() / c.json["data_file"].text);
    cases.push_back(std::move(c));
  }
  return cases;
}

TEST(AnovReference, EveryCasePrintsRsDigitsAndTheCertifiedValues) {
  const std::vector<Case> cases = referenceCases();
  ASSERT_EQ(cases.size(), 5u);
  for (const Case& rc : cases) {
    const std::string& name = rc.name;
    const json::Value& c = rc.json;
    SCOPED_TRACE(name);
    ASSERT_TRUE(kR.count(name)) << "no R values for " << name;
    const RTable& r = kR.at(name);
    const anov::Table t = anov::oneWay(rc.groups);

    EXPECT_EQ(t.columns.degreesOfFreedom, r.dfc);
    EXPECT_EQ(t.error.degreesOfFreedom, r.dfe);
    EXPECT_EQ(t.totalDegreesOfFreedom, r.dfc + r.dfe);
    EXPECT_EQ(printed(t.columns.sumOfSquares), printed(r.ssc));
    EXPECT_EQ(printed(t.columns.meanSquare), printed(r.msc));
    EXPECT_EQ(printed(t.columns.f), printed(r.fc));
    EXPECT_EQ(printed(t.error.sumOfSquares), printed(r.sse));
    EXPECT_EQ(printed(t.error.meanSquare), printed(r.mse));
    EXPECT_EQ(printed(t.totalSumOfSquares), printed(r.sst));
    EXPECT_FALSE(anov::inThousands(t));
    if (kExact.count(name)) {
      // Beyond the printed digits: the exact values of the data as double
      // holds them, closer than R's own solution comes on these cases.
      const Exact& e = kExact.at(name);
      EXPECT_NEAR(t.columns.sumOfSquares, e.ssc, 1e-12 * e.ssc);
      EXPECT_NEAR(t.error.sumOfSquares, e.sse, 1e-12 * e.sse);
      EXPECT_NEAR(t.totalSumOfSquares, e.sst, 1e-12 * e.sst);
      EXPECT_NEAR(t.columns.f, e.fc, 1e-12 * e.fc);
    }

    // The certified values. 1000000000000.4 and its neighbours are not held
    // exactly in double (about 1E-4 off on deviations of 0.1), so the
    // certified F = 21 of that case is out of reach of the data as read:
    // there R's digits are the yardstick.
    if (name == "smls07") continue;
    for (const auto& row : c["expected"]["table"].items) {
      const std::string label = row["label"].text;
      SCOPED_TRACE(label);
      const anov::Source& s = label == "Columns:" ? t.columns : t.error;
      const double ss = label == "Totals:" ? t.totalSumOfSquares : s.sumOfSquares;
      EXPECT_NEAR(ss, row["SS"]["value"].number, row["SS"]["tol"].number);
      if (row.has("MS")) {
        EXPECT_NEAR(s.meanSquare, row["MS"]["value"].number, row["MS"]["tol"].number);
      }
      if (row.has("F")) {
        EXPECT_NEAR(s.f, row["F"]["value"].number, row["F"]["tol"].number);
      }
    }
  }
}

// The same cases as a user runs them: the data file in memory, alpha and the
// critical F typed as the case's set-up says; the stored table prints R's
// digits and the decision is the case's.
TEST(AnovReference, EveryCaseRunThroughTheCalculation) {
  const std::vector<Case> cases = referenceCases();
  ASSERT_EQ(cases.size(), 5u);
  for (const Case& rc : cases) {
    const std::string& name = rc.name;
    const json::Value& c = rc.json;
    const anov::Cells& groups = rc.groups;
    SCOPED_TRACE(name);
    CalcMachine m;
    SharedState& s = m.state;
    s.moduleCode = "ANOV";
    s.moduleName = "Analysis of Variance";
    s.levelCount = 1;
    s.columnCount = static_cast<int>(groups.size());
    for (std::size_t k = 0; k < groups.size(); ++k) {
      const int col = static_cast<int>(k) + 1;
      s.pointCount[col] = static_cast<int>(groups[k].size());
      for (std::size_t j = 0; j < groups[k].size(); ++j) s.dataTable[col][static_cast<int>(j) + 1] = groups[k][j];
    }
    for (const auto& step : c["setup"].items) {
      const std::string& ask = step["ask"].text;
      if (ask.rfind("Enter Alpha Error", 0) == 0) s.alphaError = valSingle(step["answer"].text);
      if (ask.rfind("Column effects:", 0) == 0) m.keys(step["answer"].text + "\n");
    }
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW") << m.screen();

    const RTable& r = kR.at(name);
    const ResultsRecord& rec = s.results;
    ASSERT_EQ(rec.tableRows, 3);
    const double want[3][4] = {{r.ssc, double(r.dfc), r.msc, r.fc}, {r.sse, double(r.dfe), r.mse, 0},
                               {r.sst, double(r.dfc + r.dfe), 0, 0}};
    const int shown[3] = {4, 3, 2};  // the error and totals rows print fewer columns
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < shown[row]; ++col) {
        EXPECT_EQ(printed(rec.resultTable[row + 1][col]), printed(want[row][col]))
            << "row " << row + 1 << " column " << col;
      }
    }
    const json::Value& line = c["expected"]["result_lines"][0];
    EXPECT_EQ(rec.resultLabel[1], line["label"].text);
    // The typed critical value, single precision as read.
    EXPECT_EQ(static_cast<float>(rec.resultValue[1]), static_cast<float>(line["value"].number));
    EXPECT_EQ(s.setupList[1], line["decision"].text == "Reject" ? anov::kRejected : anov::kAccepted);
    EXPECT_EQ(rec.tableTitle[3], "") << "no case is shown in thousands";
  }
}

}  // namespace
}  // namespace zor::test
