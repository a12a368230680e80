/*
 * Runs zor twice, once as given and once with --aids on a copy of the home folder, and compares
 * what the two runs leave behind. The copy is taken before the first run, so both start from the
 * same files. Traces and screen files go to the cell comparison, the printer file and the drive
 * files named O-... to the line comparison, and the other drive files must match byte for byte.
 * Both comparisons return "" for agreement or a text about the first difference, which
 * runZorBothWays turns into a test failure.
 */
#include "tests/support/aids_road.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "platform/files.h"
#include "tests/support/report_lines.h"
#include "tests/support/test_machine.h"

namespace zor::test {

namespace fs = std::filesystem;

namespace {

// The characters of a UTF-8 line, one element per screen cell.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < line.size();) {
    const auto c = static_cast<unsigned char>(line[i]);
    // The first byte of a character tells its length: "é" (C3 A9) starts with a byte below 0xE0,
    // so its two bytes make one element. Columns can then be counted in cells rather than bytes.
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(line.substr(i, n));
    i += n;
  }
  return out;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

std::string trimmed(std::string_view t) {
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  return std::string(t.substr(a, t.find_last_not_of(' ') - a + 1));
}

// The aided line is the plain one with an aid text after it, two blanks or
// more apart.
bool endsWithAid(const std::string& aided, const std::string& plain) {
  // At least three characters must follow the plain line, two blanks and one of text, and the
  // plain line itself must stand unchanged in front.
  if (aided.size() <= plain.size() + 2 || aided.compare(0, plain.size(), plain) != 0) return false;
  const std::string rest = aided.substr(plain.size());
  return rest.rfind("  ", 0) == 0 && isAidText(trimmed(rest));
}

// Copies the files of the drive folders B-F (A holds the program disk, links
// to the executable, the same for both runs).
std::vector<fs::path> driveFiles(const fs::path& home) {
  std::vector<fs::path> out;
  for (char d = 'B'; d <= 'F'; ++d) {
    const fs::path drive = home / std::string(1, d);
    if (!fs::is_directory(drive)) continue;
    for (const auto& e : fs::directory_iterator(drive)) {
      // Paths are kept relative to the home, so the lists of two different homes can be compared
      // with each other.
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), home));
    }
  }
  // A directory iterator promises no order, so without sorting equal folders could give unequal
  // lists.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

bool isAidText(std::string_view text) {
  static const std::regex pValue(R"(p [=<] [01]\.[0-9]{5})");
  // In "t, 9 DOF, alpha .05 two sided: 2.262" the DOF part and the sidedness are optional; two
  // degrees of freedom are joined by "and". The value has three decimals, an exponent, or is the
  // word "undefined".
  static const std::regex critical(
      R"((t|z|F|chi-square), ([0-9.E+-]+ (and [0-9.E+-]+ )?DOF, )?alpha [0-9.E+-]+( one sided| two sided)?: )"
      R"((-?[0-9]+\.[0-9]{3}|[0-9.]+E[+-][0-9]+|undefined))");
  const std::string t(text);
  return std::regex_match(t, pValue) || std::regex_match(t, critical);
}

std::string firstScreenDifferenceBeyondAids(const std::string& plain, const std::string& aided) {
  const std::vector<std::string> a = linesOf(plain);
  const std::vector<std::string> b = linesOf(aided);
  // The loop below uses one index for both traces, so it relies on equal line counts.
  if (a.size() != b.size()) {
    return "the traces differ in length: " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           " lines";
  }
  // Rows that come before any key heading are reported under this name.
  std::string screen = "the final screen";
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].rfind("--- key", 0) == 0) {
      if (a[i] != b[i]) return "\"" + a[i] + "\" against \"" + b[i] + "\"";
      screen = "the screen after \"" + a[i] + "\"";
      continue;
    }
    const std::vector<std::string> x = cells(a[i]);
    const std::vector<std::string> y = cells(b[i]);
    if (x.size() != y.size()) return screen + ": a row of another width: " + b[i];
    for (std::size_t c = 0; c < x.size(); ++c) {
      // Only a cell that is blank in the plain run may change: "AB  " may become "AB p", but "ABC
      // " becoming "AB p" is reported at column 3.
      if (x[c] != y[c] && x[c] != " ") {
        return screen + ", column " + std::to_string(c + 1) + ": \"" + a[i] + "\" became \"" + b[i] + "\"";
      }
    }
  }
  return "";
}

std::string firstLineBeyondAids(const std::string& plain, const std::string& aided) {
  const std::vector<std::string> a = contentLines(plain);
  const std::vector<std::string> b = contentLines(aided);
  std::size_t i = 0;
  for (std::size_t j = 0; j < b.size(); ++j) {
    // i is the next plain line still to be met. It is tried before the aid text test, so a plain
    // line that itself looks like an aid is matched and not passed over as an addition. With plain
    // lines "x", "y" and aided lines "x  p = 0.00283", "p < 0.00001", "y", the first and last
    // advance i and the middle one is an aid alone.
    if (i < a.size() && (b[j] == a[i] || endsWithAid(b[j], a[i]))) {
      ++i;
    } else if (!isAidText(trimmed(b[j]))) {
      return "with the aids: \"" + b[j] + "\"" + (i < a.size() ? " where \"" + a[i] + "\" stands without them" : "");
    }
  }
  if (i < a.size()) return "without the aids only: \"" + a[i] + "\"";
  return "";
}

int runZorBothWays(const std::vector<std::string>& args, const fs::path& home) {
  // The temporary copy lasts until the comparisons in the call below are done.
  TempDir twin;
  return runZorBothWays(args, home, twin.path());
}

int runZorBothWays(const std::vector<std::string>& args, const fs::path& home, const fs::path& aidedHome) {
  fs::create_directories(aidedHome);
  // This must come before the first run, which writes into home; symbolic links are copied as
  // links.
  fs::copy(home, aidedHome, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  // Both runs keep a trace: the road's own, or one beside its home's files.
  std::vector<std::string> plainArgs = args;
  if (std::find(args.begin(), args.end(), "--trace") == args.end()) {
    plainArgs.push_back("--trace");
    plainArgs.push_back((home / kBothWaysTrace).string());
  }
  const int rc = runZor(plainArgs);

  // The same arguments on the copy of the home, the aids on.
  const std::string from = home.string();
  std::vector<std::string> aidedArgs = plainArgs;
  for (std::string& arg : aidedArgs) {
    // A path under home moves to the copy: with homes /tmp/h and /tmp/a, /tmp/h/keys.txt becomes
    // /tmp/a/keys.txt. The added trace path is moved too, since the list starts from plainArgs.
    if (arg.rfind(from, 0) == 0) {
      arg = aidedHome.string() + arg.substr(from.size());
    } else if (arg.rfind("/", 0) == 0) {
      ADD_FAILURE() << arg << " is outside the road's home: the run with the aids would share it";
    }
  }
  // Added at the end, so that each option and its value keep the same index in both lists, as the
  // loop below needs.
  aidedArgs.push_back("--aids");
  EXPECT_EQ(runZor(aidedArgs), rc) << "the exit status with the aids";

  for (std::size_t k = 0; k + 1 < plainArgs.size(); ++k) {
    const std::string& option = plainArgs[k];
    if (option != "--trace" && option != "--printer" && option != "--screen") continue;
    const fs::path plainFile = plainArgs[k + 1];
    if (!fs::exists(plainFile)) continue;
    const std::string a = readHostFile(plainFile);
    const std::string b = readHostFile(aidedArgs[k + 1]);
    EXPECT_EQ(option == "--printer" ? firstLineBeyondAids(a, b) : firstScreenDifferenceBeyondAids(a, b), "")
        << option;
  }
  const std::vector<fs::path> files = driveFiles(home);
  EXPECT_EQ(driveFiles(aidedHome), files) << "the same files on the drives";
  for (const fs::path& f : files) {
    const std::string a = readHostFile(home / f);
    const std::string b = readHostFile(aidedHome / f);
    if (f.filename().string().rfind("O-", 0) == 0) {
      EXPECT_EQ(firstLineBeyondAids(a, b), "") << f;
    } else {
      EXPECT_EQ(a, b) << f;
    }
  }
  // The status is that of the plain run, even when a comparison has failed.
  return rc;
}

}  // namespace zor::test
