// The road of a teacher's data files through the built package: the set-up,
// the charts and a quick review from the data base menu; two files created,
// the disk catalogued, one viewed and edited, restructured into a third,
// merged into a fourth; the merged file fetched and run in descriptive
// statistics, its results file listed on the screen and the printer and then
// erased; Quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "tests/support/aids_road.h"
#include "tests/support/report_lines.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

std::string crlfLines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

TEST(Road, DataFilesCreatedReshapedMergedRunListedAndErased) {
  TempDir home;
  const fs::path printer = home.path() / "printer.txt";
  const fs::path screen = home.path() / "screen.txt";
  const fs::path trace = home.path() / "trace.txt";
  const fs::path keys = home.path() / "keys.txt";
  std::ofstream(keys, std::ios::binary) << std::string(
      "N\n\nN\n"                      // no change of drives or colours, the notices, no charts
      "1\n"                           // main menu: data base management
      "6\nN\n"                        // the I/O set-up, nothing changed: back to the menu
      "8\n{RIGHT}{RIGHT}{RIGHT}"        // the structure charts, paged through: back to the menu
      "7\n{RIGHT}\n\n{LEFT}\n"           // a quick review, then the exit box
      "1\n2\n3\n3\nFA\nB\n{END}Y\n"   // create: two variables of three points, A and B
      "1\n2\n3\n4\n5\n6\nF"           // their values
      "S\nfirst\n"                    // saved as I-FIRST
      "1\n1\n2\nFC\n{END}Y\n7\n8\nF"  // create: one variable C of two points
      "S\nsecond\n"                   // saved as I-SECOND
      "5\n\n"                         // the catalogue
      "2\nI\nN\nfirst\nS\n\nR\n"      // view I-FIRST (not the data in memory) on the screen
      "3\n1\nY\n"                     // edit the data in memory
      "2\nAA\n{END}"                  // names: A becomes AA
      "1\n10\nF"                      // values: the first becomes 10
      "3\nY\nY\n"                     // return, save over I-FIRST
      "3\n2\nY\n"                     // restructure the data in memory
      "A\n3\n3\n"                     // a third column of three points
      "L\n2\n2\n"                     // the second column cut to two points
      "F\nY\nN\nrestr\n"              // finished, saved as I-RESTR
      "3\n3\nN\nfirst\nsecond\n"      // merge I-FIRST and I-SECOND
      "B\n3\nmerged\n"                // one below the other, saved as I-MERGED
      "5\n\n9\n"                      // the catalogue; back to the main menu
      "2\n2\nmerged\nR\n1\n"          // descriptive statistics: I-MERGED, raw data, column 1
      "7\nN\n"                        // run, not converted into groups
      "D\nstats\nR\nN\n"              // the results in O-STATS; leave, no chart
      "8\n1\n"                        // main menu, the data base again
      "2\nO\nstats\nS\n\n\n\n\n"      // list O-STATS on the screen (the menu ignores spare ENTERs)
      "P\nP\nR\n"                     // and on the printer
      "4\nO\nstats\n"                 // erase it
      "10\n");                        // Quit
  const int rc = runZorBothWays({"--home", home.path().string(), "--keys", keys.string(), "--printer",
                                 printer.string(), "--screen", screen.string(), "--trace", trace.string(), "--clock",
                                 "2026-01-05 10:00:00"}, home.path());
  ASSERT_EQ(rc, 0);
  // Quit clears the screen: the script reached the end of the road.
  EXPECT_EQ(contentLines(readHostFile(screen)).size(), 0u) << readHostFile(screen);

  auto disk = [&](const char* name) { return readHostFile(home.path() / "B" / name); };
  // Edited: A is AA and starts with 10.
  EXPECT_EQ(disk("I-FIRST"), crlfLines({" 1 ", " 2 ", " 3 ", " 3 ", " 10 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", "AA", "B"}));
  EXPECT_EQ(disk("I-SECOND"), crlfLines({" 1 ", " 1 ", " 2 ", " 7 ", " 8 ", "C"}));
  // Restructured: B cut to two points, X 3 of three zeros added.
  EXPECT_EQ(disk("I-RESTR"), crlfLines({" 1 ", " 3 ", " 3 ", " 2 ", " 3 ", " 10 ", " 2 ", " 3 ", " 4 ", " 5 ", " 0 ", " 0 ",
                                        " 0 ", "AA", "B", "X 3"}));
  // Merged below: C's values after AA's, B as it was.
  EXPECT_EQ(disk("I-MERGED"),
            crlfLines({" 1 ", " 2 ", " 5 ", " 3 ", " 10 ", " 2 ", " 3 ", " 7 ", " 8 ", " 4 ", " 5 ", " 6 ", "AA", "B"}));
  EXPECT_FALSE(fs::exists(home.path() / "B" / "O-STATS"));

  // The printer got the results file as it stood, after one empty line: the
  // statistics of AA, 10 2 3 7 8. R: mean(x) 6, median(x) 7, diff(range(x))
  // 8, var(x) 11.5, sd(x) 3.391165.
  const std::string printed = readHostFile(printer);
  EXPECT_EQ(printed.substr(0, 2), "\r\n");
  const std::vector<std::string> lines = contentLines(printed);
  std::size_t at = 0;
  EXPECT_EQ(after(lines, "Number of Data points:", at), "5");
  EXPECT_EQ(after(lines, "Mean:", at), "6");
  EXPECT_EQ(after(lines, "Median:", at), "7");
  EXPECT_EQ(after(lines, "Range:", at), "8");
  EXPECT_EQ(after(lines, "Variance (S):", at), "11.5000");
  EXPECT_EQ(after(lines, "Standard Deviation (S):", at), "3.3912");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "*** End of Results ***");
  // The screen listing showed the file's last line too.
  EXPECT_NE(readHostFile(trace).find("*** End of Results ***"), std::string::npos);
}

}  // namespace
}  // namespace zor::test
