// The VGA palette: the sixteen DOS colours as the screen shows them, for
// every face that shows colours as values (the terminal writer's direct and
// 256-colour modes, the pictures, the classroom page).
#pragma once

namespace zor {

struct Rgb {
  int r, g, b;
};

constexpr Rgb kVga[16] = {
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},    // black, blue, green, cyan
    {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},  // red, magenta, brown, light grey
    {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},   // dark grey, light blue, green, cyan
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},  // light red, light magenta, yellow, white
};

}  // namespace zor
