// A PNG file read back as its pixels, with libpng, for the tests of the
// pictures.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace zor::test {

struct Rgb8 {
  int r, g, b;
  bool operator==(const Rgb8&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Rgb8& c) {
    return os << c.r << "," << c.g << "," << c.b;
  }
};

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row
  std::string error;              // why it could not be read
  Rgb8 at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

inline PngPixels readPng(const std::string& bytes) {
  PngPixels out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    out.error = image.message;
    return out;
  }
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    out.error = image.message;
    out.rgb.clear();
  }
  return out;
}

// The sixteen DOS colours as a VGA shows them.
inline constexpr std::array<Rgb8, 16> kVgaColors = {{
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};

// The pixels of a cell (1-based row and column) are the glyph's ink in one
// colour and the rest in the other.
inline void expectCell(const PngPixels& p, int row, int col, std::uint8_t ch, Rgb8 ink, Rgb8 paper) {
  for (int y = 0; y < picture::kGlyphHeight; ++y) {
    for (int x = 0; x < picture::kGlyphWidth; ++x) {
      const Rgb8 want = picture::ink(ch, x, y) ? ink : paper;
      ASSERT_EQ(p.at((col - 1) * 8 + x, (row - 1) * 16 + y), want)
          << "cell " << row << "," << col << " pixel " << x << "," << y;
    }
  }
}

}  // namespace zor::test
