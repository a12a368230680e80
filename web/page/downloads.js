// What the page saves: the screen as a picture, and what the session
// printed, as files the browser downloads.

// The time in a file name: 2026-01-05-100000.
export function stamp(date) {
  const two = (n) => String(n).padStart(2, "0");
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}-` +
    `${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}`;
}

function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// Saves a canvas as a PNG of its own size.
export function savePicture(canvas, now = new Date()) {
  canvas.toBlob((blob) => download(blob, `zor-screen-${stamp(now)}.png`), "image/png");
}

// What the session printed, as the printer got it (CR LF line ends), kept
// for the page's life: a new session adds to it.
export class PrinterOutput {
  constructor() {
    this.parts = [];
  }

  add(text) {
    this.parts.push(text);
  }

  save(now = new Date()) {
    download(new Blob(this.parts, { type: "text/plain;charset=utf-8" }), `zor-printer-${stamp(now)}.txt`);
  }
}
