// Keyboard events with the DOS codes: one character, or an extended key made of
// a zero character and a scan code.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

struct Key {
  std::uint8_t ch = 0;    // the character; 0 for an extended key
  std::uint8_t scan = 0;  // the extended code when ch is 0

  static constexpr Key character(std::uint8_t c) { return Key{c, 0}; }
  static constexpr Key extended(std::uint8_t code) { return Key{0, code}; }
  constexpr bool isExtended() const { return ch == 0; }
  constexpr bool is(std::uint8_t c) const { return ch == c && ch != 0; }
  constexpr bool isExt(std::uint8_t code) const { return ch == 0 && scan == code; }
  bool operator==(const Key&) const = default;
};

namespace key {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
// Extended codes.
inline constexpr std::uint8_t kF1 = 59;  // F1-F10 are 59-68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kShiftTab = 15;
// The marks around text pasted into a terminal that brackets pastes: what
// lies between them was pasted, not typed.
inline constexpr std::uint8_t kPasteStart = 200;
inline constexpr std::uint8_t kPasteEnd = 201;
}  // namespace key

// A key script names a key it does not know, or opens a name it never closes.
class KeyScriptError : public std::runtime_error {
 public:
  explicit KeyScriptError(const std::string& name)
      : std::runtime_error("unknown key {" + name + "} in the key script"), name_(name) {}
  // A "{" not closed by "}" on its line: the name as far as it goes.
  static KeyScriptError unclosed(const std::string& name) {
    return KeyScriptError(name, "the brace of {" + name + " is not closed in the key script ({{ types a {)");
  }
  const std::string& name() const { return name_; }

 private:
  KeyScriptError(const std::string& name, const std::string& message) : std::runtime_error(message), name_(name) {}
  std::string name_;
};

// Parses key script notation: UTF-8 text typed as it stands (characters outside
// ASCII as their code page 437 byte), a line break is ENTER, {NAME} a special
// key, {{ a literal "{". Besides the keys of the keyboard's own names there are
// {SHIFTTAB}, the control characters {CTRL-A} to {CTRL-_}, and {PASTE} and
// {/PASTE}, the marks around pasted text. Throws
// KeyScriptError for an unknown {NAME} and for a "{" that its line does not
// close.
std::vector<Key> parseKeyScript(std::string_view text);

// A key script file: a first line {CLOCK YYYY-MM-DD HH:MM:SS}, when there is
// one, says at what time the clock stands still for the run; it types nothing.
// The rest are the keys.
struct KeyScript {
  std::optional<std::string> clock;  // the time as written on the CLOCK line
  std::vector<Key> keys;
};
KeyScript readKeyScript(std::string_view text);

// The first line of a key script that sets the clock ("{CLOCK " time "}", a line end).
std::string clockLine(std::string_view time);

// A key in the notation a recorded script writes it in, so that parsing the
// text gives the key back: ENTER as a line break, the named keys by name, "{"
// as "{{", other characters as they are typed (UTF-8). Nothing for a key the
// notation has no form for.
std::optional<std::string> scriptNotation(Key k);

// The script notation of one key (for traces and messages).
std::string keyName(Key k);

}  // namespace zor
