#include "platform/headless.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/failure.h"
#include "platform/picture.h"

namespace zor {

void HeadlessFace::trace(const Screen& screen) {
  if (trace_) *trace_ << "--- key " << next_ << "\n" << screenText(screen);
  if (!pictureDir_.empty() && pictureFailure_.empty()) {
    const std::filesystem::path path = pictureDir_ / picture::traceName(static_cast<int>(next_));
    try {
      picture::write(screen, path);
    } catch (const DeviceError& e) {
      pictureFailure_ = path.string() + " (" + failureText(e.code()) + ")";
    }
  }
}

Key HeadlessFace::waitKey(const Screen& screen) {
  trace(screen);
  if (next_ >= keys_.size()) throw ScriptEnded{};
  return keys_[next_++];
}

std::optional<Key> HeadlessFace::pollKey(const Screen& screen) {
  // A headless poll has nothing to wait for: a program that polls until a key
  // arrives gets the next key of the script, and the run ends with the script.
  return waitKey(screen);
}

std::string rowText(const Screen& screen, int row) {
  std::string out;
  for (int c = 1; c <= Screen::kCols; ++c) cp437::appendUtf8(out, cp437::kToUnicode[screen.charAt(row, c)]);
  return out;
}

std::string screenText(const Screen& screen) {
  std::string out;
  for (int r = 1; r <= Screen::kRows; ++r) {
    out += rowText(screen, r);
    out += '\n';
  }
  return out;
}

std::string attributeText(const Screen& screen) {
  std::string out;
  char buf[3];
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kCols; ++c) {
      std::snprintf(buf, sizeof buf, "%02X", screen.attrAt(r, c));
      out += buf;
    }
    out += '\n';
  }
  return out;
}

}  // namespace zor
