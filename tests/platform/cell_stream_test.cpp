// The cell stream's pieces: the frames made from the screen (a full one, then
// the runs that changed, the cursor and border when they change), the text of
// cells and printer output as JSON, the key lines read from a descriptor, and
// the face's waits and pauses on a pipe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/cell_stream.h"

namespace zor {
namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Prints in whatever colours the screen has at the time, so a test that needs a certain attribute
// has to call setColors first.
void printAt(Screen& s, int row, int col, const char* text) {
  s.locate(row, col);
  s.print(text);
}

// The runs of a frame message: what stands between "runs":[ and the end.
std::string runsOf(const std::string& frame) {
  // The key with its opening bracket is 8 characters long, hence the 8 below. The cut at the end
  // works because runs is the last member of the message.
  const std::size_t at = frame.find("\"runs\":[");
  if (at == std::string::npos) return "<no runs>";
  return frame.substr(at + 8, frame.size() - at - 8 - 3);  // without ]}\n
}

TEST(CellEncoder, TheFirstFrameCoversEveryCellInRunsOfOneAttribute) {
  Screen s;  // light grey on black
  // An attribute is background * 16 + foreground: 1 * 16 + 15 = 31.
  s.setColors(15, 1);
  s.print("AB");
  s.locate(25, 80);
  // A foreground of 16 or more blinks, which sets bit 128: 30 is 14 + 16, so the attribute is 128
  // + 4 * 16 + 14 = 206. Writing the last cell leaves the cursor at row 25, column 1 and does not
  // scroll, so AB is still expected in row 1.
  s.setColors(30, 4);  // blinking yellow on red in the last cell
  s.putByte('Z');
  s.setBorder(3);
  CellEncoder e;
  const std::string f = e.frame(s, 0, true);
  // rfind with position 0 matches at the very start or not at all, so this tests how the message
  // begins.
  EXPECT_EQ(f.rfind("{\"t\":\"frame\",\"keys\":0,\"full\":true,\"wait\":true,\"border\":3,\"cursor\":{\"row\":25,"
                    "\"col\":1,\"shape\":\"underline\",\"visible\":false},\"runs\":",
                    0),
            0u)
      << f;
  EXPECT_EQ(f.back(), '\n');
  // Row 1 splits where the attribute changes: 2 cells of 31, then 78 blanks of 7. Rows 2 to 24
  // look alike, but a run stops at the row's end, so each of them has its own.
  std::string expected = "[1,1,31,\"AB\"],[1,3,7,\"" + blanks(78) + "\"]";
  for (int r = 2; r <= 24; ++r) expected += ",[" + std::to_string(r) + ",1,7,\"" + blanks(80) + "\"]";
  expected += ",[25,1,7,\"" + blanks(79) + "\"],[25,80,206,\"Z\"]";
  EXPECT_EQ(runsOf(f), expected);
}

// The cases share one screen and one encoder, so each starts from what the earlier ones left.
// Moving, removing or reordering one changes what the later ones expect.
TEST(CellEncoder, LaterFramesCarryTheChangedRunsOnly) {
  Screen s;
  CellEncoder e;
  // Uses up the full first frame, so that the cases below see differences.
  e.frame(s, 0, true);
  struct Case {
    const char* what;
    void (*change)(Screen&);
    std::string runs;
  };
  const Case cases[] = {
      {"nothing changed", [](Screen&) {}, "<none>"},
      {"a short gap goes into the run; a new attribute starts one",
       [](Screen& t) {
         // x and y land in columns 5 and 6, z in 8. The untouched blank in 7 is sent along, giving
         // one run "xy z". The w follows in column 9 with 1 * 16 + 14 = 30 and needs its own run.
         printAt(t, 3, 5, "xy");
         printAt(t, 3, 8, "z");
         t.setColors(14, 1);
         t.print("w");
       },
       "[3,5,7,\"xy z\"],[3,9,30,\"w\"]"},
      {"a gap of 11 cells ends a run, one of 9 goes into it",
       [](Screen& t) {
         // Undoes the colours of the case before. Between columns 1 and 13 lie 11 unchanged cells,
         // between 13 and 23 lie 9, so a splits off while b and c share a run.
         t.setColors(7, 0);
         printAt(t, 4, 1, "a");
         printAt(t, 4, 13, "b");
         printAt(t, 4, 23, "c");
       },
       "[4,1,7,\"a\"],[4,13,7,\"b         c\"]"},
      {"a cell written with what it held is no change",
       [](Screen& t) {
         // Columns 5 and 6 already hold x and y with attribute 7, so the run starts at the Q in
         // column 7.
         t.setColors(7, 0);
         printAt(t, 3, 5, "xyQ");
       },
       "[3,7,7,\"Q\"]"},
      {"a run never goes past its row", [](Screen& t) { printAt(t, 10, 80, "ab"); },
       "[10,80,7,\"a\"],[11,1,7,\"b\"]"},
      {"only the attribute changed", [](Screen& t) { t.poke(3, 5, Cell{'x', 0x9F}); }, "[3,5,159,\"x\"]"},
  };
  for (const Case& c : cases) {
    c.change(s);
    const std::string f = e.frame(s, 1, false);
    EXPECT_EQ(f.empty() ? "<none>" : runsOf(f), c.runs) << c.what;
    EXPECT_EQ(f.find("full"), std::string::npos) << c.what;
    // Making a frame also records the screen as sent, so a second call finds no difference.
    EXPECT_TRUE(e.frame(s, 1, false).empty()) << c.what << ": the same screen again is no frame";
  }
}

TEST(CellEncoder, ANewScreenIsAFillAndTheCellsThatAreNotItsBlanks) {
  Screen s;
  CellEncoder e;
  s.print("old text");
  e.frame(s, 0, false);
  s.setColors(14, 1);
  // Clearing in 14 on 1 makes every cell a blank of attribute 30. The frame sends that as the
  // fill, which also wipes "old text", and lists just the title, whose attribute is 4 * 16 + 15 =
  // 79.
  s.clear();
  s.locate(2, 3);
  s.setColors(15, 4);
  s.print("title");
  const std::string f = e.frame(s, 1, false);
  EXPECT_EQ(f, "{\"t\":\"frame\",\"keys\":1,\"fill\":30,\"runs\":[[2,3,79,\"title\"]]}\n");
  s.setColors(14, 1);
  s.locate(2, 3);
  s.print("T");  // a small change is runs again
  EXPECT_EQ(e.frame(s, 1, false), "{\"t\":\"frame\",\"keys\":1,\"runs\":[[2,3,30,\"T\"]]}\n");
}

TEST(CellEncoder, AWaitIsAlwaysAFrameAndCursorAndBorderComeWhenTheyChange) {
  Screen s;
  CellEncoder e;
  e.frame(s, 0, false);
  // The page has to learn that a key is wanted even when the picture is the same, so the runs are
  // empty but the message is still sent.
  EXPECT_EQ(e.frame(s, 4, true), "{\"t\":\"frame\",\"keys\":4,\"wait\":true,\"runs\":[]}\n");
  s.locate(9, 9);  // a hidden cursor that moves is no change
  EXPECT_TRUE(e.frame(s, 4, false).empty());
  s.showCursor(true);
  EXPECT_EQ(e.frame(s, 4, false),
            "{\"t\":\"frame\",\"keys\":4,\"cursor\":{\"row\":9,\"col\":9,\"visible\":true},\"runs\":[]}\n");
  s.locate(9, 10);
  // Still visible, so the position goes out without the visible member.
  EXPECT_NE(e.frame(s, 4, false).find("\"cursor\":{\"row\":9,\"col\":10}"), std::string::npos);
  s.showCursor(false);
  // The move happens while the cursor is hidden and is not sent: the page still has row 9, column
  // 10. That is why showing it there again below needs no position.
  s.locate(20, 20);
  EXPECT_NE(e.frame(s, 4, false).find("\"cursor\":{\"visible\":false}"), std::string::npos);
  s.locate(9, 10);
  s.showCursor(true);  // back where the page has it
  EXPECT_NE(e.frame(s, 4, false).find("\"cursor\":{\"visible\":true}"), std::string::npos);
  s.setBorder(12);
  EXPECT_EQ(e.frame(s, 5, false), "{\"t\":\"frame\",\"keys\":5,\"border\":12,\"runs\":[]}\n");
}

TEST(CellEncoder, CellsAndPrinterOutputAreJsonText) {
  Screen s;
  CellEncoder e;
  e.frame(s, 0, false);
  // The length is given because the text holds a zero byte, which would otherwise end it. That
  // byte comes out as a blank, the others as the characters the PC's character set shows for them.
  s.print(std::string("\"\\\x00\x01\x7F\xB3\xE1", 7));
  EXPECT_EQ(runsOf(e.frame(s, 0, false)), "[1,1,7,\"\\\"\\\\ \u263A\u2302\u2502\u00DF\"]");
  // Unlike on the screen, CR, LF, form feed and tab keep their meaning for the printer and are
  // escaped, while byte 1 is still a drawn character.
  EXPECT_EQ(CellEncoder::print("A \"q\" \\\r\n\f\t\x01\xB3 *\r\n"),
            "{\"t\":\"print\",\"text\":\"A \\\"q\\\" \\\\\\r\\n\\f\\t\u263A\u2502 *\\r\\n\"}\n");
  EXPECT_EQ(CellEncoder::beep(), "{\"t\":\"beep\"}\n");
  EXPECT_EQ(CellEncoder::end(), "{\"t\":\"end\"}\n");
}

TEST(KeyLines, EachLineIsAPieceOfKeyScriptAndWhatIsNotAKeyIsIgnored) {
  // There is no descriptor behind this one; feed supplies the text.
  KeyLines in(-1);
  const std::string longLine(KeyLines::kMaxLine + 1, 'x');
  // Lines may come in pieces and end with CR LF.
  for (const std::string& piece : {std::string("a\n{ENTER}\r\n12\n"), std::string("{NOSUCH}\n{\n\n"),
                                   longLine, std::string("\n{cl"), std::string("ock 2020-01-01 10:00:00}\n{F"),
                                   std::string("1}\n{{\n\xC3\xA9\n\xFF\n")}) {
    in.feed(piece);
  }
  std::vector<Key> keys;
  while (!in.empty()) keys.push_back(in.take());
  // {F and 1} arrive in separate pieces and make one key, {{ stands for a single brace, and the
  // two UTF-8 bytes of é become the one byte 0x82.
  const std::vector<Key> expected = {Key::character('a'), Key::character(key::kEnter), Key::character('1'),
                                     Key::character('2'), Key::extended(key::kF1), Key::character('{'),
                                     Key::character(0x82)};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(in.ignored(), 6) << "{NOSUCH}, an unclosed brace, an empty line, a long line, CLOCK, a stray byte";
}

TEST(KeyLines, CtrlCOrCtrlBackslashStopsAtOnceWithTheKeysStillWaiting) {
  // The second script has a key before the stop on the same line and is in lower case. In both, a
  // and b are dropped although they came first, and z is not taken.
  for (const char* stop : {"{CTRL-C}", "x{ctrl-\\}"}) {
    KeyLines in(-1);
    in.feed(std::string("a\nb\n") + stop + "\nz\n");
    EXPECT_TRUE(in.stopped()) << stop;
    EXPECT_TRUE(in.empty()) << stop;
  }
}

TEST(KeyLines, TheEndOfTheInputEndsTheLastLineToo) {
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  // No line end follows the c; closing the write end is what completes it.
  ASSERT_EQ(::write(p[1], "b\nc", 3), 3);
  ::close(p[1]);
  KeyLines in(p[0]);
  while (!in.ended()) in.read(1000);
  ASSERT_EQ(in.size(), 2u);
  EXPECT_EQ(in.take(), Key::character('b'));
  EXPECT_EQ(in.take(), Key::character('c'));
  ::close(p[0]);
}

// A face on two pipes: keys written to keysIn, messages read from framesOut.
struct Pipes {
  // Index 0 is the end that is read, 1 the end that is written, and -1 marks an end already
  // closed, which the destructor skips.
  int keys[2];
  int frames[2];
  Pipes() {
    EXPECT_EQ(::pipe(keys), 0);
    EXPECT_EQ(::pipe(frames), 0);
  }
  ~Pipes() {
    for (int fd : {keys[0], keys[1], frames[0], frames[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }
  void type(const std::string& lines) { EXPECT_EQ(::write(keys[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size())); }
  void endKeys() {
    ::close(keys[1]);
    // Without this the destructor would close the same number again, which by then might belong to
    // another descriptor.
    keys[1] = -1;
  }
  // Returns what has been written so far. The face still holds the write end open, so a plain read
  // on an empty pipe would block; select with a zero timeout asks first.
  std::string messages() {
    std::string out;
    char buf[65536];
    while (true) {
      // Set up again on every pass, because select may change both the timeout and the set.
      struct timeval tv = {0, 0};
      fd_set set;
      FD_ZERO(&set);
      FD_SET(frames[0], &set);
      if (::select(frames[0] + 1, &set, nullptr, nullptr, &tv) <= 0) return out;
      const ssize_t n = ::read(frames[0], buf, sizeof buf);
      if (n <= 0) return out;
      out.append(buf, static_cast<std::size_t>(n));
    }
  }
};

using Ms = std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

TEST(CellStreamFace, AKeyLineDuringAPauseEndsItAndOneSentBeforeDoesNot) {
  Pipes p;
  CellStreamFace face(p.keys[0], p.frames[1]);
  Screen s;
  p.type("x\n");  // typed before the pause: kept, the pause runs its time
  auto start = SteadyClock::now();
  face.sleepFor(Ms(150), s);
  EXPECT_GE(SteadyClock::now() - start, Ms(140));
  // sleepFor holds this thread, so the key has to come from another one.
  std::thread typist([&] {
    std::this_thread::sleep_for(Ms(50));
    p.type("y\n");
  });
  start = SteadyClock::now();
  face.sleepFor(Ms(5000), s);
  // Far above the 50 ms of the typist, to allow for a slow machine, and well below the 5000 ms
  // asked for.
  EXPECT_LT(SteadyClock::now() - start, Ms(2000));
  typist.join();
  EXPECT_EQ(face.waitKey(s), Key::character('x'));
  EXPECT_EQ(face.waitKey(s), Key::character('y'));
  const std::string out = p.messages();
  EXPECT_EQ(out.rfind("{\"t\":\"frame\",\"keys\":0,\"full\":true,", 0), 0u) << "the pause showed the screen first";
  // One key, x, has been taken by the time y is asked for, and the screen has not changed since
  // the pause.
  EXPECT_NE(out.find("{\"t\":\"frame\",\"keys\":1,\"wait\":true,\"runs\":[]}\n"), std::string::npos) << out;
}

TEST(CellStreamFace, TheEndOfTheKeysOrOfThePageSwitchesTheMachineOff) {
  {
    Pipes p;
    CellStreamFace face(p.keys[0], p.frames[1]);
    Screen s;
    p.type("q\n");
    p.endKeys();
    EXPECT_EQ(face.waitKey(s), Key::character('q')) << "the keys sent before the end are taken";
    const auto start = SteadyClock::now();
    face.sleepFor(Ms(5000), s);
    EXPECT_LT(SteadyClock::now() - start, Ms(1000)) << "nobody watches a pause after the end";
    EXPECT_THROW(face.waitKey(s), ScriptEnded);
  }
  {
    Pipes p;
    CellStreamFace face(p.keys[0], p.frames[1]);
    Screen s;
    p.type("q\n{CTRL-C}\n");
    const auto start = SteadyClock::now();
    // The stop is already in the pipe when the pause begins. An ordinary key in that place would
    // let the pause run its time.
    face.sleepFor(Ms(5000), s);
    EXPECT_LT(SteadyClock::now() - start, Ms(1000)) << "Stop ends a pause";
    EXPECT_THROW(face.waitKey(s), ScriptEnded) << "and the run, before the keys sent earlier";
  }
  {
    Pipes p;
    CellStreamFace face(p.keys[0], p.frames[1]);
    Screen s;
    p.type("q\n");
    ::close(p.frames[0]);
    // Keeps the destructor from closing it again. With no reader left, a write to this pipe fails
    // and by default raises SIGPIPE, which would end the whole test program.
    p.frames[0] = -1;
    face.beep();  // the page is gone: nothing is thrown while the program draws
    face.present(s);
    // The q is still unread in the pipe, but the lost page counts first.
    EXPECT_THROW(face.waitKey(s), ScriptEnded);
  }
}

}  // namespace
}  // namespace zor
