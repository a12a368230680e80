// The terminal face: raw mode on the controlling terminal, the alternate
// screen with auto-wrap off and the cursor hidden, our ANSI writer, keys
// decoded from the terminal's sequences.
//
// - The terminal is restored on every way out: stop(), the destructor, exit()
//   (atexit), an exception nobody catches (the terminate handler), and the
//   signals INT, TERM, HUP, QUIT, PIPE, SEGV, BUS, FPE, ILL and ABRT, after
//   which the temporary files being written are removed and the signal takes
//   its ordinary course. Ctrl-C is SIGINT: it ends the
//   run at once.
// - A stop signal sent from outside (SIGTSTP) gives the terminal back while
//   the run is stopped; SIGCONT takes it again and redraws.
// - SIGWINCH redraws everything, centred in the new size.
// - A window smaller than 80 x 25 is asked to grow to that size at start (the
//   window-size control sequence of xterm and others) and is given its size
//   back at the end. While it is still too small it shows a notice, wrapped to
//   its width, of the size needed and how to get it; keys typed meanwhile are
//   held until the window is large enough.
// - Waiting for a key sleeps in poll(): with no time limit, unless an ESC
//   waits for the rest of its sequence (50 ms) or soft blink runs. A program
//   that polls for a key in a loop rests 5 ms between empty polls.
// - Pauses show the screen; a key pressed during a pause ends it at once and
//   stays queued for what follows (keys typed before it neither end it nor
//   are lost).
#pragma once

#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ansi_renderer.h"
#include "platform/console.h"
#include "platform/frame_log.h"
#include "platform/key_decoder.h"

namespace zor {

class TerminalFace : public Face {
 public:
  // The terminal on standard input and output, or on the given descriptors.
  TerminalFace() = default;
  TerminalFace(int in, int out) : in_(in), out_(out) {}
  ~TerminalFace() override;
  TerminalFace(const TerminalFace&) = delete;
  TerminalFace& operator=(const TerminalFace&) = delete;

  // Takes the terminal (raw mode, alternate screen); false, with a message,
  // when it can't. ZOR_SOFT_BLINK=1 in the environment turns soft blink on;
  // TERM and COLORTERM say how colours are sent (colorDepthOf), TERM's
  // terminfo entry which sequences may be sent beyond the common ones
  // (sequencesOfSession: TMUX, STY and ZOR_PLAIN_SEQUENCES=1 take some away);
  // ZOR_RECORD_FRAMES=FILE writes every frame drawn to FILE (platform/frame_log.h).
  // Unless TMUX, STY or ZOR_PLAIN_SEQUENCES=1 is set, the terminal is asked
  // whether it has side margins (where TERM's entry has scroll regions) and
  // where its tab stops are; the answers come in with the keys, and the
  // writer uses side margins once the terminal said it has them and tabs
  // once it said where its stops are (asked again after a resize or a stop).
  bool start(std::ostream& err);
  // Gives the terminal back as it was.
  void stop();

  void present(const Screen& screen) override;
  Key waitKey(const Screen& screen) override;
  std::optional<Key> pollKey(const Screen& screen) override;
  void beep() override;
  void sleepFor(std::chrono::milliseconds ms, const Screen& screen) override;
  // Bracketed paste, turned off again on every way out.
  void setPasteMarks(bool on) override;

  void setSoftBlink(bool on) { renderer_.setSoftBlink(on); }
  // Writes every frame drawn from now on to out (nullptr: no more).
  void recordFrames(std::ostream* out);
  // The bytes sent to the terminal so far.
  long long bytesWritten() const { return bytesWritten_; }

  // The notice shown while the window is smaller than 80 x 25, as lines of at
  // most the window's width (as many as fit its height).
  static std::vector<std::string> smallWindowNotice(TerminalSize size);
  static bool tooSmall(TerminalSize size) { return size.rows < Screen::kRows || size.cols < Screen::kCols; }

  // Half a period of soft blink.
  static constexpr int kBlinkHalfPeriodMs = 266;
  // How long an empty poll right after another one sleeps.
  static constexpr int kPollRestMs = 5;

 private:
  using Clock = std::chrono::steady_clock;

  TerminalSize querySize() const;
  void draw(const Screen& screen);
  // Waits up to timeoutMs (-1 for ever) for input or a signal that wants a
  // redraw; reads the input that is there. True when input was read.
  bool waitInput(int timeoutMs);
  void drawNotice(TerminalSize size);
  void readInput();
  // How long poll() may sleep: limitMs (-1 for ever), the ESC wait and the
  // soft-blink phase.
  int waitLimit(const Screen& screen, int limitMs, bool escWait);
  // An ESC waited long enough: it is the ESC key.
  void expireEscape();
  // Asks for the tab stops; none are used until the answer comes.
  void askTabStops();
  // What the terminal answered, taken from the key decoder.
  void takeReports();
  void write(const std::string& bytes);

  int in_ = 0;
  int out_ = 1;
  bool started_ = false;
  bool outputBroken_ = false;
  AnsiRenderer renderer_;
  KeyDecoder decoder_;
  Clock::time_point lastInput_{};
  Clock::time_point lastEmptyPoll_{};
  std::string frame_;
  std::unique_ptr<std::ofstream> frameFile_;
  std::unique_ptr<FrameLog> frameLog_;
  TerminalSequences sequences_{};
  TerminalSequences::Repeat entryRepeat_{};  // the repeat TERM's entry declares
  bool asks_ = false;               // the terminal is asked what it has
  bool sideMarginsAsked_ = false;   // its answer is still to come
  int tabStopsAsked_ = 0;           // questions still to be answered
  bool noticeUp_ = false;
  TerminalSize noticeSize_{};
  long long bytesWritten_ = 0;
};

}  // namespace zor
