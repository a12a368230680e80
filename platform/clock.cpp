/*
 * Turns calendar times into text and back, and draws repeatable random numbers from a seed. The
 * date text, the time text and the seconds count all start from now(), so a frozen clock holds the
 * three still together.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>

namespace zor {

std::optional<std::tm> Clock::parse(std::string_view text) {
  int y, mo, d, h, mi, s;
  char tail = 0;
  std::string t(text);
  // The tail field catches text after the seconds: a full time alone fills 6 fields, one more
  // character makes it 7 and the text is refused.
  if (std::sscanf(t.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
    return std::nullopt;
  }
  if (y < 1900 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 ||
      mi < 0 || s < 0) {
    return std::nullopt;
  }
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so year 2000 is stored as 100 and March as
  // 2.
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return tm;
}

std::string Clock::format(const std::tm& at) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", at.tm_year + 1900, at.tm_mon + 1, at.tm_mday,
                at.tm_hour, at.tm_min, at.tm_sec);
  return buf;
}

std::tm Clock::now() const {
  if (fixed_) return *fixed_;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string Clock::dateText() const {
  std::tm tm = now();
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return buf;
}

std::string Clock::timeText() const {
  std::tm tm = now();
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

double Clock::secondsSinceMidnight() const {
  std::tm tm = now();
  double frac = 0;
  // std::tm stops at whole seconds, so a running clock takes its milliseconds from system_clock. A
  // frozen one adds no fraction: 06:30:15 gives 21600 + 1800 + 15 = 23415 on each call.
  if (!fixed_) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    frac = static_cast<double>(ms % 1000) / 1000.0;
  }
  return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + frac;
}

double Random::next() {
  // splitmix64: 53 random bits give a double on [0, 1).
  state_ += 0x9E3779B97F4A7C15ull;
  unsigned long long z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Dropping 11 of the 64 bits leaves 53, which a double holds exactly, so scaling by 1/2^53
  // cannot round up to 1.
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace zor
