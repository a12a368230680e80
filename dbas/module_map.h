// The map of the quick-review viewer: the instruction box in the middle and,
// clockwise around it from the top, the box that leaves the viewer and the
// boxes of the eleven modules that have a quick review.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/modules.h"

namespace zor::dbas {

struct MapBox {
  int row = 0;     // the top frame line
  int col = 0;     // the left frame line
  int width = 0;   // both frame lines included
  int height = 0;  // both frame lines included
  // One text to an inner row, each exactly width - 2 long: the right frame
  // line is printed straight after it.
  std::vector<std::string> texts;
  Module module = Module::None;
};

inline constexpr int kMapBoxes = 13;  // box 0, the instructions, and boxes 1-12
inline constexpr int kExitBox = 1;

// The boxes 0-12; box 0's texts are built from the prompt suffix.
std::array<MapBox, kMapBoxes> moduleMap(const std::string& promptSuffix);

}  // namespace zor::dbas
