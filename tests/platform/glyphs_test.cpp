// The named glyphs are the characters their names say: a wrong number in the
// table would draw a wrong corner on every screen that uses it.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/glyphs.h"

namespace zor::test {
namespace {

// Each code goes through the code page table, so what is compared is the character on the screen,
// not the number. In a mixed name the first part tells the side and its line, the last part the
// branch: doubleTopSingleTee is a double top edge with a single line going down.
TEST(Glyphs, EachNameShowsItsCharacter) {
  struct Case {
    std::uint8_t code;
    char32_t shown;
  };
  using namespace glyph;
  const Case cases[] = {
      {singleHorizontal, U'─'}, {singleVertical, U'│'}, {singleTopLeft, U'┌'}, {singleTopRight, U'┐'},
      {singleBottomLeft, U'└'}, {singleBottomRight, U'┘'}, {singleLeftTee, U'├'}, {singleRightTee, U'┤'},
      {singleTopTee, U'┬'}, {singleBottomTee, U'┴'}, {singleCross, U'┼'},
      {doubleHorizontal, U'═'}, {doubleVertical, U'║'}, {doubleTopLeft, U'╔'}, {doubleTopRight, U'╗'},
      {doubleBottomLeft, U'╚'}, {doubleBottomRight, U'╝'}, {doubleLeftTee, U'╠'}, {doubleRightTee, U'╣'},
      {doubleTopTee, U'╦'}, {doubleBottomTee, U'╩'}, {doubleCross, U'╬'},
      {doubleTopSingleTee, U'╤'}, {doubleBottomSingleTee, U'╧'}, {doubleLeftSingleTee, U'╟'},
      {doubleRightSingleTee, U'╢'}, {singleLeftDoubleTee, U'╞'}, {singleRightDoubleTee, U'╡'},
      {doubleHorizontalSingleCross, U'╪'}, {doubleVerticalSingleCross, U'╫'},
      {fullBlock, U'█'}, {upperHalfBlock, U'▀'}, {lowerHalfBlock, U'▄'}, {leftHalfBlock, U'▌'},
      {rightHalfBlock, U'▐'}, {lightShade, U'░'}, {mediumShade, U'▒'}, {darkShade, U'▓'}, {smallSquare, U'■'},
      {arrowUp, U'↑'}, {arrowDown, U'↓'}, {arrowRight, U'→'}, {arrowLeft, U'←'},
      {pointerRight, U'►'}, {pointerLeft, U'◄'}, {pointerUp, U'▲'}, {pointerDown, U'▼'},
      {bullet, U'∙'}, {middleDot, U'·'}, {identical, U'≡'}, {house, U'⌂'},
  };
  for (const Case& c : cases) {
    // The cast makes the message show a number; an 8-bit code would print as a character.
    EXPECT_EQ(cp437::kToUnicode[c.code], c.shown) << "code " << int(c.code);
  }
}

// text joins single glyphs and runs given as a glyph with a count, so a corner, a run of three and
// a corner make five characters. A count of zero or below adds nothing, so a width that was worked
// out as negative draws an empty run.
TEST(Glyphs, TextSpellsRunsAndTheKeyPictures) {
  using namespace glyph;
  EXPECT_EQ(cp437::toUtf8(text({singleTopLeft, {singleHorizontal, 3}, singleTopRight})), "┌───┐");
  EXPECT_EQ(text({{fullBlock, 0}, {fullBlock, -2}}), "") << "an empty run is nothing";
  EXPECT_EQ(cp437::toUtf8(enterKey()), "◄─┘");
  EXPECT_EQ(cp437::toUtf8(leftRightKeys()), "◄- -►");
}

}  // namespace
}  // namespace zor::test
