/*
 * Sends frames through two terminal writers and measures what each puts out, in bytes and in
 * write() calls. A frame goes from a Peer through write() into the slave end of its
 * pseudo-terminal, while a thread on the master end reads it away and adds up the bytes. The
 * definition of write() at the bottom tallies calls by descriptor in one locked map, which
 * Peer::writes() looks up. The reader runs behind the writer, so byte totals are meant to be taken
 * after settle().
 */
#include "bench/peers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <sys/syscall.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/ansi_renderer.h"
#include "platform/cp437.h"

// Must come before the curses header, which declares cchar_t, setcchar and mvwadd_wch only when
// wide characters are asked for.
#define NCURSES_WIDECHAR 1
#ifdef ZOR_NCURSESW_HEADER
#include <ncursesw/curses.h>
#else
#include <curses.h>
#endif

namespace zor::bench {

namespace {

// write() calls per descriptor: every write() of the process comes here,
// ncurses' too, and goes on to the system.
std::mutex gWritesLock;
std::map<int, long long> gWrites;

}  // namespace

long long Peer::writes() const {
  std::lock_guard<std::mutex> lock(gWritesLock);
  auto it = gWrites.find(outputFd());
  return it == gWrites.end() ? 0 : it->second;
}

CountingPty::CountingPty(int rows, int cols) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
  slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) throw std::runtime_error("no pty slave");
  struct winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ::ioctl(master_, TIOCSWINSZ, &ws);
  struct termios t{};
  ::tcgetattr(slave_, &t);
  ::cfmakeraw(&t);  // as the terminal face has it: nothing added on the way
  ::tcsetattr(slave_, TCSANOW, &t);
  // Started last, once master_ is set. Without this draining the pseudo-terminal's buffer would
  // fill up and the writers would block.
  reader_ = std::thread([this] {
    char buf[65536];
    while (!stop_.load()) {
      struct pollfd fd = {master_, POLLIN, 0};
      // The 20 ms timeout lets the loop look at stop_ again when nothing arrives.
      if (::poll(&fd, 1, 20) <= 0) continue;
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) bytes_ += n;
    }
  });
}

CountingPty::~CountingPty() {
  stop_ = true;
  // Joined before the descriptors are closed, as the thread still polls and reads master_.
  reader_.join();
  ::close(slave_);
  ::close(master_);
}

void CountingPty::settle() const {
  // No count is -1, so at least one 10 ms pause passes before two equal readings can end the wait.
  long long last = -1;
  for (;;) {
    long long now = bytes_.load();
    if (now == last) return;
    last = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

OurWriter::OurWriter(ColorDepth depth, const TerminalSequences& sequences, const std::vector<int>& tabStops) {
  renderer_.setColorDepth(depth);
  renderer_.setSequences(sequences);
  renderer_.setTabStops(tabStops);
}

void OurWriter::frame(const Screen& screen) {
  buf_.clear();
  renderer_.render(screen, TerminalSize{Screen::kRows, Screen::kCols}, buf_);
  const char* p = buf_.data();
  std::size_t n = buf_.size();
  // The system may take only part of the buffer; each further round counts as another write()
  // call.
  while (n > 0) {
    ssize_t w = ::write(pty_.slave(), p, n);
    if (w <= 0) break;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

namespace {

// ncurses as a careful terminal face would use it: the terminal's default
// colours kept (use_default_colors), the cells that changed since the last
// frame put into stdscr, then one refresh.
class NcursesWriter : public Peer {
 public:
  NcursesWriter(const std::string& term, ColorDepth depth) {
    // Duplicates, so that the fclose calls in the destructor leave the slave descriptor to
    // CountingPty, which closes it itself.
    out_ = ::fdopen(::dup(pty_.slave()), "w");
    in_ = ::fdopen(::dup(pty_.slave()), "r");
    screen_ = ::newterm(term.c_str(), out_, in_);
    if (!screen_) throw std::runtime_error("ncurses has no " + term);
    ::set_term(screen_);
    ::raw();
    ::noecho();
    ::nonl();
    ::typeahead(-1);  // update in full, never wait for input
    ::curs_set(0);
    ::leaveok(stdscr, TRUE);
    ::start_color();
    ::use_default_colors();
    static constexpr short kCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                         COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    const bool palette = depth != ColorDepth::Sixteen && COLORS >= 256;
    auto color = [&](int dos) {
      // DOS and curses number colours differently: DOS 12 gives 12 & 7 = 4, COLOR_RED (1), plus 8
      // for bright, so 9.
      return static_cast<short>(palette ? paletteIndexOf(dos) : kCurses[dos & 7] + (dos & 8));
    };
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 8; ++bg) ::init_pair(static_cast<short>(pair(fg, bg)), color(fg), color(bg));
    }
  }
  // pty_ belongs to the base class and outlives this body, so what endwin sends is still read.
  ~NcursesWriter() override {
    ::endwin();
    ::delscreen(screen_);
    std::fclose(out_);
    std::fclose(in_);
  }
  const char* name() const override { return "ncurses"; }
  int outputFd() const override { return ::fileno(out_); }

  void frame(const Screen& screen) override {
    const auto& cells = screen.cells();
    for (int i = 0; i < Screen::kRows * Screen::kCols; ++i) {
      if (have_ && cells[i] == last_[i]) continue;
      const Cell c = cells[i];
      wchar_t text[2] = {static_cast<wchar_t>(cp437::kToUnicode[c.ch]), 0};
      if (c.ch == 0 || c.ch == 255) text[0] = L' ';
      attr_t a = (c.attr & 0x80) ? A_BLINK : A_NORMAL;
      cchar_t cc;
      ::setcchar(&cc, text, a, static_cast<short>(pair(c.attr & 15, (c.attr >> 4) & 7)), nullptr);
      mvwadd_wch(stdscr, i / Screen::kCols, i % Screen::kCols, &cc);  // the last cell reports ERR; it is set
    }
    if (screen.cursorVisible()) {
      ::leaveok(stdscr, FALSE);
      if (!cursorShown_) ::curs_set(1);
      // Screen counts rows and columns from 1, curses from 0.
      wmove(stdscr, screen.row() - 1, screen.col() - 1);
    } else {
      if (cursorShown_) ::curs_set(0);
      ::leaveok(stdscr, TRUE);
    }
    cursorShown_ = screen.cursorVisible();
    ::wrefresh(stdscr);
    last_ = cells;
    have_ = true;
  }

 private:
  // Pair 0 is reserved by curses, hence the 1. Attribute 0x1E has fg 14 and bg 1: 1 + 14 + 16 =
  // 31; the highest is 128.
  static int pair(int fg, int bg) { return 1 + fg + 16 * bg; }

  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  SCREEN* screen_ = nullptr;
  std::array<Cell, Screen::kRows * Screen::kCols> last_{};
  bool have_ = false;
  bool cursorShown_ = false;
};

}  // namespace

std::unique_ptr<Peer> makeNcursesWriter(const std::string& term, ColorDepth depth) {
  return std::make_unique<NcursesWriter>(term, depth);
}

}  // namespace zor::bench

// Every write() of the process, counted by descriptor.
extern "C" ssize_t write(int fd, const void* buf, size_t n) {
  {
    std::lock_guard<std::mutex> lock(zor::bench::gWritesLock);
    ++zor::bench::gWrites[fd];
  }
  // Goes straight to the system call, since calling write() would come back here; the lock is
  // already released, so a blocked write holds up no other thread.
  return ::syscall(SYS_write, fd, buf, n);
}
