// The road of one multiple-regression problem through the built package: a
// data file fetched and set up, the full model's report in a results file
// with its residuals, correlations and two forecasts, then the regression
// type edited to a stepping sequence reported on the printer, and to
// automatic stepwise reported on the screen. The numbers are R's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/mreg/mreg_data.h"
#include "tests/support/aids_road.h"
#include "tests/support/report_lines.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// The words of a line, as one blank-separated text.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string w, out;
  while (in >> w) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The words of the first line from `at` on that holds the text; `at` moves
// past that line.
std::string lineWith(const std::vector<std::string>& lines, const std::string& text, std::size_t& at) {
  for (std::size_t i = at; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) {
      at = i + 1;
      return words(lines[i]);
    }
  }
  at = lines.size();
  return "(missing)";
}

TEST(MregRoad, FetchedDataThroughEveryRegressionTypeTheIterationPagesAndForecasts) {
  TempDir home;
  fs::create_directories(home.path() / "B");
  fs::copy_file(regressionData("I-STACK.DAT"), home.path() / "B" / "I-STACK.DAT");
  const fs::path printer = home.path() / "printer.txt";
  const fs::path screen = home.path() / "screen.txt";
  const fs::path keys = home.path() / "keys.txt";
  const fs::path trace = home.path() / "trace.txt";
  std::ofstream(keys, std::ios::binary) << std::string(
      "N\n\nN\n"                           // no change of drives or colours, the notices, no structure charts
      "8\n"                                // main menu: multiple regression
      "2\nSTACK.DAT\n"                     // options menu: the data file I-STACK.DAT
      "R\n4\nF\n.05\n2.1098\n3.197\n"      // raw data, Loss dependent, full model, alpha, t, F
      "7\n"                                // run
      "D\nY\n"                             // a results file named after the data file
      "Y\nY\n"                             // the residuals, the correlations
      "Y\n80\n27\n89\nY\n62\n22\n87\nN\n"  // forecasting: two estimates
      "R\n"                                // leave the output menu (no chart for this module)
      "5\n4\n4\nS\n3\n1\n5\nN\n"           // edit the regression type: steps Acid, Air, then Water
      "7\n"                                // run
      "P\nP\nN\nN\nN\n"                    // the printer; no residuals, correlations or forecast
      "R\n"                                // leave the output menu
      "5\n4\n4\nA\n5\nN\n"                 // edit the regression type: automatic stepwise
      "7\n"                                // run
      "S\n\n\n\n\n\n\n\nN\nN\n"            // the screen: two pages of data, two iterations, the box
      "R\n");                              // leave the output menu
  const int rc = runZorBothWays({"--home", home.path().string(), "--keys", keys.string(), "--printer",
                                 printer.string(), "--screen", screen.string(), "--trace", trace.string(), "--clock",
                                 "2026-01-05 10:00:00"}, home.path());
  ASSERT_EQ(rc, 0);
  // The road ends at the options menu.
  EXPECT_NE(readHostFile(screen).find("PROGRAM OPTIONS MENU"), std::string::npos) << readHostFile(screen);

  // The full model: summary(lm(stack.loss ~ ., stackloss)).
  const std::vector<std::string> file = contentLines(readHostFile(home.path() / "B" / "O-STACK.DAT"));
  ASSERT_FALSE(file.empty());
  std::size_t at = 0;
  EXPECT_EQ(after(file, "Number of Variables:", at), "4");
  EXPECT_EQ(after(file, "Dependent Variable:", at), "# 4 - Loss");
  EXPECT_EQ(lineWith(file, "Results", at), "Results");
  EXPECT_EQ(lineWith(file, "Air ", at), "Air 0.716 0.645 5.307");
  EXPECT_EQ(lineWith(file, "Water ", at), "Water 1.295 0.403 3.520");
  EXPECT_EQ(lineWith(file, "Acid ", at), "Acid -0.152 -0.080 -0.973");
  EXPECT_EQ(after(file, "B0 Intercept:", at), "-39.920");
  EXPECT_EQ(after(file, "Sum Squares Error:", at), "178.8300");
  EXPECT_EQ(after(file, "C.O.D. (R-Squared):", at), "0.9136");
  EXPECT_EQ(after(file, "Standard Error Estimate:", at), "3.2434");
  EXPECT_EQ(after(file, "Computed F-Score:", at), "59.9022");
  // residuals(lm(...))[21]; cor(stackloss)[1, ]; sd(stackloss$stack.loss).
  EXPECT_EQ(lineWith(file, "Residual Analysis", at), "Residual Analysis");
  EXPECT_EQ(lineWith(file, " 21 ", at), "21 15 22.2377 -7.2377");
  EXPECT_EQ(lineWith(file, "Air     1 ", at), "Air 1 0.7819 0.5001 0.9197");
  EXPECT_EQ(lineWith(file, " Loss ", at), "Loss 17.524 10.172");
  // Two forecasts: fitted(lm(...))[c(1, 5)] with B0 at three decimals, so
  // 38.76536 + 39.91967 - 39.92 and 19.71165 + 39.91967 - 39.92. The
  // results file writes the Greek letters as "*".
  const struct {
    const char* air;
    const char* estimate;
  } forecasts[] = {{"80", "38.765"}, {"62", "19.711"}};
  for (const auto& f : forecasts) {
    SCOPED_TRACE(f.estimate);
    EXPECT_EQ(lineWith(file, "Forecasting", at), "*************************** Forecasting *************************");
    EXPECT_EQ(lineWith(file, "Model:", at), "* Model: Loss = -39.92 + *(* * x) *");
    EXPECT_EQ(lineWith(file, "Variable", at), "* Variable *-Coefficient Significant Value *");
    EXPECT_EQ(lineWith(file, "Air", at), "* Air 0.7156 yes " + std::string(f.air) + " *");
    EXPECT_EQ(lineWith(file, "Water", at).substr(0, 18), "* Water 1.2953 yes");
    EXPECT_EQ(lineWith(file, "Acid", at).substr(0, 17), "* Acid -0.1521 no");
    EXPECT_EQ(lineWith(file, "est. =", at), "* Loss est. = " + std::string(f.estimate) + " *");
  }
  EXPECT_EQ(file.back(), "*** End of Results ***");

  // The stepping sequence on the printer: Acid alone, then with Air, then all
  // three; summary(lm(stack.loss ~ Acid.Conc.)) and
  // summary(lm(stack.loss ~ Acid.Conc. + Air.Flow)), the standardised
  // coefficient of Acid alone its correlation with Loss, 0.3998.
  const std::vector<std::string> printed = contentLines(readHostFile(printer));
  at = 0;
  EXPECT_EQ(after(printed, "Stepping Sequence:", at), "Acid  Air   Water");
  EXPECT_EQ(after(printed, "Results - Iteration 1", at), "");
  EXPECT_EQ(lineWith(printed, "Acid ", at), "Acid 0.759 0.400 1.901");
  EXPECT_EQ(after(printed, "B0 Intercept:", at), "-47.963");
  EXPECT_EQ(after(printed, "Results for Iteration  1", at), "");
  EXPECT_EQ(after(printed, "Iteration 2", at), "");
  EXPECT_EQ(lineWith(printed, "Acid ", at).substr(0, 11), "Acid -0.152");
  EXPECT_EQ(lineWith(printed, "Air ", at).substr(0, 9), "Air 1.065");
  EXPECT_EQ(after(printed, "Results for Iteration  2", at), "");
  EXPECT_EQ(after(printed, "C.O.D. (R-Squared):", at), "0.8506");
  EXPECT_EQ(after(printed, "Iteration 3", at), "");
  EXPECT_EQ(after(printed, "B0 Intercept:", at), "-39.920");
  EXPECT_EQ(after(printed, "Results for Iteration  3", at), "");
  EXPECT_EQ(after(printed, "Computed F-Score:", at), "59.9022");
  EXPECT_EQ(printed.back(), "*** End of Results ***");
  std::size_t none = 0;
  EXPECT_EQ(lineWith(printed, "REMAINING VARIABLES", none), "(missing)");

  // Automatic stepwise on the screen: Air, then Water; Acid (t = -0.97)
  // leaves at once, so two iterations of three steps.
  const std::string shown = readHostFile(trace);
  EXPECT_NE(shown.find("Results for Iteration  2"), std::string::npos);
  EXPECT_EQ(shown.find("Iteration 3"), std::string::npos);
  EXPECT_NE(shown.find("        REMAINING VARIABLES ARE INSIGNIFICANT"), std::string::npos);
  // An automatic stepwise model is not offered for forecasting.
  EXPECT_EQ(shown.find("Want Forecasting?", shown.rfind("REMAINING VARIABLES")), std::string::npos);
}

}  // namespace
}  // namespace zor::test
