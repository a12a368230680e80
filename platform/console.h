// The console: the text screen together with the face it is shown on (a real
// terminal, or headless with a key script), the keyboard, the beep and pauses.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/keys.h"
#include "platform/screen.h"

namespace zor {

// Thrown when a headless run waits for a key and the key script has none left:
// the run stops as if the machine were switched off.
struct ScriptEnded {};

// Where the screen is shown and the keys come from.
class Face {
 public:
  virtual ~Face() = default;
  // Shows the screen as it is now.
  virtual void present(const Screen& screen) = 0;
  // Shows the screen and waits for a key, without spinning the processor.
  virtual Key waitKey(const Screen& screen) = 0;
  // A key if one is waiting, else nothing.
  virtual std::optional<Key> pollKey(const Screen& screen) = 0;
  virtual void beep() = 0;
  // Shows the screen and waits; keys typed meanwhile stay queued.
  virtual void sleepFor(std::chrono::milliseconds ms, const Screen& screen) = 0;
  // Asks the terminal to mark what is pasted into it (the paste-start and
  // paste-end keys around the text), or no longer to.
  virtual void setPasteMarks(bool on) { (void)on; }
};

class Console {
 public:
  explicit Console(Face& face) : face_(&face) {}

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Face& face() { return *face_; }

  void locate(int row, int col) { screen_.locate(row, col); }
  int row() const { return screen_.row(); }
  int col() const { return screen_.col(); }
  void color(int fg) { screen_.setForeground(fg); }
  void color(int fg, int bg) { screen_.setColors(fg, bg); }
  void background(int bg) { screen_.setBackground(bg); }
  void border(int c) { screen_.setBorder(c); }
  int foreground() const { return screen_.foreground(); }
  int backgroundColor() const { return screen_.background(); }
  void cls() { screen_.clear(); }

  // Prints without ending the line.
  void print(std::string_view bytes) { screen_.print(bytes); }
  // Prints and ends the line.
  void printLine(std::string_view bytes = {}) {
    screen_.print(bytes);
    screen_.newLine();
  }
  void newLine() { screen_.newLine(); }
  void printAt(int row, int col, std::string_view bytes) {
    screen_.locate(row, col);
    screen_.print(bytes);
  }
  // Writes a character at a cell in the current colours without moving the
  // cursor, so that column 80 and row 25 can be drawn without a wrap or a
  // scroll; a cell outside the screen is left alone.
  void putCharAt(int row, int col, std::uint8_t code) {
    if (row < 1 || row > Screen::kRows || col < 1 || col > Screen::kCols) return;
    screen_.poke(row, col, Cell{code, screen_.attribute()});
  }
  std::uint8_t charAt(int row, int col) const { return screen_.charAt(row, col); }
  std::uint8_t attrAt(int row, int col) const { return screen_.attrAt(row, col); }

  Key waitKey() { return face_->waitKey(screen_); }
  std::optional<Key> pollKey() { return face_->pollKey(screen_); }
  void present() { face_->present(screen_); }
  void setPasteMarks(bool on) { face_->setPasteMarks(on); }
  void beep() { face_->beep(); }
  // A pause of a count of empty loop passes: a count to 3000 lasts up to 1.5 s
  // and a count to 2000 up to 1 s (a key pressed on a terminal ends it).
  void pause(int count);
  static constexpr double kPauseMsPerCount = 0.5;
  void setPauseScale(double scale) { pauseScale_ = scale; }

 private:
  Face* face_;
  Screen screen_;
  double pauseScale_ = 1.0;
};

}  // namespace zor
