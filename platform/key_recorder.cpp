/*
 * Stands between a program and another Face, and writes each key to a file before handing it on.
 * Both key calls fetch from the inner Face and go through record, which turns the key into text
 * and uses append to write it. The first failure sets failure_ and throws ScriptEnded; later keys
 * then throw at once, so the file has no gap in the middle.
 */
#include "platform/key_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zor {

std::unique_ptr<KeyRecorder> KeyRecorder::open(Face& inner, const std::filesystem::path& file, bool replace,
                                               const std::string& startTime, int& error) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
  const int fd = ::open(file.c_str(), flags, 0666);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  // The recorder owns fd from here, so the early return below closes it; errno is copied out
  // before that close can change it.
  std::unique_ptr<KeyRecorder> recorder(new KeyRecorder(inner, fd, file));
  if (!recorder->append(clockLine(startTime))) {
    error = errno;
    return nullptr;
  }
  return recorder;
}

KeyRecorder::~KeyRecorder() {
  if (fd_ >= 0) ::close(fd_);
}

bool KeyRecorder::append(const std::string& text) {
  const char* p = text.data();
  std::size_t n = text.size();
  // write may take only part of the text, so the loop goes on from the first byte not taken.
  while (n > 0) {
    const ssize_t w = ::write(fd_, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

Key KeyRecorder::record(Key k) {
  if (!failure_.empty()) throw ScriptEnded{};
  const std::optional<std::string> text = scriptNotation(k);
  if (!text) {
    // keys_ counts only keys already written, so after 4 good keys the message names key 5.
    failure_ = "key " + std::to_string(keys_ + 1) + " (extended code " + std::to_string(k.scan) +
               ") has no form in a key script";
    throw ScriptEnded{};
  }
  if (!append(*text)) {
    failure_ = "key " + std::to_string(keys_ + 1) + " could not be written: " + std::strerror(errno);
    throw ScriptEnded{};
  }
  ++keys_;
  return k;
}

Key KeyRecorder::waitKey(const Screen& screen) { return record(inner_->waitKey(screen)); }

std::optional<Key> KeyRecorder::pollKey(const Screen& screen) {
  std::optional<Key> k = inner_->pollKey(screen);
  if (k) return record(*k);
  return k;
}

}  // namespace zor
