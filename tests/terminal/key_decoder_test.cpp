// The key decoder: what each terminal sends for each key becomes the DOS key.
#include <gtest/gtest.h>

#include <vector>

#include "platform/key_decoder.h"

namespace zor::test {
namespace {

// The code is cut to one byte, so it has to lie between 0 and 255.
constexpr Key ext(int code) { return Key::extended(static_cast<std::uint8_t>(code)); }
constexpr Key ch(int c) { return Key::character(static_cast<std::uint8_t>(c)); }

// The numbers are the codes DOS programs read as the second byte of a key that has no character,
// after a first byte of 0.
constexpr Key kUp = ext(72), kDown = ext(80), kLeft = ext(75), kRight = ext(77);
constexpr Key kHome = ext(71), kEnd = ext(79), kPgUp = ext(73), kPgDn = ext(81);
constexpr Key kIns = ext(82), kDel = ext(83);
// F1 to F10 are 59 to 68 in a row. The formula holds for n from 1 to 10 only, as DOS numbers F11
// and F12 elsewhere.
constexpr Key f(int n) { return ext(58 + n); }

// Feeds everything at once and never calls timeout(), so it suits only input that is complete in
// itself. A lone ESC or half a sequence would still be pending and fail the check at the end.
std::vector<Key> decodeAll(std::string_view bytes) {
  KeyDecoder d;
  d.feed(bytes);
  std::vector<Key> out;
  while (auto k = d.next()) out.push_back(*k);
  EXPECT_FALSE(d.pending()) << "bytes left waiting";
  return out;
}

std::string show(const std::vector<Key>& keys) {
  std::string s;
  for (Key k : keys) s += keyName(k) + " ";
  return s;
}

// The bytes end at the first NUL, so a sequence containing one can't be listed here.
struct Sequence {
  const char* bytes;
  Key key;
};

struct TerminalTable {
  const char* terminal;
  std::vector<Sequence> sequences;
};

// What each terminal sends, in its usual modes (cursor keys in normal and in
// application mode), with modifiers where it has its own forms.
const std::vector<TerminalTable>& tables() {
  // Built on the first call and shared by the tests. The decoder is never told which terminal it
  // serves, so the same bytes must mean the same key in every table. Where terminals differ, all
  // forms count: Home is ESC [ H, ESC [ 1 ~ or ESC [ 7 ~. Modifiers are dropped: in ESC [ 1;5 A
  // the 5 stands for Ctrl, and the result is plain Up.
  static const std::vector<TerminalTable> t = {
      {"xterm",
       {{"\x1b[A", kUp},      {"\x1b[B", kDown},     {"\x1b[C", kRight},    {"\x1b[D", kLeft},
        {"\x1bOA", kUp},      {"\x1bOB", kDown},     {"\x1bOC", kRight},    {"\x1bOD", kLeft},
        {"\x1b[H", kHome},    {"\x1b[F", kEnd},      {"\x1bOH", kHome},     {"\x1bOF", kEnd},
        {"\x1b[2~", kIns},    {"\x1b[3~", kDel},     {"\x1b[5~", kPgUp},    {"\x1b[6~", kPgDn},
        {"\x1bOP", f(1)},     {"\x1bOQ", f(2)},      {"\x1bOR", f(3)},      {"\x1bOS", f(4)},
        {"\x1b[15~", f(5)},   {"\x1b[17~", f(6)},    {"\x1b[18~", f(7)},    {"\x1b[19~", f(8)},
        {"\x1b[20~", f(9)},   {"\x1b[21~", f(10)},   {"\x1b[1;5A", kUp},    {"\x1b[1;2B", kDown},
        {"\x1b[1;3C", kRight}, {"\x1b[1;6D", kLeft}, {"\x1b[1;5H", kHome},  {"\x1b[1;2F", kEnd},
        {"\x1b[3;5~", kDel},  {"\x1b[5;2~", kPgUp},  {"\x1b[1;2P", f(1)},   {"\x1b[1;5S", f(4)},
        {"\x1b[15;5~", f(5)}, {"\x1b[21;2~", f(10)}, {"\x1bOM", ch(13)},    {"\x1b[27;5;13~", ch(13)},
        {"\x7f", ch(8)},      {"\r", ch(13)},        {"\t", ch(9)},         {"\x1b[Z", ext(15)}}},
      {"VTE",
       {{"\x1b[A", kUp},     {"\x1bOA", kUp},      {"\x1b[H", kHome},    {"\x1b[F", kEnd},
        {"\x1bOH", kHome},   {"\x1bOF", kEnd},     {"\x1bOP", f(1)},     {"\x1bOS", f(4)},
        {"\x1b[15~", f(5)},  {"\x1b[21~", f(10)},  {"\x1b[1;5D", kLeft}, {"\x1b[1;2Q", f(2)},
        {"\x1b[2~", kIns},   {"\x1b[3~", kDel},    {"\x1b[5;5~", kPgUp}, {"\x1b[6;5~", kPgDn},
        {"\x7f", ch(8)},     {"\x08", ch(8)}}},
      {"tmux",
       {{"\x1bOA", kUp},      {"\x1bOB", kDown},    {"\x1b[A", kUp},     {"\x1b[1~", kHome},
        {"\x1b[4~", kEnd},    {"\x1b[2~", kIns},    {"\x1b[3~", kDel},   {"\x1b[5~", kPgUp},
        {"\x1b[6~", kPgDn},   {"\x1bOP", f(1)},     {"\x1bOQ", f(2)},    {"\x1b[15~", f(5)},
        {"\x1b[20~", f(9)},   {"\x1b[1;5A", kUp},   {"\x1b[1;3D", kLeft}, {"\x1b[3;2~", kDel},
        {"\x1b[1;2P", f(1)},  {"\x7f", ch(8)}}},
      {"rxvt",
       {{"\x1b[A", kUp},     {"\x1bOA", kUp},     {"\x1b[7~", kHome},   {"\x1b[8~", kEnd},
        {"\x1b[2~", kIns},   {"\x1b[3~", kDel},   {"\x1b[5~", kPgUp},   {"\x1b[6~", kPgDn},
        {"\x1b[11~", f(1)},  {"\x1b[12~", f(2)},  {"\x1b[13~", f(3)},   {"\x1b[14~", f(4)},
        {"\x1b[15~", f(5)},  {"\x1b[21~", f(10)}, {"\x1b[a", kUp},      {"\x1b[b", kDown},
        {"\x1b[c", kRight},  {"\x1b[d", kLeft},   {"\x1bOa", kUp},      {"\x1bOd", kLeft},
        {"\x1b[7^", kHome},  {"\x1b[8$", kEnd},   {"\x1b[5^", kPgUp},   {"\x1b[3$", kDel},
        {"\x1b[2@", kIns},   {"\x1b\x1b[A", kUp}, {"\x1b\x1bOD", kLeft}, {"\x08", ch(8)}}},
      {"Linux console",
       {{"\x1b[A", kUp},      {"\x1b[D", kLeft},     {"\x1b[1~", kHome},   {"\x1b[4~", kEnd},
        {"\x1b[2~", kIns},    {"\x1b[3~", kDel},     {"\x1b[5~", kPgUp},   {"\x1b[6~", kPgDn},
        {"\x1b[[A", f(1)},    {"\x1b[[B", f(2)},     {"\x1b[[C", f(3)},    {"\x1b[[D", f(4)},
        {"\x1b[[E", f(5)},    {"\x1b[17~", f(6)},    {"\x1b[18~", f(7)},   {"\x1b[19~", f(8)},
        {"\x1b[20~", f(9)},   {"\x1b[21~", f(10)},   {"\x7f", ch(8)},      {"\r", ch(13)}}},
  };
  return t;
}

TEST(KeyDecoder, EveryTerminalsSequencesBecomeDosKeys) {
  for (const TerminalTable& t : tables()) {
    for (const Sequence& s : t.sequences) {
      std::vector<Key> got = decodeAll(s.bytes);
      // A vector of one key is expected, so a sequence that also leaves a stray character behind
      // fails as well.
      EXPECT_EQ(got, std::vector<Key>{s.key}) << t.terminal << ": " << testing::PrintToString(std::string(s.bytes))
                                              << " gave " << show(got);
    }
  }
}

TEST(KeyDecoder, SequencesAmongTypedTextAndSplitAcrossReads) {
  // Every table's sequences typed in a row, then fed one byte at a time.
  for (const TerminalTable& t : tables()) {
    std::string all;
    std::vector<Key> want;
    for (const Sequence& s : t.sequences) {
      // The letter before each sequence shows where the one before it ended: had that taken a byte
      // too many, an a would be missing, and a byte too few would add a key.
      all += "a";
      all += s.bytes;
      want.push_back(ch('a'));
      want.push_back(s.key);
    }
    EXPECT_EQ(decodeAll(all), want) << t.terminal;
    KeyDecoder d;
    std::vector<Key> got;
    for (char c : all) {
      // Keys are taken after every byte, so a key reported too early from the start of a longer
      // sequence would show up in got.
      d.feed(std::string_view(&c, 1));
      while (auto k = d.next()) got.push_back(*k);
    }
    EXPECT_EQ(got, want) << t.terminal << " byte by byte";
  }
}

TEST(KeyDecoder, EscAloneWaitsForTheTimeout) {
  KeyDecoder d;
  d.feed("\x1b");
  EXPECT_FALSE(d.hasKey());
  EXPECT_TRUE(d.pending());
  // The decoder is told here that the wait is over; until then it can't know whether ESC is a key
  // or the start of a sequence.
  d.timeout();
  EXPECT_EQ(d.next(), ch(27));
  EXPECT_FALSE(d.pending());

  d.feed("\x1b\x1b");  // ESC twice
  d.timeout();
  EXPECT_EQ(d.next(), ch(27));
  EXPECT_EQ(d.next(), ch(27));
  EXPECT_FALSE(d.next());

  // ESC [ with nothing after it can still be two keystrokes, so both are typed. Once parameters
  // have followed, as in the next case, it can only be a broken sequence.
  d.feed("\x1b[");  // ESC then "[" typed fast
  d.timeout();
  EXPECT_EQ(d.next(), ch(27));
  EXPECT_EQ(d.next(), ch('['));

  d.feed("\x1b[1;");  // a sequence cut short is dropped, not typed
  d.timeout();
  EXPECT_FALSE(d.next());
  EXPECT_FALSE(d.pending());
}

// The byte after ESC settles the matter when it can't continue a sequence, so no timeout is needed
// and both keys come at once.
TEST(KeyDecoder, EscFollowedByAKeyIsEscThenTheKey) {
  EXPECT_EQ(decodeAll("\x1bn"), (std::vector<Key>{ch(27), ch('n')}));
  EXPECT_EQ(decodeAll("\x1b\r"), (std::vector<Key>{ch(27), ch(13)}));
  // The literal is split because a hex escape takes in every hex digit after it: "\x1b5" would be
  // read as one number.
  EXPECT_EQ(decodeAll("\x1b\x1b" "5"), (std::vector<Key>{ch(27), ch(27), ch('5')}));
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  const char* junk[] = {
      "\x1b[23~",          // F11
      "\x1b[24;5~",        // Ctrl-F12
      "\x1b[<0;10;5M",     // a mouse report
      "\x1b[?1;2c",        // a device attributes answer
      "\x1b[I",            // focus in
      "\x1bOE",            // keypad 5
      "\x1b[E",            // keypad 5
      "\x1b[G",            // keypad 5 on the Linux console
      "\x1b[[Z",           // not a key
  };
  for (const char* j : junk) {
    EXPECT_EQ(decodeAll(std::string("x") + j + "y"), (std::vector<Key>{ch('x'), ch('y')}))
        << testing::PrintToString(std::string(j));
  }
  // A sequence broken by a control byte: the part before it goes, the byte stays.
  EXPECT_EQ(decodeAll("\x1b[12\r"), std::vector<Key>{ch(13)});
  // Endless parameters end as garbage, not as typed digits.
  EXPECT_EQ(decodeAll("\x1b[" + std::string(KeyDecoder::kMaxSequence + 8, '1')), std::vector<Key>{});
}

TEST(KeyDecoder, EnterBackspaceAndControlCharacters) {
  EXPECT_EQ(decodeAll("\r\n"), std::vector<Key>{ch(13)}) << "CR LF is one ENTER";
  EXPECT_EQ(decodeAll("\n"), std::vector<Key>{ch(13)});
  // Only an LF right after a CR is swallowed; two CRs are two presses of ENTER.
  EXPECT_EQ(decodeAll("\r\r"), (std::vector<Key>{ch(13), ch(13)}));
  EXPECT_EQ(decodeAll("\x7f\x08"), (std::vector<Key>{ch(8), ch(8)}));
  // The length is given because a string made from a plain literal would end at the NUL and leave
  // it untested.
  EXPECT_EQ(decodeAll(std::string("\x01\x1a\0", 3)), (std::vector<Key>{ch(1), ch(26)})) << "NUL types nothing";
}

constexpr Key kPasteStart = ext(200), kPasteEnd = ext(201);

// A bracketed paste is its text between two marks; nothing in it is a command
// key: an ESC and the other control characters are dropped, line ends are
// ENTER (a CR LF pair one), a tab is TAB, a character without a code page 437
// form is "?".
TEST(KeyDecoder, APasteIsItsTextBetweenTwoMarks) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"cells and rows", "\x1b[200~1\t2\r3\x1b[201~",
       {kPasteStart, ch('1'), ch(9), ch('2'), ch(13), ch('3'), kPasteEnd}},
      {"CR LF, LF and empty lines", "\x1b[200~1\r\n2\n\n3\r\r\x1b[201~",
       {kPasteStart, ch('1'), ch(13), ch('2'), ch(13), ch(13), ch('3'), ch(13), ch(13), kPasteEnd}},
      {"an ESC and the other control characters are dropped, the rest of a sequence is text", "\x1b[200~\x1b[A4\x1b\x7f\x08\x03\x1bOP5\x1b[201~",
       {kPasteStart, ch('['), ch('A'), ch('4'), ch('O'), ch('P'), ch('5'), kPasteEnd}},
      {"F, R and L are text", "\x1b[200~FRL\x1b[201~", {kPasteStart, ch('F'), ch('R'), ch('L'), kPasteEnd}},
      {"code page 437 characters, and ? for the others", "\x1b[200~\xC3\xA9\xE2\x88\x92" "5\xFF\x1b[201~",
       {kPasteStart, ch(0x82), ch('?'), ch('5'), ch('?'), kPasteEnd}},
      {"keys before and after", "a\x1b[200~b\x1b[201~\x1b[A", {ch('a'), kPasteStart, ch('b'), kPasteEnd, kUp}},
      {"an end mark alone", "\x1b[201~x", {kPasteEnd, ch('x')}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.what;
    KeyDecoder d;
    std::vector<Key> got;
    for (char b : c.bytes) {
      d.feed(std::string_view(&b, 1));
      while (auto k = d.next()) got.push_back(*k);
    }
    d.timeout();
    while (auto k = d.next()) got.push_back(*k);
    EXPECT_EQ(got, c.keys) << c.what << ", byte by byte";
  }
}

TEST(KeyDecoder, ThePasteEndMarkSplitAcrossReadsWaitsWithoutATimeLimit) {
  KeyDecoder d;
  d.feed("\x1b[200~7\x1b[20");
  EXPECT_EQ(d.next(), kPasteStart);
  EXPECT_EQ(d.next(), ch('7'));
  EXPECT_FALSE(d.pending()) << "nothing a timeout would change: the face sleeps until more comes";
  d.timeout();
  EXPECT_FALSE(d.next());
  d.feed("1~\x1b[B");
  EXPECT_EQ(d.next(), kPasteEnd);
  EXPECT_EQ(d.next(), kDown) << "after the paste, sequences are keys again";
  // A CR at the end of one read and its LF at the start of the next are one line end.
  d.feed("\x1b[200~1\r");
  d.feed("\n2\x1b[201~");
  std::vector<Key> got;
  while (auto k = d.next()) got.push_back(*k);
  EXPECT_EQ(got, (std::vector<Key>{kPasteStart, ch('1'), ch(13), ch('2'), kPasteEnd}));
}

TerminalReport modeIs(int mode, int state) {
  TerminalReport r;
  r.mode = mode;
  r.state = state;
  return r;
}

TerminalReport tabStopsAt(std::vector<int> columns) {
  TerminalReport r;
  r.kind = TerminalReport::Kind::TabStops;
  r.columns = std::move(columns);
  return r;
}

struct Answer {
  const char* bytes;
  std::vector<TerminalReport> reports;  // kept for the terminal face; the rest is dropped
};

struct TerminalAnswers {
  const char* terminal;
  std::vector<Answer> answers;
};

// What terminals answer to the two questions the terminal face asks (DECRQM
// of mode 69, side margins; DECTABSR, the tab stops) and to others they are
// asked in the field (device attributes, name and version).
const std::vector<TerminalAnswers>& answerTables() {
  static const std::vector<TerminalAnswers> t = {
      {"xterm",
       {{"\x1b[?69;2$y", {modeIs(69, 2)}},
        {"\x1b[?69;1$y", {modeIs(69, 1)}},
        {"\x1bP2$u1/9/17/25/33/41/49/57/65/73/81/89/97\x1b\\", {tabStopsAt({1, 9, 17, 25, 33, 41, 49, 57, 65, 73, 81, 89, 97})}},
        {"\x1bP2$u6\x1b\\", {tabStopsAt({6})}},
        {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", {}},
        {"\x1b[>41;379;0c", {}},
        {"\x1bP>|Terminal(379)\x1b\\", {}},
        {"\x1bP1$r0m\x1b\\", {}}}},
      {"a terminal without tab stops", {{"\x1bP2$u\x1b\\", {tabStopsAt({})}}}},
      {"VTE", {{"\x1b[?69;0$y", {modeIs(69, 0)}}, {"\x1b[?65;1;9c", {}}}},
      {"tmux (silent on both questions)", {{"\x1b[?1;2c", {}}, {"\x1b[>84;0;0c", {}}}},
      {"a terminal that has the mode for good", {{"\x1b[?69;3$y", {modeIs(69, 3)}}, {"\x1b[?69;4$y", {modeIs(69, 4)}}}},
      {"Linux console", {{"\x1b[?6c", {}}}},
  };
  return t;
}

// A terminal's answers are never typed keys, whole, among typed text or a
// byte at a time; the two asked for are kept for the terminal face.
TEST(KeyDecoder, TerminalAnswersAreNeverKeysAndTheAskedOnesAreKept) {
  for (const TerminalAnswers& t : answerTables()) {
    for (const Answer& a : t.answers) {
      const std::string what = std::string(t.terminal) + ": " + testing::PrintToString(std::string(a.bytes));
      const std::string typed = std::string("x") + a.bytes + "y";
      {
        KeyDecoder d;
        d.feed(typed);
        std::vector<Key> keys;
        while (auto k = d.next()) keys.push_back(*k);
        std::vector<TerminalReport> reports;
        while (auto r = d.nextReport()) reports.push_back(*r);
        EXPECT_EQ(keys, (std::vector<Key>{ch('x'), ch('y')})) << what << " gave " << show(keys);
        EXPECT_EQ(reports, a.reports) << what;
        EXPECT_FALSE(d.pending()) << what;
      }
      KeyDecoder d;
      std::vector<Key> keys;
      std::vector<TerminalReport> reports;
      for (char c : typed) {
        d.feed(std::string_view(&c, 1));
        while (auto k = d.next()) keys.push_back(*k);
      }
      while (auto r = d.nextReport()) reports.push_back(*r);
      EXPECT_EQ(keys, (std::vector<Key>{ch('x'), ch('y')})) << what << ", byte by byte, gave " << show(keys);
      EXPECT_EQ(reports, a.reports) << what << ", byte by byte";
    }
  }
}

// A DCS string that is not a report ends at the first byte that can't be in
// one, which is decoded as it is; ESC P and anything but a digit or ">" is
// Alt-P; the end of a report waits for the rest without a time limit.
TEST(KeyDecoder, BrokenReportsAreDroppedAndAltPStaysAKey) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Key> keys;
    std::vector<TerminalReport> reports;
  } cases[] = {
      {"a report cut by a line end", "\x1bP2$u9/17\r", {ch(13)}, {}},
      {"a column that is not a number", "\x1bP2$u9/x/17\x1b\\z", {ch('z')}, {}},
      {"an ESC that does not end it", "\x1bP2$u9\x1b[A", {kUp}, {}},
      {"Alt-P and a letter", "\x1bPa", {ch(27), ch('P'), ch('a')}, {}},
      {"Alt-P alone", "\x1bP", {ch(27), ch('P')}, {}},
      {"a mode report without its state", "\x1b[?69$yq", {ch('q')}, {}},
      {"rxvt's Shift-Ins is still a key", "\x1b[2$", {kIns}, {}},
      {"too long to be a report: what is past the limit is decoded", "\x1bP2$u" + std::string(KeyDecoder::kMaxReport - 3, '1') + "/", {ch('/')}, {}},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    d.feed(c.bytes);
    d.timeout();
    std::vector<Key> keys;
    while (auto k = d.next()) keys.push_back(*k);
    std::vector<TerminalReport> reports;
    while (auto r = d.nextReport()) reports.push_back(*r);
    EXPECT_EQ(keys, c.keys) << c.what << " gave " << show(keys);
    EXPECT_EQ(reports, c.reports) << c.what;
  }

  KeyDecoder d;
  d.feed("\x1bP2$u9/1");
  EXPECT_FALSE(d.pending()) << "a report waits for its end without a time limit";
  d.timeout();
  EXPECT_FALSE(d.next());
  d.feed("7\x1b");
  d.timeout();
  d.feed("\\x");
  EXPECT_EQ(d.next(), ch('x'));
  EXPECT_EQ(d.nextReport(), tabStopsAt({9, 17}));
}

TEST(KeyDecoder, Utf8CharactersAreTheirCodePage437Bytes) {
  // The bytes are first put together to a character, then looked up in the code page: C3 A9 is
  // U+00E9, which is 0x82 there. The last case gives 0x01, the same key as Ctrl-A.
  struct {
    const char* utf8;
    int byte;
  } cases[] = {{"\xC3\xA9", 0x82},       // é
               {"\xC2\xBD", 0xAB},       // ½
               {"\xE2\x95\x90", 0xCD},   // ═
               {"\xE2\x96\x88", 0xDB},   // █
               {"\xC3\x9F", 0xE1},       // ß
               {"\xE2\x98\xBA", 0x01}};  // ☺
  for (auto c : cases) {
    EXPECT_EQ(decodeAll(c.utf8), std::vector<Key>{ch(c.byte)}) << c.utf8;
    KeyDecoder d;  // split across reads
    std::string s = c.utf8;
    // substr() makes a temporary that is gone after this statement, so the decoder has to keep its
    // own copy of the unfinished bytes until the rest comes.
    d.feed(s.substr(0, 1));
    EXPECT_FALSE(d.hasKey());
    EXPECT_TRUE(d.pending());
    d.feed(s.substr(1));
    EXPECT_EQ(d.next(), ch(c.byte));
  }
  // No code page 437 form, or not UTF-8 at all: nothing typed.
  EXPECT_EQ(decodeAll("a\xE2\x82\xACz"), (std::vector<Key>{ch('a'), ch('z')})) << "the euro sign";
  EXPECT_EQ(decodeAll("a\xFFz"), (std::vector<Key>{ch('a'), ch('z')}));
  // The z can't continue the character, so only the lead byte is dropped and the z is still typed.
  EXPECT_EQ(decodeAll("a\xC3z"), (std::vector<Key>{ch('a'), ch('z')})) << "a lead byte without its tail";
  KeyDecoder d;
  d.feed("\xE2\x95");
  // Two of three bytes have come. Unlike a lone ESC they stand for no key by themselves, so the
  // timeout discards them.
  d.timeout();
  EXPECT_FALSE(d.next()) << "a character cut short";
  EXPECT_FALSE(d.pending());
}

}  // namespace
}  // namespace zor::test
