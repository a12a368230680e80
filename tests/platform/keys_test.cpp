#include <gtest/gtest.h>

#include "platform/keys.h"

namespace zor {
namespace {

TEST(KeyScript, CharactersLineBreaksAndNamedKeys) {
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
    ASSERT_EQ(keys.size(), 1u) << c.script;
    EXPECT_EQ(keys[0], c.key) << c.script;
  }
}

TEST(KeyScript, UnknownNamesAreRefusedWithTheirName) {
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
    EXPECT_EQ(e.name(), "Frobnicate");
  }
}

// A "{" that its line does not close says so, with the name as far as it goes;
// it is not taken for an unknown key.
TEST(KeyScript, AnUnclosedBraceSaysItIsNotClosed) {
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
      EXPECT_STREQ(e.what(), c.message) << c.script;
    }
  }
}

}  // namespace
}  // namespace zor
