// A session written down as a key script while it runs: every key a program
// gets is appended to the recording in the key script notation before the
// program acts on it, and handed to the system at once, so a session that
// ends by Ctrl-C, a closed window or a crash leaves every key up to that
// moment. The recording starts with the CLOCK line of the session's start
// time; the clock stands still at that time while the session runs, so the
// replay's report headings and random seeds are the session's.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/console.h"

namespace zor {

class KeyRecorder : public Face {
 public:
  // Opens the recording and writes its CLOCK line: a new file, or with
  // replace an existing one written over. Nothing when it can't be opened or
  // written, with the system's error number in error (EEXIST: the file is
  // there and replace was not asked for).
  static std::unique_ptr<KeyRecorder> open(Face& inner, const std::filesystem::path& file, bool replace,
                                           const std::string& startTime, int& error);
  ~KeyRecorder() override;
  KeyRecorder(const KeyRecorder&) = delete;
  KeyRecorder& operator=(const KeyRecorder&) = delete;

  void present(const Screen& screen) override { inner_->present(screen); }
  Key waitKey(const Screen& screen) override;
  std::optional<Key> pollKey(const Screen& screen) override;
  void beep() override { inner_->beep(); }
  void sleepFor(std::chrono::milliseconds ms, const Screen& screen) override { inner_->sleepFor(ms, screen); }
  void setPasteMarks(bool on) override { inner_->setPasteMarks(on); }

  // Why the recording stopped before the session did (a key the notation
  // can't write, a failed write); empty while it is whole. The run is ended
  // at that key, as if the machine were switched off.
  const std::string& failure() const { return failure_; }
  int keysRecorded() const { return keys_; }

 private:
  KeyRecorder(Face& inner, int fd, std::filesystem::path file) : inner_(&inner), fd_(fd), file_(std::move(file)) {}
  bool append(const std::string& text);
  Key record(Key k);

  Face* inner_;
  int fd_;
  std::filesystem::path file_;
  std::string failure_;
  int keys_ = 0;
};

}  // namespace zor
