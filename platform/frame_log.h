// A log of the frames a terminal was sent: every screen the terminal face
// drew that differed from the one before, as text, one line a frame. The
// render benchmark replays such logs recorded from real runs.
//
//   frame <border> <cursor> <run> <run> ...
//
// border is the border colour (0-15); cursor is "-" when the text cursor is
// hidden, else "row,col"; each run is "index:" followed by the hex bytes of
// consecutive cells that changed since the frame before (character, then
// attribute), index counting the cells from 0 (row 1, column 1) across the
// rows. The first frame changes what a new, blank screen holds.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace zor {

class FrameLog {
 public:
  explicit FrameLog(std::ostream& out) : out_(out) {}
  // Writes the frame when it differs from the last one written.
  void add(const Screen& screen);
  int frames() const { return frames_; }

 private:
  std::ostream& out_;
  Screen last_;
  bool lastCursor_ = false;
  int lastRow_ = 0;
  int lastCol_ = 0;
  int lastBorder_ = -1;
  int frames_ = 0;
};

// The frames of a log, or nothing (with the line in error) when a line is not
// a frame.
std::optional<std::vector<Screen>> readFrameLog(std::istream& in, std::string& error);

}  // namespace zor
