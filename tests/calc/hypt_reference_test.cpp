// Hypothesis tests of the reference data sets: each case folder holds a data
// file, the answers of the problem form and the expected values. The data file
// is read at test time with the package's own reader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "calc/hypt_stats.h"
#include "files/data_file.h"
#include "tests/calc/json_lite.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// The answers of the attribute form, by item: "Testing" -> "2 (Two Sided)".
std::map<std::string, std::string> formAnswers(const json::Value& setup) {
  std::map<std::string, std::string> a;
  for (const auto& step : setup.items) {
    if (!step.has("answers")) continue;
    for (const auto& item : step["answers"].items) a[item["item"].text] = item["answer"].text;
  }
  return a;
}

double setupValue(const json::Value& setup, const std::string& ask) {
  for (const auto& step : setup.items) {
    if (step["ask"].text.rfind(ask, 0) != 0) continue;
    return step.has("value") ? step["value"].number : std::stod(step["answer"].text);
  }
  ADD_FAILURE() << "no step " << ask;
  return NAN;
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

    const DataSet data = readDataFile(readHostFile(dir.path() / c["data_file"].text));
    const auto answers = formAnswers(c["setup"]);
    hypt::Design design;
    design.populations = answers.at("Population")[0] == '2' ? 2 : 1;
    design.proportions = answers.at("Data Type") == "P";
    if (answers.at("Testing")[0] == '2') {
      design.tail = hypt::Tail::Both;
    } else {
      design.tail = answers.count("Limit") != 0 && answers.at("Limit") == "U" ? hypt::Tail::Upper : hypt::Tail::Lower;
    }
    const bool populationVariance = answers.at("Variance") == "P";
    // Typed numbers are held in single precision.
    const float mu0 = std::stof(answers.at("Null Hypothesis"));
    const float alpha = static_cast<float>(setupValue(c["setup"], "Enter Alpha Error"));
    const float critical = static_cast<float>(setupValue(c["setup"], "critical value"));

    const std::vector<double>& x1 = data.columns.at(0).values;
    const std::vector<double> x2 = design.populations == 2 ? data.columns.at(1).values : std::vector<double>{};
    const hypt::Samples s = hypt::rawSamples(x1, x2, design.populations, design.matched, populationVariance);
    const hypt::Outcome o = hypt::runTest(design, s, mu0, critical);
    const std::map<std::string, double> lines = {
        {"Standard Error of Mean:", o.se},
        {"Lower Limit:", o.limits.lower},
        {"Null Hypothesis:", mu0},
        {"Upper Limit:", o.limits.upper},
        {"Sample Mean:", o.d},
        {"Alpha Error:", alpha},
        {"Degrees of Freedom:", s.n1 - 1},
        {"Test Statistic (Critical Z-value)", critical},
        {"Computed Z-value:", o.statistic},
    };

    for (const auto& e : c["expected"].items) {
      const std::string& label = e["label"].text;
      SCOPED_TRACE(label);
      if (label == "decision banner") {
        EXPECT_EQ(o.accepted, e["nullDecision"].number != 0);
      } else if (e.has("rows")) {
        const double tol = e["tol"].number;
        const auto& rows = e["rows"].items;
        ASSERT_EQ(rows.size(), o.power.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
          EXPECT_NEAR(o.power[i].actual, rows[i][0].number, tol) << "row " << i + 1;
          EXPECT_NEAR(o.power[i].beta, rows[i][1].number, tol) << "row " << i + 1;
          EXPECT_NEAR(o.power[i].power, rows[i][2].number, tol) << "row " << i + 1;
        }
      } else {
        ASSERT_EQ(lines.count(label), 1u);
        EXPECT_NEAR(lines.at(label), e["value"].number, e["tol"].number);
      }
    }
  }
  EXPECT_GE(cases, 1);
}

}  // namespace
}  // namespace zor::test
