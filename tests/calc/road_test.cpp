// The road of an analysis of variance and of a rank test through the built
// package: each problem typed at the keyboard and saved, run with the
// questions of its calculation answered, its report on the screen, in a
// results file and on the printer, back to the main menu and Exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/files.h"
#include "tests/support/road.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

TEST(Road, TwoWayAnalysisOfVarianceFromTheKeyboardToItsReportAndExit) {
  Road road;
  road.drive(std::string(kStart) +
             "9\n"                      // main menu: analysis of variance
             "1\n"                      // options menu: enter data from the keyboard
             "2\n2\n2\n.05\n"           // two variables: 2 rows, 2 columns; alpha
             "3\n3\n3\n3\nF"            // three values in every cell
             "R1C1\nR1C2\nR2C1\nR2C2\n{END}Y\n"  // the names; set up correctly
             "23\n25\n21\n30\n28\n33\n"  // row 1: column 1, column 2
             "19\n22\n20\n27\n31\n26\nF"  // row 2
             "Y\nFERT\n"                // save it as I-FERT
             "7\n"                      // run
             "5.318\n5.318\n5.318\n"    // qf(0.95, 1, 8) for rows, columns, interaction
             "S\n\n\n"                  // the screen: two pages
             "D\nY\n"                   // a results file named after the data file
             "P\nP\n"                   // the printer
             "R\n"                      // leave the output menu (no chart follows)
             "8\n13\n");                // back to the main menu, Exit

  // Two levels of two columns: the file holds all four columns.
  EXPECT_EQ(road.dataDisk("I-FERT").substr(0, 36), " 2 \r\n 4 \r\n 3 \r\n 3 \r\n 3 \r\n 3 \r\n 23 \r\n");

  // R: y <- c(23,25,21, 30,28,33, 19,22,20, 27,31,26);
  //    A <- factor(rep(1:2, each = 6)); B <- factor(rep(rep(1:2, each = 3), 2)); anova(lm(y ~ A * B))
  //    A 18.75 (F 3.8136), B 168.75 (F 34.3220), A:B 0.08333 (F 0.01695), residuals 39.3333 on 8.
  const std::vector<std::string> file = contentLines(road.dataDisk("O-FERT"));
  ASSERT_FALSE(file.empty());
  std::size_t at = 0;
  EXPECT_EQ(after(file, "Number of Variables:", at), "2");
  EXPECT_EQ(after(file, "Number of Rows:", at), "2");
  EXPECT_EQ(after(file, "Number of Columns:", at), "2");
  EXPECT_EQ(after(file, "Alpha Error:", at), ".05");
  EXPECT_EQ(after(file, "GP 1", at), "R1C1  R1C2");
  EXPECT_EQ(after(file, "GP 2", at), "R2C1  R2C2");
  EXPECT_EQ(after(file, "Results", at), "");
  EXPECT_EQ(after(file, "Rows:", at), "18.750          1             18.750          3.814");
  EXPECT_EQ(after(file, "Columns:", at), "168.750          1            168.750         34.322");
  EXPECT_EQ(after(file, "Inter:", at), "0.083          1              0.083          0.017");
  EXPECT_EQ(after(file, "Error:", at), "39.333          8              4.917");
  EXPECT_EQ(after(file, "Totals:", at), "226.917         11");
  EXPECT_EQ(after(file, "Critical F-Value (Row):", at), "5.318           Accept Null Hypothesis");
  EXPECT_EQ(after(file, "Critical F-Value (Int):", at), "5.318           Accept Null Hypothesis");
  EXPECT_EQ(after(file, "Critical F-Value (Col):", at), "5.318           Reject Null Hypothesis");
  EXPECT_EQ(file.back(), "*** End of Results ***");
  road.expectPrinted(file);
}

TEST(Road, SignedRankTestFromTheKeyboardToItsReportAndExit) {
  Road road;
  road.drive(std::string(kStart) +
             "10\n"                     // main menu: non-parametric statistics
             "1\n"                      // options menu: enter data from the keyboard
             "3\n.1\n"                  // the signed-rank test; alpha
             "11\n11\nF"                // eleven pairs
             "BEFOR\nAFTER\n{END}Y\n"   // the names; set up correctly
             "11\n9\n14\n8\n12\n20\n16\n3\n10\n13\n7\n"
             "10\n10\n12\n10\n10\n16\n12\n7\n6\n13\n2\nF"
             "Y\nPAIRS\n"               // save it as I-PAIRS
             "7\n"                      // run
             "1\nU\n"                   // one tail, the upper limit: alpha .1 gives z 1.28
             "S\n\n\n"                  // the screen: two pages
             "D\nY\n"                   // a results file named after the data file
             "P\nP\n"                   // the printer
             "R\n"                      // leave the output menu
             "8\n13\n");                // back to the main menu, Exit

  // Differences 1, -1, 2, -2, 2, 4, 4, -4, 4, 0, 5: ties of two, three and
  // four sizes and a zero. R: wilcox.test(x, y, paired = TRUE, exact = FALSE,
  // correct = FALSE)$statistic is V = 42 of n' = 10, so S = 2 x 42 - 55 = 29;
  // sqrt(10 x 11 x 21 / 6) = 19.6214; the upper limit 1.28 x 19.6214 = 25.1154.
  const std::vector<std::string> file = contentLines(road.dataDisk("O-PAIRS"));
  ASSERT_FALSE(file.empty());
  std::size_t at = 0;
  EXPECT_EQ(after(file, "Test Procedure:", at), "Wilcoxon Signed-Rank Test");
  EXPECT_EQ(after(file, "Alpha Error:", at), ".1");
  EXPECT_EQ(after(file, "BEFOR", at), "AFTER");
  EXPECT_EQ(after(file, "11 =", at), "7     2");
  EXPECT_EQ(after(file, "Results", at), "");
  EXPECT_EQ(after(file, "Test Procedure:", at), "Wilcoxon Signed-Rank Test");
  EXPECT_EQ(after(file, "Population Mean:", at), "0");
  EXPECT_EQ(after(file, "Standard Deviation:", at), "19.6214");
  EXPECT_EQ(after(file, "Sum of Signed Ranks:", at), "29");
  EXPECT_EQ(after(file, "Critical Upper Limit:", at), "25.1154");
  EXPECT_EQ(after(file, "R E J E C T", at), "N U L L    H Y P O T H E S I S");
  EXPECT_EQ(std::count_if(file.begin(), file.end(),
                          [](const std::string& l) { return l.find("Critical Lower Limit:") != std::string::npos; }),
            0);
  EXPECT_EQ(file.back(), "*** End of Results ***");
  road.expectPrinted(file);
}

TEST(Road, RankCorrelationWithATypedZFromTheKeyboardToItsReport) {
  Road road;
  road.drive(std::string(kStart) +
             "10\n"                     // main menu: non-parametric statistics
             "1\n"                      // options menu: enter data from the keyboard
             "4\n.3\n"                  // the rank correlation; alpha
             "5\n5\nF"                  // five pairs of ranks
             "JUDG1\nJUDG2\n{END}Y\n"   // the names; set up correctly
             "1\n2\n3\n4\n5\n2\n1\n4\n3\n5\nF"
             "Y\nRANKS\n"               // save it as I-RANKS
             "7\n"                      // run
             "2\n1.036\n"               // two tails: alpha .3 is not in the table, qnorm(0.85) = 1.036
             "D\nY\n"                   // a results file named after the data file
             "R\n"                      // leave the output menu
             "8\n13\n");                // back to the main menu, Exit

  // cor(1:5, c(2, 1, 4, 3, 5), method = "spearman") = 0.8; the deviation
  // sqrt(1 / 4) = 0.5 gives the limits -+ 1.036 x 0.5 = 0.518.
  const std::vector<std::string> file = contentLines(road.dataDisk("O-RANKS"));
  std::size_t at = 0;
  EXPECT_EQ(after(file, "Spearman Coefficient:", at), "0.8000");
  EXPECT_EQ(after(file, "Critical Upper Limit:", at), "0.5180");
  EXPECT_EQ(after(file, "Critical Lower Limit:", at), "-0.5180");
  EXPECT_EQ(after(file, "R E J E C T", at), "N U L L    H Y P O T H E S I S");
  // With the aids: z = 0.8 / 0.5 = 1.6, 2 * pnorm(-1.6) = 0.1096.
  const std::vector<std::string> aided = contentLines(readHostFile(road.aided.path() / "B" / "O-RANKS"));
  at = 0;
  EXPECT_EQ(after(aided, "Critical Lower Limit:", at), "-0.5180");
  EXPECT_EQ(after(aided, "p = ", at), "0.10960");
}

}  // namespace
}  // namespace zor::test
