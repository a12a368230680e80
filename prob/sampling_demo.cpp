// The sampling demo: the histogram of 100 sample means of the chosen size
// (each draw a whole number from 0 to 99), its table of relative
// frequencies, and the picture of three sampling distributions of different
// spread.
#include <algorithm>
#include <cmath>

#include "framework/modules/rand.h"
#include "framework/numbers.h"
#include "platform/glyphs.h"
#include "prob/zorprra.h"

namespace zor {

namespace {

// The bins' columns: bin i ends at column 12 + 6i and is four columns wide.
int binColumn(int i) { return 12 + 6 * i; }

}  // namespace

void ZorPrra::runSamplingDemo() {
  drawHistogram();
  copyScreenToPrinter();
  ui.useMessage();
  con.printAt(25, 8, "Want Histogram Text Output? Y/N and " + s.promptSuffix);
  const char text = ui.readChoice("YN");
  blankRows(25, 25);
  if (text == 'Y') {
    showHistogramText();
    copyScreenToPrinter();
  }
  ui.useMessage();
  con.printAt(25, 8, "Want Sampling Distribution Demo? Y/N and " + s.promptSuffix);
  const char demo = ui.readChoice("YN");
  if (demo == 'N') {
    blankRows(25, 25);
    return;
  }
  showSamplingDistributions();
}

void ZorPrra::drawHistogram() {
  drawChartFrame(8, "HISTOGRAM");
  ui.useMisc();
  con.printAt(23, 12, "0");
  for (int i = 1; i <= 10; ++i) con.printAt(23, binColumn(i) - 3, formatUsing("###", 10.0 * i));
  for (int i = 0; i <= 10; ++i) con.printAt(21 - 2 * i, 4, formatUsing("###", 10.0 * i));
  ui.useBorder();
  for (int i = 1; i <= 9; ++i) con.printAt(21 - 2 * i, 8, chr(glyph::singleLeftTee));

  ui.useMessage();
  con.locate(25, 8);
  sampleSize = static_cast<int>(std::floor(ui.promptNumber("Sample Size (1-30)", 60, 1, 30) + 0.5f));
  const std::string shown = "Sample Size:" + plainInteger(sampleSize);
  const int length = static_cast<int>(("sample size: " + textInteger(sampleSize)).size());
  ui.useMisc();
  con.printAt(3, static_cast<int>(std::nearbyint((80.0 - length - 8) * 0.5 + 8)), shown);
  ui.useMessage();
  con.printAt(25, 1, blanks(78));

  showStandby();
  // Every run draws its samples anew and counts them into empty bins.
  const std::vector<double> means = rand::sampleMeans(sampleSize, [&] { return machine.random.next(); });
  for (int j = 1; j <= rand::kSamples; ++j) s.dataTable[rand::column::kSampleMeans][j] = means[static_cast<std::size_t>(j - 1)];
  bins = rand::binCounts(means);
  clearStandby();

  // A row of the chart is 5 per cent of the samples.
  ui.useInput();
  for (int i = 0; i < rand::kBins; ++i) {
    const float height = static_cast<float>(bins[static_cast<std::size_t>(i)]) / 5.0f;
    for (int w = 0; w < 4; ++w) drawBar(binColumn(i) - w, height);
  }
}

void ZorPrra::showHistogramText() {
  ui.kind = kind::kNewEntry;
  ui.clearScreenWithTitle();
  ui.useMisc();
  con.printAt(4, 31, "Relative Frequency");
  ui.useInput();
  for (int i = 0; i < rand::kBins; ++i) {
    const double f = rand::relativeFrequency(bins[static_cast<std::size_t>(i)]);
    con.printAt(i + 8, 25,
                formatUsing("##  _t_o  ", 10.0 * i) + formatUsing("##  _=      ", 10.0 * i + 9) +
                    formatUsing("#.####", f));
  }
}

void ZorPrra::showSamplingDistributions() {
  drawChartFrame(1, "S A M P L I N G   D I S T R I B U T I O N S");
  for (;;) {
    ui.useMessage();
    con.printAt(23, 1,
                "Sample Size:" + blanks(6) + "Small" + blanks(7) + "Medium" + blanks(7) + "Large" + blanks(7) +
                    "Clear Screen" + blanks(7) + "Exit");
    ui.useMisc();
    con.printAt(23, 16, "S)");
    con.printAt(23, 28, "M)");
    con.printAt(23, 41, "L)");
    con.printAt(23, 53, "C)");
    con.printAt(23, 72, "X)");
    ui.useMessage();
    con.printAt(25, 1, "Enter Sample Size (S,M,L) or C or X and " + s.promptSuffix);
    const char answer = ui.readChoice("SMLXC");
    if (answer == 'X') return;
    if (answer == 'C') {
      // The curves and their letters are blanked out, so that nothing of them
      // is left on the screen for a later copy to print.
      ui.useMessage();
      for (prob::Shape shape : {prob::Shape::Large, prob::Shape::Medium, prob::Shape::Small}) {
        drawCurve(shape, true);
        con.printAt(prob::curveRow(shape, 40) + 1, 40, " ");
      }
      continue;
    }
    const prob::Shape shape =
        answer == 'L' ? prob::Shape::Large : (answer == 'M' ? prob::Shape::Medium : prob::Shape::Small);
    if (answer == 'L') {
      ui.useBorder();
    } else if (answer == 'M') {
      ui.useMessage();
    } else {
      ui.useInput();
    }
    drawCurve(shape);
    con.printAt(prob::curveRow(shape, 40) + 1, 40, std::string(1, answer));
    if (output && output->toPrinter()) {
      blankRows(22, 25);
      copyScreenToPrinter();
    }
  }
}

}  // namespace zor
