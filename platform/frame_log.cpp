/*
 * Stores successive screens as text lines of differences and rebuilds the screens from such lines.
 * The writer compares each screen with its copy of the last one written, then updates that copy.
 * The reader applies each line to one screen carried over from line to line, so a log only makes
 * sense from its first line on and in order. Both sides start from a default-constructed Screen.
 */
#include "platform/frame_log.h"

#include <charconv>
#include <sstream>

namespace zor {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Succeeds only when the number takes up the whole text: "12" passes, "12x" and an empty text
// fail.
bool readInt(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

void FrameLog::add(const Screen& screen) {
  const auto& now = screen.cells();
  const auto& before = last_.cells();
  // Where a hidden cursor stands does not count as a change.
  const bool cursorSame = screen.cursorVisible() == lastCursor_ &&
                          (!lastCursor_ || (screen.row() == lastRow_ && screen.col() == lastCol_));
  // lastBorder_ starts at -1, so a blank first screen with border 0 is still written.
  if (now == before && cursorSame && screen.border() == lastBorder_) return;
  std::string line = "frame " + std::to_string(screen.border()) + " ";
  line += screen.cursorVisible() ? std::to_string(screen.row()) + "," + std::to_string(screen.col()) : "-";
  const int cells = static_cast<int>(now.size());
  for (int i = 0; i < cells;) {
    if (now[i] == before[i]) {
      ++i;
      continue;
    }
    // Cells 80 and 81 both changed to character 41 and attribute 07 (hex) give " 80:41074107".
    line += " " + std::to_string(i) + ":";
    for (; i < cells && !(now[i] == before[i]); ++i) {
      for (std::uint8_t b : {now[i].ch, now[i].attr}) {
        line += kHex[b >> 4];
        line += kHex[b & 15];
      }
    }
  }
  out_ << line << '\n';
  out_.flush();
  // This must follow the building of the line: before refers to the cells of last_, so copying
  // sooner would wipe out the differences.
  for (int i = 0; i < cells; ++i) last_.poke(i / Screen::kCols + 1, i % Screen::kCols + 1, now[i]);
  lastCursor_ = screen.cursorVisible();
  lastRow_ = screen.row();
  lastCol_ = screen.col();
  lastBorder_ = screen.border();
  ++frames_;
}

std::optional<std::vector<Screen>> readFrameLog(std::istream& in, std::string& error) {
  std::vector<Screen> frames;
  Screen screen;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word, border, cursor;
    auto bad = [&] {
      error = "line " + std::to_string(lineNo) + " is not a frame";
      return std::nullopt;
    };
    int borderColor = 0;
    if (!(words >> word >> border >> cursor) || word != "frame" || !readInt(border, borderColor)) return bad();
    screen.setBorder(borderColor);
    if (cursor == "-") {
      screen.showCursor(false);
    } else {
      const auto comma = cursor.find(',');
      int row = 0;
      int col = 0;
      if (comma == std::string::npos || !readInt(std::string_view(cursor).substr(0, comma), row) ||
          !readInt(std::string_view(cursor).substr(comma + 1), col)) {
        return bad();
      }
      screen.locate(row, col);
      screen.showCursor(true);
    }
    for (std::string run; words >> run;) {
      const auto colon = run.find(':');
      int index = 0;
      if (colon == std::string::npos || !readInt(std::string_view(run).substr(0, colon), index)) return bad();
      const std::string_view bytes = std::string_view(run).substr(colon + 1);
      // Each cell takes four hex digits; a run with none after the colon is accepted and changes
      // nothing.
      if (bytes.size() % 4 != 0 || index < 0) return bad();
      for (std::size_t k = 0; k < bytes.size(); k += 4, ++index) {
        int v[4];
        for (int d = 0; d < 4; ++d) v[d] = hexValue(bytes[k + static_cast<std::size_t>(d)]);
        if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0 || index >= Screen::kRows * Screen::kCols) return bad();
        // With 80 columns, index 81 is row 2, column 2, as poke counts from 1.
        screen.poke(index / Screen::kCols + 1, index % Screen::kCols + 1,
                    Cell{static_cast<std::uint8_t>(v[0] * 16 + v[1]), static_cast<std::uint8_t>(v[2] * 16 + v[3])});
      }
    }
    frames.push_back(screen);
  }
  return frames;
}

}  // namespace zor
