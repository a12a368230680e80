// The 80 x 25 screen as the cell stream's frames leave it: a character and
// an attribute byte for every cell, the text cursor and the border colour.
// The renderer and the text mirror both read this one screen.
export const ROWS = 25;
export const COLS = 80;

export class Screen {
  constructor() {
    this.chars = new Array(ROWS * COLS).fill(" ");
    this.attrs = new Uint8Array(ROWS * COLS).fill(7);
    this.cursor = { row: 1, col: 1, shape: "underline", visible: false };
    this.border = 0;
    this.keys = 0; // the keys the package has taken
  }

  // Applies a frame message; the rows (1-25) it changed.
  apply(frame) {
    const rows = new Set();
    if ("fill" in frame) {
      this.chars.fill(" ");
      this.attrs.fill(frame.fill);
      for (let r = 1; r <= ROWS; r++) rows.add(r);
    }
    for (const [row, col, attr, text] of frame.runs) {
      if (row < 1 || row > ROWS || col < 1) continue;
      const end = Math.min(text.length, COLS - col + 1);
      for (let i = 0; i < end; i++) {
        const at = (row - 1) * COLS + col - 1 + i;
        this.chars[at] = text[i];
        this.attrs[at] = attr;
      }
      rows.add(row);
    }
    if (frame.cursor) Object.assign(this.cursor, frame.cursor);
    if ("border" in frame) this.border = frame.border;
    this.keys = frame.keys;
    return rows;
  }

  // A row's 80 characters.
  line(row) {
    const from = (row - 1) * COLS;
    return this.chars.slice(from, from + COLS).join("");
  }

  // The screen as 25 lines of 80 characters, each ended by a line break.
  text() {
    let out = "";
    for (let r = 1; r <= ROWS; r++) out += this.line(r) + "\n";
    return out;
  }
}
