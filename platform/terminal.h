// The terminal face: raw mode on the controlling terminal, the alternate
// screen, our ANSI writer, keys decoded from the terminal's sequences. The
// terminal is restored on every exit and on the fatal signals.
#pragma once

#include <ostream>
#include <string>

#include "platform/ansi_renderer.h"
#include "platform/console.h"
#include "platform/key_decoder.h"

namespace zor {

class TerminalFace : public Face {
 public:
  TerminalFace();
  ~TerminalFace() override;

  // Puts the terminal in raw mode; false (with a message) when it can't.
  bool start(std::ostream& err);
  // Restores the terminal as it was.
  void stop();

  void present(const Screen& screen) override;
  Key waitKey(const Screen& screen) override;
  std::optional<Key> pollKey(const Screen& screen) override;
  void beep() override;
  void sleepFor(std::chrono::milliseconds ms, const Screen& screen) override;

 private:
  TerminalSize querySize() const;
  void draw(const Screen& screen);
  // Waits up to timeoutMs (-1 for ever) for input or a resize; reads input.
  void waitInput(int timeoutMs);
  void readInput();
  void write(const std::string& bytes);

  int in_ = 0;
  int out_ = 1;
  bool started_ = false;
  AnsiRenderer renderer_;
  KeyDecoder decoder_;
  bool blinkOn_ = true;
  std::string frame_;
};

}  // namespace zor
