// The clock: time of day and date texts. It can stand still at a given time.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zor {

class Clock {
 public:
  Clock() = default;
  // Parses "YYYY-MM-DD HH:MM:SS"; nullopt when the text is not such a time.
  static std::optional<std::tm> parse(std::string_view text);
  // The "YYYY-MM-DD HH:MM:SS" text of a time, as parse reads it.
  static std::string format(const std::tm& at);
  void freeze(const std::tm& at) { fixed_ = at; }

  std::tm now() const;
  std::string dateText() const;  // "MM-DD-YYYY"
  std::string timeText() const;  // "HH:MM:SS"
  double secondsSinceMidnight() const;

 private:
  std::optional<std::tm> fixed_;
};

// A uniform random generator on [0, 1) that can be seeded with a whole number.
class Random {
 public:
  explicit Random(unsigned long long seed = 0x5EED) : state_(seed) {}
  void seed(unsigned long long s) { state_ = s; }
  double next();

 private:
  unsigned long long state_;
};

}  // namespace zor
