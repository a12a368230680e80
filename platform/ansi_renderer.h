// Our ANSI writer: the bytes that bring a terminal from the frame it shows to
// the screen as it is now, sending only the cells and colour changes that
// differ. Bright foregrounds are SGR 90-97 (never bold); blink is SGR 5, or,
// in soft-blink mode, blinking cells are drawn in their background colour in
// the off phase.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/screen.h"

namespace zor {

struct TerminalSize {
  int rows = 25;
  int cols = 80;
  bool operator==(const TerminalSize&) const = default;
};

class AnsiRenderer {
 public:
  // Appends to out what the terminal needs; blinkOn is the soft-blink phase.
  void render(const Screen& screen, TerminalSize size, std::string& out, bool blinkOn = true);
  // The next frame is drawn in full (after a resize or a redraw request).
  void invalidate() { valid_ = false; }
  void setSoftBlink(bool on) {
    softBlink_ = on;
    valid_ = false;
  }
  bool softBlink() const { return softBlink_; }
  // True when the screen has blinking cells (soft blink then needs a timer).
  static bool hasBlink(const Screen& screen);

 private:
  struct Pen {
    int fg = -1;
    int bg = -1;
    bool blink = false;
  };
  void setPen(std::string& out, int fg, int bg, bool blink);
  void moveTo(std::string& out, int row, int col);
  void drawSurround(const Screen& screen, TerminalSize size, std::string& out);

  bool valid_ = false;
  bool softBlink_ = false;
  bool lastBlinkOn_ = true;
  TerminalSize size_{};
  int top_ = 0;
  int left_ = 0;
  int border_ = -1;
  bool tooSmall_ = false;
  std::array<Cell, Screen::kRows * Screen::kCols> shown_{};
  Pen pen_{};
  int curRow_ = -1;
  int curCol_ = -1;
  bool cursorShown_ = false;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
};

// The ANSI colour number of a DOS colour (0-7).
int ansiColor(int dosColor);

}  // namespace zor
