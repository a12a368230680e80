// The classroom page: the package's 80 x 25 screen in a browser, from the
// cell stream of one session of the classroom server. Each concern is a
// module of its own: the session (socket.js), the screen (screen.js), its
// drawing (renderer.js), the keyboard (keys.js), the text mirror and the
// announcements (mirror.js), the files saved (downloads.js).
import { beep } from "./beep.js";
import { PrinterOutput, savePicture } from "./downloads.js";
import { listen } from "./keys.js";
import { TextMirror } from "./mirror.js";
import { picture, Renderer } from "./renderer.js";
import { Screen } from "./screen.js";
import { Session, sessionUrl } from "./socket.js";

const FONT = "cp437-8x16.bin";
const FONT_BYTES = 256 * 16;

const $ = (id) => document.getElementById(id);

const STATES = {
  connecting: { text: "Connecting to the classroom server…" },
  open: { text: "" },
  ended: { text: "The session has ended.", again: "New session" },
  refused: { text: "The classroom server could not start a session", again: "Try again" },
  lost: { text: "The connection to the classroom server was lost.", again: "Reconnect" },
};

async function loadFont() {
  const response = await fetch(FONT);
  if (!response.ok) throw new Error(`the screen font ${FONT} is missing (${response.status})`);
  const font = new Uint8Array(await response.arrayBuffer());
  if (font.length !== FONT_BYTES) throw new Error(`the screen font ${FONT} is not ${FONT_BYTES} bytes`);
  return font;
}

// The page's padding on either side, and that with the gaps between the
// screen and the rows below it (style.css).
const PADDING = 24;
const GAPS = 60;

// The CSS pixels the screen may take: the window less the rows below it.
function room() {
  const below = $("tools").offsetHeight + $("status").offsetHeight;
  return { width: document.documentElement.clientWidth - PADDING, height: innerHeight - below - GAPS };
}

function showStatus(state, detail) {
  const { text, again } = STATES[state];
  $("status-text").textContent = detail ? `${text}: ${detail}` : text;
  $("reconnect").hidden = !again;
  if (again) $("reconnect").textContent = again;
  $("stop").disabled = state !== "open";
  $("frame").classList.toggle("closed", state !== "open" && state !== "connecting");
}

function textPanel(canvas) {
  const panel = $("text-panel");
  const toggle = $("as-text");
  const show = (open) => {
    panel.hidden = !open;
    toggle.setAttribute("aria-expanded", String(open));
    $("copy-status").textContent = "";
    (open ? $("screen-text") : canvas).focus();
  };
  toggle.addEventListener("click", () => show(panel.hidden));
  $("close-text").addEventListener("click", () => show(false));
  $("copy-text").addEventListener("click", async () => {
    const text = $("screen-text").textContent;
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      // Without the clipboard (a page not served over HTTPS), the lines are
      // selected for the reader to copy.
      getSelection().selectAllChildren($("screen-text"));
      $("copy-status").textContent = "The lines are selected: copy them with the browser's Copy.";
      return;
    }
    $("copy-status").textContent = "Copied the 25 lines.";
  });
}

async function start() {
  let font;
  try {
    font = await loadFont();
  } catch (e) {
    $("status-text").textContent = `The page can't show the screen: ${e.message}.`;
    return;
  }
  const canvas = $("screen");
  const screen = new Screen();
  const renderer = new Renderer(canvas, $("frame"), font, screen, room);
  const mirror = new TextMirror($("screen-text"), $("announce"));
  const printer = new PrinterOutput();

  const session = new Session(sessionUrl(location), {
    onMessage(m) {
      if (m.t === "frame") {
        const rows = screen.apply(m);
        renderer.update();
        mirror.update(screen, rows, m.wait === true);
      } else if (m.t === "beep") {
        beep();
      } else if (m.t === "print") {
        printer.add(m.text);
        $("printer").disabled = false;
      }
    },
    onState(state, detail) {
      showStatus(state, detail);
      renderer.fit();
    },
  });

  listen(canvas, (line) => session.send(line));
  // What Ctrl-C does on a terminal: the run ends at once.
  $("stop").addEventListener("click", () => {
    session.send("{CTRL-C}");
    canvas.focus();
  });
  $("reconnect").addEventListener("click", () => {
    mirror.reset();
    session.connect();
    canvas.focus();
  });
  $("save-picture").addEventListener("click", () => {
    savePicture(picture(screen, font));
    canvas.focus();
  });
  $("printer").addEventListener("click", () => {
    printer.save();
    canvas.focus();
  });
  textPanel(canvas);

  session.connect();
  canvas.focus();
}

start();
