// A road through the built package: the package run headless on a key
// script in a home folder of its own, and what it left there read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/aids_road.h"
#include "tests/support/report_lines.h"
#include "tests/support/test_machine.h"

namespace zor::test {

// Runs the package on the key script, and once more with the teacher's aids
// to see that they add nothing but themselves (tests/support/aids_road.h);
// the printer file, the results file and the data file are then read from the
// home folder.
struct Road {
  TempDir home;
  TempDir aided;  // the same road with --aids
  std::filesystem::path printer = home.path() / "printer.txt";
  std::filesystem::path screen = home.path() / "screen.txt";

  void drive(const std::string& script) {
    const std::filesystem::path keys = home.path() / "keys.txt";
    std::ofstream(keys, std::ios::binary) << script;
    const int rc = runZorBothWays({"--home", home.path().string(), "--keys", keys.string(), "--printer",
                                   printer.string(), "--screen", screen.string(), "--clock", "2026-01-05 10:00:00"},
                                  home.path(), aided.path());
    ASSERT_EQ(rc, 0);
    // Exit clears the screen: the script reached the end of the road.
    EXPECT_EQ(contentLines(readHostFile(screen)).size(), 0u) << readHostFile(screen);
  }
  std::string dataDisk(const std::string& name) const { return readHostFile(home.path() / "B" / name); }

  // Every line of the results file is on the printer too, in order.
  void expectPrinted(const std::vector<std::string>& file) const {
    std::size_t next = 0;
    EXPECT_EQ(firstUnprinted(file, contentLines(readHostFile(printer)), next), "");
  }
};

inline const char* const kStart =
    "N\n"   // no change of drives or colours
    "\n"    // the notices
    "N\n";  // no structure charts

}  // namespace zor::test
