// Draws the screen on a canvas of 640 x 400 pixels, as a VGA text screen
// shows it: 8 x 16 cells in the code page 437 font, the sixteen colours,
// blinking characters and the blinking underline cursor. The canvas is shown
// at a whole number of device pixels a pixel, so it stays crisp at any zoom.
import { byteOf } from "./cp437.js";
import { PALETTE, cssColour } from "./palette.js";
import { COLS, ROWS } from "./screen.js";

export const CELL_W = 8;
export const CELL_H = 16;
export const WIDTH = COLS * CELL_W;
export const HEIGHT = ROWS * CELL_H;
// The cursor's scan lines in a cell (those of the VGA's text mode).
const CURSOR_LINES = [13, 14];
// The VGA's blink: the cursor changes every 8 frames of its 70 a second,
// blinking characters every 16.
const TICK_MS = (8 * 1000) / 70;
// The border around the screen, in the screen's pixels.
const BORDER = 8;

// Draws every cell of the screen into the image data. blinkOn: blinking
// characters in their visible phase; cursorOn: the cursor drawn where it
// shows.
export function paint(image, screen, font, { blinkOn = true, cursorOn = false } = {}) {
  const px = image.data;
  const cursor = screen.cursor;
  const cursorAt = cursorOn && cursor.visible ? (cursor.row - 1) * COLS + cursor.col - 1 : -1;
  for (let at = 0; at < ROWS * COLS; at++) {
    const attr = screen.attrs[at];
    const bg = PALETTE[(attr >> 4) & 7];
    const fg = attr & 128 && !blinkOn ? bg : PALETTE[attr & 15];
    const glyph = byteOf(screen.chars[at]) * CELL_H;
    const x0 = (at % COLS) * CELL_W;
    const y0 = Math.floor(at / COLS) * CELL_H;
    for (let y = 0; y < CELL_H; y++) {
      // The cursor is a bar in the cell's own foreground colour.
      const underline = at === cursorAt && CURSOR_LINES.includes(y);
      const bits = underline ? 0xff : font[glyph + y];
      const ink = underline ? PALETTE[attr & 15] : fg;
      let p = ((y0 + y) * WIDTH + x0) * 4;
      for (let x = 0; x < CELL_W; x++, p += 4) {
        const c = (bits >> (7 - x)) & 1 ? ink : bg;
        px[p] = c[0];
        px[p + 1] = c[1];
        px[p + 2] = c[2];
        px[p + 3] = 255;
      }
    }
  }
}

// The screen as a picture, on a canvas of its own: blinking characters
// shown, the cursor left out (as the package's own pictures are).
export function picture(screen, font) {
  const canvas = document.createElement("canvas");
  canvas.width = WIDTH;
  canvas.height = HEIGHT;
  const ctx = canvas.getContext("2d");
  const image = ctx.createImageData(WIDTH, HEIGHT);
  paint(image, screen, font, { blinkOn: true, cursorOn: false });
  ctx.putImageData(image, 0, 0);
  return canvas;
}

// The largest whole number of device pixels a screen pixel that fits the
// room (in CSS pixels), at least one.
export function scaleFor(roomWidth, roomHeight, dpr) {
  const fit = Math.min((roomWidth * dpr) / (WIDTH + 2 * BORDER), (roomHeight * dpr) / (HEIGHT + 2 * BORDER));
  return Math.max(1, Math.floor(fit));
}

export class Renderer {
  // canvas: the 640 x 400 canvas; frame: the element around it, painted in
  // the border colour; room(): the CSS pixels the screen may take.
  constructor(canvas, frame, font, screen, room) {
    this.canvas = canvas;
    this.frame = frame;
    this.font = font;
    this.screen = screen;
    this.room = room;
    canvas.width = WIDTH;
    canvas.height = HEIGHT;
    this.ctx = canvas.getContext("2d");
    this.image = this.ctx.createImageData(WIDTH, HEIGHT);
    this.phase = 0; // ticks of the blink clock
    this.pending = false;
    this.still = matchMedia("(prefers-reduced-motion: reduce)");
    this.still.addEventListener("change", () => this.update());
    setInterval(() => this.tick(), TICK_MS);
    addEventListener("resize", () => this.fit());
    this.watchDensity();
    this.fit();
    this.draw();
  }

  // Draws the screen at the next animation frame (once, however many
  // frames came before it).
  update() {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.draw();
    });
  }

  draw() {
    // Without motion (the reader's setting) nothing blinks: blinking
    // characters and the cursor are shown steadily.
    const still = this.still.matches;
    const blinkOn = still || this.phase % 4 < 2;
    const cursorOn = still || this.phase % 2 === 0;
    paint(this.image, this.screen, this.font, { blinkOn, cursorOn });
    this.ctx.putImageData(this.image, 0, 0);
    this.frame.style.backgroundColor = cssColour(this.screen.border);
  }

  tick() {
    this.phase = (this.phase + 1) % 4;
    const blinking = this.screen.cursor.visible || this.screen.attrs.some((a) => a & 128);
    if (blinking && !this.still.matches) this.update();
  }

  // A window moved to a screen of another pixel density is sized again
  // (zooming fires a resize as well).
  watchDensity() {
    const density = matchMedia(`(resolution: ${devicePixelRatio || 1}dppx)`);
    density.addEventListener("change", () => {
      this.fit();
      this.watchDensity();
    }, { once: true });
  }

  // Sizes the screen to a whole number of device pixels a pixel.
  fit() {
    const dpr = devicePixelRatio || 1;
    const { width, height } = this.room();
    const scale = scaleFor(width, height, dpr);
    this.canvas.style.width = `${(WIDTH * scale) / dpr}px`;
    this.canvas.style.height = `${(HEIGHT * scale) / dpr}px`;
    this.frame.style.padding = `${(BORDER * scale) / dpr}px`;
  }
}
