// The three ways a program ends, each travelling as an exception to the
// dispatcher: a hand-over to the next program, the end of the run, and the
// platform's error stop. A leaf: anything may include it.
#pragma once

#include <string>

namespace zor {

// Thrown by a hand-over; only the dispatcher catches it.
struct HandOver {
  std::string program;
};

// Thrown to end the run without a hand-over.
struct EndRun {};

// The platform's error stop: a failure that no handling took care of.
struct ErrorStop {
  int code = 0;
  int statement = 0;
};

}  // namespace zor
