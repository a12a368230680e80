// Hypothesis tests of the reference data sets: each case folder holds a data
// file, the answers of the problem form and the expected values. The data file
// is fetched as the file program leaves it, the form is answered as the case
// says, and ZORCALC computes the results record.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "files/data_file.h"
#include "framework/modules/hypt.h"
#include "framework/programs.h"
#include "tests/calc/json_lite.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// The keys of the attribute form for the case's answers, item by item; F
// ends the form.
std::string formKeys(const json::Value& setup) {
  std::map<std::string, std::string> a;
  for (const auto& step : setup.items) {
    if (!step.has("answers")) continue;
    for (const auto& item : step["answers"].items) a[item["item"].text] = item["answer"].text;
  }
  std::string keys;
  for (const char* item : {"Testing", "Limit", "Variance", "Data Type", "Population", "Matched", "Equal Variances"}) {
    if (a.count(item)) keys += a[item].substr(0, 1) + "\n";
  }
  return keys + a.at("Null Hypothesis") + "\nF";
}

// The answers of the test statistics form: the alpha error, and the critical
// value unless the normal table gives it.
std::string statisticsKeys(const json::Value& setup) {
  std::string keys;
  for (const auto& step : setup.items) {
    const std::string& ask = step["ask"].text;
    if (ask.rfind("Enter Alpha Error", 0) == 0) keys += step["answer"].text + "\n";
    if (ask == "critical value" && step["answer"].text.rfind("(filled in", 0) != 0) keys += step["answer"].text + "\n";
  }
  return keys;
}

TEST(HyptReference, ExpectedValuesOfEveryCase) {
  const fs::path root = testDataDir() / "nist" / "hypt";
  ASSERT_TRUE(fs::is_directory(root)) << root;
  int cases = 0;
  for (const auto& dir : fs::directory_iterator(root)) {
    if (!dir.is_directory()) continue;
    const json::Value c = json::parse(readHostFile(dir.path() / "cases.json"));
    SCOPED_TRACE(c["case"].text);
    ++cases;

    TestMachine m;
    m.use({registerZorHypt, registerZorCalc});
    SharedState& s = m.state;
    s.moduleCode = "HYPT";
    s.moduleName = "Hypothesis Testing";
    storeDataSet(s, readDataFile(readHostFile(dir.path() / c["data_file"].text)));
    s.entryMode = "DATA";
    s.dataState = 1;
    m.keys(formKeys(c["setup"]) + statisticsKeys(c["setup"]));
    m.run("ZORHYPT");
    ASSERT_EQ(m.lastProgram(), "ZORFULL") << m.screen();
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW") << m.screen();
    const ResultsRecord& r = s.results;

    for (const auto& e : c["expected"].items) {
      const std::string& label = e["label"].text;
      SCOPED_TRACE(label);
      if (label == "decision banner") {
        EXPECT_EQ(r.nullDecision, static_cast<int>(e["nullDecision"].number));
      } else if (e.has("rows")) {
        const double tol = e["tol"].number;
        const auto& rows = e["rows"].items;
        ASSERT_EQ(r.tableRows, static_cast<int>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
          for (int col = hypt::table::kActual; col <= hypt::table::kPower; ++col) {
            EXPECT_NEAR(r.resultTable[i + 1][col], rows[i][static_cast<std::size_t>(col)].number, tol)
                << "row " << i + 1 << " column " << col;
          }
        }
      } else {
        int line = 0;
        for (int k = 1; k <= r.resultCount; ++k) {
          if (r.resultLabel[k] == label) line = k;
        }
        ASSERT_GT(line, 0) << "no result line " << label;
        EXPECT_NEAR(r.resultValue[line], e["value"].number, e["tol"].number);
      }
    }
  }
  EXPECT_GE(cases, 1);
}

}  // namespace
}  // namespace zor::test
