// The headless face: keys from a key script, nothing drawn; the screen can be
// written out as text, attributes and a trace of every screen that waited for
// a key, as text and as pictures.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/console.h"

namespace zor {

class HeadlessFace : public Face {
 public:
  explicit HeadlessFace(std::vector<Key> keys = {}) : keys_(std::move(keys)) {}

  void addKeys(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  void setTrace(std::ostream* trace) { trace_ = trace; }
  // A picture of every screen at which a program waited for a key, in the
  // folder dir, named by the keys used so far (key-0017.png).
  void setPictureTrace(std::filesystem::path dir) { pictureDir_ = std::move(dir); }
  // The picture that could not be written and why ("DIR/key-0003.png (Disk
  // full)"); empty while all were. No picture is written after it.
  const std::string& pictureFailure() const { return pictureFailure_; }
  int keysUsed() const { return static_cast<int>(next_); }
  bool keysLeft() const { return next_ < keys_.size(); }
  int beeps() const { return beeps_; }

  void present(const Screen&) override {}
  Key waitKey(const Screen& screen) override;
  std::optional<Key> pollKey(const Screen& screen) override;
  void beep() override { ++beeps_; }
  void sleepFor(std::chrono::milliseconds, const Screen&) override {}
  void setPasteMarks(bool on) override { pasteMarks_ = on; }
  bool pasteMarks() const { return pasteMarks_; }

 private:
  void trace(const Screen& screen);

  std::vector<Key> keys_;
  std::size_t next_ = 0;
  std::ostream* trace_ = nullptr;
  std::filesystem::path pictureDir_;
  std::string pictureFailure_;
  int beeps_ = 0;
  bool pasteMarks_ = false;
};

// 25 lines of exactly 80 characters (code page 437 shown as Unicode), LF ends.
std::string screenText(const Screen& screen);
// 25 lines of 80 two-digit upper-case hex attribute bytes, LF ends.
std::string attributeText(const Screen& screen);
// One row's characters as UTF-8 (80 characters).
std::string rowText(const Screen& screen, int row);

}  // namespace zor
