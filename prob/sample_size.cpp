// Sample size: the size a test of a mean needs, from the alpha and beta
// errors and the two hypothesised means, or from an allowed sampling error.
// The user gives the critical z values.
#include <cmath>

#include "framework/aids.h"
#include "framework/numbers.h"
#include "prob/rand_stats.h"
#include "prob/zorprra.h"

namespace zor {

namespace {

constexpr float kHuge = 9000000512.0f;

}  // namespace

void ZorPrra::runSampleSize() {
  ui.kind = kind::kNewEntry;
  ui.clearScreenWithTitle();
  ui.useMisc();
  con.printAt(3, 30, "Sample Size Analysis");
  ui.useInput();
  con.printAt(5, 10, "1.  Sample Size from Alpha/Beta Error");
  con.printAt(6, 10, "2.  Sample Size from Sampling Error");
  const int choice = static_cast<int>(std::nearbyint(askValue(8, 15, "Option (1-2)", 50, 1, 2)));
  // Every value as it was typed.
  const double sigma = askValue(11, 10, "Standard Deviation", 68, 0, kHuge);
  const double alpha = askValue(13, 10, "Alpha Error (0-1)", 68, 0, 1);
  // With the teacher's aids, the values to type stand on the free row under
  // each question for one.
  aids::showPromptAid(ui, 15, 10, aids::zAlphaBothSidesLine(alpha));
  const double zAlpha = askValue(14, 10, "Critical Z-Value for Alpha=" + textDoubleExact(alpha), 68, -kHuge, kHuge);
  double whole = 0;
  if (choice == 1) {
    const double beta = askValue(16, 10, "Beta Error (0-1)", 68, 0, 1);
    aids::showPromptAid(ui, 18, 10, aids::zBetaLine(beta));
    const double zBeta = askValue(17, 10, "Critical Z-Value for Beta = " + textDoubleExact(beta), 68, -kHuge, kHuge);
    const double mu0 = askValue(19, 10, "the Population Hypothesis", 68, -kHuge, kHuge);
    const double mu1 = askValue(20, 10, "the Alternative Hypothesis", 68, -kHuge, kHuge);
    whole = rand::wholeSizeFromErrors(sigma, zAlpha, zBeta, mu0, mu1);
  } else {
    const double error = askValue(17, 10, "the Sampling Error", 68, 0, kHuge);
    whole = rand::wholeSizeFromSamplingError(sigma, zAlpha, error);
  }
  const std::string result = "Sample Size is " + (std::isfinite(whole) ? textDouble(whole) : std::string("infinite"));
  ui.useMisc();
  ui.printCentred(22, result);
  if (output && output->toPrinter()) {
    copyScreenToPrinter();
  } else {
    con.locate(24, 1);
    ui.useInput();
    ui.waitForEnter();
  }
}

}  // namespace zor
