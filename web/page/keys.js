// The keyboard: a browser's key event as a key line of the cell stream, in
// the key-script notation ("a", "{ENTER}", "{F1}", "{CTRL-A}", "{{"). The
// keys the package takes are kept from the browser while the screen has the
// focus; the others (Alt and Meta combinations, Ctrl with a digit or "+" or
// "-", which zoom, F11, F12) stay the browser's.
import { typeable } from "./cp437.js";

const NAMED = {
  Enter: "{ENTER}",
  Escape: "{ESC}",
  Backspace: "{BS}",
  Tab: "{TAB}",
  ArrowUp: "{UP}",
  ArrowDown: "{DOWN}",
  ArrowLeft: "{LEFT}",
  ArrowRight: "{RIGHT}",
  Home: "{HOME}",
  End: "{END}",
  PageUp: "{PGUP}",
  PageDown: "{PGDN}",
  Insert: "{INS}",
  Delete: "{DEL}",
};
for (let n = 1; n <= 10; n++) NAMED[`F${n}`] = `{F${n}}`;

// The key line of a key event, or null for a key the package does not take.
export function keyLine(e) {
  if (e.isComposing || e.metaKey) return null;
  // AltGr, which some systems report as Ctrl and Alt together, types a
  // character.
  const altGr = (e.ctrlKey && e.altKey) || (e.getModifierState && e.getModifierState("AltGraph"));
  if (e.key.length === 1 && altGr) return typed(e.key);
  if (e.altKey) return null;
  if (e.ctrlKey) return control(e);
  if (e.key === "Tab" && e.shiftKey) return "{SHIFTTAB}";
  if (e.key in NAMED) return NAMED[e.key];
  return e.key.length === 1 ? typed(e.key) : null;
}

function typed(ch) {
  if (!typeable(ch)) return null;
  return ch === "{" ? "{{" : ch;
}

// Ctrl with a letter (by the key's place where the layout's letter is not
// Latin) or with one of [ \ ] ^ _ is a control character.
function control(e) {
  let c = e.key.length === 1 ? e.key.toUpperCase() : "";
  if (!/^[A-Z[\\\]^_]$/.test(c) && /^Key[A-Z]$/.test(e.code)) c = e.code[3];
  return /^[A-Z[\\\]^_]$/.test(c) ? `{CTRL-${c}}` : null;
}

// Sends the keys typed on the element while it has the focus.
export function listen(element, send) {
  element.addEventListener("keydown", (e) => {
    const line = keyLine(e);
    if (line === null) return;
    e.preventDefault();
    send(line);
  });
}
