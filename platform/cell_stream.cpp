#include "platform/cell_stream.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/cp437.h"

namespace zor {

namespace {

// Appends a code point to a JSON string.
void appendJson(std::string& out, char32_t cp) {
  switch (cp) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\f': out += "\\f"; return;
    default: break;
  }
  if (cp < 0x20 || cp == 0x7F) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(cp));
    out += buf;
    return;
  }
  cp437::appendUtf8(out, cp);
}

void appendRun(std::string& out, int row, int col, std::uint8_t attr, const std::string& text) {
  if (!out.empty()) out += ',';
  out += '[' + std::to_string(row) + ',' + std::to_string(col) + ',' + std::to_string(attr) + ",\"" + text + "\"]";
}

using Cells = std::array<Cell, Screen::kRows * Screen::kCols>;

std::size_t at(int r, int c) { return static_cast<std::size_t>((r - 1) * Screen::kCols + (c - 1)); }

// The runs that bring a page showing base (nothing: every cell is sent) to
// cells. A run is the cells from a change on that share its attribute,
// taking in unchanged cells of that attribute between two changes when
// their text is at most bridge bytes (a new run costs about as much).
std::string runsFrom(const Cells& cells, const Cells* base, std::size_t bridge) {
  auto changed = [&](int r, int c) { return !base || cells[at(r, c)] != (*base)[at(r, c)]; };
  std::string runs;
  for (int r = 1; r <= Screen::kRows; ++r) {
    int c = 1;
    while (c <= Screen::kCols) {
      if (!changed(r, c)) {
        ++c;
        continue;
      }
      const int start = c;
      const std::uint8_t attr = cells[at(r, c)].attr;
      std::string text;
      while (c <= Screen::kCols && cells[at(r, c)].attr == attr) {
        if (!changed(r, c)) {
          std::string gap;
          int g = c;
          while (g <= Screen::kCols && !changed(r, g) && cells[at(r, g)].attr == attr && gap.size() <= bridge) {
            appendJson(gap, cp437::kToUnicode[cells[at(r, g)].ch]);
            ++g;
          }
          if (g > Screen::kCols || gap.size() > bridge || cells[at(r, g)].attr != attr) break;
          text += gap;
          c = g;
        }
        appendJson(text, cp437::kToUnicode[cells[at(r, c)].ch]);
        ++c;
      }
      appendRun(runs, r, start, attr, text);
    }
  }
  return runs;
}

// The attribute most blank cells of the screen have.
std::uint8_t commonBlank(const Cells& cells) {
  std::array<int, 256> count{};
  for (const Cell& cell : cells) {
    if (cell.ch == ' ') ++count[cell.attr];
  }
  return static_cast<std::uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
}

}  // namespace

std::string CellEncoder::frame(const Screen& screen, int keys, bool wait) {
  const bool full = !started_;
  const Cells& cells = screen.cells();
  std::string runs = runsFrom(cells, full ? nullptr : &sent_, kBridge);
  // A new screen costs less as a screen of blanks filled in one attribute,
  // and the cells that are not such blanks.
  std::optional<std::uint8_t> fill;
  if (!full && runs.size() > kFillFrom) {
    Cells blank;
    blank.fill(Cell{' ', commonBlank(cells)});
    std::string filled = runsFrom(cells, &blank, kBridge);
    if (filled.size() + 12 < runs.size()) {
      fill = blank[0].attr;
      runs = std::move(filled);
    }
  }
  sent_ = cells;
  const bool borderChanged = full || screen.border() != border_;
  // The cursor: every field in the first frame, later the ones that changed
  // (its place only while it shows).
  std::string cursor;
  auto field = [&](const std::string& f) { cursor += (cursor.empty() ? "" : ",") + f; };
  const bool moved = screen.row() != cursorRow_ || screen.col() != cursorCol_;
  if (full || (screen.cursorVisible() && moved)) {
    cursorRow_ = screen.row();
    cursorCol_ = screen.col();
    field("\"row\":" + std::to_string(cursorRow_) + ",\"col\":" + std::to_string(cursorCol_));
  }
  // The platform's line input shows the DOS text cursor, an underline.
  if (full) field("\"shape\":\"underline\"");
  if (full || screen.cursorVisible() != cursorVisible_) {
    cursorVisible_ = screen.cursorVisible();
    field(std::string("\"visible\":") + (cursorVisible_ ? "true" : "false"));
  }
  if (runs.empty() && !borderChanged && cursor.empty() && !wait) return {};
  started_ = true;

  std::string out = "{\"t\":\"frame\",\"keys\":" + std::to_string(keys);
  if (full) out += ",\"full\":true";
  if (fill) out += ",\"fill\":" + std::to_string(*fill);
  if (wait) out += ",\"wait\":true";
  if (borderChanged) {
    border_ = screen.border();
    out += ",\"border\":" + std::to_string(border_);
  }
  if (!cursor.empty()) out += ",\"cursor\":{" + cursor + "}";
  out += ",\"runs\":[" + runs + "]}\n";
  return out;
}

std::string CellEncoder::print(std::string_view bytes) {
  std::string out = "{\"t\":\"print\",\"text\":\"";
  for (char ch : bytes) {
    const auto b = static_cast<std::uint8_t>(ch);
    // Line ends, form feeds and tabs stay what they are; the other bytes are
    // the characters the screen shows for them.
    const bool control = b == '\n' || b == '\r' || b == '\f' || b == '\t';
    appendJson(out, control ? char32_t{b} : cp437::kToUnicode[b]);
  }
  out += "\"}\n";
  return out;
}

bool KeyLines::read(int timeoutMs) {
  if (ended_ || stopped_) return false;
  struct pollfd p = {fd_, POLLIN, 0};
  int rc = ::poll(&p, 1, timeoutMs);
  if (rc < 0 && errno == EINTR) return false;
  if (rc <= 0) return false;
  char buf[4096];
  const ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n < 0) {
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) return false;
    ended_ = true;
  } else if (n == 0) {
    ended_ = true;
  } else {
    feed(std::string_view(buf, static_cast<std::size_t>(n)));
    return true;
  }
  // A last line without its line end is a line too.
  if (!partial_.empty() && !overlong_) line(partial_);
  partial_.clear();
  return true;
}

void KeyLines::feed(std::string_view bytes) {
  for (char c : bytes) {
    if (stopped_) return;
    if (c == '\n') {
      if (overlong_) {
        ++ignored_;
      } else {
        line(partial_);
      }
      partial_.clear();
      overlong_ = false;
    } else if (!overlong_) {
      partial_ += c;
      if (partial_.size() > kMaxLine) {
        overlong_ = true;
        partial_.clear();
      }
    }
  }
}

void KeyLines::line(std::string_view text) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  std::vector<Key> keys;
  try {
    keys = parseKeyScript(text);
  } catch (const KeyScriptError&) {
    ++ignored_;
    return;
  }
  if (keys.empty()) ++ignored_;
  // Ctrl-C and Ctrl-\ never reach the programs on a terminal: they end the run.
  const auto stop = [](Key k) { return k == Key::character(3) || k == Key::character(28); };
  if (std::any_of(keys.begin(), keys.end(), stop)) {
    stopped_ = true;
    keys_.clear();
    return;
  }
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

Key KeyLines::take() {
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

CellStreamFace::CellStreamFace(int in, int out) : in_(in), out_(out) {
  // A page that is gone shows as a failed write, not as a signal that ends
  // the run in the middle of whatever it was doing.
  ::signal(SIGPIPE, SIG_IGN);
}

void CellStreamFace::send(const std::string& message) {
  const char* p = message.data();
  std::size_t left = message.size();
  while (left > 0 && !broken_) {
    const ssize_t n = ::write(out_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      broken_ = true;
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void CellStreamFace::sendFrame(const Screen& screen, bool wait) {
  const std::string message = encoder_.frame(screen, keys_, wait);
  if (!message.empty()) send(message);
}

void CellStreamFace::present(const Screen& screen) { sendFrame(screen, false); }

Key CellStreamFace::waitKey(const Screen& screen) {
  sendFrame(screen, true);
  for (;;) {
    if (broken_ || in_.stopped()) throw ScriptEnded{};
    if (!in_.empty()) {
      ++keys_;
      return in_.take();
    }
    if (in_.ended()) throw ScriptEnded{};
    in_.read(-1);
  }
}

std::optional<Key> CellStreamFace::pollKey(const Screen& screen) {
  sendFrame(screen, false);
  if (broken_ || in_.stopped()) throw ScriptEnded{};
  if (in_.empty()) {
    // A program that polls in a loop is waiting for a key: after an empty
    // poll a moment ago, rest a little (or until a key comes).
    const auto now = std::chrono::steady_clock::now();
    const bool again = now - lastEmptyPoll_ < std::chrono::milliseconds(kPollRestMs);
    in_.read(again ? kPollRestMs : 0);
  }
  if (in_.stopped()) throw ScriptEnded{};
  if (!in_.empty()) {
    ++keys_;
    return in_.take();
  }
  if (in_.ended()) throw ScriptEnded{};
  lastEmptyPoll_ = std::chrono::steady_clock::now();
  return std::nullopt;
}

void CellStreamFace::beep() { send(CellEncoder::beep()); }

void CellStreamFace::sleepFor(std::chrono::milliseconds ms, const Screen& screen) {
  using SteadyClock = std::chrono::steady_clock;
  sendFrame(screen, false);
  const auto until = SteadyClock::now() + ms;
  // Lines sent before the pause are taken in first: they are kept for what
  // follows and do not cut it short.
  for (int i = 0; i < 64 && !in_.full() && in_.read(0); ++i) {
  }
  while (!in_.ended() && !in_.stopped() && !broken_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now()).count();
    if (left <= 0) return;
    if (in_.full()) {
      ::poll(nullptr, 0, static_cast<int>(left));
      return;
    }
    const std::size_t before = in_.size();
    in_.read(static_cast<int>(left));
    if (in_.size() > before || in_.stopped()) return;
  }
}

void CellStreamFace::print(std::string_view bytes) { send(CellEncoder::print(bytes)); }

void CellStreamFace::end(const Screen& screen) {
  sendFrame(screen, false);
  send(CellEncoder::end());
}

}  // namespace zor
