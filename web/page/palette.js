// The sixteen DOS colours as a VGA screen shows them, [red, green, blue] by
// colour number: the foreground is attr & 15, the background (attr >> 4) & 7.
// The same values as the pictures and the terminal writer use (a test holds
// them to those).
export const PALETTE = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], // black, blue, green, cyan
  [170, 0, 0], [170, 0, 170], [170, 85, 0], [170, 170, 170], // red, magenta, brown, light grey
  [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], // dark grey, light blue, green, cyan
  [255, 85, 85], [255, 85, 255], [255, 255, 85], [255, 255, 255], // light red, light magenta, yellow, white
];

// A colour as CSS writes it.
export function cssColour(n) {
  const [r, g, b] = PALETTE[n & 15];
  return `rgb(${r}, ${g}, ${b})`;
}
