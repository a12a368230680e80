/*
 * Checks the text notation for keystrokes in both directions, and a recorder that writes it while
 * a session runs. parseKeyScript turns text into Key values, scriptNotation turns one Key back
 * into text, and readKeyScript also takes a leading clock line apart from the keys. The recorder
 * tests put KeyRecorder around a HeadlessFace fed from such a script, pull keys through the
 * recorder and compare the file on disk with the notation expected. Text that can't be parsed is
 * reported by KeyScriptError, the end of the keys by ScriptEnded.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless.h"
#include "platform/key_recorder.h"
#include "platform/keys.h"
#include "tests/support/test_machine.h"

namespace zor {
namespace {

TEST(KeyScript, CharactersLineBreaksAndNamedKeys) {
  // Names match in either case, and "\r\n" gives one Enter, not two. "{{}" is the doubled brace,
  // which types "{", followed by a plain "}" that needs no doubling. The two UTF-8 bytes at the
  // end become the single byte 0x82.
  auto keys = parseKeyScript("a1\n{UP}{f10}{{}\r\n{Del}\xC3\xA9");
  std::vector<Key> want = {
      Key::character('a'), Key::character('1'), Key::character(13), Key::extended(72),
      Key::extended(68),   Key::character('{'), Key::character('}'), Key::character(13),
      Key::extended(83),   Key::character(0x82),  // e acute in code page 437
  };
  EXPECT_EQ(keys, want);
}

TEST(KeyScript, EveryNamedKeyHasItsDosCode) {
  struct Case {
    const char* script;
    Key key;
  } cases[] = {
      {"{ENTER}", Key::character(13)}, {"{ESC}", Key::character(27)},  {"{BS}", Key::character(8)},
      {"{TAB}", Key::character(9)},    {"{HOME}", Key::extended(71)}, {"{PGUP}", Key::extended(73)},
      {"{LEFT}", Key::extended(75)},   {"{RIGHT}", Key::extended(77)}, {"{END}", Key::extended(79)},
      {"{DOWN}", Key::extended(80)},   {"{PGDN}", Key::extended(81)},  {"{INS}", Key::extended(82)},
      {"{F1}", Key::extended(59)},
  };
  for (const auto& c : cases) {
    auto keys = parseKeyScript(c.script);
    // An assertion and not an expectation, because keys[0] below must not be read from an empty
    // vector.
    ASSERT_EQ(keys.size(), 1u) << c.script;
    EXPECT_EQ(keys[0], c.key) << c.script;
  }
}

TEST(KeyScript, UnknownNamesAreRefusedWithTheirName) {
  // The bad name may come after good keys: "abc{F11}" must throw as a whole and not return the
  // three characters before it.
  for (const char* bad : {"{NOPE}", "abc{F11}", "{UP"}) {
    try {
      parseKeyScript(bad);
      ADD_FAILURE() << bad;
    } catch (const KeyScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("{"), std::string::npos);
    }
  }
  try {
    parseKeyScript("{Frobnicate}");
  } catch (const KeyScriptError& e) {
    // The name comes without its braces and in the script's own spelling, although names are
    // matched without regard to case.
    EXPECT_EQ(e.name(), "Frobnicate");
  }
}

// A "{" that its line does not close says so, with the name as far as it goes;
// it is not taken for an unknown key.
TEST(KeyScript, AnUnclosedBraceSaysItIsNotClosed) {
  // The name in the message ends at a line break or at the next "{". So "{UP{DOWN}" complains of
  // {UP, though a "}" follows later on the same line, and "{ENTER\n{ESC}" does not take the second
  // line into the name.
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"ab{ENTER", "the brace of {ENTER is not closed in the key script ({{ types a {)"},
      {"{ENTER\n{ESC}", "the brace of {ENTER is not closed in the key script ({{ types a {)"},
      {"{UP{DOWN}", "the brace of {UP is not closed in the key script ({{ types a {)"},
      {"{", "the brace of { is not closed in the key script ({{ types a {)"},
  };
  for (const auto& c : cases) {
    try {
      parseKeyScript(c.script);
      ADD_FAILURE() << c.script;
    } catch (const KeyScriptError& e) {
      // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
      EXPECT_STREQ(e.what(), c.message) << c.script;
    }
  }
}

// Every key the terminal face can give: all characters and the extended keys
// its decoder knows.
std::vector<Key> everyTerminalKey() {
  std::vector<Key> keys;
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end. Character 0 is left out.
  for (int c = 1; c <= 255; ++c) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
  for (int code : {15, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 200, 201}) {
    keys.push_back(Key::extended(static_cast<std::uint8_t>(code)));
  }
  return keys;
}

TEST(KeyScript, EveryKeyOfTheTerminalIsWrittenSoThatItReadsBack) {
  std::string all;
  for (Key k : everyTerminalKey()) {
    // The result is optional: a key without a written form gives an empty one, so it has to be
    // checked before it is dereferenced.
    auto text = scriptNotation(k);
    ASSERT_TRUE(text) << keyName(k);
    EXPECT_EQ(parseKeyScript(*text), std::vector<Key>{k}) << *text;
    all += *text;
  }
  // A form that reads back alone could still run into its neighbour, as a single "{" would swallow
  // the text after it. Parsing the joined text shows that each form marks its own end.
  EXPECT_EQ(parseKeyScript(all), everyTerminalKey()) << "one after the other, as a recording holds them";
}

TEST(KeyScript, WrittenFormsAreTheReadableOnes) {
  struct Case {
    Key key;
    const char* text;
  } cases[] = {
      {Key::character(13), "\n"},           {Key::character('{'), "{{"},        {Key::character('}'), "}"},
      {Key::character('a'), "a"},            {Key::character(0x82), "\xC3\xA9"}, {Key::character(27), "{ESC}"},
      {Key::character(8), "{BS}"},           {Key::character(9), "{TAB}"},       {Key::character(1), "{CTRL-A}"},
      {Key::character(31), "{CTRL-_}"},      {Key::extended(59), "{F1}"},        {Key::extended(83), "{DEL}"},
      {Key::extended(15), "{SHIFTTAB}"},     {Key::extended(200), "{PASTE}"},    {Key::extended(201), "{/PASTE}"},
  };
  for (const auto& c : cases) EXPECT_EQ(scriptNotation(c.key), c.text) << keyName(c.key);
  // Extended codes the keyboard never gives have no form.
  for (int code : {0, 16, 100, 133}) {
    EXPECT_FALSE(scriptNotation(Key::extended(static_cast<std::uint8_t>(code)))) << code;
  }
}

TEST(KeyScript, AFirstClockLineSetsTheClockAndTypesNothing) {
  // The line break that ends the clock line belongs to it: the first case gives '2' and Enter,
  // with no Enter before them. A doubled brace at the start is still a typed "{", so "{{CLOCK x}"
  // gives nine characters and no clock.
  struct Case {
    const char* script;
    std::optional<std::string> clock;
    std::vector<Key> keys;
  } cases[] = {
      {"{CLOCK 2026-03-01 09:15:00}\n2\n", "2026-03-01 09:15:00", {Key::character('2'), Key::character(13)}},
      {"{clock 2026-03-01 09:15:00}\r\nN", "2026-03-01 09:15:00", {Key::character('N')}},
      {"{CLOCK 2026-03-01 09:15:00}", "2026-03-01 09:15:00", {}},
      {"2\n", std::nullopt, {Key::character('2'), Key::character(13)}},  // a script of before
      {"{{CLOCK x}", std::nullopt,
       {Key::character('{'), Key::character('C'), Key::character('L'), Key::character('O'), Key::character('C'),
        Key::character('K'), Key::character(' '), Key::character('x'), Key::character('}')}},
  };
  for (const auto& c : cases) {
    KeyScript s = readKeyScript(c.script);
    EXPECT_EQ(s.clock, c.clock) << c.script;
    EXPECT_EQ(s.keys, c.keys) << c.script;
  }
  // Anywhere else it is no key.
  EXPECT_THROW(readKeyScript("N\n{CLOCK 2026-03-01 09:15:00}\n"), KeyScriptError);
}

TEST(KeyRecorder, WritesTheClockLineAndEachKeyAsItIsGiven) {
  test::TempDir dir;
  const std::filesystem::path file = dir.path() / "rec";
  // Four keys: R, Enter, F1 and "{". The face is declared before the recorder, which draws its
  // keys from it, and so outlives it.
  HeadlessFace inner(parseKeyScript("R\n{F1}{{"));
  int error = 0;
  auto recorder = KeyRecorder::open(inner, file, false, "2026-03-01 09:15:00", error);
  ASSERT_TRUE(recorder) << error;
  // Opens the file afresh on each call, so it sees what has reached the file and not what the
  // recorder might still hold in a buffer.
  auto written = [&] {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  Screen screen;
  EXPECT_EQ(written(), "{CLOCK 2026-03-01 09:15:00}\n");
  EXPECT_EQ(recorder->waitKey(screen), Key::character('R'));
  EXPECT_EQ(written(), "{CLOCK 2026-03-01 09:15:00}\nR") << "on the file before the program acts on it";
  EXPECT_EQ(recorder->waitKey(screen), Key::character(13));
  // A polled key has to be recorded like one that was waited for; the {F1} in the final text comes
  // from this call.
  EXPECT_EQ(recorder->pollKey(screen), Key::extended(59));
  EXPECT_EQ(recorder->waitKey(screen), Key::character('{'));
  // The inner face has run out of keys. Its ScriptEnded passes through the recorder and adds
  // nothing to the file.
  EXPECT_THROW(recorder->waitKey(screen), ScriptEnded);
  EXPECT_EQ(written(), "{CLOCK 2026-03-01 09:15:00}\nR\n{F1}{{");
  EXPECT_EQ(recorder->failure(), "") << "the end of the keys is no failure of the recording";
  EXPECT_EQ(recorder->keysRecorded(), 4);
}

TEST(KeyRecorder, AnExistingFileIsKeptUnlessItMayBeReplaced) {
  test::TempDir dir;
  const std::filesystem::path file = dir.path() / "rec";
  std::ofstream(file) << "an earlier session";
  HeadlessFace inner;
  int error = 0;
  EXPECT_FALSE(KeyRecorder::open(inner, file, false, "2026-03-01 09:15:00", error));
  // error carries an errno value, here the one for a file that already exists.
  EXPECT_EQ(error, EEXIST);
  std::ifstream in(file);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "an earlier session");
  EXPECT_TRUE(KeyRecorder::open(inner, file, true, "2026-03-01 09:15:00", error));
  // The clock line is 27 characters and a line break, 28 bytes, so nothing of the earlier text is
  // left behind it.
  EXPECT_EQ(std::filesystem::file_size(file), 28u) << "only the new CLOCK line";
  // A recording that can't be written is refused before the session starts.
  EXPECT_FALSE(KeyRecorder::open(inner, "/dev/full", true, "2026-03-01 09:15:00", error));
  // /dev/full can be opened but fails writes with ENOSPC, so open has to push the clock line out
  // to the device itself to notice.
  EXPECT_EQ(error, ENOSPC);
}

// A face that gives a key the notation has no form for.
class OddKeyFace : public HeadlessFace {
 public:
  OddKeyFace() : HeadlessFace(parseKeyScript("a")) {}
  Key waitKey(const Screen& screen) override {
    // Once the script's "a" is used up, this gives code 100 on every call, where the base class
    // would end the script.
    if (!keysLeft()) return Key::extended(100);
    return HeadlessFace::waitKey(screen);
  }
};

TEST(KeyRecorder, AKeyWithoutAWrittenFormEndsTheRunWithAReason) {
  test::TempDir dir;
  OddKeyFace inner;
  int error = 0;
  auto recorder = KeyRecorder::open(inner, dir.path() / "rec", false, "2026-03-01 09:15:00", error);
  ASSERT_TRUE(recorder);
  Screen screen;
  EXPECT_EQ(recorder->waitKey(screen), Key::character('a'));
  // The inner face did return a key here; it is the recorder that ends the run, since going on
  // would leave a gap in the recording. The reason is kept in failure(), which counts keys from 1:
  // 'a' was key 1.
  EXPECT_THROW(recorder->waitKey(screen), ScriptEnded);
  EXPECT_EQ(recorder->failure(), "key 2 (extended code 100) has no form in a key script");
  EXPECT_THROW(recorder->waitKey(screen), ScriptEnded) << "nothing more after the gap";
  // 28 bytes of clock line and one for 'a'; the refused key left no partial text.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "rec"), 29u);
}

}  // namespace
}  // namespace zor
