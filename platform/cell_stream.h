// The cell stream face: the screen as JSON lines on one descriptor, the keys
// as lines of key script notation on another, for a page that draws the 80 x
// 25 screen in a browser (the classroom server puts a WebSocket in between).
//
// Out, one JSON object a line, "t" naming its kind:
//   {"t":"frame","keys":N,"full":true,"border":B,"cursor":{...},"runs":[...]}
//   {"t":"frame","keys":N,"wait":true,"runs":[[row,col,attr,"text"],...]}
//   {"t":"frame","keys":N,"fill":A,"runs":[...]}
//   {"t":"beep"}
//   {"t":"print","text":"..."}
//   {"t":"end"}
// The first frame is full: its runs cover all 2000 cells, its cursor has
// row, col, shape and visible. Later frames carry the cells that changed
// since the frame before, as runs of cells side by side on one row with one
// attribute byte (a run may take in a few unchanged cells between two
// changes), and "border" and the cursor's fields only when they changed (its
// place only while it shows). A frame with "fill" first makes every cell a
// blank of attribute A, then its runs apply: a new screen costs fewer bytes
// so. keys is the number of keys the package has taken; "wait" marks the
// screen at which it waits for the next key, sent at every wait, even when
// nothing changed, so that every key line is answered.
//
// In, one key line a line: a piece of key script ("a", "{ENTER}", "{F1}",
// "{{"), every key of it typed in turn; a line that is not key script, or is
// longer than kMaxLine, is ignored. The end of the input is the machine
// switched off. A line with {CTRL-C} or {CTRL-\} ends the run at once, keys
// still waiting included, as those keys do on a terminal.
#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace zor {

// The messages of the stream, from the screen the console routines write and
// a copy of the cells the page was last sent.
class CellEncoder {
 public:
  // The frame that brings the page to the screen; empty when nothing changed
  // and the frame is not a wait.
  std::string frame(const Screen& screen, int keys, bool wait);
  // Unchanged cells between two changes of one attribute are sent within
  // the run when their text is at most this many bytes: a new run costs
  // about as much.
  static constexpr std::size_t kBridge = 10;
  // Runs of more bytes than this are weighed against a fill.
  static constexpr std::size_t kFillFrom = 400;

  static std::string beep() { return "{\"t\":\"beep\"}\n"; }
  static std::string end() { return "{\"t\":\"end\"}\n"; }
  // Printer output (code page 437, CR LF line ends) as text.
  static std::string print(std::string_view bytes);

 private:
  bool started_ = false;
  std::array<Cell, Screen::kRows * Screen::kCols> sent_{};
  int border_ = 0;
  bool cursorVisible_ = false;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
};

// The lines of key script read from a descriptor, as keys.
class KeyLines {
 public:
  static constexpr std::size_t kMaxLine = 1024;
  // Keys waiting beyond this are left unread until the package takes them.
  static constexpr std::size_t kMaxQueued = 4096;

  explicit KeyLines(int fd) : fd_(fd) {}
  // Waits up to timeoutMs (-1 for ever) for input and reads what is there;
  // true when it read something or found the end of the input.
  bool read(int timeoutMs);
  // Takes in the lines given as text (what read() gets from the descriptor).
  void feed(std::string_view bytes);
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  bool full() const { return keys_.size() >= kMaxQueued; }
  Key take();
  bool ended() const { return ended_; }
  // A line asked to end the run ({CTRL-C}, {CTRL-\}); the keys are dropped.
  bool stopped() const { return stopped_; }
  int ignored() const { return ignored_; }

 private:
  void line(std::string_view text);

  int fd_;
  std::string partial_;
  bool overlong_ = false;
  bool ended_ = false;
  bool stopped_ = false;
  int ignored_ = 0;
  std::deque<Key> keys_;
};

class CellStreamFace : public Face {
 public:
  CellStreamFace(int in, int out);

  void present(const Screen& screen) override;
  Key waitKey(const Screen& screen) override;
  std::optional<Key> pollKey(const Screen& screen) override;
  void beep() override;
  // A pause shows the screen and waits; a key line that comes meanwhile ends
  // it (lines sent before it do not). Once the input has ended, pauses take
  // no time.
  void sleepFor(std::chrono::milliseconds ms, const Screen& screen) override;

  // Printer output goes into the stream.
  void print(std::string_view bytes);
  // The last frame and the end message.
  void end(const Screen& screen);

  // How long an empty poll right after another one waits for a key.
  static constexpr int kPollRestMs = 5;

 private:
  void send(const std::string& message);
  void sendFrame(const Screen& screen, bool wait);

  KeyLines in_;
  int out_;
  bool broken_ = false;
  int keys_ = 0;
  std::chrono::steady_clock::time_point lastEmptyPoll_{};
  CellEncoder encoder_;
};

}  // namespace zor
