// A road driven both ways: as the test gives it, and once more with --aids
// on a copy of its home folder as it was before the run. The run with the
// aids must differ only by the aids: on every screen only cells that the run
// without them leaves blank, in the printer output and the results files only
// aid texts (a line of its own, or at the end of a line), the data files not
// at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zor::test {

// Runs the built package on the road's arguments, whose files are all in its
// home folder, then with --aids on the copy, and checks the difference
// (failures are reported as test failures). Returns the exit status of the
// run as the test gave it. With aidedHome the copy is made there and stays,
// to be read by the test. A road that asks for no trace gets one in each home
// (kBothWaysTrace).
inline constexpr const char* kBothWaysTrace = "both-ways.trace";
int runZorBothWays(const std::vector<std::string>& args, const std::filesystem::path& home);
int runZorBothWays(const std::vector<std::string>& args, const std::filesystem::path& home,
                   const std::filesystem::path& aidedHome);

// An aid text: a prompt's aid line ("t, 9 DOF, alpha .05 two sided: 2.262")
// or a p-value ("p = 0.00283", "p < 0.00001").
bool isAidText(std::string_view text);

// The first place where the screens of a trace (or a --screen file) with the
// aids differ from those without them by more than text on blank cells; ""
// when they do not.
std::string firstScreenDifferenceBeyondAids(const std::string& plain, const std::string& aided);

// The first line of a printer output or results file with the aids that is
// neither a line without them nor such a line with an aid text after it, nor
// an aid text alone; or the first line without them that the other lacks;
// "" when there is none. Empty lines are not compared (a page that is one
// line longer moves the paper's page ends).
std::string firstLineBeyondAids(const std::string& plain, const std::string& aided);

}  // namespace zor::test
