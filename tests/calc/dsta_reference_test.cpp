// Descriptive statistics of the univariate reference data sets: each case
// folder holds a data file and the certified values. The data file is read at
// test time and typed into ZORCALC's questions as the case says.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/files.h"
#include "tests/calc/calc_fixture.h"
#include "tests/calc/json_lite.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// The interpolated grouped median of the certified class table: the lower
// limit of the class holding the N/2-th value, plus its share of the width.
double textbookGroupedMedian(const json::Value& rows) {
  double n = 0;
  for (const auto& r : rows.items) n += r[2].number;
  double below = 0;
  for (const auto& r : rows.items) {
    const double lower = r[0].number, upper = r[1].number, count = r[2].number;
    if (count > 0 && below + count >= n / 2) return lower + (n / 2 - below) / count * (upper - lower);
    below += count;
  }
  return NAN;
}

TEST(DstaReference, CertifiedValuesOfEveryCase) {
  const fs::path root = testDataDir() / "nist" / "dsta";
  ASSERT_TRUE(fs::is_directory(root)) << root;
  int cases = 0;
  for (const auto& dir : fs::directory_iterator(root)) {
    if (!dir.is_directory()) continue;
    const json::Value c = json::parse(readHostFile(dir.path() / "cases.json"));
    SCOPED_TRACE(c["case"].text);
    ++cases;

    CalcMachine m;
    loadDataFile(m.state, dir.path() / c["data_file"].text);
    bool convert = false;
    for (const auto& step : c["setup"].items) {
      const std::string& ask = step["ask"].text;
      const std::string& answer = step["answer"].text;
      if (ask.rfind("Raw or Group Data", 0) == 0) {
        m.state.problemOption1 = answer == "R" ? 0 : 1;
      } else if (ask != "Options menu") {
        if (ask.rfind("Want to Convert", 0) == 0) convert = true;
        m.keys(answer + "\n");
      }
    }
    if (!convert && m.state.problemOption1 == 0) m.keys("N\n");
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW");
    const ResultsRecord& r = m.state.results;

    const json::Value* table = nullptr;
    for (const auto& e : c["expected"].items) {
      if (e.has("rows")) table = &e;
    }
    for (const auto& e : c["expected"].items) {
      const std::string& label = e["label"].text;
      SCOPED_TRACE(label);
      const double tol = e["tol"].number;
      if (e.has("line")) {
        const int line = static_cast<int>(e["line"].number);
        double want = e["value"].number;
        // The grouped median interpolates within its class; the case's own
        // class table gives the value independently.
        if (line == 8 && table) {
          want = textbookGroupedMedian((*table)["rows"]);
        }
        EXPECT_NEAR(r.resultValue[line], want, tol) << "line " << line;
        if (e.has("certified")) {
          EXPECT_NEAR(r.resultValue[line], e["certified"].number, tol);
        }
      } else if (e.has("values")) {
        const auto& modes = e["values"].items;
        EXPECT_EQ(r.resultValue[3], static_cast<float>(modes.size()));
        for (std::size_t i = 0; i < modes.size(); ++i) {
          EXPECT_NEAR(m.cell(8, static_cast<int>(i) + 1), modes[i].number, tol);
        }
        EXPECT_EQ(m.cell(8, static_cast<int>(modes.size()) + 1), 0);
      } else if (e.has("classes")) {
        for (const auto& cls : e["classes"].items) {
          bool found = false;
          for (int i = 1; i <= m.state.observationCount; ++i) {
            if (std::fabs(m.cell(5, i) - cls[0].number) < tol && std::fabs(m.cell(6, i) - cls[1].number) < tol) {
              found = true;
              EXPECT_EQ(m.cell(7, i), r.resultValue[9]);
            }
          }
          EXPECT_TRUE(found);
        }
      } else if (e.has("rows")) {
        const auto& rows = e["rows"].items;
        ASSERT_EQ(r.tableRows, static_cast<int>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
          for (int col = 0; col <= 3; ++col) {
            EXPECT_NEAR(r.resultTable[i + 1][col], rows[i][static_cast<std::size_t>(col)].number, tol)
                << "row " << i + 1 << " column " << col;
          }
        }
      }
    }
  }
  EXPECT_GE(cases, 5);
}

}  // namespace
}  // namespace zor::test
