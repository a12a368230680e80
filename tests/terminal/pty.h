// A pseudo-terminal for the tests: the master side is the test's (it types
// and reads what was drawn), the slave side is the terminal of the program
// under test.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace zor::test {

class Pty {
 public:
  Pty(int rows = 25, int cols = 80) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) throw std::runtime_error("no pty");
    name = ::ptsname(master);
    slave = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) throw std::runtime_error("no pty slave");
    resize(rows, cols);
    ::tcgetattr(slave, &original);
  }
  ~Pty() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
  void resize(int rows, int cols) {
    struct winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master, TIOCSWINSZ, &ws);
  }
  void type(std::string_view bytes) const {
    ssize_t n = ::write(master, bytes.data(), bytes.size());
    ASSERT_EQ(n, static_cast<ssize_t>(bytes.size()));
  }
  // What the program wrote, gathered until nothing more comes for quietMs.
  std::string output(int quietMs = 30) {
    std::string out;
    char buf[4096];
    for (;;) {
      struct pollfd fd = {master, POLLIN, 0};
      if (::poll(&fd, 1, quietMs) <= 0) break;
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    seen += out;
    return out;
  }
  struct termios now() const {
    struct termios t{};
    ::tcgetattr(slave, &t);
    return t;
  }
  bool restored() const {
    struct termios t = now();
    return t.c_lflag == original.c_lflag && t.c_iflag == original.c_iflag && t.c_oflag == original.c_oflag &&
           t.c_cflag == original.c_cflag;
  }

  int master = -1;
  int slave = -1;
  std::string name;
  struct termios original{};
  std::string seen;
};

}  // namespace zor::test
