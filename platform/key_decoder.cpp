#include "platform/key_decoder.h"

#include <vector>

#include "platform/cp437.h"

namespace zor {

namespace {

constexpr unsigned char kEscByte = 0x1B;
constexpr std::string_view kPasteEndMark = "\x1b[201~";

Key ext(std::uint8_t code) { return Key::extended(code); }
Key fkey(int n) { return Key::extended(static_cast<std::uint8_t>(key::kF1 + n - 1)); }

// The number form: CSI n ~ (xterm, VTE, tmux, the Linux console), and rxvt's
// CSI n ^, CSI n @ and CSI n $ with Ctrl, Ctrl-Shift and Shift.
std::optional<Key> numberedKey(int n) {
  switch (n) {
    case 1:
    case 7: return ext(key::kHome);
    case 2: return ext(key::kIns);
    case 3: return ext(key::kDel);
    case 4:
    case 8: return ext(key::kEnd);
    case 5: return ext(key::kPgUp);
    case 6: return ext(key::kPgDn);
    case 11: return fkey(1);
    case 12: return fkey(2);
    case 13: return fkey(3);
    case 14: return fkey(4);
    case 15: return fkey(5);
    case 17: return fkey(6);
    case 18: return fkey(7);
    case 19: return fkey(8);
    case 20: return fkey(9);
    case 21: return fkey(10);
    case 200: return ext(key::kPasteStart);
    case 201: return ext(key::kPasteEnd);
    default: return std::nullopt;  // F11 and above, ...
  }
}

// Final bytes that mean the same after CSI and after SS3.
std::optional<Key> letterKey(char c) {
  switch (c) {
    case 'A':
    case 'a': return ext(key::kUp);  // lower case: rxvt with Shift (CSI) or Ctrl (SS3)
    case 'B':
    case 'b': return ext(key::kDown);
    case 'C':
    case 'c': return ext(key::kRight);
    case 'D':
    case 'd': return ext(key::kLeft);
    case 'H': return ext(key::kHome);
    case 'F': return ext(key::kEnd);
    case 'P': return fkey(1);
    case 'Q': return fkey(2);
    case 'R': return fkey(3);
    case 'S': return fkey(4);
    default: return std::nullopt;
  }
}

// SS3 only: the keypad in application mode.
std::optional<Key> keypadKey(char c) {
  static constexpr std::string_view kKeypad = "*+,-./0123456789";  // SS3 j .. SS3 y
  if (c >= 'j' && c <= 'y') return Key::character(static_cast<std::uint8_t>(kKeypad[c - 'j']));
  if (c == 'M') return Key::character(key::kEnter);
  if (c == 'X') return Key::character('=');
  return std::nullopt;
}

// A character given by its code point (CSI code u, CSI 27;mod;code ~).
std::optional<Key> codePointKey(long cp) {
  if (cp == 13 || cp == 10) return Key::character(key::kEnter);
  if (cp == 127 || cp == 8) return Key::character(key::kBackspace);
  if (cp <= 0 || cp > 0x10FFFF) return std::nullopt;
  if (cp < 0x80) return Key::character(static_cast<std::uint8_t>(cp));
  if (auto b = cp437::fromUnicode(static_cast<char32_t>(cp))) return Key::character(*b);
  return std::nullopt;
}

std::vector<long> numbers(std::string_view params) {
  std::vector<long> out{0};
  for (char c : params) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (out.back() < 100000) out.back() = out.back() * 10 + (c - '0');
    } else {
      break;  // sub-parameters and the rest do not matter here
    }
  }
  return out;
}

std::optional<Key> csiKey(std::string_view params, char fin) {
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) {
    return std::nullopt;  // "<", "=", ">", "?": reports, not keys
  }
  std::vector<long> n = numbers(params);
  switch (fin) {
    case '~':
      if (n.size() >= 3 && n[0] == 27) return codePointKey(n[2]);  // xterm's modifyOtherKeys
      [[fallthrough]];
    case '^':
    case '@':
    case '$': return numberedKey(static_cast<int>(n[0]));
    case 'u': return codePointKey(n[0]);
    case 'Z': return ext(15);  // Shift-Tab
    default: return letterKey(fin);
  }
}

bool isParam(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool isFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// DECRPM: "?" mode ";" state, then "$y".
std::optional<TerminalReport> modeReport(std::string_view params, std::string_view intermediates, char fin) {
  if (params.size() < 4 || params[0] != '?' || intermediates != "$" || fin != 'y') return std::nullopt;
  const std::vector<long> n = numbers(params.substr(1));
  if (n.size() != 2 || n[1] > 4) return std::nullopt;
  TerminalReport r;
  r.mode = static_cast<int>(n[0]);
  r.state = static_cast<int>(n[1]);
  return r;
}

// DECTABSR: "2$u", then the columns with "/" between them.
std::optional<TerminalReport> tabStopReport(std::string_view text) {
  if (!text.starts_with("2$u")) return std::nullopt;
  TerminalReport r;
  r.kind = TerminalReport::Kind::TabStops;
  text.remove_prefix(3);
  while (!text.empty()) {
    const std::size_t slash = text.find('/');
    const std::string_view number = text.substr(0, slash);
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string_view::npos) {
      return std::nullopt;
    }
    r.columns.push_back(std::stoi(std::string(number)));
    if (slash == std::string_view::npos) break;
    text.remove_prefix(slash + 1);
  }
  return r;
}

// What follows ESC P in a report: a parameter (DECRQSS, DECTABSR,
// XTGETTCAP begin with a digit) or ">" (the terminal's name and version).
bool startsReportString(unsigned char c) { return (c >= '0' && c <= '9') || c == '>'; }

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  buffer_.append(bytes);
  decode(false);
}

void KeyDecoder::timeout() { decode(true); }

bool KeyDecoder::pending() const {
  if (buffer_.empty() || inReport_) return false;
  return !(pasting_ && kPasteEndMark.starts_with(buffer_));
}

std::optional<TerminalReport> KeyDecoder::nextReport() {
  if (reports_.empty()) return std::nullopt;
  TerminalReport r = std::move(reports_.front());
  reports_.pop_front();
  return r;
}

bool KeyDecoder::decodeReportString() {
  while (!buffer_.empty()) {
    const unsigned char c = static_cast<unsigned char>(buffer_[0]);
    if (c == kEscByte) {
      if (buffer_.size() < 2) return false;  // the rest of ST is still to come
      inReport_ = false;
      if (buffer_[1] != '\\') return true;  // broken: the ESC begins what follows
      buffer_.erase(0, 2);
      if (auto r = tabStopReport(report_)) reports_.push_back(std::move(*r));
      return true;
    }
    if (c < 0x20 || c > 0x7E || report_.size() >= kMaxReport) {
      inReport_ = false;  // not a report: dropped, the byte is decoded as it is
      return true;
    }
    report_ += static_cast<char>(c);
    buffer_.erase(0, 1);
  }
  return false;
}

bool KeyDecoder::decodePasted(bool final) {
  const unsigned char c = static_cast<unsigned char>(buffer_[0]);
  const bool afterCarriageReturn = pastedCarriageReturn_;
  pastedCarriageReturn_ = c == '\r';
  if (c == kEscByte) {
    if (buffer_.starts_with(kPasteEndMark)) {
      keys_.push_back(ext(key::kPasteEnd));
      buffer_.erase(0, kPasteEndMark.size());
      pasting_ = false;
      return true;
    }
    if (kPasteEndMark.starts_with(buffer_)) return false;  // the rest of the mark is still to come
    buffer_.erase(0, 1);
    return true;
  }
  if (c == '\r' || c == '\n') {
    if (!(c == '\n' && afterCarriageReturn)) keys_.push_back(Key::character(key::kEnter));
    buffer_.erase(0, 1);
    return true;
  }
  if (c >= 0x80) {
    const std::size_t need = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    if (buffer_.size() < need && !final) {
      pastedCarriageReturn_ = afterCarriageReturn;
      return false;
    }
    // A character the code page lacks is "?", so that no pasted character
    // goes missing unseen (a minus sign of another script, say).
    std::size_t pos = 0;
    const char32_t cp = cp437::decodeUtf8(buffer_, pos);
    buffer_.erase(0, pos);
    const std::optional<std::uint8_t> b = cp == 0xFFFD ? std::nullopt : cp437::fromUnicode(cp);
    keys_.push_back(Key::character(b ? *b : static_cast<std::uint8_t>('?')));
    return true;
  }
  // A tab and printable text as typed; other control characters are dropped.
  if (c == '\t' || (c >= 0x20 && c < 0x7F)) keys_.push_back(Key::character(c));
  buffer_.erase(0, 1);
  return true;
}

std::optional<Key> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

std::size_t KeyDecoder::escapeSequence(std::optional<Key>& key, std::optional<TerminalReport>& report) const {
  key.reset();
  report.reset();
  const std::string& b = buffer_;
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
  if (b.size() < 2) return 0;
  const unsigned char intro = at(1);
  if (intro == kEscByte) {
    // ESC ESC: rxvt sends Alt with a cursor key as ESC before the key's own
    // sequence; two ESC presses stay two ESC keys.
    if (b.size() < 3) return 0;
    if (at(2) == '[' || at(2) == 'O') {
      KeyDecoder rest;
      rest.buffer_ = b.substr(1);
      std::optional<Key> inner;
      std::optional<TerminalReport> ignored;
      std::size_t used = rest.escapeSequence(inner, ignored);
      if (used == 0) return 0;
      if (used > 1 && inner) {
        key = inner;
        return used + 1;
      }
    }
    key = Key::character(key::kEsc);
    return 1;
  }
  if (intro == 'O') {  // SS3, with an optional modifier (ESC O 5 A)
    std::size_t i = 2;
    while (i < b.size() && isParam(at(i))) ++i;
    if (i >= b.size()) return i > kMaxSequence ? b.size() : 0;
    if (!isFinal(at(i))) {
      if (i > 2) return i;  // broken: dropped
      key = Key::character(key::kEsc);  // ESC, then O typed
      return 1;
    }
    const char fin = static_cast<char>(at(i));
    key = letterKey(fin);
    if (!key) key = keypadKey(fin);
    return i + 1;
  }
  if (intro == 'P') {
    // A report's DCS string (decode() takes it), or Alt-P.
    if (b.size() < 3) return 0;
    if (startsReportString(at(2))) return 0;
  }
  if (intro != '[') {
    key = Key::character(key::kEsc);  // ESC followed by an ordinary key
    return 1;
  }
  if (b.size() < 3) return 0;
  if (at(2) == '[') {  // the Linux console's F1-F5: ESC [ [ A .. E
    if (b.size() < 4) return 0;
    if (!isFinal(at(3))) return 3;
    if (at(3) >= 'A' && at(3) <= 'E') key = fkey(at(3) - 'A' + 1);
    return 4;
  }
  // CSI: parameters 0x30-0x3F, intermediates 0x20-0x2F, final 0x40-0x7E.
  std::size_t i = 2;
  while (i < b.size() && isParam(at(i))) ++i;
  const std::string_view params = std::string_view(b).substr(2, i - 2);
  if (i < b.size() && at(i) == '$' && !params.empty() &&
      params.find_first_not_of("0123456789") == std::string_view::npos) {
    // rxvt's Shift form ends in "$" (a mode report has a ";" and a "?").
    key = csiKey(params, '$');
    return i + 1;
  }
  const std::size_t intermediates = i;
  while (i < b.size() && at(i) >= 0x20 && at(i) <= 0x2F) ++i;
  if (i >= b.size()) return i > kMaxSequence ? b.size() : 0;
  if (!isFinal(at(i))) return i;  // broken sequence: dropped up to the odd byte
  const char fin = static_cast<char>(at(i));
  report = modeReport(params, std::string_view(b).substr(intermediates, i - intermediates), fin);
  if (!report) key = csiKey(params, fin);
  return i + 1;
}

void KeyDecoder::decode(bool final) {
  while (!buffer_.empty()) {
    if (pasting_) {
      if (!decodePasted(final)) return;
      continue;
    }
    if (inReport_) {
      if (!decodeReportString()) return;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(buffer_[0]);
    if (c == kEscByte && buffer_.size() >= 3 && buffer_[1] == 'P' &&
        startsReportString(static_cast<unsigned char>(buffer_[2]))) {
      inReport_ = true;
      report_.clear();
      buffer_.erase(0, 2);
      continue;
    }
    if (c == kEscByte) {
      std::optional<Key> k;
      std::optional<TerminalReport> report;
      std::size_t used = escapeSequence(k, report);
      if (report) reports_.push_back(std::move(*report));
      if (used == 0) {
        if (!final) return;
        // The wait is over. ESC alone, or ESC and one byte (Alt and a key),
        // are typed keys; a longer unfinished sequence is dropped.
        if (buffer_.size() <= 2) {
          keys_.push_back(Key::character(key::kEsc));
          buffer_.erase(0, 1);
        } else {
          buffer_.clear();
        }
        continue;
      }
      if (k) keys_.push_back(*k);
      if (k && k->isExt(key::kPasteStart)) {
        pasting_ = true;
        pastedCarriageReturn_ = false;
      }
      buffer_.erase(0, used);
      continue;
    }
    if (c == 0x7F || c == 0x08) {
      keys_.push_back(Key::character(key::kBackspace));
      buffer_.erase(0, 1);
      continue;
    }
    if (c == '\r' || c == '\n') {
      keys_.push_back(Key::character(key::kEnter));
      // CR LF from a pasted line is one ENTER.
      std::size_t used = (c == '\r' && buffer_.size() > 1 && buffer_[1] == '\n') ? 2 : 1;
      buffer_.erase(0, used);
      continue;
    }
    if (c == 0) {  // Ctrl-@ types nothing
      buffer_.erase(0, 1);
      continue;
    }
    if (c < 0x80) {
      keys_.push_back(Key::character(c));
      buffer_.erase(0, 1);
      continue;
    }
    // UTF-8: wait for the whole character.
    const std::size_t need = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    if (buffer_.size() < need) {
      bool stillValid = true;
      for (std::size_t j = 1; j < buffer_.size(); ++j) {
        if ((static_cast<unsigned char>(buffer_[j]) & 0xC0) != 0x80) stillValid = false;
      }
      if (stillValid && !final) return;
    }
    std::size_t pos = 0;
    const char32_t cp = cp437::decodeUtf8(buffer_, pos);
    buffer_.erase(0, pos);
    if (cp == 0xFFFD) continue;  // not UTF-8: dropped
    if (auto b = cp437::fromUnicode(cp)) keys_.push_back(Key::character(*b));
  }
}

}  // namespace zor
