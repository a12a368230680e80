// A terminal's terminfo entry, read from its compiled file: which sequences
// the terminal declares, and those of them the writer may send. The writer asks it only whether a few sequences are
// there (repeating a glyph, scroll regions), so this reads the standard part
// of the file (names, flags, numbers and strings) and leaves the extended
// capabilities after it alone.
//
// An entry is looked for, in this order, in $TERMINFO, in ~/.terminfo, in
// each folder of $TERMINFO_DIRS (an empty element stands for the system's
// folders) and in the system's folders /etc/terminfo, /lib/terminfo and
// /usr/share/terminfo; in each as FOLDER/x/NAME or FOLDER/78/NAME (the first
// letter of the name, or its code in hex). A name that is empty, holds a "/"
// or starts with "." never becomes a path: such a terminal has no entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ansi_renderer.h"

namespace zor::terminfo {

// The places of the standard capabilities this program asks about, as the
// compiled format numbers them.
namespace cap {
inline constexpr int kBackColorErase = 28;     // flag bce
inline constexpr int kChangeScrollRegion = 3;  // csr
inline constexpr int kCursorAddress = 10;      // cup
inline constexpr int kEraseChars = 37;         // ech
inline constexpr int kParmIndex = 109;         // indn
inline constexpr int kParmRindex = 113;        // rin
inline constexpr int kRepeatChar = 121;        // rep
inline constexpr int kScrollForward = 129;     // ind
inline constexpr int kScrollReverse = 130;     // ri
}  // namespace cap

struct Entry {
  std::string names;  // "xterm-256color|xterm with 256 colors"
  std::vector<bool> flags;
  std::vector<int> numbers;  // -1: absent
  std::vector<std::optional<std::string>> strings;

  bool flag(int index) const { return index >= 0 && index < static_cast<int>(flags.size()) && flags[index]; }
  int number(int index) const {
    return index >= 0 && index < static_cast<int>(numbers.size()) ? numbers[static_cast<std::size_t>(index)] : -1;
  }
  // The string as the entry holds it (parameters in the %-notation, padding
  // as $<..>), or nothing when it is absent or cancelled.
  const std::optional<std::string>& string(int index) const;
};

// The entry of a compiled terminfo file (the format with 16-bit numbers and
// the one with 32-bit numbers), or nothing when the bytes are not one.
std::optional<Entry> parse(std::string_view bytes);

// Where entries are looked for, from the environment's TERMINFO, HOME and
// TERMINFO_DIRS (null when not set).
std::vector<std::string> searchFolders(const char* terminfo, const char* home, const char* terminfoDirs);

// The entry of the terminal named term, from the first folder that has a
// readable entry for it.
std::optional<Entry> find(std::string_view term, const std::vector<std::string>& folders);

// The entry of the terminal named term, looked for where the environment says.
std::optional<Entry> load(std::string_view term);

}  // namespace zor::terminfo

namespace zor {

// What an entry declares, in the forms the writer sends (csr as CSI ... r,
// rep ending in CSI ... b, indn and rin as CSI ... S and T, ind as LF, ri as
// ESC M); a capability in another form counts as absent.
TerminalSequences sequencesOf(const terminfo::Entry& entry);
// The sequences of the terminal TERM names, from its terminfo entry.
TerminalSequences sequencesOfTerminal(std::string_view term);
// The sequences a session may send: those of TERM's entry, less what the
// terminal in between does not carry out whatever TERM says: inside tmux
// ($TMUX set) REP repeats ASCII glyphs only, inside screen ($STY set) none;
// with plain (ZOR_PLAIN_SEQUENCES=1) none of them at all.
TerminalSequences sequencesOfSession(std::string_view term, bool inTmux, bool inScreen, bool plain);
// What is sent to a terminal until it has answered that it knows the mode of
// side margins: glyphs outside ASCII are not repeated. A terminal between zor
// and the one TERM names (tmux reached over ssh, where $TMUX is not set)
// repeats ASCII glyphs only, whatever TERM says, and answers nothing; a
// terminal that answers that it has the mode, or has it not, is taken at its
// entry's word.
TerminalSequences beforeAnswers(TerminalSequences s);

}  // namespace zor
