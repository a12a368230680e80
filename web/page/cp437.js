// Code page 437: the byte of each character of the screen. The cell stream
// sends the characters; the renderer needs the byte to find its glyph.
import { CP437 } from "./cp437_table.js";

const bytes = new Map();
CP437.forEach((cp, byte) => bytes.set(cp, byte));

// The byte of a character of the screen (a blank for one code page 437 lacks,
// which the stream never sends).
export function byteOf(ch) {
  return bytes.get(ch.codePointAt(0)) ?? 32;
}

// Whether the character is one the package takes as a typed key: a
// printable character of the code page (the pictures of the control bytes
// and of 127 are not keys).
export function typeable(ch) {
  const byte = ch.length === 1 ? bytes.get(ch.codePointAt(0)) : undefined;
  return byte !== undefined && byte >= 32 && byte !== 127;
}
