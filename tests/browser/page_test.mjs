// The classroom page in a real browser: the system's Chromium, headless,
// driven by puppeteer-core, against web/serve on loopback. The page's screen
// is held to what the headless zor gives for the same keys: its text mirror
// to --screen, its canvas and saved pictures to the font, the VGA palette
// and --png, its printer download to --printer.
//
// Without chromium, npm or websocketd it says that the browser test is
// skipped and exits with status 77. puppeteer-core comes from the
// package-lock.json beside this file, installed with npm ci into a folder of
// the build (ZOR_BROWSER_DIR); no browser is downloaded. ZOR_BINARY names the
// zor to serve, ZOR_SOURCE_DIR the project, ZOR_CHROMIUM another browser.
import assert from "node:assert/strict";
import { execFileSync, spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

const SKIPPED = 77;
const HERE = path.dirname(fileURLToPath(import.meta.url));
const SOURCE = path.resolve(process.env.ZOR_SOURCE_DIR ?? path.join(HERE, "..", ".."));
const ZOR = path.resolve(process.env.ZOR_BINARY ?? path.join(SOURCE, "build", "zor"));
const WORK = path.resolve(process.env.ZOR_BROWSER_DIR ?? path.join(path.dirname(ZOR), "tests", "browser"));
// A sanitizer's zor reserves more address space than a session may have.
const SANITIZED = process.env.ZOR_SANITIZED === "1";
const CLOCK = "2026-01-05 10:00:00";
const START = "N\n\nN\n"; // no set-up changes, the notices, no structure charts: the main menu
// Descriptive statistics of 1, 2, 3, 4, 5 typed in as raw data named X, run,
// shown on the screen: the information entered, then the results.
const RESULTS = "N\nN\n2\n1\nR\n5\nX\nY\n1\n2\n3\n4\n5\nF\nN\n7\nN\nS\n\n";

function which(name) {
  for (const dir of (process.env.PATH ?? "").split(":")) {
    const file = path.join(dir, name);
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch {
      // not in this folder
    }
  }
  return null;
}

function skip(why) {
  console.log(`${why}: the browser test is skipped`);
  process.exit(SKIPPED);
}

const CHROMIUM = process.env.ZOR_CHROMIUM || which("chromium") || which("chromium-browser");
if (!CHROMIUM) skip("chromium is not installed (apt-get install chromium)");
const NPM = which("npm");
if (!NPM) skip("npm is not installed");
if (!which("websocketd")) skip("websocketd is not installed (apt-get install websocketd)");

// puppeteer-core as the lock file pins it, installed once for each lock.
function driver() {
  const lock = fs.readFileSync(path.join(HERE, "package-lock.json"));
  const done = path.join(WORK, "installed-package-lock.json");
  if (!fs.existsSync(done) || !fs.readFileSync(done).equals(lock)) {
    fs.mkdirSync(WORK, { recursive: true });
    for (const f of ["package.json", "package-lock.json"]) fs.copyFileSync(path.join(HERE, f), path.join(WORK, f));
    const npm = spawnSync(NPM, ["ci", "--no-audit", "--no-fund", "--loglevel=error"], { cwd: WORK, stdio: "inherit" });
    if (npm.status !== 0) {
      console.error(`npm ci could not install puppeteer-core in ${WORK}`);
      process.exit(1);
    }
    fs.writeFileSync(done, lock);
  }
  return createRequire(path.join(WORK, "package.json"))("puppeteer-core");
}

const puppeteer = driver();

// The one font and the one palette, as zor itself has them.
const FONT = fs.readFileSync(path.join(SOURCE, "font", "cp437-8x16.bin"));
const VGA = [...fs.readFileSync(path.join(SOURCE, "platform", "vga_palette.h"), "utf8")
  .matchAll(/\{(\d+), (\d+), (\d+)\}/g)].map((m) => [+m[1], +m[2], +m[3]]);
assert.equal(VGA.length, 16, "the sixteen colours of platform/vga_palette.h");

const temp = fs.mkdtempSync(path.join(os.tmpdir(), "zor-browser-"));

// A headless run of the keys: its --screen, --attrs (rows of bytes), --png
// and --printer.
let runs = 0;
function headless(keys) {
  const dir = path.join(temp, `headless-${++runs}`);
  fs.mkdirSync(dir);
  const file = (name) => path.join(dir, name);
  fs.writeFileSync(file("keys"), keys);
  execFileSync(ZOR, ["--home", file("home"), "--keys", file("keys"), "--clock", CLOCK, "--screen", file("screen"),
    "--attrs", file("attrs"), "--png", file("png"), "--printer", file("printer")]);
  const attrs = fs.readFileSync(file("attrs"), "utf8").trim().split("\n")
    .map((line) => Array.from({ length: 80 }, (_, c) => parseInt(line.slice(2 * c, 2 * c + 2), 16)));
  const printed = fs.existsSync(file("printer")) ? fs.readFileSync(file("printer"), "latin1") : "";
  return { screen: fs.readFileSync(file("screen"), "utf8"), attrs, png: fs.readFileSync(file("png")), printed };
}

async function freePort() {
  const probe = net.createServer();
  await new Promise((resolve) => probe.listen(0, "127.0.0.1", resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// web/serve on a port of its own, its run folder in a temporary folder.
class Server {
  constructor(port, ...options) {
    this.port = port;
    this.url = `http://127.0.0.1:${port}/`;
    this.tmp = fs.mkdtempSync(path.join(temp, "serve-"));
    this.options = options;
  }

  async start() {
    const limits = SANITIZED ? ["--memory", "0"] : [];
    this.proc = spawn(path.join(SOURCE, "web", "serve"),
      ["--port", String(this.port), "--zor", ZOR, ...limits, ...this.options, "--", "--clock", CLOCK],
      { env: { ...process.env, TMPDIR: this.tmp }, stdio: ["ignore", "ignore", "pipe"] });
    let errors = "";
    this.proc.stderr.on("data", (d) => (errors += d));
    const deadline = Date.now() + 10000;
    for (;;) {
      const up = await new Promise((resolve) => {
        const s = net.connect(this.port, "127.0.0.1", () => resolve(s.end() && true));
        s.on("error", () => resolve(false));
      });
      if (up) return;
      if (this.proc.exitCode !== null || Date.now() > deadline) throw new Error(`web/serve did not start: ${errors}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async stop() {
    if (!this.proc || this.proc.exitCode !== null) return;
    const ended = new Promise((resolve) => this.proc.on("exit", resolve));
    this.proc.kill("SIGTERM");
    await ended;
  }

  // The zor processes of this server's sessions.
  sessions() {
    return fs.readdirSync("/proc").filter((pid) => {
      try {
        const argv = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0");
        return argv[0] === ZOR && argv.includes("--cells") && argv[argv.indexOf("--home") + 1].startsWith(this.tmp);
      } catch {
        return false;
      }
    });
  }
}

// Runs in the page before its own scripts: records the key lines it sends
// (and, with hold, keeps them from the server), the frames it gets, the key
// events it kept from the browser, what the live region said and the tones
// it played.
function instrument(hold) {
  const t = (window.zorTest = { hold, sent: [], frames: [], keys: [], said: [], tones: 0 });
  const send = WebSocket.prototype.send;
  WebSocket.prototype.send = function (line) {
    t.sent.push(line);
    if (!t.hold) send.call(this, line);
  };
  const Socket = WebSocket;
  window.WebSocket = class extends Socket {
    constructor(...args) {
      super(...args);
      this.addEventListener("message", (e) => {
        const m = JSON.parse(e.data);
        if (m.t === "frame") t.frames.push({ keys: m.keys, wait: m.wait === true });
      });
    }
  };
  addEventListener("keydown", (e) => t.keys.push({ key: e.key, prevented: e.defaultPrevented }));
  const start = OscillatorNode.prototype.start;
  OscillatorNode.prototype.start = function (...args) {
    t.tones++;
    return start.apply(this, args);
  };
  document.addEventListener("DOMContentLoaded", () => {
    const live = document.getElementById("announce");
    new MutationObserver(() => {
      const lines = [...live.querySelectorAll("p")].map((p) => p.textContent);
      if (lines.length) t.said.push(lines);
    }).observe(live, { childList: true, subtree: true, characterData: true });
  });
}

let browser;
let server;

before(async () => {
  server = new Server(await freePort());
  await server.start();
  const root = process.getuid?.() === 0;
  browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    pipe: true,
    userDataDir: fs.mkdtempSync(path.join(temp, "profile-")),
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", ...(root ? ["--no-sandbox"] : [])],
  });
});

after(async () => {
  await browser?.close();
  await server?.stop();
  fs.rmSync(temp, { recursive: true, force: true });
});

// A page of the server, at its first screen.
async function open({ hold = false, width = 1400, height = 1000, scale = 1, at = server, headers = null } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  await page.evaluateOnNewDocument(instrument, hold);
  if (headers) await page.setExtraHTTPHeaders(headers);
  await page.goto(at.url);
  if (!headers) await page.waitForFunction(() => zorTest.frames.some((f) => f.wait));
  return page;
}

// The text mirror: the 25 lines of "Screen as text".
const mirror = (page) => page.$eval("#screen-text", (pre) => pre.textContent);

// Types a key script on the page's screen as a student would, a key at a
// time, each after the package has taken the one before.
async function type(page, keys) {
  for (const ch of keys) {
    if (ch === "\n") await page.keyboard.press("Enter");
    else await page.keyboard.type(ch);
    const sent = await page.evaluate(() => zorTest.sent.length);
    await page.waitForFunction((n) => zorTest.frames.some((f) => f.wait && f.keys >= n), {}, sent);
  }
}

// A canvas's pixels (the page's screen, or a PNG the browser decodes) as
// RGBA bytes.
async function pixels(page, png) {
  const b64 = await page.evaluate(async (data) => {
    let canvas = document.getElementById("screen");
    if (data) {
      const img = new Image();
      img.src = `data:image/png;base64,${data}`;
      await img.decode();
      canvas = new OffscreenCanvas(img.width, img.height);
      canvas.getContext("2d").drawImage(img, 0, 0);
    }
    const { width, height, data: rgba } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    let text = "";
    for (let i = 0; i < rgba.length; i += 0x8000) text += String.fromCharCode(...rgba.subarray(i, i + 0x8000));
    return { width, height, rgba: btoa(text) };
  }, png ? png.toString("base64") : null);
  return { width: b64.width, height: b64.height, rgba: Buffer.from(b64.rgba, "base64") };
}

const at = (image, x, y) => [...image.rgba.subarray((y * image.width + x) * 4, (y * image.width + x) * 4 + 3)];

// Every pixel of the cell (row, col) is its glyph's: the foreground colour
// of the attribute where the font inks it, the background elsewhere.
function assertCell(image, row, col, byte, attr, what) {
  for (let y = 0; y < 16; y++) {
    for (let x = 0; x < 8; x++) {
      const inked = (FONT[16 * byte + y] >> (7 - x)) & 1;
      const colour = inked ? VGA[attr & 15] : VGA[(attr >> 4) & 7];
      assert.deepEqual(at(image, (col - 1) * 8 + x, (row - 1) * 16 + y), colour, `${what}: pixel (${x}, ${y})`);
    }
  }
}

// Downloads of the page go to a folder of their own; the next file there.
async function downloads(page) {
  const dir = fs.mkdtempSync(path.join(temp, "downloads-"));
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
  return async () => {
    const deadline = Date.now() + 10000;
    for (;;) {
      const done = fs.readdirSync(dir).filter((f) => !f.endsWith(".crdownload"));
      if (done.length) {
        const file = path.join(dir, done[0]);
        const bytes = fs.readFileSync(file);
        fs.rmSync(file);
        return { name: done[0], bytes };
      }
      assert.ok(Date.now() < deadline, "no download came");
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  };
}

test("the first screen is the headless run's, and the screen has a name and a description", async () => {
  const page = await open();
  assert.equal(await mirror(page), headless("").screen);
  const node = await page.accessibility.snapshot({ root: await page.$("#screen") });
  assert.equal(node.role, "application");
  assert.equal(node.name, "Z.O.R. screen");
  assert.match(node.description, /25 lines of 80 characters/);
  assert.ok(await page.$eval("#screen", (c) => c === document.activeElement), "the screen has the focus");
  await page.close();
});

test("a cell's pixels are its glyph in the colours of its attribute; the border has the border colour", async () => {
  const page = await open();
  await type(page, START);
  const reference = headless(START);
  assert.equal(await mirror(page), reference.screen);
  await page.evaluate(() => new Promise(requestAnimationFrame));
  const canvas = await pixels(page);
  assert.deepEqual([canvas.width, canvas.height], [640, 400]);
  for (const [row, col, byte, what] of [
    [2, 2, 0x5a, "the Z of the title"],
    [4, 10, 0xdd, "the half block left of the menu"],
    [4, 11, 0xc9, "the menu's top left corner"],
    [4, 31, 0x4d, "the M of MAIN MENU"],
    [6, 22, 0x31, "the 1 of the first choice"],
  ]) {
    const attr = reference.attrs[row - 1][col - 1];
    assert.notEqual(attr & 0x70, 0, `${what} is on a coloured background`);
    assertCell(canvas, row, col, byte, attr, what);
  }
  // The main menu's border is light blue.
  assert.equal(await page.$eval("#frame", (f) => getComputedStyle(f).backgroundColor), `rgb(${VGA[9].join(", ")})`);
  await page.close();
});

test("keys typed on the screen go out as key lines, and the browser keeps the keys the package does not use", async () => {
  const page = await open({ hold: true });
  const chords = async (keys) => {
    const [main, ...mods] = keys.split("+").reverse();
    for (const m of mods) await page.keyboard.down(m);
    await page.keyboard.press(main);
    for (const m of mods.reverse()) await page.keyboard.up(m);
  };
  const cases = [
    // [typed, the key line sent (null: none, and the browser's default stays)]
    ["a", "a"], ["Shift+KeyA", "A"], ["7", "7"], ["Shift+BracketLeft", "{{"], ["Shift+BracketRight", "}"],
    ["Space", " "], ["Enter", "{ENTER}"], ["Escape", "{ESC}"], ["Backspace", "{BS}"], ["Tab", "{TAB}"],
    ["Shift+Tab", "{SHIFTTAB}"], ["ArrowUp", "{UP}"], ["ArrowDown", "{DOWN}"], ["ArrowLeft", "{LEFT}"],
    ["ArrowRight", "{RIGHT}"], ["Home", "{HOME}"], ["End", "{END}"], ["PageUp", "{PGUP}"], ["PageDown", "{PGDN}"],
    ["Insert", "{INS}"], ["Delete", "{DEL}"], ["F1", "{F1}"], ["F5", "{F5}"], ["F10", "{F10}"],
    ["Control+KeyA", "{CTRL-A}"], ["Control+KeyP", "{CTRL-P}"], ["Control+Shift+KeyZ", "{CTRL-Z}"],
    ["Control+BracketLeft", "{CTRL-[}"], ["Control+Backslash", "{CTRL-\\}"], ["Control+KeyC", "{CTRL-C}"],
    ["F11", null], ["F12", null], ["Alt+ArrowLeft", null], ["Alt+KeyF", null], ["Meta+KeyA", null],
    ["Control+Digit1", null], ["Control+Equal", null], ["Control+Minus", null], ["Control+Enter", null],
    ["Shift", null], ["Control", null],
  ];
  for (const [keys, line] of cases) {
    await page.evaluate(() => {
      zorTest.sent.length = 0;
      zorTest.keys.length = 0;
    });
    await chords(keys);
    const { sent, kept } = await page.evaluate(() => {
      const modifiers = ["Shift", "Control", "Alt", "Meta"];
      const main = zorTest.keys.filter((k) => !modifiers.includes(k.key));
      return { sent: zorTest.sent.slice(), kept: (main.length ? main : zorTest.keys).map((k) => k.prevented) };
    });
    assert.deepEqual(sent, line === null ? [] : [line], keys);
    assert.deepEqual(kept, [line !== null], `${keys}: kept from the browser`);
  }
  // Characters of other keyboards: those of code page 437 as typed, the
  // others not at all.
  const cdp = await page.createCDPSession();
  for (const [ch, lines] of [["é", ["é"]], ["½", ["½"]], ["€", []], ["☺", []]]) {
    await page.evaluate(() => (zorTest.sent.length = 0));
    await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: ch, text: ch });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: ch });
    assert.deepEqual(await page.evaluate(() => zorTest.sent.slice()), lines, ch);
  }
  // Keys typed on a button are the button's.
  await page.focus("#as-text");
  await page.evaluate(() => (zorTest.sent.length = 0));
  await page.keyboard.press("KeyA");
  assert.deepEqual(await page.evaluate(() => zorTest.sent.slice()), []);
  await page.close();
});

test("the descriptive-statistics road typed through the page ends on the headless results screen", async (t) => {
  const page = await open();
  const next = await downloads(page);
  await type(page, RESULTS);
  const reference = headless(RESULTS);
  assert.equal(await mirror(page), reference.screen);

  await t.test("the live region announced the results lines, not the whole screen", async () => {
    const said = await page.evaluate(() => zorTest.said.at(-1));
    // 1 to 5: mean and median 3, no mode, range 4, variance 10 / 4 = 2.5.
    assert.deepEqual(said, ["Results", "Mean: 3", "Median: 3", "Mode: none", "Range: 4", "Variance (S): 2.5000",
      "Standard Deviation (S): 1.5811"]);
  });

  await t.test("Save picture gives the PNG of the screen, 640 x 400, the title row in the title colour", async () => {
    await page.click("#save-picture");
    const { name, bytes } = await next();
    assert.match(name, /^zor-screen-\d{4}-\d\d-\d\d-\d{6}\.png$/);
    const saved = await pixels(page, bytes);
    assert.deepEqual([saved.width, saved.height], [640, 400]);
    // The title, "ZOR-Descriptive Statistics", in yellow on cyan.
    const title = "ZOR-Descriptive Statistics";
    for (let col = 1; col <= title.length; col++) {
      assert.equal(reference.attrs[0][col - 1], 0x3e);
      assertCell(saved, 1, col, title.charCodeAt(col - 1), 0x3e, `the title's column ${col}`);
    }
    const png = await pixels(page, reference.png);
    assert.ok(saved.rgba.equals(png.rgba), "every pixel as zor --png draws it");
    assert.ok(await page.$eval("#screen", (c) => c === document.activeElement), "the screen has the focus again");
  });

  await t.test("Printer output downloads the pages the session printed", async () => {
    assert.ok(await page.$eval("#printer", (b) => b.disabled), "nothing printed yet");
    const printing = RESULTS + "\nP\nP\n"; // the output menu, the printer, proceed
    await type(page, "\nP\nP\n");
    await page.waitForFunction(() => !document.getElementById("printer").disabled);
    await page.click("#printer");
    const { name, bytes } = await next();
    assert.match(name, /^zor-printer-\d{4}-\d\d-\d\d-\d{6}\.txt$/);
    const text = bytes.toString("utf8");
    assert.equal(text, headless(printing).printed);
    assert.match(text, /\r\n {4}Standard Deviation \(S\): +1\.5811 +\r\n/);
  });
  await page.close();
});

test("a message shown for a pause is announced, and the beep sounds", async () => {
  const page = await open();
  await type(page, `${START}2\n7\n`); // descriptive statistics, run before a problem is there
  const said = await page.evaluate(() => zorTest.said.flat());
  assert.ok(said.includes("E N T E R D A T A"), said.join(" | "));
  assert.equal(await page.evaluate(() => zorTest.tones), 1);
  await page.close();
});

test("blinking characters blink, and stand still for a reader who wants less motion", async () => {
  const page = await open();
  await type(page, "Y\n"); // the set-up's first field, shown blinking
  const reference = headless("Y\n");
  const [row, col] = [8, 26];
  const attr = reference.attrs[row - 1][col - 1];
  assert.equal(attr & 128, 128, "the field blinks");
  const cellInked = async () => {
    const image = await pixels(page);
    let inked = false;
    for (let y = 0; y < 16; y++) for (let x = 0; x < 8; x++) {
      inked ||= at(image, (col - 1) * 8 + x, (row - 1) * 16 + y).join() === VGA[attr & 15].join();
    }
    return inked;
  };
  const samples = async () => {
    const seen = new Set();
    for (let i = 0; i < 12; i++) {
      seen.add(await cellInked());
      await new Promise((resolve) => setTimeout(resolve, 60));
    }
    return [...seen].sort();
  };
  assert.deepEqual(await samples(), [false, true], "shown and hidden in turn");
  await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 150)));
  assert.deepEqual(await samples(), [true], "shown all the time");
  await page.close();
});

test("the screen is shown at a whole number of device pixels a pixel, centred, and crisp", async () => {
  for (const [width, height, scale, expected] of [
    [1400, 1000, 1, 2], // 1376 x 880 of room: twice 656 x 416
    [1000, 700, 1, 1],
    [1000, 700, 1.25, 1], // 512 CSS pixels wide: each pixel one device pixel
    [1400, 1000, 1.5, 3],
    [500, 400, 1, 1], // too small for the screen: never less than a pixel a pixel
  ]) {
    const page = await open({ width, height, scale });
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    const box = await page.$eval("#screen", (c) => c.getBoundingClientRect().toJSON());
    const what = `${width} x ${height} at ${scale}`;
    assert.equal(Math.round(box.width * scale), 640 * expected, what);
    assert.equal(Math.round(box.height * scale), 400 * expected, what);
    if (box.width < width) assert.ok(Math.abs(box.x + box.width / 2 - width / 2) <= 1, `${what}: centred`);
    else assert.ok(box.x >= 0 && box.y >= 0, `${what}: all of it can be scrolled to`);
    if (expected > 1) {
      // The browser's picture of the screen is the canvas with each pixel a
      // square of expected x expected device pixels, nothing blurred.
      await page.evaluate(() => new Promise(requestAnimationFrame));
      const canvas = await pixels(page);
      const shot = await pixels(page, Buffer.from(await page.screenshot({
        clip: { x: box.x, y: box.y, width: box.width, height: box.height }, captureBeyondViewport: false,
      })));
      assert.deepEqual([shot.width, shot.height], [640 * expected, 400 * expected], what);
      let blurred = 0;
      for (let y = 0; y < shot.height; y += 3) {
        for (let x = 0; x < shot.width; x += 3) {
          if (at(shot, x, y).join() !== at(canvas, Math.floor(x / expected), Math.floor(y / expected)).join()) blurred++;
        }
      }
      assert.equal(blurred, 0, `${what}: device pixels unlike their screen pixel`);
    }
    await page.close();
  }
});

test("Screen as text shows the 25 lines, and copies them", async () => {
  const page = await open();
  await browser.defaultBrowserContext().overridePermissions(server.url, ["clipboard-read", "clipboard-write",
    "clipboard-sanitized-write"]);
  assert.ok(await page.$eval("#text-panel", (p) => p.hidden));
  await page.click("#as-text");
  assert.ok(await page.$eval("#text-panel", (p) => !p.hidden));
  assert.equal(await page.$eval("#as-text", (b) => b.getAttribute("aria-expanded")), "true");
  assert.ok(await page.$eval("#screen-text", (pre) => pre === document.activeElement), "the lines have the focus");
  const first = headless("").screen;
  assert.equal(await page.$eval("#screen-text", (pre) => pre.innerText), first);
  await page.click("#copy-text");
  await page.waitForFunction(() => document.getElementById("copy-status").textContent !== "");
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), first);
  // The lines follow the screen while they are shown.
  await page.focus("#screen");
  await type(page, "N\n");
  assert.equal(await page.$eval("#screen-text", (pre) => pre.innerText), headless("N\n").screen);
  await page.click("#close-text");
  assert.ok(await page.$eval("#text-panel", (p) => p.hidden));
  assert.ok(await page.$eval("#screen", (c) => c === document.activeElement), "back on the screen");
  await page.close();
});

test("Stop ends the run at once, and a new session starts at the first screen", async () => {
  const others = new Set(server.sessions());
  const page = await open();
  await type(page, START);
  const ours = server.sessions().filter((pid) => !others.has(pid));
  assert.equal(ours.length, 1, "the page's session");
  await page.click("#stop");
  await page.waitForFunction(() => document.getElementById("status-text").textContent === "The session has ended.");
  assert.deepEqual(await page.evaluate(() => zorTest.sent.at(-1)), "{CTRL-C}");
  assert.equal(await page.$eval("#reconnect", (b) => (b.hidden ? "" : b.textContent)), "New session");
  assert.ok(await page.$eval("#stop", (b) => b.disabled));
  const deadline = Date.now() + 1000;
  while (server.sessions().includes(ours[0]) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 20));
  assert.ok(!server.sessions().includes(ours[0]), "the session's zor has ended within a second");
  await page.click("#reconnect");
  await page.waitForFunction(() => zorTest.frames.filter((f) => f.keys === 0).length === 2);
  assert.equal(await mirror(page), headless("").screen);
  assert.equal(await page.$eval("#status-text", (s) => s.textContent), "");
  await page.close();
});

test("a lost connection says so, and Reconnect opens a new session", async () => {
  const page = await open();
  await type(page, START);
  await server.stop();
  await page.waitForFunction(() => !document.getElementById("reconnect").hidden);
  assert.equal(await page.$eval("#status-text", (s) => s.textContent),
    "The connection to the classroom server was lost.");
  assert.equal(await page.$eval("#status", (s) => s.getAttribute("role")), "status", "told to a screen reader");
  assert.equal(await page.$eval("#reconnect", (b) => b.textContent), "Reconnect");
  // The last screen stays, to be read and saved; keys go nowhere.
  assert.equal(await mirror(page), headless(START).screen);
  const sent = await page.evaluate(() => zorTest.sent.length);
  await page.focus("#screen");
  await page.keyboard.press("Digit1");
  assert.equal(await page.evaluate(() => zorTest.sent.length), sent);
  await server.start();
  await page.click("#reconnect");
  await page.waitForFunction(() => zorTest.frames.filter((f) => f.keys === 0).length === 2);
  assert.equal(await mirror(page), headless("").screen);
  const said = await page.evaluate(() => zorTest.said.at(-1));
  assert.ok(said.includes("INPUT/OUTPUT SET UP MENU"), "the new session's screen is announced");
  assert.equal(await page.$eval("#status-text", (s) => s.textContent), "");
  await page.close();
});

test("a session the server can't start shows why, and offers to try again", async () => {
  // A user name that could be a path, as only a proxy in front could send it.
  const homes = fs.mkdtempSync(path.join(temp, "homes-"));
  const named = new Server(await freePort(), "--homes", homes);
  await named.start();
  try {
    const page = await open({ at: named, headers: { "X-Zor-User": "../alice" } });
    await page.waitForFunction(() => !document.getElementById("reconnect").hidden);
    assert.equal(await page.$eval("#status-text", (s) => s.textContent),
      "The classroom server could not start a session: the user name is not one the classroom server takes");
    assert.equal(await page.$eval("#reconnect", (b) => b.textContent), "Try again");
    assert.deepEqual(fs.readdirSync(homes), []);
    await page.setExtraHTTPHeaders({ "X-Zor-User": "alice" });
    await page.click("#reconnect");
    await page.waitForFunction(() => zorTest.frames.some((f) => f.wait));
    assert.equal(await mirror(page), headless("").screen);
    assert.deepEqual(fs.readdirSync(homes), ["alice"]);
    await page.close();
  } finally {
    await named.stop();
  }
});
