// The full model of the linear-regression reference data sets: each case
// folder holds a data file and the certified values (coefficients, their
// standard errors, the analysis of variance), with the correlations, means,
// standard deviations and residuals of the case.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "mreg/mreg_stats.h"
#include "tests/calc/json_lite.h"
#include "tests/mreg/mreg_data.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;
using mreg::Fit;

// Matches by prefix: rfind with position 0 succeeds only when the recorded prompt begins with the
// question, so the wording after it may vary. The first matching step wins, and a case without
// such a prompt ends the test with an exception instead of a default answer.
const json::Value& answerTo(const json::Value& setup, const std::string& question) {
  for (const auto& step : setup.items) {
    if (step["ask"].text.rfind(question, 0) == 0) return step["answer"];
  }
  throw std::runtime_error("no answer to " + question);
}

// Answers are kept as the text typed at the prompt, so they are converted here; stod throws when
// the text does not start with a number.
double number(const json::Value& answer) { return std::stod(answer.text); }

// A key that is present but holds text or null counts as absent, so the optional checks are
// skipped for it.
bool hasNumber(const json::Value& v, const std::string& key) {
  return v.has(key) && v[key].kind == json::Value::Kind::Number;
}

// A value of the case: its expected value and tolerance, and the certified
// value where the case gives one.
void expectCaseValue(double actual, const json::Value& v, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual, v["value"].number, v["tol"].number);
  if (hasNumber(v, "certified")) {
    EXPECT_NEAR(actual, v["certified"].number, v["tol"].number);
  }
  // A second optional reference value, held to the same tolerance as the other two.
  if (hasNumber(v, "r_lm")) {
    EXPECT_NEAR(actual, v["r_lm"].number, v["tol"].number);
  }
}

TEST(MregReference, FullModelOfEveryCaseAgreesWithTheCertifiedValues) {
  const fs::path root = testDataDir() / "nist" / "mreg";
  ASSERT_TRUE(fs::is_directory(root)) << root;
  int cases = 0;
  for (const auto& dir : fs::directory_iterator(root)) {
    if (!dir.is_directory()) continue;
    const json::Value c = json::parse(readHostFile(dir.path() / "cases.json"));
    SCOPED_TRACE(c["case"].text);
    ++cases;
    const json::Value& setup = c["setup"];
    const int dependent = static_cast<int>(number(answerTo(setup, "Enter Variable # for dependent variable")));
    const double criticalF = number(answerTo(setup, "Enter Critical F-Value"));
    // The dependent column is moved to the end, so the variable numbers below are not the column
    // numbers of the file: with column 1 dependent, column 2 becomes variable 1.
    const DataColumns data = readDataColumns(dir.path() / c["data_file"].text, dependent);
    const mreg::Problem problem = mreg::fromRawData(data.values);

    const mreg::Run run = mreg::fullModel(problem);
    const json::Value& expected = c["expected"];
    // Must come before iterations[0] is read: a full model stopped by collinear variables has no
    // iterations.
    ASSERT_EQ(static_cast<int>(run.iterations.size()), static_cast<int>(expected["resultCount"].number));
    const Fit& fit = run.iterations[0];
    const json::Value& iteration = expected["iterations"][0];

    // An exact fit (a certified error sum of 0) has no certified standard
    // errors to check its t values against.
    bool exactFit = false;
    for (const auto& line : iteration["statistics"].items) {
      if (line["label"].text == "Sum Squares Error:" && hasNumber(line, "certified")) {
        exactFit = line["certified"].number == 0;
      }
    }

    const auto& table = iteration["coefficient_table"].items;
    ASSERT_EQ(fit.coefficients.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      const mreg::Coefficient& got = fit.coefficients[i];
      const json::Value& row = table[i];
      SCOPED_TRACE(row["variable"].text);
      // Rows are paired by position, so the order of the coefficients is checked as well as their
      // values.
      EXPECT_EQ(got.variable, static_cast<int>(row["number"].number));
      expectCaseValue(got.b, row["B"], "B");
      expectCaseValue(got.beta, row["Beta"], "Beta");
      expectCaseValue(got.t, row["T"], "T");
      // The certified standard error gives the t value independently.
      if (!exactFit) {
        EXPECT_NEAR(got.t, got.b / row["T"]["certified_se"].number, row["T"]["tol"].number);
      }
    }
    expectCaseValue(fit.intercept, iteration["B0 Intercept"], "B0 Intercept");

    const auto lines = mreg::statisticLines(fit, criticalF);
    const auto& statistics = iteration["statistics"].items;
    // Lines and labels are paired by index alone, so equal counts are needed before the loop.
    ASSERT_EQ(statistics.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const json::Value& line = statistics[i];
      expectCaseValue(lines[i], line, line["label"].text);
    }

    const json::Value& listing = expected["residual_listing"];
    const auto res = mreg::residuals(problem, fit);
    ASSERT_EQ(res.size(), listing["rows"].size());
    for (std::size_t j = 0; j < res.size(); ++j) {
      const json::Value& row = listing["rows"][j];
      // The observed value is data, not a result, so it must match exactly.
      EXPECT_EQ(res[j].actual, row[0].number) << "point " << j + 1;
      // Half a unit of the fourth decimal: a listed 22.2377 accepts 22.23765 to 22.23775.
      EXPECT_NEAR(res[j].predicted, row[1].number, 5e-5) << "point " << j + 1;
      EXPECT_NEAR(res[j].residual, row[2].number, 5e-5) << "point " << j + 1;
    }

    const json::Value& correlations = expected["correlation_listing"];
    const double tol = correlations["tol"].number;
    const int n = problem.variables();
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        // Variables count from 1 here but from 0 in the JSON arrays and in mean and deviation.
        // Running over the full square also checks the diagonal and the symmetry.
        EXPECT_NEAR(problem.correlation(i, j), correlations["r"][i - 1][j - 1].number, tol) << i << ", " << j;
      }
      EXPECT_NEAR(problem.mean[i - 1], correlations["mean"][i - 1].number, tol) << i;
      EXPECT_NEAR(problem.deviation[i - 1], correlations["sd"][i - 1].number, tol) << i;
    }
  }
  // Without this count an empty directory would pass with nothing checked; it must change whenever
  // a case folder is added or removed.
  EXPECT_EQ(cases, 4);
}

}  // namespace
}  // namespace zor::test
