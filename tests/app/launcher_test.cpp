/*
 * Runs the launcher both in-process, through parseLaunchOptions, and as the built program, through
 * runZor, and checks exit statuses, messages and the files left behind. Status 2 stands for a
 * refusal by the launcher itself, which comes with a message on standard error. Tests that start a
 * session give it a home folder inside a TempDir, so that no run touches another test's drives.
 * With "--keys -" the key script is the last argument of runZor, and the run ends with status 0
 * once those keys are used up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "app/launcher.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace zor::test {
namespace {

// Binary mode keeps the CR LF pairs as they are in the file. A file that can't be opened gives an
// empty string, so a missing file shows up as a failed comparison.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(LaunchOptions, ParsesEveryOptionInBothForms) {
  std::string error;
  auto o = parseLaunchOptions({"--home", "h", "--printer=p", "--keys", "-", "--screen", "s", "--attrs=a",
                               "--trace", "t", "--clock", "2026-12-22 10:30:00"},
                              error);
  // Must be an ASSERT: the lines below dereference the result, which is empty after a failed
  // parse.
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(*o->home, "h");
  EXPECT_EQ(*o->printer, "p");
  EXPECT_EQ(*o->keys, "-");
  EXPECT_EQ(*o->attrs, "a");
  EXPECT_EQ(*o->clock, "2026-12-22 10:30:00");
  EXPECT_FALSE(o->record);
  o = parseLaunchOptions({"--record", "r.keys", "--replace"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(*o->record, "r.keys");
  EXPECT_TRUE(o->replace);
}

TEST(LaunchOptions, BadOptionsGiveOneLineMessages) {
  // Besides unknown, valueless and malformed options, the list has a bare file name, --replace
  // without --record, and --cells together with --keys.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--home"}, {"--clock", "yesterday"}, {"--keys="}, {"file"}, {"--record"}, {"--replace"},
           {"--cells", "--keys", "k"}}) {
    std::string error;
    EXPECT_FALSE(parseLaunchOptions(args, error)) << args[0];
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // rfind from position 0 matches only at the very start, so this checks the prefix of the
    // message.
    EXPECT_EQ(error.rfind("zor: ", 0), 0u) << error;
  }
}

TEST(Launcher, HelpAndVersion) {
  std::string out;
  EXPECT_EQ(runZor({"--help"}, &out), 0);
  EXPECT_NE(out.find("--keys FILE"), std::string::npos);
  EXPECT_NE(out.find("--cells"), std::string::npos);
  EXPECT_NE(out.find("add --replace to write over it"), std::string::npos) << "how to replace a recording";
  // The test works out the default home in its own process, so the help must arrive at the same
  // folder at run time.
  EXPECT_NE(out.find("here " + defaultHome().string() + ":"), std::string::npos) << "where the drives are";
  EXPECT_EQ(runZor({"--version"}, &out), 0);
  EXPECT_NE(out.find("Z.O.R."), std::string::npos);
}

TEST(Launcher, FailuresOfTheLauncherExitWithStatus2AndRunNothing) {
  TempDir dir;
  fs::path home = dir.path() / "home";
  std::string err;
  EXPECT_EQ(runZor({"--frobnicate"}, nullptr, &err), 2);
  EXPECT_NE(err.find("--frobnicate"), std::string::npos);
  // A key file that is not there, a folder, or a stream without end.
  for (const fs::path& keys : {dir.path() / "missing", dir.path(), fs::path("/dev/zero")}) {
    EXPECT_EQ(runZor({"--home", home.string(), "--keys", keys.string()}, nullptr, &err), 2) << keys;
    EXPECT_EQ(err, "zor: can't read the key file " + keys.string() + "\n");
  }
  std::ofstream(dir.path() / "keys") << "1{NOSUCHKEY}2";
  EXPECT_EQ(runZor({"--home", home.string(), "--keys", (dir.path() / "keys").string()}, nullptr, &err), 2);
  EXPECT_NE(err.find("{NOSUCHKEY}"), std::string::npos);
  // The earlier refusals used the same home, so this covers them too: the key script is checked
  // before the drives are laid down.
  EXPECT_FALSE(fs::exists(home)) << "nothing runs after a bad key script";
  std::ofstream(dir.path() / "file") << "x";
  // A folder can't be made below a plain file, so creating this home fails even for root.
  EXPECT_EQ(runZor({"--home", (dir.path() / "file" / "sub").string(), "--keys", "-"}, nullptr, &err), 2);
  EXPECT_NE(err.find("home folder"), std::string::npos);
}

TEST(Launcher, WithoutATerminalOrKeysItSaysSo) {
  std::string err;
  EXPECT_EQ(runZor({}, nullptr, &err), 2);
  EXPECT_NE(err.find("terminal"), std::string::npos);
}

TEST(Launcher, StartedUnderAProgramsNameItPointsToZor) {
  TempDir dir;
  // The link leads to the same binary; only the name it is started by differs.
  fs::path link = dir.path() / "ZORMENU.EXE";
  fs::create_symlink(ZOR_BINARY, link);
  std::string cmd = link.string() + " >/dev/null 2>" + (dir.path() / "err").string();
  int rc = std::system(cmd.c_str());
  // std::system returns a wait status, from which the exit code has to be extracted.
  EXPECT_EQ(WEXITSTATUS(rc), 2);
  EXPECT_NE(slurp(dir.path() / "err").find("started with zor"), std::string::npos);
}

TEST(Launcher, FirstUseLaysDownTheProgramDiskAndAnEmptyDataDisk) {
  TempDir dir;
  fs::path home = dir.path() / "home";
  EXPECT_EQ(runZor({"--home", home.string(), "--keys", "-"}, nullptr, nullptr, ""), 0);
  EXPECT_TRUE(fs::is_directory(home / "B"));
  EXPECT_TRUE(fs::is_empty(home / "B"));
  for (const char* f : {"ZORDDDA.DAT", "ZOR-EX1", "ZOR-QUI", "ZORSETDD.EXE", "ZORMENU.EXE", "ZORBAYN.EXE"}) {
    // symlink_status does not follow links, so an entry that is a link counts as present wherever
    // it points.
    EXPECT_TRUE(fs::exists(fs::symlink_status(home / "A" / f))) << f;
  }
  std::string config = slurp(home / "A" / "ZORDDDA.DAT");
  // The 18 characters are five CR LF lines, the fourth of them empty, and the start of the sixth.
  EXPECT_EQ(config.substr(0, 18), "2\r\nA\r\nB\r\n\r\nY\r\n 14 ");
  // A second run keeps what is there.
  std::ofstream(home / "A" / "ZORDDDA.DAT") << "changed";
  EXPECT_EQ(runZor({"--home", home.string(), "--keys", "-"}, nullptr, nullptr, ""), 0);
  EXPECT_EQ(slurp(home / "A" / "ZORDDDA.DAT"), "changed");
}

TEST(Launcher, HeadlessSnapshotsHaveTheirFixedForm) {
  TempDir dir;
  fs::path home = dir.path() / "home";
  fs::path screen = dir.path() / "screen.txt";
  fs::path attrs = dir.path() / "attrs.txt";
  fs::path trace = dir.path() / "trace.txt";
  int rc = runZor({"--home", home.string(), "--keys", "-", "--screen", screen.string(), "--attrs",
                   attrs.string(), "--trace", trace.string(), "--clock", "2026-12-22 10:30:00"},
                  nullptr, nullptr, "N\n");
  EXPECT_EQ(rc, 0);
  std::string s = slurp(screen);
  std::istringstream lines(s);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    ++n;
    // 80 characters; each is one to three UTF-8 bytes.
    std::size_t chars = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so a three-byte box
    // character adds one, not three.
    for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
    EXPECT_EQ(chars, 80u) << "line " << n;
  }
  EXPECT_EQ(n, 25);
  std::string a = slurp(attrs);
  // Each of the 25 rows is 80 cells of two hex digits and a newline: 80 * 2 + 1 = 161 bytes.
  EXPECT_EQ(a.size(), 25u * 161u);
  EXPECT_EQ(a.find_first_not_of("0123456789ABCDEF\n"), std::string::npos);
  std::string t = slurp(trace);
  // Key 0 is the screen before any key was taken, so the trace has to open with it.
  EXPECT_EQ(t.rfind("--- key 0\n", 0), 0u);
  EXPECT_NE(t.find("--- key 1\n"), std::string::npos);
}

// A descriptive-statistics problem of one value, run, up to the first report
// page, whose heading shows the clock.
constexpr char kToTheReport[] = "N\n\nN\n2\n1\nR\n1\nX\nY\n5\nFN\n7\nN\nS\n";

// The time is 21 characters, as in "03-01-2026 - 09:15:00", from offset 58 of the first row.
// Offsets count bytes, so the text before it must be plain ASCII. A snapshot shorter than 58 bytes
// makes substr throw.
std::string headingTime(const fs::path& screen) { return slurp(screen).substr(58, 21); }

TEST(Launcher, ARecordedRunWritesItsStartTimeAndItsKeys) {
  TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path rec = dir.path() / "rec.keys";
  std::string err;
  ASSERT_EQ(runZor({"--home", home.string(), "--keys", "-", "--clock", "2026-03-01 09:15:00", "--record", rec.string()},
                   nullptr, &err, "N\n\nN\n2\n{ESC}"),
            0)
      << err;
  // The clock line comes first, in the form a replay reads back, and the escape key is written by
  // its name in braces.
  EXPECT_EQ(slurp(rec), "{CLOCK 2026-03-01 09:15:00}\nN\n\nN\n2\n{ESC}");

  // An existing recording is kept unless --replace says otherwise.
  EXPECT_EQ(runZor({"--home", home.string(), "--keys", "-", "--record", rec.string()}, nullptr, &err, "Q\n"), 2);
  EXPECT_NE(err.find("--replace"), std::string::npos) << err;
  // The first newline is also the last character. An empty message would pass as well, since both
  // sides are then npos, so the check above is needed.
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line";
  EXPECT_EQ(slurp(rec), "{CLOCK 2026-03-01 09:15:00}\nN\n\nN\n2\n{ESC}");
  EXPECT_EQ(runZor({"--home", home.string(), "--keys", "-", "--clock", "2026-03-02 08:00:00", "--record", rec.string(),
                    "--replace"},
                   nullptr, &err, "Q\n"),
            0)
      << err;
  // The new recording is shorter than the old one, so leftovers of an overwrite in place, or an
  // append, would show here.
  EXPECT_EQ(slurp(rec), "{CLOCK 2026-03-02 08:00:00}\nQ\n");

  EXPECT_EQ(runZor({"--home", home.string(), "--keys", "-", "--record", (dir.path() / "no" / "such").string()},
                   nullptr, &err, "Q\n"),
            2);
  EXPECT_NE(err.find("can't write the recording"), std::string::npos) << err;
}

TEST(Launcher, AReplayReadsTheClockOfItsScript) {
  TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path screen = dir.path() / "screen";
  const std::string script = std::string("{CLOCK 2026-03-01 09:15:00}\n") + kToTheReport;
  ASSERT_EQ(runZor({"--home", home.string(), "--keys", "-", "--screen", screen.string()}, nullptr, nullptr, script), 0);
  // The script gives year, month, day; the heading shows month, day, year.
  EXPECT_EQ(headingTime(screen), "03-01-2026 - 09:15:00");
  // --clock on the command line holds over the script's.
  ASSERT_EQ(runZor({"--home", home.string(), "--keys", "-", "--screen", screen.string(), "--clock",
                    "2027-01-02 03:04:05"},
                   nullptr, nullptr, script),
            0);
  EXPECT_EQ(headingTime(screen), "01-02-2027 - 03:04:05");

  std::string err;
  // A clock line that can't be read is refused like a bad key name, not skipped in favour of the
  // current time.
  EXPECT_EQ(runZor({"--home", home.string(), "--keys", "-"}, nullptr, &err, "{CLOCK tomorrow}\nN\n"), 2);
  EXPECT_NE(err.find("CLOCK"), std::string::npos) << err;
}

}  // namespace
}  // namespace zor::test
