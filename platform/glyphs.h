// The code page 437 glyphs the screens draw their frames, blocks, marks and
// key pictures with, by name, and a way to spell a stretch of them:
//
//   glyph::text({glyph::singleTopLeft, {glyph::singleHorizontal, 11}, glyph::singleTopRight})
//
// gives the 13 bytes of "┌───────────┐".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zor::glyph {

// Single lines.
inline constexpr std::uint8_t singleHorizontal = 196;   // ─
inline constexpr std::uint8_t singleVertical = 179;     // │
inline constexpr std::uint8_t singleTopLeft = 218;      // ┌
inline constexpr std::uint8_t singleTopRight = 191;     // ┐
inline constexpr std::uint8_t singleBottomLeft = 192;   // └
inline constexpr std::uint8_t singleBottomRight = 217;  // ┘
inline constexpr std::uint8_t singleLeftTee = 195;      // ├ (on a left edge)
inline constexpr std::uint8_t singleRightTee = 180;     // ┤
inline constexpr std::uint8_t singleTopTee = 194;       // ┬
inline constexpr std::uint8_t singleBottomTee = 193;    // ┴
inline constexpr std::uint8_t singleCross = 197;        // ┼

// Double lines.
inline constexpr std::uint8_t doubleHorizontal = 205;   // ═
inline constexpr std::uint8_t doubleVertical = 186;     // ║
inline constexpr std::uint8_t doubleTopLeft = 201;      // ╔
inline constexpr std::uint8_t doubleTopRight = 187;     // ╗
inline constexpr std::uint8_t doubleBottomLeft = 200;   // ╚
inline constexpr std::uint8_t doubleBottomRight = 188;  // ╝
inline constexpr std::uint8_t doubleLeftTee = 204;      // ╠
inline constexpr std::uint8_t doubleRightTee = 185;     // ╣
inline constexpr std::uint8_t doubleTopTee = 203;       // ╦
inline constexpr std::uint8_t doubleBottomTee = 202;    // ╩
inline constexpr std::uint8_t doubleCross = 206;        // ╬

// Where single lines meet double ones: a double edge with a single line
// leaving it, and the two crossings.
inline constexpr std::uint8_t doubleTopSingleTee = 209;     // ╤
inline constexpr std::uint8_t doubleBottomSingleTee = 207;  // ╧
inline constexpr std::uint8_t doubleLeftSingleTee = 199;    // ╟
inline constexpr std::uint8_t doubleRightSingleTee = 182;   // ╢
inline constexpr std::uint8_t singleLeftDoubleTee = 198;    // ╞ (a single edge, a double line leaving it)
inline constexpr std::uint8_t singleRightDoubleTee = 181;   // ╡
inline constexpr std::uint8_t doubleHorizontalSingleCross = 216;  // ╪
inline constexpr std::uint8_t doubleVerticalSingleCross = 215;    // ╫

// Blocks and shades.
inline constexpr std::uint8_t fullBlock = 219;        // █
inline constexpr std::uint8_t upperHalfBlock = 223;   // ▀
inline constexpr std::uint8_t lowerHalfBlock = 220;   // ▄
inline constexpr std::uint8_t leftHalfBlock = 221;    // ▌
inline constexpr std::uint8_t rightHalfBlock = 222;   // ▐ (also the blinking mark of the editors)
inline constexpr std::uint8_t lightShade = 176;       // ░
inline constexpr std::uint8_t mediumShade = 177;      // ▒
inline constexpr std::uint8_t darkShade = 178;        // ▓
inline constexpr std::uint8_t smallSquare = 254;      // ■

// Arrows and pointers.
inline constexpr std::uint8_t arrowUp = 24;        // ↑
inline constexpr std::uint8_t arrowDown = 25;      // ↓
inline constexpr std::uint8_t arrowRight = 26;     // →
inline constexpr std::uint8_t arrowLeft = 27;      // ←
inline constexpr std::uint8_t pointerRight = 16;   // ►
inline constexpr std::uint8_t pointerLeft = 17;    // ◄
inline constexpr std::uint8_t pointerUp = 30;      // ▲
inline constexpr std::uint8_t pointerDown = 31;    // ▼

// Others.
inline constexpr std::uint8_t bullet = 249;        // ∙
inline constexpr std::uint8_t middleDot = 250;     // ·
inline constexpr std::uint8_t identical = 240;     // ≡
inline constexpr std::uint8_t house = 127;         // ⌂
inline constexpr std::uint8_t greaterOrEqual = 242;  // ≥
inline constexpr std::uint8_t sun = 15;            // ☼

// A glyph, or count copies of it.
struct Run {
  Run(std::uint8_t code, int count = 1) : code(code), count(count) {}  // NOLINT: a glyph is a run of one
  std::uint8_t code;
  int count;
};

// The bytes of the runs one after the other.
inline std::string text(std::initializer_list<Run> runs) {
  std::string out;
  for (const Run& r : runs) {
    if (r.count > 0) out.append(static_cast<std::size_t>(r.count), static_cast<char>(r.code));
  }
  return out;
}

// The key pictures of the help panels: ENTER "◄─┘" and the left and right
// arrow keys "◄- -►".
inline std::string enterKey() { return text({pointerLeft, singleHorizontal, singleBottomRight}); }
inline std::string leftRightKeys() { return text({pointerLeft}) + "- -" + text({pointerRight}); }

}  // namespace zor::glyph
