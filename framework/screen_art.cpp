/*
 * Draws screen art from tables: for each piece it sets the pen's colours, then prints the text on
 * as many rows as the piece asks for, so later pieces overwrite earlier ones where they overlap.
 */
#include "framework/screen_art.h"

namespace zor {

namespace {

// k indexes the colour rows unchecked, so it must be 0-6. Title, and Fixed with a negative bg,
// keep whatever background is current.
void usePen(Ui& ui, const Pen& pen, int k) {
  Console& con = ui.con();
  const SharedState& s = ui.state();
  const auto at = static_cast<std::size_t>(k);
  switch (pen.role) {
    case Pen::Role::Border: con.color(s.border[at], s.background[at]); break;
    case Pen::Role::Message: con.color(s.messageColor[at], s.background[at]); break;
    case Pen::Role::Misc: con.color(s.miscColor[at], s.background[at]); break;
    case Pen::Role::Input: con.color(s.inputColor[at], s.background[at]); break;
    case Pen::Role::Title: con.color(s.titleColor); break;
    case Pen::Role::Fixed:
      if (pen.bg < 0) {
        con.color(pen.fg);
      } else {
        con.color(pen.fg, pen.bg);
      }
      break;
  }
}

}  // namespace

void drawArt(Ui& ui, std::span<const ArtPiece> art, int screenKind) {
  const int k = screenKind < 0 ? ui.kind : screenKind;
  for (const ArtPiece& piece : art) {
    usePen(ui, piece.pen, k);
    for (int r = 0; r < piece.rows; ++r) ui.con().printAt(piece.row + r, piece.col, piece.text);
  }
}

}  // namespace zor
