/*
 * Translates between key script text and Key values through one table of names, with CTRL names
 * worked out by arithmetic. When reading, readKeyScript takes off an optional leading clock entry
 * and hands the rest to parseKeyScript, which walks the text once and throws KeyScriptError at the
 * first thing it can't turn into a key. When writing, clockLine and scriptNotation produce that
 * same notation, while keyName gives a form for display.
 */
#include "platform/keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/cp437.h"

namespace zor {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Names must be upper case, since parseKeyScript raises what it reads before the lookup. The array
// size has to grow with each entry added.
constexpr std::array<NamedKey, 27> kNamed = {{
    {"ENTER", Key::character(key::kEnter)},
    {"ESC", Key::character(key::kEsc)},
    {"BS", Key::character(key::kBackspace)},
    {"TAB", Key::character(key::kTab)},
    {"UP", Key::extended(key::kUp)},
    {"DOWN", Key::extended(key::kDown)},
    {"LEFT", Key::extended(key::kLeft)},
    {"RIGHT", Key::extended(key::kRight)},
    {"HOME", Key::extended(key::kHome)},
    {"END", Key::extended(key::kEnd)},
    {"PGUP", Key::extended(key::kPgUp)},
    {"PGDN", Key::extended(key::kPgDn)},
    {"INS", Key::extended(key::kIns)},
    {"DEL", Key::extended(key::kDel)},
    {"F1", Key::extended(key::kF1 + 0)},
    {"F2", Key::extended(key::kF1 + 1)},
    {"F3", Key::extended(key::kF1 + 2)},
    {"F4", Key::extended(key::kF1 + 3)},
    {"F5", Key::extended(key::kF1 + 4)},
    {"F6", Key::extended(key::kF1 + 5)},
    {"F7", Key::extended(key::kF1 + 6)},
    {"F8", Key::extended(key::kF1 + 7)},
    {"F9", Key::extended(key::kF1 + 8)},
    {"F10", Key::extended(key::kF1 + 9)},
    {"SHIFTTAB", Key::extended(key::kShiftTab)},
    {"PASTE", Key::extended(key::kPasteStart)},
    {"/PASTE", Key::extended(key::kPasteEnd)},
}};

// Control characters by the key typed with Ctrl: {CTRL-A} is 1, {CTRL-_} 31.
constexpr std::string_view kCtrlPrefix = "CTRL-";

// Takes exactly one character after the prefix. The code is its distance from '@', so CTRL-C gives
// 67 - 64 = 3; '@' itself is refused, so no name yields 0.
std::optional<Key> controlKey(std::string_view upperName) {
  if (upperName.size() != kCtrlPrefix.size() + 1 || upperName.substr(0, kCtrlPrefix.size()) != kCtrlPrefix) {
    return std::nullopt;
  }
  const unsigned char c = static_cast<unsigned char>(upperName.back());
  if (c < 'A' || c > '_') return std::nullopt;
  return Key::character(static_cast<std::uint8_t>(c - '@'));
}

std::optional<Key> namedKey(std::string_view upperName) {
  auto it = std::find_if(kNamed.begin(), kNamed.end(), [&](const NamedKey& n) { return n.name == upperName; });
  if (it != kNamed.end()) return it->key;
  return controlKey(upperName);
}

std::optional<std::string_view> nameOf(Key k) {
  for (const auto& n : kNamed) {
    if (n.key == k) return n.name;
  }
  return std::nullopt;
}

// The trailing space is part of the match, so the time starts right after it.
constexpr std::string_view kClockName = "CLOCK ";

}  // namespace

std::vector<Key> parseKeyScript(std::string_view text) {
  std::vector<Key> keys;
  std::size_t pos = 0;
  while (pos < text.size()) {
    char c = text[pos];
    if (c == '\r') {
      keys.push_back(Key::character(key::kEnter));
      pos += (pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
      continue;
    }
    if (c == '\n') {
      keys.push_back(Key::character(key::kEnter));
      ++pos;
      continue;
    }
    if (c == '{') {
      if (pos + 1 < text.size() && text[pos + 1] == '{') {
        keys.push_back(Key::character('{'));
        pos += 2;
        continue;
      }
      // A name must close before a line end or another brace: "{UP{DOWN}" is reported as unclosed
      // with the text "UP". The excerpt is cut to 20 bytes.
      std::size_t close = text.find('}', pos + 1);
      std::size_t lineEnd = text.find_first_of("\r\n{", pos + 1);
      if (close == std::string_view::npos || (lineEnd != std::string_view::npos && lineEnd < close)) {
        std::size_t end = lineEnd == std::string_view::npos ? text.size() : lineEnd;
        throw KeyScriptError::unclosed(std::string(text.substr(pos + 1, std::min<std::size_t>(end - pos - 1, 20))));
      }
      std::string name(text.substr(pos + 1, close - pos - 1));
      std::string upper = name;
      // The upper-case copy is only for the lookup; an error shows the name as the script wrote
      // it.
      std::transform(upper.begin(), upper.end(), upper.begin(),
                     [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
      auto named = namedKey(upper);
      if (!named) throw KeyScriptError(name);
      keys.push_back(*named);
      pos = close + 1;
      continue;
    }
    // decodeUtf8 moves pos past the character, so this path has no step of its own.
    char32_t cp = cp437::decodeUtf8(text, pos);
    if (cp < 0x80) {
      keys.push_back(Key::character(static_cast<std::uint8_t>(cp)));
    } else if (auto b = cp437::fromUnicode(cp)) {
      keys.push_back(Key::character(*b));
    } else {
      std::string shown;
      cp437::appendUtf8(shown, cp);
      throw KeyScriptError(shown);
    }
  }
  return keys;
}

KeyScript readKeyScript(std::string_view text) {
  KeyScript script;
  if (text.size() > kClockName.size() + 1 && text[0] == '{') {
    std::string head(text.substr(1, kClockName.size()));
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    const std::size_t close = text.find('}');
    const std::size_t lineEnd = text.find_first_of("\r\n");
    // With no line end, lineEnd is npos, the largest value, so a script of one line still passes.
    if (head == kClockName && close != std::string_view::npos && close < lineEnd) {
      // For "{CLOCK 12:30}" close is 12, so 5 characters are taken from index 7. The time's form
      // is not checked here.
      script.clock = std::string(text.substr(1 + kClockName.size(), close - 1 - kClockName.size()));
      std::size_t rest = close + 1;
      // One line end after the clock goes with it; otherwise the replay would begin with an ENTER
      // nobody typed.
      if (rest < text.size() && text[rest] == '\r') ++rest;
      if (rest < text.size() && text[rest] == '\n') ++rest;
      text.remove_prefix(rest);
    }
  }
  script.keys = parseKeyScript(text);
  return script;
}

// The time is written as given, so it must hold no "}" or line end, which would stop readKeyScript
// from reading it back whole.
std::string clockLine(std::string_view time) { return "{" + std::string(kClockName) + std::string(time) + "}\n"; }

// The order matters: ENTER is tested before the table so that it becomes a line end, and the table
// comes before the control range so that ESC is "{ESC}", not "{CTRL-[}". An extended key without a
// name has no notation.
std::optional<std::string> scriptNotation(Key k) {
  if (k == Key::character(key::kEnter)) return "\n";
  if (auto name = nameOf(k)) return "{" + std::string(*name) + "}";
  if (k.isExtended()) return std::nullopt;
  if (k.ch == '{') return "{{";
  if (k.ch < 32) return "{" + std::string(kCtrlPrefix) + static_cast<char>(k.ch + '@') + "}";
  return cp437::toUtf8(std::string(1, static_cast<char>(k.ch)));
}

// Looks in the table first, so ENTER shows as "{ENTER}" and not as a bare line break. The EXT form
// is for reading only: parseKeyScript knows no such name and throws on it.
std::string keyName(Key k) {
  if (auto name = nameOf(k)) return "{" + std::string(*name) + "}";
  if (auto written = scriptNotation(k)) return *written;
  return "{EXT" + std::to_string(k.scan) + "}";
}

}  // namespace zor
