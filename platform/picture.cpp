/*
 * Turns the screen's cells into a palette image in stages, with no state kept between calls.
 * colors() expands each cell into pixels holding DOS colour numbers, png() has libpng encode them,
 * and write() stores the result. The colour numbers double as palette indexes, so kVga must stay
 * in DOS colour order.
 */
#include "platform/picture.h"

#include <png.h>

#include <cstdio>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/font_data.h"
#include "platform/vga_palette.h"

namespace zor::picture {

const std::array<std::uint8_t, 256 * kGlyphHeight>& font() { return kFontGlyphs; }

bool ink(std::uint8_t ch, int x, int y) { return (kFontGlyphs[ch * kGlyphHeight + y] >> (7 - x)) & 1; }

std::vector<std::uint8_t> colors(const Screen& screen) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(kWidth) * kHeight);
  for (int r = 0; r < Screen::kRows; ++r) {
    for (int c = 0; c < Screen::kCols; ++c) {
      const Cell cell = screen.cells()[r * Screen::kCols + c];
      // The attribute's blink bit is left aside: the visible phase.
      const std::uint8_t fg = cell.attr & 0x0F;
      // Bits 4-6 only: 0x1E and 0x9E both give background 1 and foreground 14.
      const std::uint8_t bg = (cell.attr >> 4) & 0x07;
      for (int y = 0; y < kGlyphHeight; ++y) {
        // Top left pixel of this glyph row: r = 1, c = 2, y = 3 gives (16 + 3) * 640 + 16 = 12176.
        std::uint8_t* px = &out[(static_cast<std::size_t>(r) * kGlyphHeight + y) * kWidth + c * kGlyphWidth];
        for (int x = 0; x < kGlyphWidth; ++x) px[x] = ink(cell.ch, x, y) ? fg : bg;
      }
    }
  }
  return out;
}

std::string png(const Screen& screen) {
  const std::vector<std::uint8_t> pixels = colors(screen);
  std::uint8_t palette[16 * 3];
  for (int i = 0; i < 16; ++i) {
    palette[3 * i] = static_cast<std::uint8_t>(kVga[i].r);
    palette[3 * i + 1] = static_cast<std::uint8_t>(kVga[i].g);
    palette[3 * i + 2] = static_cast<std::uint8_t>(kVga[i].b);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  // The row stride of 0 passed below means rows without gaps, as colors() lays them out.
  png_alloc_size_t size = 0;
  std::string out;
  // The first call measures, the second writes.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, palette)) {
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, palette)) out.clear();
    out.resize(size);
  }
  if (out.empty()) {
    std::string reason = image.message;
    png_image_free(&image);
    throw DeviceError(failure::kPathAccess, reason);
  }
  return out;
}

void write(const Screen& screen, const std::filesystem::path& path) {
  // Encoded before the writer exists, so an exception from png() leaves path untouched.
  const std::string bytes = png(screen);
  TextWriter file(path, path.filename().string(), nullptr);
  file.writeBytes(bytes);
  file.close();
}

std::string traceName(int keys) {
  char name[32];
  // Four digits are a minimum: 17 gives key-0017.png, 12345 gives key-12345.png, so names sort by
  // number only up to 9999.
  std::snprintf(name, sizeof name, "key-%04d.png", keys);
  return name;
}

}  // namespace zor::picture
