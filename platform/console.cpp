/*
 * Turns a pause count into milliseconds and has the face wait.
 */
#include "platform/console.h"

namespace zor {

void Console::pause(int count) {
  if (count <= 0) return;
  double ms = count * kPauseMsPerCount * pauseScale_;
  // Adding 0.5 rounds to the nearest: count 3 at scale 1 waits 2 ms.
  face_->sleepFor(std::chrono::milliseconds(static_cast<long long>(ms + 0.5)), screen_);
}

}  // namespace zor
