// Fixed screen art as data: the frames, help panels and legends that look the
// same every time are tables of pieces, each a text at a row and column in a
// colour, drawn in the order of the table. What changes from one showing to
// the next (names, counts, the prompt suffix) is printed by the program after
// its art.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/ui.h"

namespace zor {

// The colour a piece is drawn in: a colour role of a screen kind (on the
// kind's background), the title colour on the current background, or fixed
// colours for the screens drawn before a colour scheme is in use.
struct Pen {
  enum class Role { Border, Message, Misc, Input, Title, Fixed };
  Role role = Role::Message;
  int fg = 0;   // Fixed: foreground 0-15 (+16 blinks)
  int bg = -1;  // Fixed: background 0-7, -1 keeps the current one
};

namespace pen {
inline constexpr Pen border{Pen::Role::Border};
inline constexpr Pen message{Pen::Role::Message};
inline constexpr Pen misc{Pen::Role::Misc};
inline constexpr Pen input{Pen::Role::Input};
inline constexpr Pen title{Pen::Role::Title};
constexpr Pen fixed(int fg, int bg = -1) { return Pen{Pen::Role::Fixed, fg, bg}; }
}  // namespace pen

// One piece of art: text (code page 437 bytes) at row and col, and the same
// again on the rows below when rows is more than 1 (a vertical line).
struct ArtPiece {
  int row = 1;
  int col = 1;
  Pen pen;
  std::string text;
  int rows = 1;
};

using ScreenArt = std::vector<ArtPiece>;

// Draws the pieces in order, in the roles of screenKind (the current kind
// when negative). The cursor and colours are left as the last piece left them.
void drawArt(Ui& ui, std::span<const ArtPiece> art, int screenKind = -1);

}  // namespace zor
