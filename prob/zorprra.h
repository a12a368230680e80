// ZORPRRA: the program of the probability (PROB) and random sampling (RAND)
// modules. It seeds the random generator from the clock, shows the module's
// program options menu and runs the chosen function: the binomial, Poisson
// and normal distribution screens; the random number tables, the sampling
// demo and the sample size, each after the reduced output menu.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/options_menu.h"
#include "framework/output.h"
#include "framework/program.h"
#include "prob/curves.h"
#include "prob/prob_stats.h"
#include "prob/rand_stats.h"

namespace zor {

// A screen row as the printer copy gives it: block characters as X, frame
// lines as _ and |, the curves' bullets as points, the fill as *; the
// underscore of the bar marks is a blank.
std::string printerCopyLine(const Console& con, int row, int lastColumn);

class ZorPrra : public Program {
 public:
  explicit ZorPrra(Context& ctx) : Program(ctx) {}
  void run() override;

 private:
  // The program, its menu and what the functions share (zorprra.cpp).
  void seedFromClock();
  bool isRand() const;
  const OptionsMenuLayout& menuLayout() const;
  void showQuickReview();
  void runRandomSampling(int choice);
  void drawChartFrame(int left, std::string_view title);
  void blankRows(int first, int last);
  void drawBar(int column, float height);
  // The whole rows of a bar of that height: 0 for no number, at most 21.
  static int barRows(float height);
  void drawCurve(prob::Shape shape, bool erase = false);
  void showStandby();
  void clearStandby();
  void printResult(double p);
  double askValue(int row, int column, const std::string& label, int answerColumn, float lo, float hi);
  std::vector<std::string> screenCopy() const;
  void copyScreenToPrinter();

  // The distribution screens (distributions.cpp).
  void runDistribution(int which);
  void drawOptionLine(int which);
  int readOption(int count);
  void askParameters(int which);
  void drawDiscreteAxis(int which);
  void computeDiscreteTable(int which);
  void drawDiscreteChart(int which);
  void drawNormalChart();
  // A marker line at the column and, unless it is the mean's (whose label
  // is centred on the axis first), the value's label under it, moved to the
  // nearest free columns when another label stands there.
  void drawMarker(int column, double value, bool labelled = true);
  void fillUnderCurve(int first, int last);

  // Random numbers (random_numbers.cpp).
  void generateRandomNumbers();
  void printRandomTable();
  void askToSaveRandomNumbers();

  // The sampling demo (sampling_demo.cpp).
  void runSamplingDemo();
  void drawHistogram();
  void showHistogramText();
  void showSamplingDistributions();

  // Sample size (sample_size.cpp).
  void runSampleSize();

  // The output run of a random sampling function while it runs (screen or
  // printer); null for the probability screens.
  OutputRun* output = nullptr;

  // The distribution screens.
  int option = 0;
  int leftEdge = 8;
  // The typed values, each the double nearest the text typed.
  double trials = 0;       // binomial n
  double success = 0;      // binomial p
  double lambda = 0;       // Poisson average number of arrivals
  double singleValue = 0;  // successes or occurrences (option 1)
  double lower = 0;
  double upper = 0;
  double mean = 0;
  double deviation = 0;
  double valueA = 0;
  double valueB = 0;
  int top = 0;  // K, the highest value of the table
  std::vector<double> table;
  std::vector<int> barColumn;
  std::vector<prob::LabelSpan> axisLabels;  // the normal chart's labels on row 23

  // Random sampling.
  int rows = 0;
  int sampleSize = 0;
  std::array<int, rand::kBins> bins{};
};

}  // namespace zor
