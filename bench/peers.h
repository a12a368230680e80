// Two writers behind one small interface, each drawing frames into a
// pseudo-terminal of its own whose far end counts what arrives: our ANSI
// writer and an ncurses peer (TERM=xterm-256color).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/screen.h"

namespace zor::bench {

// A pseudo-terminal; a thread reads its far end and counts the bytes.
class CountingPty {
 public:
  CountingPty(int rows, int cols);
  ~CountingPty();
  CountingPty(const CountingPty&) = delete;
  CountingPty& operator=(const CountingPty&) = delete;

  int slave() const { return slave_; }
  long long bytes() const { return bytes_.load(); }
  // Waits until nothing more arrives.
  void settle() const;

 private:
  int master_ = -1;
  int slave_ = -1;
  std::atomic<long long> bytes_{0};
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

class Peer {
 public:
  virtual ~Peer() = default;
  virtual const char* name() const = 0;
  // Brings the terminal to the screen as it is now.
  virtual void frame(const Screen& screen) = 0;
  long long bytes() const { return pty_.bytes(); }
  void settle() const { pty_.settle(); }

 protected:
  CountingPty pty_{Screen::kRows, Screen::kCols};
};

std::unique_ptr<Peer> makeOurWriter();
std::unique_ptr<Peer> makeNcursesWriter();

}  // namespace zor::bench
