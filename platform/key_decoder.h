// Turns the bytes a terminal sends into DOS keys: the CSI and SS3 sequences of
// xterm, VTE, tmux, rxvt and the Linux console, UTF-8 characters as their code
// page 437 byte. An ESC that is not followed by a sequence within a short wait
// is the ESC key.
//
// What a sequence becomes:
// - cursor keys, Home, End, Ins, Del, PgUp, PgDn: the extended codes 71-83, in
//   every form (CSI A, SS3 A, CSI 1~, CSI 7~, ...), with or without modifiers
//   (CSI 1;5A, rxvt's CSI a and SS3 a, CSI 5^, CSI 2$): a modified key is the
//   plain key;
// - F1-F10: extended 59-68 (SS3 P-S, CSI 11~-21~, the Linux console's
//   CSI [A-[E, xterm's CSI 1;2P); F11 and above are ignored;
// - Backspace (127 or 8) is 8, CR or LF is ENTER (a CR LF pair is one ENTER),
//   shift-Tab (CSI Z) is extended 15, the keypad in application mode gives
//   its characters;
// - a sequence the table does not know is dropped whole, never typed;
// - a bracketed paste (CSI 200~ ... CSI 201~) is the paste-start key, the
//   pasted text as typed characters (a line end ENTER, a CR LF pair one ENTER,
//   a tab TAB, a character the code page lacks "?"; an ESC and the other
//   control characters inside it are dropped, so pasted text never acts as a
//   command key), then the paste-end key.
//
// What a terminal says of itself when asked is never a key either: its
// reports are dropped whole, and two are kept for the terminal face
// (nextReport): the state of a mode (DECRPM, CSI ? mode ; state $ y) and the
// tab stops (DECTABSR, DCS 2 $ u column/column/... ST). A report is a CSI
// with "<", "=", ">" or "?" first (a mode, the device attributes) or a DCS
// string, ESC P with a digit or ">" next (ESC P and anything else is Alt-P
// and that key); a DCS waits for its ST without a time limit, and ends,
// dropped, at a byte that is not printable ASCII (decoded as it is) or after
// kMaxReport bytes.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace zor {

// A report the terminal sent because it was asked.
struct TerminalReport {
  enum class Kind : std::uint8_t { Mode, TabStops };
  Kind kind = Kind::Mode;
  // Mode: which, and its state: 0 not known, 1 set, 2 reset, 3 set for
  // good, 4 reset for good.
  int mode = 0;
  int state = 0;
  // TabStops: the columns, 1-based, as the terminal listed them.
  std::vector<int> columns;
  bool operator==(const TerminalReport&) const = default;
};

class KeyDecoder {
 public:
  // How long the terminal face waits after an ESC (or a sequence cut short)
  // before it takes what is buffered as typed keys.
  static constexpr int kEscWaitMs = 50;

  // Adds bytes; complete keys become available with next().
  void feed(std::string_view bytes);
  // True while an ESC, an unfinished sequence or an unfinished UTF-8
  // character waits for more bytes.
  // (Inside a paste, the start of its end mark waits for the rest without
  // a time limit.)
  bool pending() const;
  // The wait is over: a lone ESC is the ESC key, ESC and one more byte is ESC
  // followed by that key, a longer unfinished sequence is dropped, an
  // unfinished UTF-8 character is dropped.
  void timeout();
  std::optional<Key> next();
  bool hasKey() const { return !keys_.empty(); }
  std::size_t queued() const { return keys_.size(); }
  // The reports kept, in the order they came.
  std::optional<TerminalReport> nextReport();

  // A sequence longer than this without its final byte is garbage (the
  // longest reports, a terminal's device attributes, take about 40).
  static constexpr std::size_t kMaxSequence = 128;
  // A DCS string longer than this is not a report.
  static constexpr std::size_t kMaxReport = 4096;

 private:
  void decode(bool final);
  // Inside a paste: the text up to the end mark. False when it waits for more.
  bool decodePasted(bool final);
  // Inside a DCS string: its text up to ST. False when it waits for more.
  bool decodeReportString();
  // The escape sequence at the start of buffer_: its length, 0 when it is not
  // complete yet; key is set when the sequence stands for a key, report when
  // it is a report kept.
  std::size_t escapeSequence(std::optional<Key>& key, std::optional<TerminalReport>& report) const;

  std::string buffer_;
  std::deque<Key> keys_;
  std::deque<TerminalReport> reports_;
  bool pasting_ = false;
  bool pastedCarriageReturn_ = false;  // the last pasted byte was CR
  bool inReport_ = false;              // inside a DCS string
  std::string report_;                 // its text so far
};

}  // namespace zor
