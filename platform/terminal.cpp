#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/temp_files.h"
#include "platform/terminfo.h"

namespace zor {

namespace {

// What the signal handlers need. One terminal is taken at a time.
struct termios gSaved;
struct termios gRaw;
volatile sig_atomic_t gActive = 0;
volatile sig_atomic_t gRedraw = 0;
int gOutFd = 1;
int gInFd = 0;
int gWakePipe[2] = {-1, -1};
bool gAtExitSet = false;
std::terminate_handler gOldTerminate = nullptr;

constexpr char kEnterSeq[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
// A window that was smaller than 80 x 25 is asked to grow, and given its own
// size back when the terminal is handed back (empty when it was large enough).
char gSizeAsk[32];
std::size_t gSizeAskLength = 0;
char gSizeBack[32];
std::size_t gSizeBackLength = 0;
// The full scroll region too, should a frame have been cut short inside a
// scroll.
constexpr char kLeaveSeq[] = "\x1b[0m\x1b[r\x1b[?25h\x1b[?7h\x1b[?1049l";
// Bracketed paste: on while a program asks for the paste marks, and off again
// whenever the terminal is given back.
constexpr char kPasteMarksOn[] = "\x1b[?2004h";
constexpr char kPasteMarksOff[] = "\x1b[?2004l";
volatile sig_atomic_t gPasteMarks = 0;
// What the terminal is asked at start: whether it has side margins (DECRQM
// of mode 69), and where its tab stops are (DECTABSR; again after a resize
// or a stop, when they may have changed). The answers come with the keys.
constexpr char kAskSideMargins[] = "\x1b[?69$p";
constexpr char kAskTabStops[] = "\x1b[2$w";
// The mode that allows side margins: on while the writer may use them (the
// terminal said it has them), and off again whenever the terminal is given
// back, which also sets the margins back to the full width.
constexpr char kSideMarginsOn[] = "\x1b[?69h";
constexpr char kSideMarginsOff[] = "\x1b[?69l";
volatile sig_atomic_t gSideMargins = 0;

// Every signal whose ordinary action ends the process, the real-time ones
// included: each gives the terminal back first.
const std::vector<int> kFatalSignals = [] {
  std::vector<int> v = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,   SIGSEGV, SIGBUS,  SIGFPE,
                        SIGILL,  SIGABRT, SIGUSR1, SIGUSR2, SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU,
                        SIGXFSZ, SIGTRAP, SIGSYS,  SIGIO,   SIGPWR,    SIGSTKFLT};
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) v.push_back(sig);
  return v;
}();
constexpr int kOtherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction gOldActions[NSIG];

// Only async-signal-safe calls from here on to the end of the handlers.
void writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

void giveBack() {
  if (gPasteMarks) writeAll(gOutFd, kPasteMarksOff, sizeof kPasteMarksOff - 1);
  if (gSideMargins) writeAll(gOutFd, kSideMarginsOff, sizeof kSideMarginsOff - 1);
  writeAll(gOutFd, gSizeBack, gSizeBackLength);
  writeAll(gOutFd, kLeaveSeq, sizeof kLeaveSeq - 1);
  ::tcsetattr(gInFd, TCSANOW, &gSaved);
}

void restoreTerminal() {
  if (!gActive) return;
  gActive = 0;
  giveBack();
}

void wake() {
  if (gWakePipe[1] >= 0) {
    char b = 1;
    ssize_t ignored = ::write(gWakePipe[1], &b, 1);
    (void)ignored;
  }
}

void onFatalSignal(int sig) {
  restoreTerminal();
  temp_files::removeTracked();
  ::signal(sig, SIG_DFL);
  ::raise(sig);  // delivered with its ordinary action once the handler returns
}

void onResize(int) {
  const int saved = errno;
  gRedraw = 1;
  wake();
  errno = saved;
}

void onStopRequest(int) {
  const int saved = errno;
  if (gActive) giveBack();
  ::raise(SIGSTOP);  // the continue handler takes the terminal again
  errno = saved;
}

void onContinue(int) {
  const int saved = errno;
  if (gActive) {
    ::tcsetattr(gInFd, TCSANOW, &gRaw);
    writeAll(gOutFd, kEnterSeq, sizeof kEnterSeq - 1);
    writeAll(gOutFd, gSizeAsk, gSizeAskLength);
    if (gPasteMarks) writeAll(gOutFd, kPasteMarksOn, sizeof kPasteMarksOn - 1);
    if (gSideMargins) writeAll(gOutFd, kSideMarginsOn, sizeof kSideMarginsOn - 1);
    gRedraw = 1;
    wake();
  }
  errno = saved;
}

void restoreAtExit() { restoreTerminal(); }

void onTerminate() {
  // Before the message of the uncaught exception, so that it stays readable.
  restoreTerminal();
  if (gOldTerminate) gOldTerminate();
  std::abort();
}

void install(int sig, void (*handler)(int)) {
  struct sigaction sa{};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  ::sigaction(sig, &sa, &gOldActions[sig]);
}

void drainWakePipe() {
  char drain[64];
  while (::read(gWakePipe[0], drain, sizeof drain) > 0) {
  }
}

bool blinkPhaseOn() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  return (ms / TerminalFace::kBlinkHalfPeriodMs) % 2 == 0;
}

int msToNextBlinkPhase() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  return static_cast<int>(TerminalFace::kBlinkHalfPeriodMs - ms % TerminalFace::kBlinkHalfPeriodMs) + 1;
}

}  // namespace

TerminalFace::~TerminalFace() { stop(); }

bool TerminalFace::start(std::ostream& err) {
  if (started_) return true;
  if (gActive) {
    err << "zor: the terminal is already in use\n";
    return false;
  }
  if (const char* file = std::getenv("ZOR_RECORD_FRAMES"); file && *file && !frameLog_) {
    auto out = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    if (!*out) {
      err << "zor: can't record the frames in " << file << ": " << std::strerror(errno) << "\n";
      return false;
    }
    frameFile_ = std::move(out);
    recordFrames(frameFile_.get());
  }
  if (!::isatty(in_) || ::tcgetattr(in_, &gSaved) != 0) {
    err << "zor: can't use this terminal: " << std::strerror(errno) << "\n";
    return false;
  }
  if (gWakePipe[0] < 0 && ::pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    err << "zor: can't set up the terminal: " << std::strerror(errno) << "\n";
    return false;
  }
  gInFd = in_;
  gOutFd = out_;
  gRaw = gSaved;
  ::cfmakeraw(&gRaw);  // also output processing off: LF keeps the column
  gRaw.c_lflag |= ISIG;  // Ctrl-C (and Ctrl-\) end the run at once
  gRaw.c_cc[VSUSP] = _POSIX_VDISABLE;  // Ctrl-Z is a key
  gRaw.c_cc[VMIN] = 1;
  gRaw.c_cc[VTIME] = 0;
  for (int sig : kFatalSignals) install(sig, onFatalSignal);
  install(SIGWINCH, onResize);
  install(SIGTSTP, onStopRequest);
  install(SIGCONT, onContinue);
  if (::tcsetattr(in_, TCSANOW, &gRaw) != 0) {
    const int e = errno;
    for (int sig : kFatalSignals) ::sigaction(sig, &gOldActions[sig], nullptr);
    for (int sig : kOtherSignals) ::sigaction(sig, &gOldActions[sig], nullptr);
    err << "zor: can't put the terminal in raw mode: " << std::strerror(e) << "\n";
    return false;
  }
  gActive = 1;
  gRedraw = 0;
  started_ = true;
  outputBroken_ = false;
  if (!gAtExitSet) {
    std::atexit(restoreAtExit);
    gAtExitSet = true;
  }
  gOldTerminate = std::set_terminate(onTerminate);
  write(kEnterSeq);
  gSizeAskLength = gSizeBackLength = 0;
  if (const TerminalSize size = querySize(); tooSmall(size)) {
    gSizeAskLength = static_cast<std::size_t>(std::snprintf(gSizeAsk, sizeof gSizeAsk, "\x1b[8;%d;%dt",
                                                            std::max(size.rows, +Screen::kRows),
                                                            std::max(size.cols, +Screen::kCols)));
    gSizeBackLength = static_cast<std::size_t>(
        std::snprintf(gSizeBack, sizeof gSizeBack, "\x1b[8;%d;%dt", size.rows, size.cols));
    write(std::string(gSizeAsk, gSizeAskLength));
  }
  renderer_.invalidate();
  noticeUp_ = false;
  if (const char* sb = std::getenv("ZOR_SOFT_BLINK"); sb && std::strcmp(sb, "1") == 0) {
    renderer_.setSoftBlink(true);
  }
  const char* term = std::getenv("TERM");
  const char* colorterm = std::getenv("COLORTERM");
  renderer_.setColorDepth(colorDepthOf(term ? term : "", colorterm ? colorterm : ""));
  const char* plain = std::getenv("ZOR_PLAIN_SEQUENCES");
  const bool inTmux = std::getenv("TMUX") != nullptr;
  const bool inScreen = std::getenv("STY") != nullptr;
  const bool plainSequences = plain && std::strcmp(plain, "1") == 0;
  sequences_ = sequencesOfSession(term ? term : "", inTmux, inScreen, plainSequences);
  gSideMargins = 0;
  // The terminal is asked; the first frames go out meanwhile, and a terminal
  // that does not answer has neither. tmux and screen answer for themselves
  // and carry out neither whatever the terminal outside them has: they are
  // not asked.
  asks_ = !plainSequences && !inTmux && !inScreen;
  entryRepeat_ = sequences_.repeat;
  if (asks_) sequences_ = beforeAnswers(sequences_);
  renderer_.setSequences(sequences_);
  sideMarginsAsked_ = asks_ && sequences_.scrollRegion;
  tabStopsAsked_ = 0;
  if (sideMarginsAsked_) write(kAskSideMargins);
  askTabStops();
  return true;
}

void TerminalFace::askTabStops() {
  renderer_.setTabStops({});
  if (!asks_) return;
  write(kAskTabStops);
  ++tabStopsAsked_;
}

void TerminalFace::takeReports() {
  while (const std::optional<TerminalReport> r = decoder_.nextReport()) {
    if (r->kind == TerminalReport::Kind::Mode && r->mode == 69 && sideMarginsAsked_) {
      sideMarginsAsked_ = false;
      // A terminal that knows the mode (has it or not) is no terminal in
      // between that says nothing: it repeats what its entry says.
      if (r->state != 0) sequences_.repeat = entryRepeat_;
      // Only a terminal that has the mode and has it off: then the margins
      // are ours to set, and setting the mode off again gives the terminal
      // back as it was.
      if (r->state == 2) {
        gSideMargins = 1;  // first, so that a signal now still sets the mode off
        write(kSideMarginsOn);
        sequences_.sideMargins = true;
      }
      renderer_.setSequences(sequences_);
    } else if (r->kind == TerminalReport::Kind::TabStops && tabStopsAsked_ > 0) {
      // Only the answer to the last question says where the stops are now.
      if (--tabStopsAsked_ == 0) renderer_.setTabStops(r->columns);
    }
  }
}

void TerminalFace::stop() {
  if (!started_) return;
  started_ = false;
  if (gActive) {
    gActive = 0;
    if (gPasteMarks) writeAll(out_, kPasteMarksOff, sizeof kPasteMarksOff - 1);
    gPasteMarks = 0;
    if (gSideMargins) writeAll(out_, kSideMarginsOff, sizeof kSideMarginsOff - 1);
    gSideMargins = 0;
    writeAll(out_, gSizeBack, gSizeBackLength);
    writeAll(out_, kLeaveSeq, sizeof kLeaveSeq - 1);
    ::tcsetattr(in_, TCSANOW, &gSaved);
    ::tcflush(in_, TCIFLUSH);  // keys typed for us do not go to the shell
  }
  for (int sig : kFatalSignals) ::sigaction(sig, &gOldActions[sig], nullptr);
  for (int sig : kOtherSignals) ::sigaction(sig, &gOldActions[sig], nullptr);
  std::set_terminate(gOldTerminate);
  gOldTerminate = nullptr;
}

TerminalSize TerminalFace::querySize() const {
  struct winsize ws{};
  if ((::ioctl(out_, TIOCGWINSZ, &ws) == 0 || ::ioctl(in_, TIOCGWINSZ, &ws) == 0) && ws.ws_row > 0 &&
      ws.ws_col > 0) {
    return TerminalSize{ws.ws_row, ws.ws_col};
  }
  return TerminalSize{Screen::kRows, Screen::kCols};
}

void TerminalFace::write(const std::string& bytes) {
  if (outputBroken_) return;
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  while (n > 0) {
    ssize_t w = ::write(out_, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        struct pollfd fd = {out_, POLLOUT, 0};
        if (::poll(&fd, 1, 1000) > 0) continue;
      }
      outputBroken_ = true;  // the terminal went away; the input side ends the run
      return;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
    bytesWritten_ += w;
  }
}

std::vector<std::string> TerminalFace::smallWindowNotice(TerminalSize size) {
  const std::string paragraphs[] = {
      "Z.O.R. needs a terminal of at least 80 x 25 characters; this one is " + std::to_string(size.cols) +
          " x " + std::to_string(size.rows) + ".",
      "Make the window larger (drag its corner, maximise it, or set 80 columns and 25 rows in the "
      "terminal's settings) and Z.O.R. goes on where it was.",
      "Keys typed meanwhile wait until then.",
  };
  const std::size_t width = static_cast<std::size_t>(std::max(size.cols, 1));
  std::vector<std::string> lines;
  for (const std::string& text : paragraphs) {
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t end = text.find(' ', pos);
      if (end == std::string::npos) end = text.size();
      std::string word = text.substr(pos, end - pos);
      pos = end + 1;
      // A word wider than the window is broken where the window ends.
      while (word.size() > width) {
        if (!line.empty()) lines.push_back(line);
        lines.push_back(word.substr(0, width));
        line.clear();
        word.erase(0, width);
      }
      if (line.empty()) {
        line = word;
      } else if (line.size() + 1 + word.size() <= width) {
        line += " " + word;
      } else {
        lines.push_back(line);
        line = word;
      }
    }
    if (!line.empty()) lines.push_back(line);
  }
  if (lines.size() > static_cast<std::size_t>(std::max(size.rows, 1))) lines.resize(static_cast<std::size_t>(std::max(size.rows, 1)));
  return lines;
}

void TerminalFace::drawNotice(TerminalSize size) {
  std::string out = "\x1b[0m\x1b[?25l\x1b[2J";
  int row = 1;
  for (const std::string& line : smallWindowNotice(size)) {
    out += "\x1b[" + std::to_string(row++) + ";1H" + line;
  }
  write(out);
}

void TerminalFace::draw(const Screen& screen) {
  if (gRedraw) {
    // A resize, or the terminal taken again after a stop: the tab stops may
    // have changed meanwhile.
    gRedraw = 0;
    renderer_.invalidate();
    noticeUp_ = false;
    askTabStops();
  }
  if (frameLog_) frameLog_->add(screen);
  const TerminalSize size = querySize();
  if (tooSmall(size)) {
    if (!noticeUp_ || !(size == noticeSize_)) drawNotice(size);
    noticeUp_ = true;
    noticeSize_ = size;
    renderer_.invalidate();  // the whole screen again once the window is large enough
    return;
  }
  noticeUp_ = false;
  frame_.clear();
  renderer_.render(screen, size, frame_, !renderer_.softBlink() || blinkPhaseOn());
  if (!frame_.empty()) write(frame_);
}

void TerminalFace::recordFrames(std::ostream* out) {
  frameLog_.reset();
  if (out) frameLog_ = std::make_unique<FrameLog>(*out);
}

void TerminalFace::present(const Screen& screen) { draw(screen); }

void TerminalFace::readInput() {
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(in_, buf, sizeof buf);
    if (n > 0) {
      decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)));
      takeReports();
      lastInput_ = Clock::now();
      return;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // End of input or a terminal that is gone: the machine is switched off.
    throw ScriptEnded{};
  }
}

bool TerminalFace::waitInput(int timeoutMs) {
  struct pollfd fds[2] = {{gWakePipe[0], POLLIN, 0}, {in_, POLLIN, 0}};
  int rc = ::poll(fds, 2, timeoutMs);
  if (rc <= 0) return false;  // time is up, or a signal (the caller redraws)
  if (fds[0].revents & POLLIN) drainWakePipe();
  if (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
    readInput();
    return true;
  }
  return false;
}

int TerminalFace::waitLimit(const Screen& screen, int limitMs, bool escWait) {
  int t = limitMs;
  auto tighten = [&](int ms) { t = t < 0 ? ms : std::min(t, ms); };
  if (escWait && decoder_.pending()) {
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastInput_).count();
    tighten(std::max(0, KeyDecoder::kEscWaitMs - static_cast<int>(waited)));
  }
  if (renderer_.softBlink() && AnsiRenderer::hasBlink(screen)) tighten(msToNextBlinkPhase());
  return t;
}

void TerminalFace::expireEscape() {
  if (!decoder_.pending()) return;
  if (Clock::now() - lastInput_ >= std::chrono::milliseconds(KeyDecoder::kEscWaitMs)) decoder_.timeout();
}

Key TerminalFace::waitKey(const Screen& screen) {
  for (;;) {
    // Keys wait while the window is too small to show what they act on.
    const bool hold = tooSmall(querySize());
    if (!hold) {
      if (auto k = decoder_.next()) return *k;
    }
    expireEscape();
    if (!hold) {
      if (auto k = decoder_.next()) return *k;
    }
    draw(screen);
    waitInput(waitLimit(screen, -1, true));
  }
}

std::optional<Key> TerminalFace::pollKey(const Screen& screen) {
  const bool hold = tooSmall(querySize());
  if (!hold) {
    if (auto k = decoder_.next()) return k;
  }
  draw(screen);
  // A program that polls in a loop is waiting for a key too: after an empty
  // poll a moment ago, sleep a little (or until a key comes) instead of spinning.
  const bool again = Clock::now() - lastEmptyPoll_ < std::chrono::milliseconds(kPollRestMs);
  waitInput(waitLimit(screen, again ? kPollRestMs : 0, true));
  expireEscape();
  if (!hold) {
    if (auto k = decoder_.next()) return k;
  }
  lastEmptyPoll_ = Clock::now();
  return std::nullopt;
}

void TerminalFace::beep() { write("\a"); }

void TerminalFace::setPasteMarks(bool on) {
  if (!started_ || static_cast<bool>(gPasteMarks) == on) return;
  gPasteMarks = on ? 1 : 0;
  write(on ? kPasteMarksOn : kPasteMarksOff);
}

void TerminalFace::sleepFor(std::chrono::milliseconds ms, const Screen& screen) {
  const auto until = Clock::now() + ms;
  // Keys typed before the pause are taken in first: they are kept for what
  // follows and do not cut the pause short.
  for (int i = 0; i < 64 && waitInput(0); ++i) {
  }
  for (;;) {
    draw(screen);
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return;
    // A key pressed now ends the pause; it stays queued for what follows.
    // What the terminal answers is no key: the pause goes on.
    const std::size_t queued = decoder_.queued();
    if (waitInput(waitLimit(screen, static_cast<int>(left), false)) &&
        (decoder_.queued() > queued || decoder_.pending())) {
      return;
    }
  }
}

}  // namespace zor
