// The terminfo reader: the compiled entries of real terminals read as their
// capabilities (both number formats), damaged files refused, entries found
// where the environment says and never outside the folders searched; and the
// sequences the writer takes from an entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ansi_renderer.h"
#include "platform/terminfo.h"
#include "tests/support/test_machine.h"

namespace zor::terminfo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Each entry lies in a folder named by its first letter, as in a terminfo tree, so this root
// serves both entryFile and, through TERMINFO, the session test at the end.
const fs::path kEntries = fs::path(ZOR_TEST_DATA_DIR) / "terminfo";

// Binary mode keeps every byte as stored. A file that can't be opened gives an empty string, which
// parse refuses, so a missing test entry fails the test that asked for it.
std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string entryFile(const std::string& term) { return bytesOf(kEntries / term.substr(0, 1) / term); }

// The temporary stream is closed at the end of its statement, so the file is complete on disk when
// this returns and can be looked up at once.
void write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// The standard numbers: columns is the first, max_colors the fourteenth.
constexpr int kColumns = 0;
constexpr int kMaxColors = 13;

TEST(Terminfo, RealEntriesReadAsTheirCapabilities) {
  struct Case {
    const char* term;
    const char* names;
    // -1 here, and in colors, means that the entry doesn't declare the number: linux gives no
    // columns, vt100 no colors.
    int columns;
    int colors;
    bool bce;
    const char* ech;  // nullptr: absent
    const char* rep;
  };
  // xterm-256color and tmux-256color are in the format with 32-bit numbers,
  // the others in the one with 16-bit numbers.
  const Case cases[] = {
      {"xterm-256color", "xterm-256color|xterm with 256 colors", 80, 256, true, "\x1b[%p1%dX", "%p1%c\x1b[%p2%{1}%-%db"},
      {"xterm", "xterm|xterm-debian|xterm terminal emulator (X Window System)", 80, 8, true, "\x1b[%p1%dX", "%p1%c\x1b[%p2%{1}%-%db"},
      {"tmux-256color", "tmux-256color|tmux with 256 colors", 80, 256, false, nullptr, nullptr},
      {"screen", "screen|VT 100/ANSI X3.64 virtual terminal", 80, 8, false, nullptr, nullptr},
      {"linux", "linux|Linux console", -1, 8, true, "\x1b[%p1%dX", nullptr},
      {"vt100", "vt100|vt100-am|DEC VT100 (w/advanced video)", 80, -1, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const std::optional<Entry> e = parse(entryFile(c.term));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->names, c.names);
    EXPECT_EQ(e->number(kColumns), c.columns);
    EXPECT_EQ(e->number(kMaxColors), c.colors);
    EXPECT_EQ(e->flag(cap::kBackColorErase), c.bce);
    // Both sides turn "absent" into "-", so a nullptr in the table matches a missing capability;
    // no expected sequence is itself "-".
    EXPECT_EQ(e->string(cap::kEraseChars).value_or("-"), c.ech ? c.ech : "-");
    EXPECT_EQ(e->string(cap::kRepeatChar).value_or("-"), c.rep ? c.rep : "-");
    EXPECT_EQ(e->string(cap::kChangeScrollRegion).value_or("-"), "\x1b[%i%p1%d;%p2%dr");
    // The 16 characters run up to and including the H, so padding that an entry puts after them
    // doesn't matter.
    EXPECT_EQ(e->string(cap::kCursorAddress).value_or("-").substr(0, 16), "\x1b[%i%p1%d;%p2%dH");
  }
}

// An entry in the format with 16-bit numbers, made by hand.
std::string tinyEntry(const std::vector<int>& flags, const std::vector<int>& numbers, const std::vector<int>& offsets,
                      const std::string& table) {
  std::string out;
  // Low byte first, whatever the machine's own byte order. Negative values come out in two's
  // complement: -1 as FF FF, -2 as FE FF.
  auto put16 = [&](int v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  };
  const std::string names = "tiny|a tiny terminal";
  // The header is six 16-bit values: the magic number, the size of the names with their closing
  // NUL, the counts of flags, numbers and string offsets, and the size of the string table. The
  // leading zero makes 0432 octal, that is 282, written as 1A 01. The names are 20 characters
  // long, so their size is given as 21.
  for (int v : {0432, static_cast<int>(names.size()) + 1, static_cast<int>(flags.size()),
                static_cast<int>(numbers.size()), static_cast<int>(offsets.size()), static_cast<int>(table.size())}) {
    put16(v);
  }
  out += names;
  out += '\0';
  for (int f : flags) out += static_cast<char>(f);
  // Numbers start at an even offset. Three flags end at 12 + 21 + 3 = 36 and need no filler; no
  // flags end at 33, so one byte is added.
  if (out.size() % 2 != 0) out += '\0';
  for (int n : numbers) put16(n);
  for (int o : offsets) put16(o);
  out += table;
  return out;
}

TEST(Terminfo, AbsentCancelledAndBrokenCapabilitiesAreNotThere) {
  // Strings: "ab" at 0, absent (-1), cancelled (-2), an offset outside the
  // table, one whose string has no end, "c" at 3.
  const std::string table = std::string("ab\0c\0", 5) + "xy";
  // The table's bytes are a, b, NUL, c, NUL, x, y. Offset 5 therefore points at "xy", which runs
  // to the end of the table with no NUL, while offset 400 lies far beyond its 7 bytes.
  const std::optional<Entry> e = parse(tinyEntry({1, 0, -2}, {80, -1, -2}, {0, -1, -2, 400, 5, 3}, table));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->names, "tiny|a tiny terminal");
  EXPECT_TRUE(e->flag(0));
  EXPECT_FALSE(e->flag(1));
  EXPECT_FALSE(e->flag(2)) << "cancelled";
  EXPECT_FALSE(e->flag(3)) << "beyond the flags";
  // A cancelled number reads as -1, just like an absent one, so callers have a single value to
  // test for.
  EXPECT_EQ(e->numbers, (std::vector<int>{80, -1, -1}));
  EXPECT_EQ(e->number(3), -1) << "beyond the numbers";
  EXPECT_EQ(e->string(0).value_or("-"), "ab");
  // Indexes 1 to 4 are the absent, cancelled, outside and unended strings; 6 and 200 lie beyond
  // the six offsets, and -1 lies before them.
  for (int i : {1, 2, 3, 4, 6, 200, -1}) EXPECT_FALSE(e->string(i)) << i;
  EXPECT_EQ(e->string(5).value_or("-"), "c");
}

TEST(Terminfo, DamagedFilesAreRefused) {
  const std::string full = entryFile("xterm-256color");
  // Where the standard part ends: the header gives the sizes of its sections.
  auto at = [&](int i) { return static_cast<unsigned char>(full[2 * i]) | static_cast<unsigned char>(full[2 * i + 1]) << 8; };
  // Twelve bytes of header, then the names and one byte for each flag; the next line rounds up to
  // the even offset where the numbers start.
  std::size_t end = 12 + at(1) + at(2);
  end += end % 2;
  // Numbers take four bytes each in this entry's format, offsets two, and the string table is
  // counted in bytes.
  end += 4 * at(3) + 2 * at(4) + at(5);
  ASSERT_LT(end, full.size()) << "the entry has extended capabilities after its standard part";
  // Each shorter prefix is tried, from the empty file up to one byte less than the standard part,
  // so a cut inside any section or on the border between two is covered.
  for (std::size_t cut = 0; cut < end; ++cut) EXPECT_FALSE(parse(full.substr(0, cut))) << "cut at " << cut;
  EXPECT_TRUE(parse(full.substr(0, end))) << "the extended part is not needed";

  std::string badMagic = full;
  // Only the low byte of the magic number changes; the rest stays well formed, so the refusal can
  // come from nothing else.
  badMagic[0] = 0x1B;
  EXPECT_FALSE(parse(badMagic));
  std::string negative = full;
  // Bytes 8 and 9 hold the fifth header value, low byte first, so this sets the sign bit of the
  // count.
  negative[9] = static_cast<char>(0xFF);  // a string count below zero
  EXPECT_FALSE(parse(negative));
  EXPECT_FALSE(parse("not an entry at all, but text"));
}

TEST(Terminfo, FoldersAreSearchedInTheOrderTheEnvironmentGives) {
  const std::vector<std::string> system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  // Takes the list by value, adds the system folders it doesn't hold yet in their usual order, and
  // returns it. A system folder already named keeps its earlier place.
  auto with = [&](std::vector<std::string> first) {
    for (const std::string& f : system) {
      if (std::find(first.begin(), first.end(), f) == first.end()) first.push_back(f);
    }
    return first;
  };
  struct Case {
    const char* terminfo;
    const char* home;
    const char* dirs;
    std::vector<std::string> folders;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, system},
      {"/opt/ti", "/home/ann", nullptr, with({"/opt/ti", "/home/ann/.terminfo"})},
      {"", "", "", system},
      {nullptr, "/home/ann", "/a:/b", with({"/home/ann/.terminfo", "/a", "/b"})},
      // An empty element stands for the system's folders, where it stands.
      {nullptr, nullptr, "/a::/b", {"/a", "/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo", "/b"}},
      {nullptr, nullptr, ":/a", with({"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo", "/a"})},
      {"/a", nullptr, "/a:/lib/terminfo", {"/a", "/lib/terminfo", "/etc/terminfo", "/usr/share/terminfo"}},
  };
  for (const Case& c : cases) {
    // A folder named twice is searched once, at its first place: TERMINFO "/a" with the list
    // "/a:/lib/terminfo" gives /a, /lib/terminfo and then the two system folders left. Variables
    // that are empty count the same as unset ones.
    EXPECT_EQ(searchFolders(c.terminfo, c.home, c.dirs), c.folders)
        << (c.terminfo ? c.terminfo : "-") << " " << (c.home ? c.home : "-") << " " << (c.dirs ? c.dirs : "-");
  }
}

TEST(Terminfo, AnEntryIsFoundByItsFirstLetterOrItsCodeInTheFirstFolderThatHasOne) {
  TempDir dir;
  const std::string xterm = entryFile("xterm");
  const std::string tmux = entryFile("tmux-256color");
  write(dir.path() / "one" / "x" / "xterm-zor", "garbage, not an entry");
  write(dir.path() / "two" / "78" / "xterm-zor", xterm);  // the code of "x", as some systems keep them
  write(dir.path() / "two" / "t" / "tmux-256color", tmux);
  // The path exists in the first folder but can't be read as an entry, so the search has to go on
  // to the second.
  fs::create_directories(dir.path() / "one" / "t" / "tmux-256color");  // a folder, not a file
  const std::vector<std::string> folders = {(dir.path() / "one").string(), (dir.path() / "two").string()};

  const std::optional<Entry> x = find("xterm-zor", folders);
  ASSERT_TRUE(x) << "a damaged entry is passed over";
  // The names inside the entry differ from the name asked for, which shows that the file under
  // "78" was read and that the file's name alone decides the match.
  EXPECT_EQ(x->names.substr(0, 6), "xterm|");
  const std::optional<Entry> t = find("tmux-256color", folders);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->names.substr(0, 14), "tmux-256color|");
  EXPECT_FALSE(find("rxvt", folders));
}

TEST(Terminfo, ATerminalNameNeverLeadsOutOfTheFolders) {
  TempDir dir;
  // A valid entry outside the searched folder: "../x/xterm" joined after ti and its first letter
  // "." would resolve to this file, so a lookup that didn't check the name would succeed.
  write(dir.path() / "x" / "xterm", entryFile("xterm"));
  write(dir.path() / "ti" / "x" / "xterm", entryFile("xterm"));
  const std::vector<std::string> folders = {(dir.path() / "ti").string()};
  // The plain name must work first; otherwise the refusals below would prove nothing.
  ASSERT_TRUE(find("xterm", folders));
  for (const char* name : {"", "../x/xterm", "./x/xterm", ".xterm", "x/xterm", "/x/xterm"}) {
    EXPECT_FALSE(find(name, folders)) << name;
  }
  // The length is given because a view made from the literal alone would end at the NUL. A lookup
  // that cut the name there would see just "xterm" and find it.
  EXPECT_FALSE(find(std::string_view("xterm\0/../../x/xterm", 21), folders));
}

TEST(Terminfo, TheWriterTakesTheSequencesTheEntryDeclaresInTheFormsItSends) {
  using Scroll = TerminalSequences::Scroll;
  using Repeat = TerminalSequences::Repeat;
  struct Case {
    const char* term;
    TerminalSequences sequences;
  };
  const Case cases[] = {
      {"xterm-256color", {Repeat::Any, true, Scroll::Many, Scroll::Many}},
      {"xterm", {Repeat::Any, true, Scroll::Many, Scroll::Many}},
      {"tmux-256color", {Repeat::None, true, Scroll::Many, Scroll::Many}},
      {"screen", {Repeat::None, true, Scroll::Many, Scroll::Many}},
      // LF and RI only; padding ($<5>) does not change the form.
      {"linux", {Repeat::None, true, Scroll::Single, Scroll::Single}},
      {"vt100", {Repeat::None, true, Scroll::Single, Scroll::Single}},
  };
  for (const Case& c : cases) {
    const std::optional<Entry> e = parse(entryFile(c.term));
    ASSERT_TRUE(e) << c.term;
    EXPECT_TRUE(sequencesOf(*e) == c.sequences) << c.term;
  }
  // Capabilities in other forms than those the writer sends are not used.
  std::string table;
  // All capabilities start as absent. The vector must reach past the highest index given to add,
  // which writes without a bounds check.
  std::vector<int> offsets(140, -1);
  // The offset is taken before the text is appended, so it marks the string's start: the first
  // string goes to 0 and, being 11 characters and a NUL, puts the second at 12.
  auto add = [&](int cap, const std::string& s) {
    offsets[static_cast<std::size_t>(cap)] = static_cast<int>(table.size());
    table += s;
    table += '\0';
  };
  // Each string below is close to a usable one but differs in form: this one ends in "~" where the
  // entries above end in "b", and the scroll region ends in "R" instead of "r".
  add(cap::kRepeatChar, "%p1%c%p2%d~");
  add(cap::kChangeScrollRegion, "\x1b[%i%p1%d;%p2%dR");
  add(cap::kParmIndex, "\x1b[%p1%dL");
  // The literal is split because D is a hexadecimal digit: written together, the escape would read
  // as \x1bD.
  add(cap::kScrollForward, "\x1b" "D");
  add(cap::kScrollReverse, "\x1b[T");
  const std::optional<Entry> odd = parse(tinyEntry({}, {}, offsets, table));
  ASSERT_TRUE(odd);
  // With no capability in a known form, the result equals a default TerminalSequences, the same as
  // for an unknown or empty terminal name.
  EXPECT_TRUE(sequencesOf(*odd) == TerminalSequences{});
  EXPECT_TRUE(sequencesOfTerminal("no-such-terminal-anywhere") == TerminalSequences{});
  EXPECT_TRUE(sequencesOfTerminal("") == TerminalSequences{});
}

// tmux repeats only ASCII glyphs and screen none, whatever TERM says; a user
// whose terminal claims more than it does asks for none of them.
TEST(Terminfo, ASessionInsideTmuxOrScreenOrAskingForPlainSequencesSendsLess) {
  using Scroll = TerminalSequences::Scroll;
  using Repeat = TerminalSequences::Repeat;
  ::setenv("TERMINFO", kEntries.c_str(), 1);
  struct Case {
    const char* term;
    bool tmux, screen, plain;
    TerminalSequences sequences;
  };
  // The session can only lower what the entry declares: tmux turns Any into Ascii but leaves the
  // None of tmux-256color alone, screen wins when both are set, and plain gives the defaults
  // whatever the terminal.
  const Case cases[] = {
      {"xterm-256color", false, false, false, {Repeat::Any, true, Scroll::Many, Scroll::Many}},
      {"xterm-256color", true, false, false, {Repeat::Ascii, true, Scroll::Many, Scroll::Many}},
      {"xterm-256color", false, true, false, {Repeat::None, true, Scroll::Many, Scroll::Many}},
      {"xterm-256color", true, true, false, {Repeat::None, true, Scroll::Many, Scroll::Many}},
      {"tmux-256color", true, false, false, {Repeat::None, true, Scroll::Many, Scroll::Many}},
      {"xterm-256color", false, false, true, {}},
      {"linux", false, false, true, {}},
  };
  for (const Case& c : cases) {
    // EXPECT lets the loop go on after a mismatch, so TERMINFO is still unset at the end; an
    // ASSERT would return early and leave it set for later tests in the same process.
    EXPECT_TRUE(sequencesOfSession(c.term, c.tmux, c.screen, c.plain) == c.sequences)
        << c.term << (c.tmux ? " in tmux" : "") << (c.screen ? " in screen" : "") << (c.plain ? " plain" : "");
  }
  ::unsetenv("TERMINFO");
}

}  // namespace
}  // namespace zor::terminfo
