// The distribution screens of the probability module: the binomial and
// Poisson distributions as bar charts, the normal distribution as a bell
// curve with the asked-for area filled. Each screen loops on its option line
// until "Return to Menu" is chosen; the parameters are asked anew for every
// option.
#include <algorithm>
#include <cmath>

#include "framework/modules/prob.h"
#include "framework/numbers.h"
#include "platform/glyphs.h"
#include "prob/prob_stats.h"
#include "prob/zorprra.h"

namespace zor {

namespace {

// The bound of the normal distribution's values: 9.000001E+09 in single
// precision.
constexpr float kHuge = 9000000512.0f;

// The parameters are asked from column 1 with their answer at column 65.
constexpr int kPromptColumn = 1;
constexpr int kAnswerColumn = 65;

bool isNormal(int which) { return which == prob::choice::kNormal; }
bool isBinomial(int which) { return which == prob::choice::kBinomial; }

// "S" for the successes of the binomial, "A" for the arrivals of Poisson.
std::string variableLetter(int which) { return isBinomial(which) ? "S" : "A"; }

std::string screenTitle(int which) {
  switch (which) {
    case prob::choice::kBinomial: return "Binomial";
    case prob::choice::kPoisson: return "Poisson";
    default: return "Standard Normal";
  }
}

// The highest value a count may take: the trials, or 25 occurrences.
double highestCount(int which, double trials) { return isBinomial(which) ? trials : 25.0; }

}  // namespace

// Each round asks for an option, then parameters, then draws. For the discrete distributions the
// order of the calls matters: drawDiscreteAxis sets top and barColumn, computeDiscreteTable sizes
// the table by top, and drawDiscreteChart reads all three. leftEdge has to be set before the loop
// because readOption places its prompt there.
void ZorPrra::runDistribution(int which) {
  leftEdge = isNormal(which) ? 1 : 8;
  for (;;) {
    drawChartFrame(leftEdge, screenTitle(which) + " " + s.moduleName);
    drawOptionLine(which);
    // This must equal the number of items drawOptionLine shows, since the last one is the way out:
    // option 4 leaves the normal screen, option 3 the other two.
    const int count = isNormal(which) ? 4 : 3;
    option = readOption(count);
    if (option == count) return;
    blankRows(22, 25);
    askParameters(which);
    // The prompts share rows 22 to 25 with the axis labels and the result lines, so they are
    // blanked before any of those are drawn.
    blankRows(22, 25);
    if (isNormal(which)) {
      ui.useMisc();
      // Centres the mean on 80 columns, with halves going to the even column: a text of 4
      // characters starts at 38, and one of 5 gives 37.5 and also starts at 38.
      const int at = static_cast<int>(std::nearbyint((80.0 - static_cast<double>(textDoubleExact(mean).size())) * 0.5));
      const std::string label = plainDoubleExact(mean);
      con.printAt(23, std::max(at, 1), label);
      // Replaces the spans left by the previous round with that of the mean alone, so that
      // drawMarker keeps the labels of A and B clear of it.
      axisLabels = {{std::max(at, 1), std::max(at, 1) + static_cast<int>(label.size()) - 1}};
      showStandby();
      clearStandby();
      drawNormalChart();
    } else {
      drawDiscreteAxis(which);
      showStandby();
      computeDiscreteTable(which);
      clearStandby();
      drawDiscreteChart(which);
    }
    ui.useMisc();
    con.printAt(25, 51, "Send to Printer (Y/N) ");
    if (ui.readChoice("YN") == 'Y') copyScreenToPrinter();
  }
}

void ZorPrra::drawOptionLine(int which) {
  // number and text are screen columns in row 23: where the option's number goes and where its
  // label starts.
  struct Item {
    int number;
    int text;
    std::string label;
  };
  std::vector<Item> items;
  if (isNormal(which)) {
    items = {{1, 5, "P(M < X < A)"}, {22, 26, "P(X > A)"}, {39, 43, "P(A < X < B)"}, {60, 64, "Return to Menu"}};
  } else {
    const std::string l = variableLetter(which);
    items = {{14, 18, "P(X = " + l + ")"}, {34, 38, "P(" + l + "1 <= X <= " + l + "2)"}, {58, 62, "Return to Menu"}};
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    ui.useMisc();
    con.printAt(23, items[i].number, std::to_string(i + 1) + ")");
    ui.useMessage();
    con.printAt(23, items[i].text, items[i].label);
  }
}

int ZorPrra::readOption(int count) {
  ui.useMessage();
  con.printAt(25, leftEdge, "Select an Option and " + s.promptSuffix);
  // A fraction is cut off, so an answer of 2.7 selects option 2.
  return static_cast<int>(std::floor(ui.readNumber(1.0f, static_cast<float>(count))));
}

// Sets only the fields the chosen option uses; the others keep what an earlier round left in them,
// so the drawing code must pick its fields by option as well.
void ZorPrra::askParameters(int which) {
  auto ask = [&](int row, const std::string& label, float lo, float hi) {
    blankRows(row, row);
    return askValue(row, kPromptColumn, label, kAnswerColumn, lo, hi);
  };
  if (isNormal(which)) {
    mean = ask(22, "the mean value", -kHuge, kHuge);
    deviation = ask(23, "the Standard Deviation", 0, kHuge);
    if (option == 3) {
      valueA = ask(24, "Lower Limit (A)", -kHuge, kHuge);
      // B is asked for with a low bound 0.01 above A (5 gives 5.01), because areaBetween expects
      // its first z to be no greater than its second.
      const double least = valueA + 0.01;
      valueB = ask(25, "Upper Limit ( B >=" + textDouble(least) + " )", static_cast<float>(least), kHuge);
    } else {
      valueA = ask(25, "a value for A", -kHuge, kHuge);
    }
    return;
  }
  if (isBinomial(which)) {
    trials = ask(22, "Number of Trials ( 2 - 30 )", 2, 30);
    success = ask(23, "Probability of a success ( 0 - 1 )", 0, 1);
  } else {
    lambda = ask(23, "Average Number of Arrivals ( 2 - 25 )", 2, 25);
  }
  const double high = highestCount(which, trials);
  if (option == 1) {
    const std::string label = isBinomial(which) ? "Number of Successes ( 0 -" + textDoubleExact(high) + ")"
                                                : "Number of Occurrences ( 0 - 25 )";
    singleValue = ask(25, label, 0, static_cast<float>(high));
    return;
  }
  lower = ask(25, "Lower Limit (" + textSingle(0) + " -" + textDoubleExact(high) + " )", 0, static_cast<float>(high));
  // The lower limit just typed becomes the low bound here, which keeps the range from running
  // backwards when the chart sums it.
  upper = ask(25, "Upper Limit (" + textDoubleExact(lower) + " -" + textDoubleExact(high) + " )",
              static_cast<float>(lower), static_cast<float>(high));
}

// Needs top from drawDiscreteAxis. With 2.5 trials top is 3, while binomialTable counts 2 trials,
// so the entry for 3 stays 0.
void ZorPrra::computeDiscreteTable(int which) {
  if (isBinomial(which)) {
    table = prob::binomialTable(trials, success, top);
  } else {
    table = prob::poissonTable(lambda, top);
  }
}

void ZorPrra::drawDiscreteAxis(int which) {
  top = isBinomial(which) ? prob::binomialTop(trials) : prob::poissonTop(lambda, option == 1 ? singleValue : upper);
  barColumn.assign(static_cast<std::size_t>(top) + 1, 11);
  // Whole columns per bar, counting the bar for 0: a top of 10 gives 71 / 11 = 6, so bars stand at
  // columns 11, 17 and so on to 71.
  const int step = 71 / (top + 1);
  for (int x = 1; x <= top; ++x) barColumn[static_cast<std::size_t>(x)] = barColumn[static_cast<std::size_t>(x) - 1] + step;
  ui.useMisc();
  con.printAt(23, 11, "0");
  for (int x = 1; x <= top; ++x) {
    const int column = barColumn[static_cast<std::size_t>(x)];
    // Values are written downwards to fit narrow steps: 20 appears as a 2 in row 22 above a 0 in
    // row 23.
    con.printAt(23, column, std::to_string(x % 10));
    if (x % 10 == 0) con.printAt(22, column, std::to_string(x / 10));
  }
}

// Draws every bar in the message colour first and then the asked-for ones again over them, so the
// second pass has to stay after the first. The probability comes from the same table as the bars.
void ZorPrra::drawDiscreteChart(int which) {
  float highest = 0;
  for (double p : table) highest = std::max(highest, static_cast<float>(p));
  // The highest probability becomes 19 units tall, which matches the scale from the 0 in row 21 up
  // to the label in row 2.
  const float unit = highest / 19.0f;
  auto height = [&](int x) {
    // A table of zeros would make unit 0; the bars then get height 0 instead of a division by
    // zero.
    return unit > 0 ? static_cast<float>(table[static_cast<std::size_t>(x)]) / unit : 0.0f;
  };
  const float label = static_cast<float>(roundHalfUp(asTyped(highest), 4));
  ui.useMisc();
  // A text of five characters starts at column 2 and ends in column 6, above the 0 of the scale.
  con.printAt(2, std::max(7 - static_cast<int>(textSingle(label).size()), 1), plainSingle(label));
  con.printAt(21, 6, "0");
  ui.useMessage();
  for (int x = 0; x <= top; ++x) drawBar(barColumn[static_cast<std::size_t>(x)], height(x));

  // The values asked for again in the Input colour.
  const double from = option == 1 ? singleValue : lower;
  const double to = option == 1 ? singleValue : upper;
  // lrint rounds halves to even, as the lookups in the table do, so the highlighted bars are those
  // whose probability is shown: 2.5 marks bar 2. The limits 0 and top keep the indexes inside
  // table and barColumn.
  const int first = std::max(static_cast<int>(std::lrint(from)), 0);
  const int last = std::min(static_cast<int>(std::lrint(to)), top);
  ui.useInput();
  for (int x = first; x <= last; ++x) drawBar(barColumn[static_cast<std::size_t>(x)], height(x));

  ui.useMessage();
  if (isBinomial(which)) {
    con.printAt(24, 1, "P(success): " + plainDoubleExact(success));
  } else {
    con.printAt(24, 1, "Ave. Arrivals: " + plainDoubleExact(lambda));
  }
  double p = 0;
  if (option == 1) {
    con.printAt(25, 1, "P(X = " + plainDoubleExact(singleValue));
    p = prob::pointProbability(table, from);
  } else {
    con.printAt(25, 1, "P(" + plainDoubleExact(lower) + " <= X <=" + plainDoubleExact(upper));
    p = prob::rangeProbability(table, from, to);
  }
  printResult(p);
  // An empty range has no bar to label, and height(first) could then read past the table.
  if (option == 1 && first <= last) {
    // Holding the height to 20 keeps the number on the screen, at row 1 or below; a bar of 19 rows
    // puts it in row 2.
    const int t = std::min(barRows(height(first)), 20);
    ui.useInput();
    con.printAt(21 - t, 1, formatUsing("#.####", p));
  }
}

// Turns the limits into z values, which give both the area and the columns. The curve is drawn
// first, then the filling, then the markers at its edges. For A one deviation above the mean,
// zColumn gives 58, so columns 41 to 57 are filled between markers at 40 and 58.
void ZorPrra::drawNormalChart() {
  ui.useMessage();
  drawCurve(prob::Shape::Normal);
  const double m = mean;
  const double sd = deviation;
  const double a = valueA;
  const double zA = prob::zValue(a, m, sd);
  const int columnA = prob::zColumn(zA);
  double p = 0;
  std::string range;
  if (option == 1) {
    const bool above = valueA > mean;
    range = above ? plainDoubleExact(mean) + " <= X <=" + plainDoubleExact(valueA)
                  : plainDoubleExact(valueA) + " <= X <=" + plainDoubleExact(mean);
    p = prob::areaFromMean(zA);
    if (above) {
      fillUnderCurve(41, columnA - 1);
    } else {
      fillUnderCurve(columnA + 1, 39);
    }
    // Unlabelled, because runDistribution has already printed the mean in row 23.
    drawMarker(40, mean, false);
    drawMarker(columnA, valueA);
  } else if (option == 2) {
    range = "X >= " + plainDoubleExact(valueA);
    p = prob::areaAbove(zA);
    fillUnderCurve(columnA + 1, 79);
    drawMarker(columnA, valueA);
  } else {
    const double zB = prob::zValue(valueB, m, sd);
    const int columnB = prob::zColumn(zB);
    range = plainDoubleExact(valueA) + " < X <" + plainDoubleExact(valueB);
    p = prob::areaBetween(zA, zB);
    // When A and B fall in the same or neighbouring columns this range is empty and only the
    // markers show.
    fillUnderCurve(columnA + 1, columnB - 1);
    drawMarker(columnA, valueA);
    drawMarker(columnB, valueB);
  }
  ui.useMessage();
  con.printAt(24, 1, "Std. Dev.:" + plainDoubleExact(deviation));
  con.printAt(25, 1, "P(" + range);
  printResult(p);
}

void ZorPrra::drawMarker(int column, double value, bool labelled) {
  ui.useInput();
  const int curve = prob::curveRow(prob::Shape::Normal, column);
  // The line runs up to and including the curve's own cell, whereas the filling stops one row
  // below it.
  for (int r = 20; r >= curve; --r) con.printAt(r, column, chr(glyph::singleVertical));
  if (!labelled) return;
  ui.useMisc();
  // The label's digits end at the marker's column unless another label
  // stands there.
  const std::string label = plainDoubleExact(value);
  const int width = static_cast<int>(label.size());
  const int at = prob::freeLabelStart(column - static_cast<int>(textDoubleExact(value).size()) + 1, width, axisLabels);
  con.printAt(23, at, label);
  // Recorded so that the next marker's label moves aside when the two would overlap.
  axisLabels.push_back({at, at + width - 1});
}

void ZorPrra::fillUnderCurve(int first, int last) {
  // Nothing is drawn unless last lies beyond first: 41 to 41 stays as empty as 41 to 40.
  if (first >= last) return;
  ui.useInput();
  for (int k = first; k <= last; ++k) {
    const int curve = prob::curveRow(prob::Shape::Normal, k);
    // Stopping at curve + 1 leaves the curve's cell in place above the filling.
    for (int r = 20; r >= curve + 1; --r) con.printAt(r, k, chr(glyph::sun));
  }
}

}  // namespace zor
