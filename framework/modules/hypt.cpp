/*
 * Fills the shared state with one ready-made problem whose choices, sample statistics and labels
 * have to agree with each other.
 */
#include "framework/modules/hypt.h"

namespace zor::hypt {

void loadBuiltInExample(SharedState& s) {
  s.problemOption1 = kSummaryData;
  s.problemOption2 = kMeans;
  s.columnCount = 1;
  // Below 30, so isTStatistic holds and the critical value is a T; the degrees of freedom set
  // below are 20 - 1 = 19.
  s.pointCount[1] = 20;
  s.setupList[setup::kSides] = 1;
  s.setupList[setup::kTail] = 1;
  s.setupList[setup::kVariance] = 2;
  // Counts the statistic labels from formLabels 6 on, here 6 to 8.
  s.setupList[setup::kLabelCount] = 3;
  s.alphaError = 0.01;
  s.criticalValue = 2.539;
  s.criticalF = 28000;  // hypothesised population mean
  s.dataTable[column::kFirstSample][column::kMeanPoint] = 26500;
  s.dataTable[column::kFirstSample][column::kDeviationPoint] = 1000;
  s.degreesOfFreedom = 19;
  s.formLabels[1] = "Alpha Error:";
  s.formLabels[2] = "Test Statistic (Critical T-value):";
  s.formLabels[3] = "Population Mean:";
  s.formLabels[4] = "Test Procedure:";
  s.formLabels[5] = "One Sided, Lower Limit";
  s.formLabels[6] = "Sample Size:";
  s.formLabels[7] = "Sample Mean:";
  s.formLabels[8] = "Standard Deviation:";
}

}  // namespace zor::hypt
