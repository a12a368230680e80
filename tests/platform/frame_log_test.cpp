// The frame log: what is written is read back as the same screens, one frame
// for each change, and a damaged log is refused with its line.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/frame_log.h"

namespace zor {
namespace {

bool sameFrame(const Screen& a, const Screen& b) {
  if (a.cells() != b.cells() || a.border() != b.border() || a.cursorVisible() != b.cursorVisible()) return false;
  return !a.cursorVisible() || (a.row() == b.row() && a.col() == b.col());
}

TEST(FrameLog, FramesComeBackAsTheyWereDrawn) {
  std::vector<Screen> drawn;
  Screen s;
  s.setColors(14, 1);
  s.setBorder(3);
  s.clear();
  s.print(" Z.O.R.  -  Statistics");
  drawn.push_back(s);
  s.locate(25, 78);
  s.setColors(30, 4);  // blinking, into the last cells
  s.print("\xDE\xFF\x01");
  drawn.push_back(s);
  s.locate(12, 40);
  s.showCursor(true);  // only the cursor changes
  drawn.push_back(s);
  s.locate(12, 41);
  drawn.push_back(s);
  s.showCursor(false);
  s.setBorder(12);  // only the border changes
  drawn.push_back(s);

  std::ostringstream out;
  FrameLog log(out);
  for (const Screen& d : drawn) {
    log.add(d);
    log.add(d);  // the same again is no new frame
  }
  EXPECT_EQ(log.frames(), 5);
  std::istringstream in(out.str());
  std::string error;
  const auto frames = readFrameLog(in, error);
  ASSERT_TRUE(frames) << error;
  ASSERT_EQ(frames->size(), drawn.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(sameFrame((*frames)[i], drawn[i])) << "frame " << i;
}

TEST(FrameLog, ADamagedLineIsRefusedWithItsNumber) {
  for (const char* bad : {"frame x -", "frame 0 3", "frame 0 - 12:20", "frame 0 - 2000:2007", "frame 0 - a:2007",
                          "picture 0 -"}) {
    std::istringstream in(std::string("frame 0 -\n") + bad + "\n");
    std::string error;
    EXPECT_FALSE(readFrameLog(in, error)) << bad;
    EXPECT_EQ(error, "line 2 is not a frame") << bad;
  }
}

}  // namespace
}  // namespace zor
