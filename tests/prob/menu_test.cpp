// ZORPRRA's start: the options menus of both modules, the choice, the quick
// review and the generator's seed from the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "framework/modules/rand.h"
#include "platform/clock.h"
#include "tests/prob/prra_fixture.h"

namespace zor::test {
namespace {

// Starts ZORPRRA on a test machine with a scripted string of keys, then checks what is left on the
// screen, in the shared state and as the last program. The keys decide how far a run gets: when
// they run out, the screen under test is the one waiting for more input. Anything that must differ
// from a normal start, such as a disk fault, the clock or the generator's state, therefore has to
// be set before the run. Expected texts and colours come partly from the shared state and the
// review file, so those checks follow the program's own data.
struct MenuCase {
  Module module;
  const char* name;
  std::vector<std::string> items;
};

TEST(OptionsMenu, EachModuleShowsItsSixItemsInItsFrame) {
  const MenuCase cases[] = {
      {Module::PROB,
       "Probability Functions",
       {"  =  BINOMIAL ", "  =  POISSON", "  =  STANDARD NORMAL", "  =  QUICK REVIEW", "  =  RETURN TO MAIN MENU",
        "  =  QUIT"}},
      {Module::RAND,
       "Random Sampling",
       {"  =  GENERATE RANDOM NUMBERS", "  =  SAMPLING DISTRIBUTIONS", "  =  DETERMINE SAMPLE SIZE",
        "  =  QUICK REVIEW", "  =  RETURN TO MAIN MENU", "  =  QUIT"}},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prra p(c.module);
    p.run("");
    const SharedState& s = p.s();
    // Item i stands on row 9 + i, with its number in column 26 and its text from column 28, so the
    // six items fill rows 9 to 14 inside the frame of rows 6 to 16.
    for (int i = 0; i < 6; ++i) {
      const std::string& item = c.items[static_cast<std::size_t>(i)];
      EXPECT_EQ(p.m.text(9 + i, 28, static_cast<int>(item.size())), item);
      EXPECT_EQ(p.m.text(9 + i, 26, 1), std::to_string(i + 1));
      EXPECT_EQ(p.m.fg(9 + i, 28), s.messageColor[1]);
    }
    EXPECT_EQ(p.m.text(6, 15, 1), "┌");
    EXPECT_EQ(p.m.text(16, 65, 1), "┘");
    EXPECT_EQ(p.m.text(11, 15, 1), "│");
    EXPECT_EQ(p.m.fg(6, 15), s.miscColor[1]);
    EXPECT_EQ(p.m.text(6, 30, 22), " PROGRAM OPTIONS MENU ");
    // Centred at round((80 - length) / 2): 29.5 and 32.5 go to the even column.
    const int nameColumn = static_cast<int>(std::nearbyint((80.0 - std::string(c.name).size()) / 2));
    EXPECT_EQ(p.m.text(5, nameColumn, static_cast<int>(std::string(c.name).size())), c.name);
    EXPECT_EQ(p.m.fg(5, nameColumn), s.miscColor[1]);
    const std::string d1 = s.moduleDescription1;
    EXPECT_EQ(p.m.text(24, static_cast<int>(std::nearbyint((80.0 - d1.size()) / 2)), static_cast<int>(d1.size())), d1);
    EXPECT_EQ(p.m.fg(24, 40), s.border[1]);
    EXPECT_EQ(p.m.text(20, 9, 57), "Enter a number (1-6) for your selection from this menu & ");
  }
}

TEST(OptionsMenu, TheChoiceIsANumberWhoseWholePartIsTaken) {
  struct Case {
    const char* keys;
    RunEnd how;
    const char* last;
  };
  // The fixture registers ZORPRRA alone, so leaving for the main menu ends the run as Unregistered
  // with ZORMENU as the last program. The entry 6.9 tells cutting from rounding: rounded it would
  // be 7 and refused.
  const Case cases[] = {
      {"5.7\n", RunEnd::Unregistered, "ZORMENU"},      // 5.7 is 5: the main menu
      {"7\n0\nMENU\n5\n", RunEnd::Unregistered, "ZORMENU"},  // out of range, no number: read again
      {"6\n", RunEnd::Ended, "ZORPRRA"},
      {"6.9\n", RunEnd::Ended, "ZORPRRA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Prra p(Module::PROB);
    const RunResult r = p.run(c.keys);
    EXPECT_EQ(r.how, c.how);
    EXPECT_EQ(p.m.lastProgram(), c.last);
    if (c.how == RunEnd::Ended) {
      EXPECT_EQ(p.m.row(1), std::string(80, ' ')) << "the screen is cleared";
      EXPECT_EQ(p.s().actionCode, 6);
    }
  }
}

// Blank lines stay in the list, because the review test finds its stretch by position.
std::vector<std::string> reviewItems() {
  std::ifstream in(sourceDir() / "disk" / "ZOR-QUI", std::ios::binary);
  std::vector<std::string> items;
  for (std::string line; std::getline(in, line);) {
    // The file is opened in binary mode, so a CR before the line feed is still there and would
    // hide the closing quote from the next test.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    items.push_back(line);
  }
  return items;
}

TEST(QuickReview, EachModuleShowsItsStretchFromRowTwo) {
  const std::vector<std::string> items = reviewItems();
  // The stretches adjoin: PROB takes items 19 to 32 and RAND starts at 19 + 14 = 33, so one item
  // too many for PROB would show up on row 16.
  const std::tuple<Module, int, int> cases[] = {{Module::PROB, 19, 14}, {Module::RAND, 33, 13}};
  for (const auto& [module, skipped, shown] : cases) {
    Prra p(module);
    p.run("4\n");
    EXPECT_EQ(p.m.row(1), std::string(80, ' ')) << "no title line";
    for (int i = 0; i < shown; ++i) {
      // An item's first character is not expected on the screen; the rest starts in column 1.
      const std::string item = items[static_cast<std::size_t>(skipped + i)].substr(1);
      EXPECT_EQ(p.m.text(2 + i, 1, static_cast<int>(item.size())), item) << i;
      EXPECT_EQ(p.m.fg(2 + i, 2), p.s().inputColor[1]);
    }
    EXPECT_EQ(p.m.row(2 + shown), std::string(80, ' ')) << "nothing of the next stretch";
    EXPECT_EQ(p.m.text(24, 35, 10), p.s().promptSuffix);
  }
  Prra p(Module::RAND);
  p.run("4\n\n");
  EXPECT_TRUE(p.m.shows("GENERATE RANDOM NUMBERS")) << "the menu again after ENTER";
}

// A drive that is not ready, or a disk that fails while the file is read: the
// program-disk box, and the review once ENTER is pressed; never the end of
// the run.
TEST(QuickReview, ADriveNotReadyOrFailingAsksForTheProgramDiskAndTriesAgain) {
  for (int code : {71, 57, 72}) {
    SCOPED_TRACE(code);
    Prra p(Module::PROB);
    p.m.faults.add({FileOp::OpenRead, "ZOR-QUI", code, 1});
    p.run("4\n");
    EXPECT_TRUE(p.m.shows(p.s().messages[6] + "A")) << p.m.screen();
    // The second machine gets the same fault and one more ENTER, which shows that the retry reads
    // the file again and succeeds.
    Prra q(Module::PROB);
    q.m.faults.add({FileOp::OpenRead, "ZOR-QUI", code, 1});
    q.run("4\n\n");
    EXPECT_TRUE(q.m.shows("PROBABILITY FUNCTIONS  -  QUICK REVIEW")) << q.m.screen();
  }
}

// The random numbers of a three-row table.
std::vector<double> tableOf(const SharedState& s) {
  std::vector<double> v;
  // Rows run outside and columns inside, the order in which the expected numbers are drawn; the
  // vectors are compared element by element.
  for (int j = 1; j <= 3; ++j) {
    for (int k = 1; k <= 5; ++k) v.push_back(s.dataTable[k][j]);
  }
  return v;
}

TEST(Seed, TheGeneratorIsSeededFromTheClockAtEveryStart) {
  // The test machine's clock stands at 10:30:00 on 12-22-26:
  // 103000 + 122226 = 225226, less 6 x 32767 is 28624.
  Random expected(28624);
  std::vector<double> drawn;
  for (int j = 1; j <= 3; ++j) {
    // Column k keeps k digits, so a draw of 0.5 gives 500 in column 3. Each call advances the
    // generator, so swapping the loops would scale the same draws by other powers.
    for (int k = 1; k <= 5; ++k) drawn.push_back(std::floor(expected.next() * std::pow(10, k)));
  }
  Prra p(Module::RAND);
  p.run("1\nS\n3\n");
  EXPECT_EQ(tableOf(p.s()), drawn);

  // Another start at the same time draws the same numbers; another time others.
  Prra again(Module::RAND);
  // The machine's generator is put in another state first, so equal tables show that the start
  // itself sets the seed.
  again.m.random.seed(1);
  again.run("1\nS\n3\n");
  EXPECT_EQ(tableOf(again.s()), drawn);
  Prra later(Module::RAND);
  // One second more makes the seed 28625 instead of 28624.
  later.m.clock.freeze(*Clock::parse("2026-12-22 10:30:01"));
  later.run("1\nS\n3\n");
  EXPECT_NE(tableOf(later.s()), drawn);
}

}  // namespace
}  // namespace zor::test
