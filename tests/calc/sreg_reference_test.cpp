// Bi-variate regression of the reference data sets: each case folder holds a
// data file and the certified values (with R's where the package's model
// differs from the certified one). The data file is read at test time, the
// set-up's answers are the case's, and ZORCALC computes the results record;
// the interval estimates are worked from what it stored.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "framework/modules/sreg.h"
#include "tests/calc/calc_fixture.h"
#include "tests/calc/json_lite.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// The answer to a set-up question of the case.
std::string answer(const json::Value& c, const std::string& question) {
  for (const auto& step : c["setup"].items) {
    if (step["ask"].text.rfind(question, 0) == 0) return step["answer"].text;
  }
  return "";
}

// Rounded to three decimals as the interval estimate shows it.
double shown(double v) { return std::floor(v * 1000 + 0.5) / 1000; }

TEST(SregReference, CertifiedValuesOfEveryCase) {
  const fs::path root = testDataDir() / "nist" / "sreg";
  ASSERT_TRUE(fs::is_directory(root)) << root;
  int cases = 0;
  for (const auto& dir : fs::directory_iterator(root)) {
    if (!dir.is_directory()) continue;
    const json::Value c = json::parse(readHostFile(dir.path() / "cases.json"));
    SCOPED_TRACE(c["case"].text);
    ++cases;
    CalcMachine m;
    m.state.moduleCode = "SREG";
    loadDataFile(m.state, dir.path() / c["data_file"].text);
    m.state.dependentVariable = sreg::kDependentColumn;
    m.state.alphaError = std::stof(answer(c, "Enter Alpha Error"));
    m.state.criticalValue = std::stof(answer(c, "Enter Critical T-Value"));
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW");
    const ResultsRecord& r = m.state.results;

    for (const auto& e : c["expected"].items) {
      SCOPED_TRACE(e["label"].text);
      if (e.has("line")) {
        const int line = static_cast<int>(e["line"].number);
        EXPECT_EQ(r.resultLabel[line], e["label"].text);
        EXPECT_NEAR(r.resultValue[line], e["value"].number, e["tol"].number) << "line " << line;
      } else if (e.has("nullDecision")) {
        EXPECT_EQ(r.nullDecision, static_cast<int>(e["nullDecision"].number));
      } else if (e.has("rows")) {
        const auto& rows = e["rows"].items;
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const int j = static_cast<int>(i) + 1;
          for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m.cell(sreg::column::kActual + k, j), rows[i][static_cast<std::size_t>(k)].number,
                        e["tol"].number)
                << "point " << j << " column " << sreg::column::kActual + k;
          }
        }
      } else if (e.has("estimates")) {
        for (const auto& est : e["estimates"].items) {
          const sreg::Interval i = sreg::intervalEstimate(m.state, est["x"].number);
          EXPECT_NEAR(shown(i.estimate), est["estimate"].number, est["tol_estimate"].number) << "x " << est["x"].number;
          EXPECT_NEAR(shown(i.halfWidth), est["half_width"].number, est["tol_half_width"].number)
              << "x " << est["x"].number;
        }
      }
    }
  }
  EXPECT_GE(cases, 2);
}

}  // namespace
}  // namespace zor::test
