// The Bayesian report: its pages on the screen, the printer and a results
// file, the blocks of ten columns, the device errors, and its numbers against
// a direct computation (prior x conditional, normalised by the marginal).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/failure.h"
#include "tests/bayes/bayn_fixture.h"
#include "tests/support/report_lines.h"

namespace zor::test {
namespace {

const std::string kConditionalHeading = " States      Conditional Probabilities";
const std::string kPriorHeading = std::string(10, ' ') + " States   Prior Probabilities";
const std::string kMarginalHeading = std::string(6, ' ') + " Prediction     Marginal Probabilities";
const std::string kRevisedHeading = " Pred       Revised Probabilities";

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The screens of a report: those that wait at row 25 for ENTER.
std::vector<ScreenRows> reportPages(const BaynRun& b) {
  std::vector<ScreenRows> pages;
  for (const ScreenRows& s : b.screens()) {
    const bool menu = std::any_of(s.begin(), s.end(), [](const std::string& r) {
      return r.find("Output Menu") != std::string::npos;
    });
    if (!menu && s.size() == 25 && s[24].find(b.m.state.promptSuffix) != std::string::npos &&
        s[24].find_first_not_of(' ') == 34) {
      pages.push_back(s);
    }
  }
  return pages;
}

// The row numbers a page shows under a heading, in order (the column
// numbers of a table of several columns are not a row).
std::vector<int> rowsUnder(const ScreenRows& page, const std::string& heading, bool severalColumns = false) {
  std::vector<int> rows;
  bool in = false;
  bool numbers = false;
  for (const std::string& line : page) {
    const std::vector<std::string> w = words(line);
    if (w == words(heading)) {
      in = true;
      numbers = severalColumns;
      continue;
    }
    if (!in || w.empty()) continue;
    if (numbers) {
      numbers = false;
      continue;
    }
    if (!isWhole(w[0]) || w.size() < 2) break;
    rows.push_back(std::stoi(w[0]));
  }
  return rows;
}

// A row of the tables as the screen shows it: the number in "  ##   ".
std::string rowStart(int n) { return (n < 10 ? "   " : "  ") + std::to_string(n) + "   "; }

std::vector<int> range(int from, int to) {
  std::vector<int> r;
  for (int i = from; i <= to; ++i) r.push_back(i);
  return r;
}

// ------------------------------------------------------------ the screen

TEST(BaynReport, FirstExampleOnTheScreen) {
  BaynRun b;
  b.run("2\n7\nS\n\n\n\n\nR\n");
  const std::vector<ScreenRows> pages = reportPages(b);
  ASSERT_EQ(pages.size(), 4u);
  const std::string title = trimmed(b.m.state.screenTitle);
  for (const ScreenRows& p : pages) EXPECT_EQ(trimmed(p[0]), title);

  // The information entered; the priors' heading, which would stand at the
  // foot of the page with no row under it, starts the next page.
  const ScreenRows& info = pages[0];
  EXPECT_EQ(trimmed(info[2]), "                    Bayesian Analysis - Information Entered");
  EXPECT_EQ(trimmed(info[4]), "     Number of States (rows):                 2");
  EXPECT_EQ(trimmed(info[5]), "     Number of Predictions (columns):         2");
  EXPECT_EQ(trimmed(info[7]), "                               Conditional Table");
  EXPECT_EQ(trimmed(info[9]), kConditionalHeading);
  EXPECT_EQ(trimmed(info[11]), "          1      2");
  EXPECT_EQ(trimmed(info[13]), "   1    0.9000 0.1000");
  EXPECT_EQ(trimmed(info[14]), "");
  EXPECT_EQ(trimmed(info[15]), "   2    0.2000 0.8000");
  for (int row = 16; row < 24; ++row) EXPECT_EQ(trimmed(info[static_cast<std::size_t>(row)]), "") << row + 1;
  EXPECT_EQ(trimmed(pages[1][2]), kPriorHeading);
  EXPECT_EQ(trimmed(pages[1][4]), "             1              0.9000");
  EXPECT_EQ(trimmed(pages[1][5]), "             2              0.1000");

  // The results: 0.81 / 0.83 and 0.02 / 0.83, then 0.09 / 0.17 and 0.08 / 0.17.
  const ScreenRows& results = pages[2];
  EXPECT_EQ(trimmed(results[2]), "                          Bayesian Analysis - Results");
  EXPECT_EQ(trimmed(results[4]), kMarginalHeading);
  EXPECT_EQ(trimmed(results[6]), "             1              0.8300");
  EXPECT_EQ(trimmed(results[7]), "             2              0.1700");
  EXPECT_EQ(trimmed(results[9]), "                           Revised Conditional Table");
  EXPECT_EQ(trimmed(results[11]), kRevisedHeading);
  EXPECT_EQ(trimmed(results[13]), "          1      2");
  EXPECT_EQ(trimmed(results[15]), "   1    0.9759 0.0241");
  EXPECT_EQ(trimmed(results[17]), "");
  EXPECT_EQ(trimmed(pages[3][2]), kRevisedHeading);
  EXPECT_EQ(trimmed(pages[3][4]), "          1      2");
  EXPECT_EQ(trimmed(pages[3][6]), "   2    0.5294 0.4706");
  // R leaves the output menu and the results.
  EXPECT_EQ(b.m.state.dataState, 1);
  EXPECT_TRUE(b.m.shows("PROGRAM OPTIONS MENU"));
}

TEST(BaynReport, ScreenColours) {
  BaynRun b;
  b.run("2\n7\nS\n");
  const TestMachine& m = b.m;
  const SharedState& s = m.state;
  EXPECT_EQ(m.fg(3, 21), s.miscColor[4]);     // the section's title
  EXPECT_EQ(m.fg(5, 6), s.inputColor[4]);     // the counts
  EXPECT_EQ(m.fg(10, 2), s.messageColor[4]);  // a heading
  EXPECT_EQ(m.fg(14, 4), s.messageColor[4]);  // a row number
  EXPECT_EQ(m.fg(14, 9), s.inputColor[4]);    // a value
  EXPECT_EQ(m.bg(14, 9), s.background[4]);
  EXPECT_EQ(m.text(25, 35, 10), s.promptSuffix);
}

TEST(BaynReport, TwentyStatesFillScreenPagesOfTwentyLines) {
  BaynRun b;
  Rows conditional(20, {0.25, 0.75});
  b.problem(conditional, std::vector<double>(20, 0.05));
  b.run("4\nS" + std::string(20, '\n'));
  const std::vector<ScreenRows> pages = reportPages(b);
  ASSERT_EQ(pages.size(), 6u);
  // Two rows below the titles, then six to a page below the heading and the
  // column numbers, double spaced; every page with its heading again.
  EXPECT_EQ(rowsUnder(pages[0], kConditionalHeading, true), range(1, 2));
  EXPECT_EQ(rowsUnder(pages[1], kConditionalHeading, true), range(3, 8));
  EXPECT_EQ(rowsUnder(pages[2], kConditionalHeading, true), range(9, 14));
  EXPECT_EQ(rowsUnder(pages[3], kConditionalHeading, true), range(15, 20));
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(trimmed(pages[p][2]), kConditionalHeading);
    EXPECT_EQ(trimmed(pages[p][4]), "          1      2");
    EXPECT_EQ(trimmed(pages[p][6]), rowStart(6 * p - 3) + " 0.2500 0.7500");
  }
  // The last conditional row stands on row 17; the priors' heading would
  // have no row under it on row 19, so it starts the next page, its rows on
  // that page and the next: 14, then 6, single spaced.
  EXPECT_EQ(trimmed(pages[3][16]), "  20    0.2500 0.7500");
  EXPECT_EQ(trimmed(pages[3][18]), "");
  EXPECT_EQ(trimmed(pages[4][2]), kPriorHeading);
  EXPECT_EQ(rowsUnder(pages[4], kPriorHeading), range(1, 14));
  EXPECT_EQ(trimmed(pages[4][17]), "            14              0.0500");
  EXPECT_EQ(rowsUnder(pages[5], kPriorHeading), range(15, 20));
  // No page scrolls its title line away.
  for (const ScreenRows& p : pages) EXPECT_EQ(trimmed(p[0]), trimmed(b.m.state.screenTitle));
}

TEST(BaynReport, AHeadingThatWouldScrollTheScreenStartsTheNextPage) {
  // Twelve marginals end on row 18; the revised table's title, heading and
  // column numbers, which would pass row 24, go to the next page together.
  BaynRun b;
  Rows conditional(2, std::vector<double>(12, 1.0 / 12));
  b.problem(conditional, {0.5, 0.5});
  b.run("7\nS" + std::string(20, '\n'));
  const std::vector<ScreenRows> pages = reportPages(b);
  auto results = std::find_if(pages.begin(), pages.end(), [](const ScreenRows& p) {
    return trimmed(p[2]).find("Bayesian Analysis - Results") != std::string::npos;
  });
  ASSERT_NE(results, pages.end());
  ASSERT_NE(results + 1, pages.end());
  EXPECT_EQ(rowsUnder(*results, kMarginalHeading), range(1, 12));
  for (int row = 19; row < 24; ++row) EXPECT_EQ(trimmed((*results)[static_cast<std::size_t>(row)]), "") << row + 1;
  EXPECT_EQ(trimmed((*(results + 1))[2]), "                           Revised Conditional Table");
  EXPECT_EQ(trimmed((*(results + 1))[4]), kRevisedHeading);
  EXPECT_EQ(rowsUnder(*(results + 1), kRevisedHeading, true), range(1, 5));
  for (const ScreenRows& p : pages) EXPECT_EQ(trimmed(p[0]), trimmed(b.m.state.screenTitle));
}

// The lines a heading needs under it on its own page: the table heading a
// first row (and the column numbers of a table of several columns), a
// table's title its heading too.
int linesNeededUnder(const std::string& line) {
  const std::string l = trimmed(line);
  if (l == kConditionalHeading || l == kRevisedHeading) return 2;
  if (l == trimmed(kPriorHeading) || l == trimmed(kMarginalHeading)) return 1;
  if (l.find("Conditional Table") != std::string::npos) return 3;
  return 0;
}

// Every heading of a page has what it needs under it on that page.
void expectNoHeadingAtAPageFoot(const std::vector<std::string>& page, const std::string& where) {
  for (std::size_t i = 0; i < page.size(); ++i) {
    const int needed = linesNeededUnder(page[i]);
    if (needed == 0) continue;
    const auto below = std::count_if(page.begin() + static_cast<long>(i) + 1, page.end(),
                                     [](const std::string& l) { return !trimmed(l).empty(); });
    EXPECT_GE(below, needed) << where << ", line " << i + 1 << ": " << trimmed(page[i]);
  }
}

TEST(BaynReport, NoHeadingEndsAPageWithoutARowUnderIt) {
  // The 20 x 20 problem and the first example, on the screen and on paper.
  for (bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "20 x 20" : "example 1");
    BaynRun screen;
    if (wide) screen.problem(wideConditional(), widePriors());
    screen.run(std::string(wide ? "" : "2\n") + "7\nS" + std::string(60, '\n'));
    const std::vector<ScreenRows> pages = reportPages(screen);
    ASSERT_GE(pages.size(), 4u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      expectNoHeadingAtAPageFoot({pages[p].begin(), pages[p].begin() + 24}, "screen page " + std::to_string(p + 1));
    }
    BaynRun paper;
    if (wide) paper.problem(wideConditional(), widePriors());
    paper.run(std::string(wide ? "" : "2\n") + "7\nP\nP\nR\n");
    const std::vector<std::string> lines = paper.printerLines();
    ASSERT_FALSE(lines.empty());
    // Paper pages of 66 lines.
    for (std::size_t first = 0; first < lines.size(); first += 66) {
      const auto last = lines.begin() + static_cast<long>(std::min(first + 66, lines.size()));
      expectNoHeadingAtAPageFoot({lines.begin() + static_cast<long>(first), last},
                                 "paper page " + std::to_string(first / 66 + 1));
    }
  }
}

// ------------------------------------------------------------ blocks of ten columns

TEST(BaynReport, TenColumnsAreOneBlockAndTheEleventhStartsAnother) {
  struct Case {
    int predictions;
    int blocks;
  };
  for (const Case& c : {Case{10, 1}, Case{11, 2}, Case{12, 2}}) {
    SCOPED_TRACE(c.predictions);
    BaynRun b;
    // State 1 spreads over every prediction, state 2 is sure of the first.
    Rows conditional(2, std::vector<double>(c.predictions, 0));
    for (double& v : conditional[0]) v = 1.0 / c.predictions;
    conditional[1][0] = 1;
    b.problem(conditional, {0.5, 0.5});
    b.run("4\nD\nBLOCKS\nR\n");
    const std::vector<std::string> lines = b.fileLines("O-BLOCKS");
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (trimmed(lines[i]) == kConditionalHeading) at.push_back(i);
    }
    ASSERT_EQ(at.size(), static_cast<std::size_t>(c.blocks));
    // The column numbers after a blank area two characters narrower than
    // the screen's; a 1 and a 0 without decimals.
    EXPECT_EQ(lines[at[0] + 2].substr(0, 9), "        1");
    EXPECT_EQ(words(lines[at[0] + 2]), [] {
      std::vector<std::string> w;
      for (int i = 1; i <= 10; ++i) w.push_back(std::to_string(i));
      return w;
    }());
    EXPECT_EQ(trimmed(lines[at[0] + 6]), "   2    1      0      0      0      0      0      0      0      0      0");
    if (c.blocks == 2) {
      std::vector<std::string> numbers;
      for (int i = 11; i <= c.predictions; ++i) numbers.push_back(std::to_string(i));
      EXPECT_EQ(words(lines[at[1] + 2]), numbers);
      EXPECT_EQ(lines[at[1] + 2].substr(0, 9), "       11");
      const std::string spread = fourDecimals(1.0 / c.predictions);
      std::vector<std::string> row = {"1"};
      for (int i = 11; i <= c.predictions; ++i) row.push_back(spread);
      EXPECT_EQ(words(lines[at[1] + 4]), row);
    }
    const Printed printed = readTable(lines, kConditionalHeading, true);
    EXPECT_EQ(printed.size(), static_cast<std::size_t>(2 * c.predictions));
  }
}

TEST(BaynReport, OneStateAndOnePredictionHaveNoColumnNumbers) {
  BaynRun b;
  b.problem({{1}}, {1});
  b.run("7\nD\nONE\nR\n");
  const std::vector<std::string> lines = b.fileLines("O-ONE");
  auto after = [&](const std::string& heading) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return trimmed(l) == heading; });
    EXPECT_NE(it, lines.end()) << heading;
    return it == lines.end() || it + 2 >= lines.end() ? std::string() : trimmed(*(it + 2));
  };
  EXPECT_EQ(after(kConditionalHeading), "   1    1");
  EXPECT_EQ(after(kPriorHeading), "             1              1");
  EXPECT_EQ(after(kMarginalHeading), "             1              1");
  EXPECT_EQ(after(kRevisedHeading), "   1    1");
}

// ------------------------------------------------------------ the printer and a results file

TEST(BaynReport, ThePrinterPageHoldsSixtyLines) {
  BaynRun b;
  Rows conditional(20, {0.25, 0.75});
  b.problem(conditional, std::vector<double>(20, 0.05));
  b.run("4\nP\nP\nR\n");
  const std::vector<std::string> lines = b.printerLines();
  // The title line and an empty line, the section's 7 lines, the heading
  // and the column numbers with their empty lines, the 20 rows double
  // spaced: 53 lines. The priors' heading, its empty line and a first row
  // would pass line 59 of the count that starts at 5, so the paper page is
  // filled to 66 lines and the priors follow on the next with their heading:
  // no heading ends a page without a row under it.
  ASSERT_GE(lines.size(), 90u);
  EXPECT_EQ(lines[0], b.m.state.screenTitle);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "                    Bayesian Analysis - Information Entered");
  EXPECT_EQ(lines[9], kConditionalHeading);
  EXPECT_EQ(trimmed(lines[11]), "        1      2");
  EXPECT_EQ(trimmed(lines[13]), "   1    0.2500 0.7500");
  EXPECT_EQ(trimmed(lines[51]), "  20    0.2500 0.7500");
  for (int i = 53; i < 66; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "") << i;
  EXPECT_EQ(lines[66], kPriorHeading);
  EXPECT_EQ(lines[67], "");
  EXPECT_EQ(lines[68], "             1              0.0500");
  EXPECT_EQ(lines[87], "            20              0.0500");
  // The closing lines of the information entered.
  ASSERT_EQ(lines.size(), 91u);
  EXPECT_EQ(lines[88], "");
  EXPECT_EQ(lines[89], "");
  EXPECT_EQ(lines[90], b.m.state.messages[10]);
}

TEST(BaynReport, AResultsFileHasNoPages) {
  BaynRun b;
  b.problem(wideConditional(), widePriors());
  b.run("7\nD\nWIDE\nR\n");
  const std::vector<std::string> lines = b.fileLines("O-WIDE");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], b.m.state.screenTitle);
  // Each table's heading once per block of ten columns, never twice in a
  // row of empty lines.
  for (const auto& [heading, blocks] : std::vector<std::pair<std::string, int>>{
           {kConditionalHeading, 2}, {kPriorHeading, 1}, {kMarginalHeading, 1}, {kRevisedHeading, 2}}) {
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return trimmed(l) == heading; }),
              blocks)
        << heading;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_FALSE(lines[i].empty() && lines[i - 1].empty() && i + 3 < lines.size()) << i;
  }
  // On the printer or in a file the results start after an empty line.
  auto results = std::find(lines.begin(), lines.end(), "                          Bayesian Analysis - Results");
  ASSERT_NE(results, lines.end());
  EXPECT_EQ(*(results - 1), "");
  EXPECT_EQ(lines.back(), b.m.state.messages[11]);
}

// ------------------------------------------------------------ the numbers

// The printed text of a probability worked out by the test: four decimals,
// or the whole number when those are all 0; "undefined" without a marginal.
std::string expectedText(double v) {
  if (std::isnan(v)) return "undefined";
  const std::string t = fourDecimals(v);
  return t.ends_with(".0000") ? t.substr(0, t.size() - 5) : t;
}

struct Expected {
  Printed marginal;
  Printed revised;
};

// prior x conditional, normalised by the marginal, worked out here.
Expected directComputation(const Rows& conditional, const std::vector<double>& priors) {
  Expected e;
  const std::size_t predictions = conditional.front().size();
  for (std::size_t c = 0; c < predictions; ++c) {
    double m = 0;
    for (std::size_t s = 0; s < priors.size(); ++s) m += priors[s] * conditional[s][c];
    e.marginal[{static_cast<int>(c + 1), 1}] = expectedText(m);
    for (std::size_t s = 0; s < priors.size(); ++s) {
      const double r = m > 0 ? priors[s] * conditional[s][c] / m : std::nan("");
      e.revised[{static_cast<int>(c + 1), static_cast<int>(s + 1)}] = expectedText(r);
    }
  }
  return e;
}

TEST(BaynReport, MarginalAndRevisedProbabilitiesOfCheckedProblems) {
  struct Case {
    std::string name;
    std::string load;  // an example's menu choice, or "" for the tables below
    Rows conditional;
    std::vector<double> priors;
  };
  const std::vector<Case> cases = {
      {"first example", "2\n", {{0.9, 0.1}, {0.2, 0.8}}, {0.9, 0.1}},
      {"second example", "3\n", {{0.8, 0.2}, {0.6, 0.4}, {0.3, 0.7}, {0.1, 0.9}}, {0.2, 0.4, 0.3, 0.1}},
      {"one by one", "", {{1}}, {1}},
      {"twenty by twenty", "", wideConditional(), widePriors()},
      {"a prediction without marginal", "", {{0.5, 0, 0.5}, {0.2, 0, 0.8}, {0, 0, 1}}, {0.25, 0.25, 0.5}},
      {"a state without prior", "", {{0.6, 0.4}, {0.5, 0.5}}, {0, 1}},
      // Revised probabilities of 0.0005 and 0.9995 keep their decimals.
      {"a small prior", "", {{0.5, 0.5}, {0.5, 0.5}}, {0.0005, 0.9995}},
  };
  for (const Case& c : cases) {
    for (const char* destination : {"D\nNUMBER\n", "P\nP\n"}) {
      SCOPED_TRACE(c.name + (destination[0] == 'D' ? " in a file" : " on the printer"));
      BaynRun b;
      if (c.load.empty()) b.problem(c.conditional, c.priors);
      b.run(c.load + "7\n" + destination + "R\n");
      const std::vector<std::string> lines = destination[0] == 'D' ? b.fileLines("O-NUMBER") : b.printerLines();
      const Expected e = directComputation(c.conditional, c.priors);
      EXPECT_EQ(readTable(lines, kMarginalHeading, false), e.marginal);
      EXPECT_EQ(readTable(lines, kRevisedHeading, c.priors.size() > 1), e.revised);
    }
  }
}

TEST(BaynReport, TheExamplesGiveTheTextbookValues) {
  BaynRun first;
  first.run("2\n7\nD\nONE\nR\n");
  const std::vector<std::string> one = first.fileLines("O-ONE");
  EXPECT_EQ(readTable(one, kMarginalHeading, false), (Printed{{{1, 1}, "0.8300"}, {{2, 1}, "0.1700"}}));
  EXPECT_EQ(readTable(one, kRevisedHeading, true),
            (Printed{{{1, 1}, "0.9759"}, {{1, 2}, "0.0241"}, {{2, 1}, "0.5294"}, {{2, 2}, "0.4706"}}));
  BaynRun second;
  second.run("3\n7\nD\nTWO\nR\n");
  const std::vector<std::string> two = second.fileLines("O-TWO");
  EXPECT_EQ(readTable(two, kMarginalHeading, false), (Printed{{{1, 1}, "0.5000"}, {{2, 1}, "0.5000"}}));
  const Printed revised = readTable(two, kRevisedHeading, true);
  EXPECT_EQ(revised.at({1, 1}), "0.3200");
  EXPECT_EQ(revised.at({1, 2}), "0.4800");
  EXPECT_EQ(revised.at({1, 3}), "0.1800");
  EXPECT_EQ(revised.at({1, 4}), "0.0200");
}

TEST(BaynReport, RunningTheSameProblemTwiceGivesTheSameMarginals) {
  BaynRun b;
  const Rows conditional = {{0.1, 0.2, 0.3, 0.4}, {0.4, 0.3, 0.2, 0.1}};
  b.problem(conditional, {0.6, 0.4});
  b.run("7\nD\nFIRST\nR\n7\nD\nSECOND\nR\n");
  const Printed first = readTable(b.fileLines("O-FIRST"), kMarginalHeading, false);
  EXPECT_EQ(first, directComputation(conditional, {0.6, 0.4}).marginal);
  EXPECT_EQ(readTable(b.fileLines("O-SECOND"), kMarginalHeading, false), first);
}

TEST(BaynReport, ViewingShowsTheInformationEnteredOnly) {
  BaynRun b;
  b.problem({{0.5, 0.5}}, {1});
  b.run("4\nD\nVIEW\nR\n");
  // The output menu offers the data disk although no results exist.
  const std::vector<ScreenRows> screens = b.screens();
  EXPECT_TRUE(std::any_of(screens.begin(), screens.end(), [](const ScreenRows& s) {
    return s[13].find("D = Data Disk (text file)") != std::string::npos;
  }));
  const std::vector<std::string> lines = b.fileLines("O-VIEW");
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "                          Bayesian Analysis - Results"), lines.end());
  EXPECT_EQ(readTable(lines, kPriorHeading, false), (Printed{{{1, 1}, "1"}}));
  EXPECT_EQ(lines.back(), b.m.state.messages[10]);
  EXPECT_EQ(b.m.state.dataState, 1);
}

// ------------------------------------------------------------ device errors

TEST(BaynReport, APrinterThatFailsIsRetriedAndNothingIsLostOrDoubled) {
  const Fault outOfPaper{FileOp::PrinterWrite, "", failure::kOutOfPaper, 2, 20};
  // The taller dialog: a box of character 206 on rows 18 to 22.
  BaynRun shown;
  shown.m.faults.add(outOfPaper);
  shown.run("3\n7\nP\nP\n");
  const TestMachine& m = shown.m;
  EXPECT_EQ(m.ch(18, 10), 206);
  EXPECT_EQ(m.ch(19, 11), 206);
  EXPECT_EQ(m.ch(22, 69), 206);
  EXPECT_EQ(m.text(20, 13, 35), "PRINTER ERROR  - R)etry or S)kip & ");
  EXPECT_TRUE(m.blinks(20, 13));
  EXPECT_TRUE(m.blinks(20, 25));
  EXPECT_FALSE(m.blinks(20, 28));
  EXPECT_EQ(m.fg(20, 30), m.state.inputColor[2]);
  EXPECT_EQ(m.beeps(), 1);

  // Retried twice, the printer gets the whole report once, as without the
  // failure.
  BaynRun clean;
  clean.run("3\n7\nP\nP\nR\n");
  BaynRun retried;
  retried.m.faults.add(outOfPaper);
  retried.run("3\n7\nP\nP\nR\nR\nR\n");
  EXPECT_EQ(retried.m.beeps(), 2);
  EXPECT_EQ(retried.printerLines(), clean.printerLines());
  EXPECT_EQ(retried.printerLines().back(), retried.m.state.messages[11]);
  EXPECT_EQ(retried.m.state.dataState, 1);
}

TEST(BaynReport, SkipOnThePrinterEndsTheReportWhereItFailed) {
  // The printer takes the lines before a row of the conditional table and
  // four characters of the row, then fails: after Skip that line is ended,
  // the closing lines follow, and nothing else of the report.
  BaynRun clean;
  clean.run("3\n7\nP\nP\nR\n");
  const std::vector<std::string> whole = clean.printerLines();
  std::size_t row = 10;
  while (row < whole.size() && whole[row].size() <= 4) ++row;
  ASSERT_LT(row + 1, whole.size());
  std::string printed;
  for (std::size_t i = 0; i < row; ++i) printed += whole[i] + "\r\n";
  printed += whole[row].substr(0, 4) + "\r\n" + kSkippedEnd;

  BaynRun b;
  Fault refused{FileOp::PrinterSend, "", failure::kOutOfPaper, 1, static_cast<int>(row)};
  refused.taken = 4;
  b.m.faults.add(refused);
  b.run("3\n7\nP\nP\nS\nR\n");
  EXPECT_EQ(b.m.printerOutput(), printed);
  EXPECT_EQ(b.m.state.dataState, 1);
}

TEST(BaynReport, SkipAfterADiskErrorEndsTheReport) {
  const Fault diskFull{FileOp::Write, "O-*", failure::kDiskFull, 1, 12};
  BaynRun shown;
  shown.m.faults.add(diskFull);
  shown.run("2\n7\nD\nSKIP\n");
  EXPECT_EQ(shown.m.text(20, 13, 14), "   DISK ERROR ");
  BaynRun b;
  b.m.faults.add(diskFull);
  b.run("2\n7\nD\nSKIP\nS\nR\n");
  const std::vector<std::string> lines = b.fileLines("O-SKIP");
  ASSERT_EQ(lines.size(), 12u + 3u);
  EXPECT_EQ(lines.back(), "output aborted");
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "                          Bayesian Analysis - Results"), lines.end());
  EXPECT_EQ(b.m.state.dataState, 1);
}

}  // namespace
}  // namespace zor::test
