// The pictures: the screen as a DOS screen shows it, 80 x 25 cells of 8 x 16
// pixels (640 x 400) in the code page 437 font of font/cp437-8x16.bin and the
// VGA palette. A blinking cell is drawn in its visible phase and the cursor is
// left out. Like every face it reads the one screen the console routines
// write.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace zor::picture {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
inline constexpr int kWidth = Screen::kCols * kGlyphWidth;    // 640
inline constexpr int kHeight = Screen::kRows * kGlyphHeight;  // 400

// The font, built in: 256 glyphs of 16 rows, glyph b at bytes 16 b to
// 16 b + 15, one byte a row, the leftmost pixel the most significant bit.
const std::array<std::uint8_t, 256 * kGlyphHeight>& font();
// True where glyph ch has ink (x 0-7 from the left, y 0-15 from the top).
bool ink(std::uint8_t ch, int x, int y);

// The DOS colour (0-15) of every pixel, row by row from the top left.
std::vector<std::uint8_t> colors(const Screen& screen);

// The screen as a PNG file: a 16-colour palette image of 640 x 400.
std::string png(const Screen& screen);

// Writes the screen's PNG to path, replacing a file there atomically; a
// failure throws DeviceError and leaves the old file as it was.
void write(const Screen& screen, const std::filesystem::path& path);

// The file name of the picture of a screen that waited for a key after
// `keys` keys (as the trace numbers the screens): key-0017.png.
std::string traceName(int keys);

}  // namespace zor::picture
