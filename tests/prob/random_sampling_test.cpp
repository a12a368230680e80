// The random sampling functions: the output menu in front of each, the random
// number tables on the screen and the printer and their save, the sampling
// demo and the sample size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "files/data_file.h"
#include "framework/modules/rand.h"
#include "framework/numbers.h"
#include "platform/failure.h"
#include "tests/prob/prra_fixture.h"
#include "tests/support/report_lines.h"

namespace zor::test {
namespace {

// A script names the function first (1 random numbers, 2 sampling demo, 3 sample size), then S for
// the screen or P for the printer. P brings one more question: P goes on, S backs out. Scripts
// that end early leave the program at a question, so a test can look at that screen.
struct Rand : Prra {
  Rand() : Prra(Module::RAND) {}
};

// ------------------------------------------------------------ the output menu

TEST(OutputMenu, ReturnLeavesForTheOptionsMenuAndSkipShowsTheMenuAgain) {
  Rand back;
  back.run("1\nR\n");
  EXPECT_TRUE(back.m.shows("PROGRAM OPTIONS MENU"));
  EXPECT_FALSE(back.m.shows("Output Menu"));
  EXPECT_EQ(back.m.text(20, 9, 17), "Enter a number (1");

  Rand skip;
  // Nothing may reach the printer when the question after P is answered with S, hence the empty
  // output below.
  skip.run("3\nP\nS\n");
  EXPECT_TRUE(skip.m.shows("Random Sampling - Output Menu"));
  EXPECT_TRUE(skip.m.shows("Return to Random Sampling Menu"));
  EXPECT_EQ(skip.m.printerOutput(), "");
}

// ------------------------------------------------------------ random numbers

// Row j of the random number table as it is printed.
std::string tableLine(const SharedState& s, int j) {
  // An underscore in the picture makes the next character literal, so the row label is 11
  // characters, as in "       1=  ". Five fields of 11 follow, which makes 66 in all. The table is
  // indexed by column first, then row, both from 1.
  std::string line = formatUsing("     ###_=  ", j);
  for (int k = 1; k <= 5; ++k) line += formatUsing("  ######## ", s.dataTable[k][j]);
  return line;
}

TEST(RandomNumbers, EachColumnHoldsWholeNumbersOfItsDigits) {
  Rand r;
  r.run("1\nS\n100\n");
  const SharedState& s = r.s();
  EXPECT_EQ(s.columnCount, 5);
  EXPECT_EQ(s.levelCount, 1);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(s.pointCount[k], 100);
    EXPECT_EQ(s.columnName[k], "X " + std::to_string(k));
    // Column k has k digits: 9 is the limit for column 1 and 99999 for column 5.
    const double limit = std::pow(10, k) - 1;
    // The highest draw must pass 0.9 of the limit. For column 1 that is 8.1, so a 9 has to turn
    // up; 100 uniform digits miss it with a chance of 0.9^100, about 0.00003.
    double highest = 0;
    for (int j = 1; j <= 100; ++j) {
      const double v = s.dataTable[k][j];
      EXPECT_EQ(v, std::floor(v));
      EXPECT_GE(v, 0);
      EXPECT_LE(v, limit);
      highest = std::max(highest, v);
    }
    // With 100 draws the column reaches well into its top tenth.
    EXPECT_GT(highest, 0.9 * limit) << k;
  }
}

TEST(RandomNumbers, TheEntryScreenAndItsBounds) {
  Rand r;
  r.run("1\nS\n");
  // Characters are tested by their code page 437 numbers: 219 is the full block, 176 the light
  // shade. Two opposite corners fix each frame, the outer at rows 6-17 and columns 12-67, the
  // inner at rows 7-16 and columns 14-65.
  EXPECT_EQ(r.m.ch(6, 12), 219);
  EXPECT_EQ(r.m.ch(17, 67), 219);
  EXPECT_EQ(r.m.ch(7, 14), 176);
  EXPECT_EQ(r.m.ch(16, 65), 176);
  EXPECT_EQ(r.m.fg(6, 12), r.border());
  EXPECT_EQ(r.m.fg(7, 14), r.misc());
  EXPECT_EQ(r.m.text(9, 20, 40), "You may have 1-100 rows of random digits");
  EXPECT_EQ(r.m.text(11, 20, 23), "Enter number of rows & ");
  EXPECT_EQ(r.m.text(10, 20, 40), std::string(40, ' ')) << "the inside is blank";

  // 0 and 101 rows are refused.
  Rand c;
  // The question must come back after each refusal, or the 7 would be taken as the answer to
  // something else.
  c.run("1\nS\n0\n101\n7\n");
  EXPECT_EQ(c.s().pointCount[1], 7);
}

TEST(RandomNumbers, TheTableOnTheScreenPagesAfterEachFullScreen) {
  Rand r;
  r.run("1\nS\n25\n");
  EXPECT_EQ(r.m.text(2, 34, 14), "Random Numbers");
  EXPECT_EQ(r.m.row(3), std::string(80, ' '));
  const SharedState& s = r.s();
  // A table row is 66 characters and a screen row 80, so the rest is filled with blanks. This also
  // proves that nothing else stands to the right of the table.
  auto expectedRow = [&](int j) {
    std::string line = tableLine(s, j);
    line.resize(80, ' ');
    return line;
  };
  // The first screen has its title in row 2 and holds table rows 1 to 18 in screen rows 4 to 21.
  EXPECT_EQ(r.m.row(4), expectedRow(1));
  EXPECT_EQ(r.m.row(21), expectedRow(18));
  EXPECT_EQ(r.m.text(25, 35, 10), s.promptSuffix) << "a wait after the full screen";

  Rand next;
  // The extra empty line answers the wait. Without a title the table starts one row higher, so
  // table row 19 is in screen row 3 and row 25 in 3 + 6 = 9.
  next.run("1\nS\n25\n\n");
  EXPECT_EQ(next.m.row(3), expectedRow(19)) << "the next screen goes on at row 3";
  EXPECT_EQ(next.m.row(9), expectedRow(25));
  EXPECT_EQ(next.m.row(10), std::string(80, ' '));
  EXPECT_EQ(next.m.text(25, 35, 10), s.promptSuffix) << "a wait after the last row";

  Rand one;
  one.run("1\nS\n1\n");
  EXPECT_EQ(one.m.text(4, 1, 11), "       1=  ");
  EXPECT_EQ(one.m.row(5), std::string(80, ' '));
}

TEST(RandomNumbers, ACountThatIsNotWholeDrawsTheRowsTheFileWillHold) {
  Rand r;
  // Halves to even takes 3.5 up to 4, where 2.5 would go down to 2. If drawing and counting
  // rounded differently, the saved columns would claim a row that was not drawn, or lose one that
  // was.
  r.run("1\nS\n3.5\n\n");
  // 3.5 rows are 4 (halves to even), drawn and counted alike.
  EXPECT_EQ(r.s().pointCount[1], 4);
  EXPECT_EQ(r.m.text(25, 35, 10), r.s().promptSuffix);
  EXPECT_TRUE(r.m.shows("      4=  "));
  EXPECT_FALSE(r.m.shows("      5=  "));
}

TEST(RandomNumbers, SavingHandsTheTableToTheDataFileProgram) {
  Rand r;
  r.run("1\nS\n3\n\n");
  EXPECT_EQ(r.m.text(22, 4, 51), " Want to Save random numbers in a data file? Y/N & ");
  // 201 and 188 are the top left and bottom right corners of a double-line box, here rows 21-23
  // and columns 3-77.
  EXPECT_EQ(r.m.ch(21, 3), 201);
  EXPECT_EQ(r.m.ch(23, 77), 188);

  Rand no;
  no.run("1\nS\n3\n\nN\n");
  EXPECT_TRUE(no.m.shows("PROGRAM OPTIONS MENU"));

  Rand yes;
  // The state starts with another file's name and a different data state, so the checks below pass
  // only if the answer Y really replaces both.
  yes.m.state.currentFileName = "OLD";
  yes.m.state.dataState = 2;
  const RunResult result = yes.run("1\nS\n3\n\nY\n");
  // The data file program is not registered on this machine, so the run stops at the hand-over and
  // the shared state can be read just as that program would receive it.
  EXPECT_EQ(result.how, RunEnd::Unregistered);
  EXPECT_EQ(yes.m.lastProgram(), "ZORDFOPP");
  EXPECT_EQ(yes.s().dataState, 1);
  EXPECT_EQ(yes.s().currentFileName, "");
  EXPECT_EQ(yes.s().actionCode, 2);
  EXPECT_EQ(yes.s().levelCount, 1);
}

TEST(RandomNumbers, TheSavedFileHoldsTheTableAndTheProgramComesBack) {
  Rand r;
  // With the data file program registered the hand-over is carried through. RNUM answers its
  // question for a name, and the file appears on drive B with I- in front.
  r.m.use({registerZorDfopp});
  r.run("1\nS\n3\n\nY\nRNUM\n");
  ASSERT_TRUE(r.m.fileExists('B', "I-RNUM"));
  const DataSet set = readDataFile(r.m.readFile('B', "I-RNUM"));
  EXPECT_EQ(set.levelCount, 1);
  ASSERT_EQ(set.columns.size(), 5u);
  for (int k = 1; k <= 5; ++k) {
    // The data set read from the file counts columns and values from 0, the shared table from 1,
    // hence the shifts by one here and below.
    const DataColumn& c = set.columns[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(c.name, "X " + std::to_string(k));
    ASSERT_EQ(c.values.size(), 3u);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(c.values[static_cast<std::size_t>(j - 1)], r.s().dataTable[k][j]);
  }
  EXPECT_EQ(r.m.lastProgram(), "ZORPRRA");
  EXPECT_TRUE(r.m.shows("GENERATE RANDOM NUMBERS")) << r.m.screen();
}

TEST(RandomNumbers, ThePrinterGetsTheTableInFormsOf66Lines) {
  Rand r;
  r.run("1\nP\nP\n100\n");
  const std::vector<std::string> lines = printerLines(r.m);
  const SharedState& s = r.s();
  auto row = [&](int j) { return tableLine(s, j); };
  // The heading and an empty line, 53 rows to line 55, the rest of the form
  // empty; the next form from its first line; then the closing lines.
  ASSERT_EQ(lines.size(), 2u + 53 + 11 + 47 + 3) << r.m.printerOutput();
  EXPECT_EQ(lines[0], std::string(33, ' ') + "Random Numbers");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], row(1));
  // On the first form table row j is at index j + 1, so row 53 is at 54. The second form has no
  // heading: row 54 opens it at index 66 and row 100 is at 66 + 46 = 112.
  EXPECT_EQ(lines[54], row(53));
  for (int i = 55; i < 66; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "") << i;
  EXPECT_EQ(lines[66], row(54));
  EXPECT_EQ(lines[112], row(100));
  EXPECT_EQ(lines[113], "");
  EXPECT_EQ(lines[114], "");
  EXPECT_EQ(lines[115], s.messages[10]);
  // The save question follows the printing.
  EXPECT_TRUE(r.m.shows("Want to Save random numbers")) << r.m.screen();
}

TEST(RandomNumbers, APrinterFailureMayBeRetriedOrTheTableSkipped) {
  // The eleventh line (the ninth row) fails: out of paper.
  Rand r;
  // The heading, the empty line and table rows 1 to 8 are the ten lines that get through before
  // the fault.
  r.m.faults.add({FileOp::PrinterWrite, "", 27, 1, 10});
  r.run("1\nP\nP\n20\n");
  EXPECT_EQ(r.m.text(25, 45, 26), "PRINTER ERR Retry or Skip:");

  Rand retry;
  retry.m.faults.add({FileOp::PrinterWrite, "", 27, 1, 10});
  // R sends the failed line again and carries on from there. The count of 2 + 20 + 3 lines shows
  // that no row is lost or doubled.
  retry.run("1\nP\nP\n20\nR\n");
  std::vector<std::string> lines = printerLines(retry.m);
  ASSERT_EQ(lines.size(), 2u + 20 + 3);
  EXPECT_EQ(lines[10].substr(0, 11), "       9=  ") << "each row once";
  EXPECT_EQ(lines.back(), retry.s().messages[10]);

  Rand skip;
  skip.m.faults.add({FileOp::PrinterWrite, "", 27, 1, 10});
  // S drops the rest of the table: the heading lines and eight rows stay, and the closing lines
  // end with the abort text in place of the usual message. The table in memory is untouched and
  // can still be saved.
  skip.run("1\nP\nP\n20\nS\n");
  lines = printerLines(skip.m);
  ASSERT_EQ(lines.size(), 2u + 8 + 3);
  EXPECT_EQ(lines.back(), "output aborted");
  EXPECT_TRUE(skip.m.shows("Want to Save random numbers")) << "the question follows all the same";
  EXPECT_EQ(skip.s().pointCount[1], 20);
}

TEST(RandomNumbers, SkipStopsTheTableAtTheLineThePrinterFailedOn) {
  // Each line goes to the printer as it is done. The printer takes the
  // heading, the empty line and eight rows, then five characters of the
  // ninth before it fails: after Skip that row is ended and the closing
  // lines follow; no later row is printed.
  Rand r;
  Fault refused{FileOp::PrinterSend, "", failure::kOutOfPaper, 1, 10};
  refused.taken = 5;
  r.m.faults.add(refused);
  r.run("1\nP\nP\n20\nS\n");
  std::string printed = std::string(33, ' ') + "Random Numbers\r\n\r\n";
  for (int j = 1; j <= 8; ++j) printed += tableLine(r.s(), j) + "\r\n";
  printed += tableLine(r.s(), 9).substr(0, 5) + "\r\n" + kSkippedEnd;
  EXPECT_EQ(r.m.printerOutput(), printed);
  EXPECT_TRUE(r.m.shows("Want to Save random numbers")) << "the question follows all the same";
}

// ------------------------------------------------------------ the sampling demo

// The bins of the means the demo left in column 1.
std::array<int, 10> binsOf(const SharedState& s) {
  std::array<int, 10> counts{};
  // The cast cuts off the fraction: 39 / 10 is 3.9 and goes to bin 3, 99 to bin 9. A mean of 100
  // would fall outside the array, so this relies on means staying below that.
  for (int j = 1; j <= 100; ++j) ++counts[static_cast<std::size_t>(s.dataTable[1][j] / 10)];
  return counts;
}

TEST(SamplingDemo, TheHistogramShowsTheMeansInColumnOne) {
  Rand r;
  r.run("2\nS\n30\n");
  const std::array<int, 10> counts = binsOf(r.s());
  EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 100);
  for (int i = 0; i < 10; ++i) {
    // Each bar is four columns wide and they start six apart: bin 0 fills columns 9-12, bin 9
    // columns 63-66.
    const int last = 12 + 6 * i;
    for (int column = last - 3; column <= last; ++column) {
      // Blocks are counted upwards from row 20, one for five means, so 23 means give 4 blocks and
      // fewer than 5 give none. The limit of 20 is tested first and keeps the row from going below
      // 1.
      int blocks = 0;
      while (blocks < 20 && r.m.ch(20 - blocks, column) == 219) ++blocks;
      EXPECT_EQ(blocks, counts[static_cast<std::size_t>(i)] / 5) << "bin " << i << " column " << column;
      if (blocks > 0) {
        EXPECT_EQ(r.m.fg(20, column), r.input());
      }
    }
    EXPECT_EQ(r.m.ch(20, last + 1), ' ');
  }
  // Samples of 30: nearly every mean within 30 to 69.
  EXPECT_GE(counts[3] + counts[4] + counts[5] + counts[6], 97);
  EXPECT_EQ(r.m.text(3, 36, 15), "Sample Size: 30");
  EXPECT_EQ(r.m.text(25, 8, 36), "Want Histogram Text Output? Y/N and ");
  EXPECT_EQ(r.m.text(1, 40, 13), "  HISTOGRAM  ");
  EXPECT_EQ(r.m.text(23, 12, 1), "0");
  EXPECT_EQ(r.m.text(23, 15, 3), " 10");
  EXPECT_EQ(r.m.text(23, 69, 3), "100");
  EXPECT_EQ(r.m.text(1, 4, 3), "100");
  EXPECT_EQ(r.m.text(21, 4, 3), "  0");
  // 195 is the frame's tick. One row stands for 5 percent with 0 at row 21, so the ticks at rows
  // 19 and 3 mark 10 and 90.
  EXPECT_EQ(r.m.ch(19, 8), 195);
  EXPECT_EQ(r.m.ch(3, 8), 195);
}

TEST(SamplingDemo, TheTextOutputGivesEachBinsShare) {
  Rand r;
  r.run("2\nS\n1\nY\n");
  const std::array<int, 10> counts = binsOf(r.s());
  EXPECT_EQ(r.m.text(4, 31, 18), "Relative Frequency");
  for (int i = 0; i < 10; ++i) {
    // For bin 3 with 23 means the parts read 30, 39 and 0.2300. The first two pictures take 8 and
    // 11 characters, which puts the share at column 25 + 19 = 44, where the next test reads it.
    const std::string expected = formatUsing("##  _t_o  ", 10.0 * i) + formatUsing("##  _=      ", 10.0 * i + 9) +
                                 formatUsing("#.####", counts[static_cast<std::size_t>(i)] / 100.0);
    EXPECT_EQ(r.m.text(8 + i, 25, static_cast<int>(expected.size())), expected) << i;
  }
  EXPECT_EQ(r.m.text(8, 25, 14), " 0  to   9  = ");
  // Samples of one: every bin holds some of the means (R: qbinom(.0001, 100, .1) is 2).
  for (int c : counts) EXPECT_GE(c, 2);
  EXPECT_EQ(r.m.text(25, 8, 41), "Want Sampling Distribution Demo? Y/N and ");
}

TEST(SamplingDemo, EachRunStartsFromEmptyBins) {
  Rand r;
  r.run("2\nS\n5\nN\nN\n2\nS\n5\nY\n");
  double sum = 0;
  // Bins kept from the first run would hold 200 means and bring this sum to 2.
  for (int i = 0; i < 10; ++i) sum += val(r.m.text(8 + i, 44, 6));
  EXPECT_NEAR(sum, 1.0, 1e-9);
  const std::array<int, 10> counts = binsOf(r.s());
  EXPECT_EQ(r.m.text(8 + 4, 44, 6), formatUsing("#.####", counts[4] / 100.0)) << "the second run's means";
}

TEST(SamplingDemo, ThreeNestedCurvesWithTheirLettersAndClear) {
  Rand r;
  r.run("2\nS\n5\nN\nY\nS\nM\nL\n");
  EXPECT_EQ(r.m.text(1, 1, 1), "┌");
  EXPECT_TRUE(r.m.shows("  S A M P L I N G   D I S T R I B U T I O N S  "));
  struct Letter {
    int row;
    const char* text;
    int color;
  };
  // The letters are looked at after the three curves are drawn, so a later curve must leave the
  // earlier letters standing. Each letter has the colour of its own curve.
  const Letter letters[] = {{12, "S", r.input()}, {8, "M", r.message()}, {3, "L", r.border()}};
  for (const Letter& l : letters) {
    EXPECT_EQ(r.m.text(l.row, 40, 1), l.text);
    EXPECT_EQ(r.m.fg(l.row, 40), l.color);
  }
  EXPECT_EQ(r.m.text(20, 2, 9), ".....∙∙∙:") << "the small-sample curve's foot";
  EXPECT_EQ(r.m.fg(20, 2), r.input());
  EXPECT_EQ(r.m.text(7, 38, 6), "..∙∙..") << "the medium curve's top";
  EXPECT_EQ(r.m.text(2, 37, 8), "..∙∙∙∙..") << "the large curve's top";
  EXPECT_EQ(r.m.fg(2, 37), r.border());
  EXPECT_EQ(r.m.text(23, 1, 23), "Sample Size:   S) Small");
  EXPECT_EQ(r.m.text(25, 1, 40), "Enter Sample Size (S,M,L) or C or X and ");

  Rand clear;
  clear.run("2\nS\n5\nN\nY\nS\nM\nL\nC\n");
  // Columns 2 to 79 are compared, which leaves out the frame at both edges.
  for (int row = 2; row <= 20; ++row) EXPECT_EQ(clear.m.text(row, 2, 78), std::string(78, ' ')) << row;

  Rand exit;
  exit.run("2\nS\n5\nN\nY\nL\nX\n");
  EXPECT_TRUE(exit.m.shows("PROGRAM OPTIONS MENU"));
  Rand no;
  no.run("2\nS\n5\nN\nN\n");
  EXPECT_TRUE(no.m.shows("PROGRAM OPTIONS MENU"));
}

TEST(SamplingDemo, OnThePrinterEveryPictureIsCopied) {
  Rand r;
  // The two Y answers ask for the text and the curves; S draws, C clears and X leaves. Each copy
  // is 25 lines, so the curves start at index 50 and screen row r is at 50 + r - 1.
  r.run("2\nP\nP\n5\nY\nY\nS\nC\nX\n");
  const std::vector<std::string> lines = printerLines(r.m);
  // The histogram, its text, the picture with the small-sample curve (the
  // cleared picture is not copied), the closing lines.
  ASSERT_EQ(lines.size(), 25u * 3 + 3) << r.m.printerOutput();
  EXPECT_NE(lines[0].find("HISTOGRAM"), std::string::npos);
  EXPECT_EQ(lines[18].substr(7, 1), "*") << "a tick of the frame has no text form";
  EXPECT_NE(lines[25 + 3].find("Relative Frequency"), std::string::npos);
  EXPECT_NE(lines[50].find("S A M P L I N G"), std::string::npos);
  // The raised dots of the curve's foot, shown on the screen as ∙, come out as full stops on
  // paper.
  EXPECT_EQ(lines[50 + 19].substr(1, 9), "........:");
  EXPECT_EQ(lines[50 + 11].substr(39, 1), "S");
  for (int i = 21; i < 25; ++i) {
    EXPECT_EQ(lines[static_cast<std::size_t>(50 + i)].find_first_not_of(' '), std::string::npos) << "rows 22-25 blank";
  }
  EXPECT_EQ(lines.back(), r.s().messages[10]);
}

TEST(SamplingDemo, SkipEndsThePrintingAndTheDemoGoesOnOnTheScreen) {
  // The histogram's fourth line fails; after Skip the text table and the
  // picture are shown but not copied, and the printer gets the closing lines
  // once, at the end.
  Rand r;
  r.m.faults.add({FileOp::PrinterWrite, "", failure::kOutOfPaper, 1, 3});
  r.run("2\nP\nP\n5\nS\nY\nY\nS\nX\n");
  std::vector<std::string> lines = printerLines(r.m);
  ASSERT_EQ(lines.size(), 3u + 3u) << r.m.printerOutput();
  EXPECT_NE(lines[0].find("HISTOGRAM"), std::string::npos);
  EXPECT_EQ(r.m.printerOutput().substr(r.m.printerOutput().size() - kSkippedEnd.size()), kSkippedEnd);
  EXPECT_TRUE(r.m.shows("PROGRAM OPTIONS MENU"));
}

// ------------------------------------------------------------ sample size

TEST(SampleSize, SizesAreRoundedUpAndInfiniteOnlyWithoutAFiniteValue) {
  const std::pair<const char*, const char*> cases[] = {
      // R: ceiling((10 * 1.96 / 2)^2) = ceiling(96.04) is 97
      {"2\n10\n.05\n1.96\n2\n", "Sample Size is  97"},
      // R: ceiling(((1.645 + 1.28) / 5 * 10)^2) = ceiling(34.2225) is 35
      {"1\n10\n.05\n1.645\n.1\n1.28\n100\n105\n", "Sample Size is  35"},
      // negative critical values: the square is the same
      {"2\n10\n.05\n-1.96\n2\n", "Sample Size is  97"},
      {"1\n10\n.05\n1.645\n.1\n1.28\n100\n100\n", "Sample Size is infinite"},
      {"2\n10\n.05\n1.96\n0\n", "Sample Size is infinite"},
      // a size of exactly a million is a size like any other
      {"2\n1000\n.05\n1\n1\n", "Sample Size is  1000000"},
      // R: ceiling(1000.001^2) is 1000003
      {"2\n1000.001\n.05\n1\n1\n", "Sample Size is  1000003"},
      // 1.5 is option 2 (halves to even)
      {"1.5\n10\n.05\n1.96\n2\n", "Sample Size is  97"},
      // ((1 + 1) / .001 x 4.2)^2 = 70560000 from the means as typed, whose
      // singles are equal
      {"1\n4.2\n.05\n1\n.05\n1\n12345.678\n12345.679\n", "Sample Size is  70560000"},
  };
  for (const auto& [keys, result] : cases) {
    SCOPED_TRACE(keys);
    Rand r;
    r.run(std::string("3\nS\n") + keys);
    const std::string text = result;
    const int column = static_cast<int>(std::nearbyint((80.0 - text.size()) * 0.5));
    EXPECT_EQ(r.m.text(22, column, static_cast<int>(text.size())), text) << r.m.screen();
    EXPECT_EQ(r.m.fg(22, column), r.misc());
    EXPECT_EQ(r.m.text(24, 35, 10), r.s().promptSuffix);
  }
}

TEST(SampleSize, TheQuestionsOfEachOption) {
  Rand one;
  // The script stops after beta, so its z value is still being asked for. The alpha and beta typed
  // earlier are repeated in the questions for their z values.
  one.run("3\nS\n1\n10\n.05\n1.645\n.1\n");
  EXPECT_EQ(one.m.text(3, 30, 20), "Sample Size Analysis");
  EXPECT_EQ(one.m.text(5, 10, 37), "1.  Sample Size from Alpha/Beta Error");
  EXPECT_EQ(one.m.text(8, 15, 19), "Enter Option (1-2) ");
  EXPECT_EQ(one.m.text(8, 50, 4), "  1 ");
  EXPECT_EQ(one.m.text(14, 10, 38), "Enter Critical Z-Value for Alpha= .05 ");
  EXPECT_EQ(one.m.text(17, 10, 38), "Enter Critical Z-Value for Beta =  .1 ");
  EXPECT_EQ(one.m.text(17, 68, 1), "?");

  Rand two;
  two.run("3\nS\n2\n10\n.05\n1.96\n");
  EXPECT_EQ(two.m.text(17, 10, 24), "Enter the Sampling Error");
  // Option 2 asks for the sampling error in row 17, where option 1 asks for beta's z value, and
  // must leave row 16 empty.
  EXPECT_EQ(two.m.row(16), std::string(80, ' '));
}

// With the teacher's aids the critical z values stand on the free rows under
// their questions (R: qnorm(0.95) = 1.645, qnorm(0.975) = 1.960,
// qnorm(0.9) = 1.282); without them those rows stay blank.
TEST(SampleSize, TheAidsGiveTheCriticalZValuesUnderTheirQuestions) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "with the aids" : "without them");
    Rand one;
    one.m.state.aids = on;
    one.run("3\nS\n1\n10\n.05\n1.645\n.1\n");
    const std::string alphaLine = "z, alpha .05: one sided 1.645, two sided 1.960";
    const std::string betaLine = "z, beta .1: 1.282";
    EXPECT_EQ(one.m.text(15, 10, static_cast<int>(alphaLine.size())), on ? alphaLine : std::string(alphaLine.size(), ' '));
    EXPECT_EQ(one.m.text(18, 10, static_cast<int>(betaLine.size())), on ? betaLine : std::string(betaLine.size(), ' '));
    if (on) {
      EXPECT_EQ(one.m.fg(15, 10), one.m.fg(14, 10)) << "in the question's colour";
    }
    EXPECT_EQ(one.m.text(17, 68, 1), "?") << "the answer is still asked for";
  }
}

TEST(SampleSize, ThePrinterGetsTheScreenAndTheClosingLines) {
  Rand r;
  r.run("3\nP\nP\n2\n10\n.05\n1.96\n2\n");
  const std::vector<std::string> lines = printerLines(r.m);
  ASSERT_EQ(lines.size(), 25u + 3);
  // Index 21 is screen row 22, where the result stands.
  EXPECT_NE(lines[21].find("Sample Size is  97"), std::string::npos);
  EXPECT_EQ(lines.back(), r.s().messages[10]);
  EXPECT_TRUE(r.m.shows("PROGRAM OPTIONS MENU")) << "no wait after the copy";
}

}  // namespace
}  // namespace zor::test
