#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace zor {

namespace {

// State the signal handlers need; set once by start().
struct termios gSaved;
volatile sig_atomic_t gActive = 0;
volatile sig_atomic_t gResized = 0;
int gOutFd = 1;
int gInFd = 0;
int gWakePipe[2] = {-1, -1};
constexpr char kRestore[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";
constexpr char kEnter[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";

void restoreTerminal() {
  if (!gActive) return;
  gActive = 0;
  ssize_t ignored = ::write(gOutFd, kRestore, sizeof kRestore - 1);
  (void)ignored;
  ::tcsetattr(gInFd, TCSAFLUSH, &gSaved);
}

void onFatalSignal(int sig) {
  restoreTerminal();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void onResize(int) {
  gResized = 1;
  if (gWakePipe[1] >= 0) {
    char b = 1;
    ssize_t ignored = ::write(gWakePipe[1], &b, 1);
    (void)ignored;
  }
}

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE,
                                 SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

}  // namespace

TerminalFace::TerminalFace() = default;

TerminalFace::~TerminalFace() { stop(); }

bool TerminalFace::start(std::ostream& err) {
  in_ = STDIN_FILENO;
  out_ = STDOUT_FILENO;
  if (::tcgetattr(in_, &gSaved) != 0) {
    err << "zor: can't use this terminal: " << std::strerror(errno) << "\n";
    return false;
  }
  gInFd = in_;
  gOutFd = out_;
  if (gWakePipe[0] < 0 && ::pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    err << "zor: can't set up the terminal\n";
    return false;
  }
  struct termios raw = gSaved;
  cfmakeraw(&raw);
  raw.c_lflag |= ISIG;  // Ctrl-C ends the run at once
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw.c_oflag |= OPOST | ONLCR;
  for (int sig : kFatalSignals) {
    struct sigaction sa{};
    sa.sa_handler = onFatalSignal;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
  }
  struct sigaction wa{};
  wa.sa_handler = onResize;
  sigemptyset(&wa.sa_mask);
  ::sigaction(SIGWINCH, &wa, nullptr);
  if (::tcsetattr(in_, TCSAFLUSH, &raw) != 0) {
    err << "zor: can't put the terminal in raw mode\n";
    return false;
  }
  gActive = 1;
  started_ = true;
  std::atexit(restoreTerminal);
  write(kEnter);
  renderer_.invalidate();
  if (const char* sb = std::getenv("ZOR_SOFT_BLINK"); sb && *sb == '1') renderer_.setSoftBlink(true);
  return true;
}

void TerminalFace::stop() {
  if (!started_) return;
  started_ = false;
  restoreTerminal();
  for (int sig : kFatalSignals) ::signal(sig, SIG_DFL);
  ::signal(SIGWINCH, SIG_DFL);
}

TerminalSize TerminalFace::querySize() const {
  struct winsize ws{};
  if (::ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    return TerminalSize{ws.ws_row, ws.ws_col};
  }
  return TerminalSize{25, 80};
}

void TerminalFace::write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(out_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

void TerminalFace::draw(const Screen& screen) {
  if (gResized) {
    gResized = 0;
    renderer_.invalidate();
  }
  frame_.clear();
  renderer_.render(screen, querySize(), frame_, blinkOn_);
  if (!frame_.empty()) write(frame_);
}

void TerminalFace::present(const Screen& screen) { draw(screen); }

void TerminalFace::readInput() {
  char buf[256];
  for (;;) {
    ssize_t n = ::read(in_, buf, sizeof buf);
    if (n > 0) {
      decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)));
      if (n < static_cast<ssize_t>(sizeof buf)) return;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) throw ScriptEnded{};  // the terminal went away
    return;
  }
}

void TerminalFace::waitInput(int timeoutMs) {
  struct pollfd fds[2] = {{in_, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
  int rc = ::poll(fds, 2, timeoutMs);
  if (rc <= 0) return;
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (::read(gWakePipe[0], drain, sizeof drain) > 0) {
    }
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) readInput();
}

Key TerminalFace::waitKey(const Screen& screen) {
  using Clock = std::chrono::steady_clock;
  auto lastBlink = Clock::now();
  for (;;) {
    if (auto k = decoder_.next()) return *k;
    draw(screen);
    int timeout = -1;
    if (decoder_.pending()) timeout = 50;
    bool soft = renderer_.softBlink() && AnsiRenderer::hasBlink(screen);
    if (soft) timeout = timeout < 0 ? 250 : timeout;
    bool hadPending = decoder_.pending();
    waitInput(timeout);
    if (hadPending && !decoder_.hasKey()) decoder_.timeout();
    if (soft && Clock::now() - lastBlink >= std::chrono::milliseconds(500)) {
      blinkOn_ = !blinkOn_;
      lastBlink = Clock::now();
    }
  }
}

std::optional<Key> TerminalFace::pollKey(const Screen& screen) {
  if (auto k = decoder_.next()) return k;
  draw(screen);
  waitInput(0);
  if (decoder_.pending() && !decoder_.hasKey()) {
    waitInput(50);
    if (!decoder_.hasKey()) decoder_.timeout();
  }
  return decoder_.next();
}

void TerminalFace::beep() { write("\a"); }

void TerminalFace::sleepFor(std::chrono::milliseconds ms, const Screen& screen) {
  draw(screen);
  auto until = std::chrono::steady_clock::now() + ms;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    struct pollfd fd = {gWakePipe[0], POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left.count())) > 0) {
      char drain[64];
      while (::read(gWakePipe[0], drain, sizeof drain) > 0) {
      }
      draw(screen);
    }
  }
}

}  // namespace zor
