// The screen as text, for those who do not see the canvas: a text mirror of
// the 25 lines (shown by "Screen as text", and copied from there), and a
// live region that announces the lines that changed since it last spoke, so
// that a screen reader reads what a key brought, not the whole screen.
import { ROWS } from "./screen.js";

// Frames that come without a wait (a report drawn in steps, a message shown
// for a pause) are announced once they have settled this long.
const SETTLE_MS = 150;

// What a line says: box drawing, blocks and shades are the screen's
// decoration, not its words.
export function spoken(line) {
  return line.replace(/[\u2500-\u259f]/g, " ").replace(/\s+/g, " ").trim();
}

export class TextMirror {
  // text: the element that holds the 25 lines; live: the live region.
  constructor(text, live) {
    this.text = text;
    this.live = live;
    this.said = new Array(ROWS + 1).fill("");
    this.changed = new Set();
    this.timer = 0;
  }

  // The screen after a frame that changed the rows given; wait: the package
  // now waits for a key.
  update(screen, rows, wait) {
    this.text.textContent = screen.text();
    for (const r of rows) this.changed.add(r);
    clearTimeout(this.timer);
    if (wait) this.announce(screen);
    else this.timer = setTimeout(() => this.announce(screen), SETTLE_MS);
  }

  announce(screen) {
    const lines = [];
    for (const r of [...this.changed].sort((a, b) => a - b)) {
      const words = spoken(screen.line(r));
      if (words !== this.said[r] && words !== "") lines.push(words);
      this.said[r] = words;
    }
    this.changed.clear();
    if (lines.length === 0) return;
    const said = lines.map((words) => {
      const p = document.createElement("p");
      p.textContent = words;
      return p;
    });
    this.live.replaceChildren(...said);
  }

  // A new session starts from a blank screen: everything it shows is news.
  reset() {
    this.said.fill("");
  }
}
