// The distribution screens: the frame and option line, the parameters and
// their bounds, the bar charts and the bell curve, the result line and the
// copy of the screen to the printer.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/prob/prra_fixture.h"
#include "tests/support/report_lines.h"

namespace zor::test {
namespace {

constexpr std::uint8_t kBlock = 219;

// Runs the probability module on the keys; the screen is left at the
// question "Send to Printer (Y/N)".
struct Screen : Prra {
  explicit Screen(const std::string& keys) : Prra(Module::PROB) { run(keys); }
  // The result after "P(" on row 25, up to the printer question.
  std::string result() const {
    std::string r = m.text(25, 1, 50);
    return r.substr(0, r.find_last_not_of(' ') + 1);
  }
  // The height of the bar in a column: its blocks from row 20 up.
  int blocks(int column) const {
    int n = 0;
    while (n < 20 && m.ch(20 - n, column) == kBlock) ++n;
    return n;
  }
};

struct ResultCase {
  const char* what;
  const char* keys;
  const char* result;
};

TEST(DistributionScreens, ResultLinesAgreeWithR) {
  const ResultCase cases[] = {
      // dbinom(5, 10, .5)
      {"binomial, one value", "1\n1\n10\n.5\n5\n", "P(X =  5 ) is 0.2461"},
      // dbinom(2, 10, .5)
      {"binomial, a small value", "1\n1\n10\n.5\n2\n", "P(X =  2 ) is 0.04395"},
      // pbinom(7, 10, .5) - pbinom(2, 10, .5)
      {"binomial, a range", "1\n2\n10\n.5\n3\n7\n", "P( 3  <= X <= 7 ) is 0.8906"},
      // dbinom(0, 30, .3)
      {"binomial, far out", "1\n1\n30\n.3\n0\n", "P(X =  0 ) is 0.0000225"},
      // dbinom(3, 4, .999): 3.5 trials are four
      {"binomial, trials not whole", "1\n1\n3.5\n.999\n3\n", "P(X =  3 ) is 0.003988"},
      // dpois(0, 2)
      {"Poisson, one value", "2\n1\n2\n0\n", "P(X =  0 ) is 0.1353"},
      // ppois(5, 3.5) - ppois(1, 3.5)
      {"Poisson, a range", "2\n2\n3.5\n2\n5\n", "P( 2  <= X <= 5 ) is 0.7217"},
      // pnorm(1) - .5
      {"normal, mean to A", "3\n1\n0\n1\n1\n", "P( 0  <= X <= 1 ) is 0.3413"},
      // pnorm(130, 100, 15) - .5, with A below the mean: the smaller first
      {"normal, A below the mean", "3\n1\n100\n15\n70\n", "P( 70  <= X <= 100 ) is 0.4772"},
      // the empty range M < X < M
      {"normal, A at the mean", "3\n1\n5\n2\n5\n", "P( 5  <= X <= 5 ) is 0.0000000"},
      // pnorm(1.96, lower.tail = FALSE)
      {"normal, above A", "3\n2\n0\n1\n1.96\n", "P(X >=  1.96 ) is 0.02500"},
      // pnorm(4, lower.tail = FALSE): beyond the chart, not cut off at 3
      {"normal, above four deviations", "3\n2\n0\n1\n4\n", "P(X >=  4 ) is 0.0000317"},
      // pnorm(5) - .5
      {"normal, mean to five deviations", "3\n1\n0\n1\n5\n", "P( 0  <= X <= 5 ) is 0.5000"},
      // pnorm(2) - pnorm(-1): the halves added
      {"normal, across the mean", "3\n3\n0\n1\n-1\n2\n", "P(-1  < X < 2 ) is 0.8186"},
      // pnorm(2) - pnorm(1): their difference
      {"normal, one side", "3\n3\n0\n1\n1\n2\n", "P( 1  < X < 2 ) is 0.1359"},
      // without spread every value below the mean lies below X
      {"normal, no spread", "3\n2\n5\n0\n3\n", "P(X >=  3 ) is 1.0000"},
      // pnorm(12345.69, 12345.678, .01, lower.tail = FALSE): the values as
      // typed, not the singles nearest them (which give 0.1587)
      {"normal, more digits than a single holds", "3\n2\n12345.678\n.01\n12345.69\n",
       "P(X >=  12345.69 ) is 0.1151"},
      // dbinom(1, 10, .123456789)
      {"binomial, a probability of nine digits", "1\n1\n10\n.123456789\n1\n", "P(X =  1 ) is 0.3771"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.what);
    Screen sc(c.keys);
    EXPECT_EQ(sc.result(), c.result) << sc.m.screen();
    EXPECT_EQ(sc.m.text(25, 51, 22), "Send to Printer (Y/N) ");
    // ") is " in the Messages colour, the value in the Input colour.
    const std::size_t is = sc.result().find(") is ");
    EXPECT_EQ(sc.m.fg(25, static_cast<int>(is) + 2), sc.message());
    EXPECT_EQ(sc.m.fg(25, static_cast<int>(is) + 6), sc.input());
  }
}

TEST(DistributionScreens, TypedValuesAreShownWithTheirDigits) {
  Screen binomial("1\n1\n10\n.123456789\n1\n");
  EXPECT_EQ(binomial.m.text(24, 1, 24), "P(success):  .123456789 ");
  // The mean on the axis, the deviation and the marker's label.
  Screen normal("3\n2\n12345.678\n.01\n12345.69\n");
  EXPECT_TRUE(normal.m.row(23).find(" 12345.678 ") != std::string::npos) << normal.m.screen();
  EXPECT_TRUE(normal.m.row(23).find(" 12345.69 ") != std::string::npos) << normal.m.screen();
  EXPECT_EQ(normal.m.text(24, 1, 15), "Std. Dev.: .01 ");
}

TEST(DistributionScreens, ParametersOutsideTheirBoundsAreAskedAgain) {
  const ResultCase cases[] = {
      // 31 and 1 trials, p of 1.5, 11 successes of 10 are refused
      {"binomial", "1\n1\n31\n1\n10\n1.5\n.5\n11\n5\n", "P(X =  5 ) is 0.2461"},
      // an upper limit below the lower one is refused: dbinom(5:7, 10, .5) sums to 582/1024
      {"binomial range", "1\n2\n10\n.5\n5\n3\n7\n", "P( 5  <= X <= 7 ) is 0.5684"},
      // lambda 1 and 26, 26 occurrences are refused
      {"Poisson", "2\n1\n1\n26\n2\n26\n0\n", "P(X =  0 ) is 0.1353"},
      // a negative deviation is refused; B must be at least A + .01
      {"normal", "3\n3\n0\n-1\n1\n1\n1\n1.005\n2\n", "P( 1  < X < 2 ) is 0.1359"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.what);
    Screen sc(c.keys);
    EXPECT_EQ(sc.result(), c.result) << sc.m.screen();
  }
}

TEST(DistributionScreens, PromptsNameTheirBounds) {
  const std::pair<const char*, const char*> cases[] = {
      {"1\n1\n10\n.5\n", "Enter Number of Successes ( 0 - 10) and "},
      {"1\n2\n12\n.5\n", "Enter Lower Limit ( 0 - 12 ) and "},
      {"1\n2\n12\n.5\n4\n", "Enter Upper Limit ( 4 - 12 ) and "},
      {"2\n2\n3\n", "Enter Lower Limit ( 0 - 25 ) and "},
      {"3\n3\n0\n1\n1\n", "Enter Upper Limit ( B >= 1.01 ) and "},
  };
  for (const auto& [keys, prompt] : cases) {
    Prra p(Module::PROB);
    p.run(keys);
    EXPECT_EQ(p.m.text(25, 1, static_cast<int>(std::string(prompt).size())), prompt) << p.m.screen();
    EXPECT_EQ(p.m.text(25, 65, 1), "?") << "the answer field";
  }
}

TEST(DistributionScreens, FrameTitleAndOptionLine) {
  Prra p(Module::PROB);
  p.run("1\n");
  EXPECT_EQ(p.m.text(1, 8, 1), "┌");
  EXPECT_EQ(p.m.text(1, 80, 1), "┐");
  EXPECT_EQ(p.m.text(21, 8, 1), "└");
  EXPECT_EQ(p.m.text(12, 80, 1), "│");
  EXPECT_EQ(p.m.fg(1, 8), p.border());
  // round((80 - 8 - 30) / 2 + 8) = 29
  EXPECT_EQ(p.m.text(1, 29, 34), "  Binomial Probability Functions  ");
  EXPECT_EQ(p.m.fg(1, 31), p.misc());
  const std::pair<int, const char*> items[] = {
      {14, "1)"}, {18, "P(X = S)"}, {34, "2)"}, {38, "P(S1 <= X <= S2)"}, {58, "3)"}, {62, "Return to Menu"}};
  for (const auto& [column, text] : items) {
    EXPECT_EQ(p.m.text(23, column, static_cast<int>(std::string(text).size())), text);
  }
  EXPECT_EQ(p.m.fg(23, 14), p.misc());
  EXPECT_EQ(p.m.fg(23, 18), p.message());
  EXPECT_EQ(p.m.text(25, 8, 21), "Select an Option and ");

  Prra n(Module::PROB);
  n.run("3\n");
  EXPECT_EQ(n.m.text(1, 1, 1), "┌");
  const std::pair<int, const char*> normalItems[] = {{1, "1)"},  {5, "P(M < X < A)"}, {22, "2)"},
                                                     {26, "P(X > A)"}, {39, "3)"}, {43, "P(A < X < B)"},
                                                     {60, "4)"}, {64, "Return to Menu"}};
  for (const auto& [column, text] : normalItems) {
    EXPECT_EQ(n.m.text(23, column, static_cast<int>(std::string(text).size())), text);
  }
  EXPECT_EQ(n.m.text(25, 1, 21), "Select an Option and ");

  // The last option returns to the options menu.
  Prra back(Module::PROB);
  back.run("2\n3\n");
  EXPECT_TRUE(back.m.shows("STANDARD NORMAL")) << back.m.screen();
}

TEST(BarCharts, BarsStandInTheirColumnsWithTheAskedValuesInTheInputColour) {
  // n = 10: K = 10, bars 6 columns apart from column 11; the largest bar is
  // 19 rows high.
  Screen sc("1\n2\n10\n.5\n3\n7\n");
  for (int x = 0; x <= 10; ++x) {
    const int column = 11 + 6 * x;
    EXPECT_EQ(sc.m.text(23, column, 1), std::to_string(x % 10)) << x;
    if (sc.blocks(column) > 0) {
      EXPECT_EQ(sc.m.fg(20, column), x >= 3 && x <= 7 ? sc.input() : sc.message()) << x;
    }
  }
  EXPECT_EQ(sc.m.text(22, 71, 1), "1");
  EXPECT_EQ(sc.blocks(41), 19);
  // p(4) / (p(5) / 19) = 15.83: 15 blocks and a half block above them
  EXPECT_EQ(sc.blocks(35), 15);
  EXPECT_EQ(sc.m.ch(5, 35), 220);
  // p(2) / (p(5) / 19) = 3.39: 3 blocks and an underscore
  EXPECT_EQ(sc.blocks(23), 3);
  EXPECT_EQ(sc.m.text(17, 23, 1), "_");
  // The scale: the top rounded to four decimals, 0 at the foot.
  EXPECT_EQ(sc.m.text(2, 1, 7), " .2461 ");
  EXPECT_EQ(sc.m.text(21, 6, 1), "0");
  EXPECT_EQ(sc.m.text(24, 1, 16), "P(success):  .5 ");
}

// 9.5 trials that always succeed are ten: one bar of the whole height at 10,
// none elsewhere, nothing over the frame and the title, a scale of 1.
TEST(BarCharts, TrialsThatAreNotWholeGiveTheTableOfTheWholeCount) {
  Screen sc("1\n1\n9.5\n1\n9\n");
  EXPECT_EQ(sc.result(), "P(X =  9 ) is 0.0000000");
  for (int x = 0; x <= 9; ++x) EXPECT_EQ(sc.blocks(11 + 6 * x), 0) << x;
  EXPECT_EQ(sc.blocks(71), 19);
  EXPECT_EQ(sc.m.ch(1, 71), 196) << "the frame's top line";
  EXPECT_EQ(sc.m.text(2, 1, 7), "     1 ");
  EXPECT_FALSE(sc.m.shows("Inf"));
}

TEST(BarCharts, OneValueIsLabelledAtTheTopOfItsBar) {
  Screen sc("1\n1\n10\n.5\n2\n");
  EXPECT_EQ(sc.m.text(18, 1, 6), "0.0439");
  EXPECT_EQ(sc.m.fg(18, 1), sc.input());
  EXPECT_EQ(sc.m.fg(20, 23), sc.input());
  EXPECT_EQ(sc.m.fg(20, 41), sc.message());
}

TEST(BarCharts, TheAxisSpreadsTheTableOverTheFrame) {
  struct Case {
    const char* what;
    const char* keys;
    int top;   // K
    int step;  // columns between bars
  };
  const Case cases[] = {
      {"binomial of 30", "1\n1\n30\n.5\n15\n", 30, 2},  // the last bar at column 71
      {"Poisson of 2", "2\n1\n2\n0\n", 10, 6},           // 1.5 x 2 raised to 10
      {"Poisson to 25", "2\n2\n2\n0\n25\n", 26, 2},     // 37.5 held to 26
      {"Poisson of 9", "2\n1\n9\n3\n", 13, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen sc(c.keys);
    EXPECT_EQ(sc.m.text(23, 11, 1), "0");
    for (int x = 1; x <= c.top; ++x) {
      const int column = 11 + c.step * x;
      EXPECT_EQ(sc.m.text(23, column, 1), std::to_string(x % 10)) << x;
      EXPECT_EQ(sc.m.text(22, column, 1), x % 10 == 0 ? std::to_string(x / 10) : " ") << x;
    }
    EXPECT_EQ(sc.m.text(23, 11 + c.step * c.top + 1, 1), " ") << "nothing beyond K";
  }
  Screen poisson("2\n1\n2\n0\n");
  EXPECT_EQ(poisson.m.text(24, 1, 18), "Ave. Arrivals:  2 ");
}

TEST(NormalChart, TheAreaIsFilledBetweenItsMarkers) {
  // M = 0 at column 40; A = 1 at column 58: the fill from 41 to 57.
  Screen sc("3\n1\n0\n1\n1\n");
  for (int column : {40, 58}) {
    EXPECT_EQ(sc.m.ch(20, column), 179) << column;
    EXPECT_EQ(sc.m.fg(20, column), sc.input());
  }
  for (int column = 41; column <= 57; ++column) EXPECT_EQ(sc.m.ch(20, column), 15) << column;
  EXPECT_EQ(sc.m.ch(20, 39), ' ');
  EXPECT_EQ(sc.m.ch(20, 59), ' ');
  // The fill stops below the curve, the marker reaches it.
  EXPECT_EQ(sc.m.text(2, 39, 4), ".│..");
  EXPECT_EQ(sc.m.ch(3, 41), 15);
  EXPECT_EQ(sc.m.text(2, 41, 1), ".");
  // Labels: each value's last digit under its marker; the mean centred.
  EXPECT_EQ(sc.m.text(23, 39, 3), " 0 ");
  EXPECT_EQ(sc.m.text(23, 57, 3), " 1 ");
  EXPECT_EQ(sc.m.text(24, 1, 13), "Std. Dev.: 1 ");
  EXPECT_EQ(sc.m.text(19, 2, 8), "....∙∙∙:");
  EXPECT_EQ(sc.m.fg(19, 2), sc.message());
}

TEST(NormalChart, PositionsAreHeldToThreeDeviations) {
  // A = 5 deviations is drawn at the edge column 77; above it nothing is filled
  // (78 and 79 stay under the curve's foot).
  Screen above("3\n2\n0\n1\n5\n");
  EXPECT_EQ(above.m.ch(20, 77), 179);
  EXPECT_EQ(above.m.ch(20, 78), 15);
  Screen below("3\n2\n0\n1\n-5\n");
  EXPECT_EQ(below.m.ch(20, 2), 179);
  for (int column = 3; column <= 79; ++column) EXPECT_EQ(below.m.ch(20, column), 15) << column;
  // A and B in the same column: no fill.
  Screen narrow("3\n3\n0\n1\n.95\n.96\n");
  EXPECT_EQ(narrow.m.ch(20, 58), 179);
  EXPECT_EQ(narrow.m.ch(20, 57), ' ');
  EXPECT_EQ(narrow.m.ch(20, 59), ' ');
}

TEST(NormalChart, AxisLabelsNeverCoverEachOther) {
  // The mean's label stays centred; a value's label ends its digits under its
  // marker unless another label stands there, then it moves to the nearest
  // free columns, a blank apart.
  struct Case {
    const char* keys;  // option, mean, deviation, A (and B)
    int meanAt;        // where the mean's label starts (its sign blank)
    std::string row;   // row 23 from column 30 to 49
  };
  for (const Case& c : {
           // The mean also marked by option 1: one label for it.
           Case{"3\n1\n12.34\n1\n13\n", 37, "        12.34       "},
           // A and B at the mean's column: A to the left, B to the right.
           Case{"3\n3\n9\n1\n8.99\n9\n", 39, "    8.99  9  9      "},
           Case{"3\n1\n0\n1\n-.01\n", 39, "    -.01  0         "},
           Case{"3\n3\n0\n1\n-.01\n0\n", 39, "    -.01  0  0      "},
           // Labels apart already stay where they are.
           Case{"3\n1\n0\n1\n1\n", 39, "          0         "},
       }) {
    Screen sc(c.keys);
    EXPECT_EQ(sc.m.text(23, 30, 20), c.row) << c.keys << "\n" << sc.m.row(23);
    EXPECT_EQ(sc.m.ch(23, c.meanAt), ' ') << c.keys;
    EXPECT_NE(sc.m.ch(23, c.meanAt + 1), ' ') << c.keys;
  }
  Screen apart("3\n1\n12.34\n1\n13\n");
  EXPECT_EQ(apart.m.text(23, 51, 4), " 13 ");
}

TEST(NextOption, TheScreenIsDrawnAgainForTheSameDistribution) {
  Prra p(Module::PROB);
  p.run("1\n1\n10\n.5\n5\nN\n2\n10\n.5\n3\n7\n");
  EXPECT_EQ(p.m.text(25, 1, 27), "P( 3  <= X <= 7 ) is 0.8906");
  Prra q(Module::PROB);
  q.run("1\n1\n10\n.5\n5\nN\n");
  EXPECT_EQ(q.m.text(23, 14, 2), "1)");
  EXPECT_EQ(q.m.ch(20, 41), ' ') << "the chart is gone";
}

// The picture of a binomial screen on the printer: the frame as _ and |, the
// bars as X, the marks' underscores blank; row 25 as far as column 44.
TEST(PrinterCopy, TheScreenGoesToThePrinterTranslated) {
  Prra p(Module::PROB);
  p.run("1\n1\n10\n.5\n2\nY\n");
  const std::vector<std::string> lines = printerLines(p.m);
  ASSERT_EQ(lines.size(), 25u) << p.m.printerOutput();
  EXPECT_EQ(lines[0].substr(0, 9), "       __");
  EXPECT_EQ(lines[0].size(), 80u);
  EXPECT_EQ(lines[0].substr(79), "_");
  EXPECT_EQ(lines[1].substr(0, 8), " .2461 |");
  EXPECT_EQ(lines[1].substr(79), "|");
  EXPECT_EQ(lines[19].substr(40, 1), "X");
  EXPECT_EQ(lines[16].substr(22, 1), " ") << "the underscore of a mark";
  EXPECT_EQ(lines[19].substr(16, 1), "X") << "a half block";
  EXPECT_EQ(lines[17].substr(0, 6), "0.0439");
  std::string last = "P(X =  2 ) is 0.04395";
  last.resize(44, ' ');
  EXPECT_EQ(lines[24], last);
  // Back to the option line for the next option.
  EXPECT_EQ(p.m.text(25, 8, 21), "Select an Option and ");
}

TEST(PrinterCopy, TheNormalCurveAndItsFill) {
  Prra p(Module::PROB);
  p.run("3\n1\n0\n1\n1\nY\n");
  const std::vector<std::string> lines = printerLines(p.m);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[18].substr(1, 8), ".......:") << "bullets as points";
  EXPECT_EQ(lines[19].substr(39, 3), "|**");
  EXPECT_EQ(lines[1].substr(38, 4), ".|..");
}

TEST(PrinterCopy, APrinterFailureAsksOnRow25ToRetryOrSkip) {
  Prra p(Module::PROB);
  p.m.faults.add({FileOp::PrinterOpen, "", 27, 1});
  p.run("1\n1\n10\n.5\n5\nY\n");
  EXPECT_EQ(p.m.text(25, 45, 26), "PRINTER ERR Retry or Skip:");
  EXPECT_TRUE(p.m.blinks(25, 45));
  EXPECT_EQ(p.m.fg(25, 45), p.misc() % 16);
  EXPECT_EQ(p.m.fg(25, 57), p.input());
  EXPECT_EQ(p.m.fg(25, 58), p.misc());
  EXPECT_EQ(p.m.fg(25, 66), p.input());
  EXPECT_GE(p.m.beeps(), 1);

  Prra retry(Module::PROB);
  retry.m.faults.add({FileOp::PrinterOpen, "", 27, 1});
  retry.run("1\n1\n10\n.5\n5\nY\nR\n");
  EXPECT_EQ(printerLines(retry.m).size(), 25u) << "one whole copy";
  EXPECT_EQ(retry.m.text(25, 8, 21), "Select an Option and ");

  Prra skip(Module::PROB);
  skip.m.faults.add({FileOp::PrinterOpen, "", 27, 1});
  skip.run("1\n1\n10\n.5\n5\nY\nS\n");
  EXPECT_EQ(skip.m.printerOutput(), "") << "a printer never opened gets nothing";
  EXPECT_EQ(skip.m.text(25, 8, 21), "Select an Option and ");

  // Skip part way: the copy stops there and ends as every skipped printing.
  Prra cut(Module::PROB);
  cut.m.faults.add({FileOp::PrinterWrite, "", 27, 1, 2});
  cut.run("1\n1\n10\n.5\n5\nY\nS\n");
  const std::vector<std::string> lines = printerLines(cut.m);
  ASSERT_EQ(lines.size(), 2u + 3u);
  EXPECT_EQ(cut.m.printerOutput().substr(cut.m.printerOutput().size() - kSkippedEnd.size()), kSkippedEnd);
  EXPECT_EQ(cut.m.text(25, 8, 21), "Select an Option and ");
}

// A printer file that is a named pipe with nothing reading it is a printer
// that is not ready, at once: the run does not wait for a reader.
TEST(PrinterCopy, APrinterPipeThatNothingReadsIsNotReady) {
  Prra p(Module::PROB);
  ASSERT_EQ(::mkfifo((p.m.home_.path() / "printer.txt").c_str(), 0644), 0);
  p.run("1\n1\n10\n.5\n5\nY\n");
  EXPECT_EQ(p.m.text(25, 45, 26), "PRINTER ERR Retry or Skip:");
  EXPECT_TRUE(p.m.shows("printer file: a pipe that nothing reads")) << p.m.screen();
  Prra skip(Module::PROB);
  ASSERT_EQ(::mkfifo((skip.m.home_.path() / "printer.txt").c_str(), 0644), 0);
  skip.run("1\n1\n10\n.5\n5\nY\nS\n");
  EXPECT_EQ(skip.m.text(25, 8, 21), "Select an Option and ");
}

TEST(PrinterCopy, AFailureNoDialogHandlesStopsTheProgram) {
  Prra p(Module::PROB);
  p.m.faults.add({FileOp::PrinterOpen, "", 75, 1});
  const RunResult r = p.run("1\n1\n10\n.5\n5\nY\n");
  EXPECT_EQ(r.how, RunEnd::ErrorStop);
}

}  // namespace
}  // namespace zor::test
