// Bi-variate regression of the reference data sets: each case folder holds a
// data file and the certified values (with R's where the package's model
// differs from the certified one). The data file is read at test time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "calc/sreg_stats.h"
#include "tests/calc/calc_fixture.h"
#include "tests/calc/json_lite.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

std::vector<double> column(const SharedState& s, int k) {
  return {s.dataTable[k].begin() + 1, s.dataTable[k].begin() + 1 + s.pointCount[k]};
}

double lineValue(const sreg::Line& l, int line) {
  switch (line) {
    case 1: return l.b0;
    case 2: return l.b1;
    case 3: return l.meanX;
    case 4: return l.meanY;
    case 5: return l.ssRegression;
    case 6: return l.ssError;
    case 7: return l.ssTotal;
    case 8: return l.determination;
    case 9: return l.correlation;
    case 10: return l.seEstimate;
    case 11: return l.seSlope;
    case 12: return l.tScore;
  }
  return NAN;
}

double critical(const json::Value& c) {
  for (const auto& step : c["setup"].items) {
    if (step["ask"].text.rfind("Enter Critical T-Value", 0) == 0) return std::stof(step["answer"].text);
  }
  return NAN;
}

TEST(SregReference, CertifiedValuesOfEveryCase) {
  const fs::path root = testDataDir() / "nist" / "sreg";
  ASSERT_TRUE(fs::is_directory(root)) << root;
  int cases = 0;
  for (const auto& dir : fs::directory_iterator(root)) {
    if (!dir.is_directory()) continue;
    const json::Value c = json::parse(readHostFile(dir.path() / "cases.json"));
    SCOPED_TRACE(c["case"].text);
    ++cases;
    SharedState s;
    loadDataFile(s, dir.path() / c["data_file"].text);
    const std::vector<double> x = column(s, 1), y = column(s, 2);
    const sreg::Line l = sreg::fitLine(x, y);
    ASSERT_TRUE(sreg::hasLine(l));
    const double t = critical(c);
    for (const auto& e : c["expected"].items) {
      SCOPED_TRACE(e["label"].text);
      if (e.has("line")) {
        const int line = static_cast<int>(e["line"].number);
        if (line > 12) continue;
        EXPECT_NEAR(lineValue(l, line), e["value"].number, e["tol"].number) << "line " << line;
      } else if (e.has("rows")) {
        const auto res = sreg::residuals(l, x, y);
        const auto& rows = e["rows"].items;
        ASSERT_EQ(res.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
          EXPECT_NEAR(res[i].actual, rows[i][0].number, e["tol"].number) << "point " << i + 1;
          EXPECT_NEAR(res[i].predicted, rows[i][1].number, e["tol"].number) << "point " << i + 1;
          EXPECT_NEAR(res[i].residual, rows[i][2].number, e["tol"].number) << "point " << i + 1;
        }
      } else if (e.has("estimates")) {
        for (const auto& est : e["estimates"].items) {
          const sreg::Interval i = sreg::intervalAt(l, est["x"].number, t);
          EXPECT_NEAR(i.estimate, est["estimate"].number, est["tol_estimate"].number) << "x " << est["x"].number;
          EXPECT_NEAR(i.halfWidth, est["half_width"].number, est["tol_half_width"].number)
              << "x " << est["x"].number;
        }
      }
    }
  }
  EXPECT_GE(cases, 2);
}

}  // namespace
}  // namespace zor::test
