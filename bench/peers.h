// Two writers behind one small interface, each drawing frames into a
// pseudo-terminal of its own whose far end counts what arrives: our ANSI
// writer and an ncurses peer, both for the same TERM. The write() calls each
// makes on its terminal are counted too.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ansi_renderer.h"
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
  // The write() calls made on the terminal so far.
  long long writes() const;
  void settle() const { pty_.settle(); }

 protected:
  // The descriptor the writer writes to.
  virtual int outputFd() const = 0;
  CountingPty pty_{Screen::kRows, Screen::kCols};
};

// Our writer, with the colours TERM and COLORTERM ask for, the sequences
// TERM's entry declares and the terminal's answers (side margins, tab
// stops); what it knows of the terminal after each frame.
class OurWriter : public Peer {
 public:
  OurWriter(ColorDepth depth, const TerminalSequences& sequences, const std::vector<int>& tabStops);
  const char* name() const override { return "ours"; }
  void frame(const Screen& screen) override;
  AnsiRenderer::Known known() const { return renderer_.known(); }
  ColorDepth depth() const { return renderer_.colorDepth(); }
  const TerminalSequences& sequences() const { return renderer_.sequences(); }
  const AnsiRenderer& renderer() const { return renderer_; }
  // The bytes of the last frame.
  std::size_t lastBytes() const { return buf_.size(); }

 protected:
  int outputFd() const override { return pty_.slave(); }

 private:
  AnsiRenderer renderer_;
  std::string buf_;
};

// ncurses for TERM, in the same colours as our writer: the terminal's
// sixteen, or where it has 256 colours and ours sends the VGA palette, the
// same entries of the 256.
std::unique_ptr<Peer> makeNcursesWriter(const std::string& term, ColorDepth depth);

}  // namespace zor::bench
