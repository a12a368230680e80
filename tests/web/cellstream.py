"""The cell stream seen from outside: key scripts as key lines, and a screen
kept from the frames, as the classroom page keeps it. Shared by the tests of
tests/web and the load benchmark."""
import json
import re

ROWS, COLS = 25, 80

_KEY = re.compile(r"\{\{|\{[^{}\r\n]*\}|\r\n|\n|\r|.", re.S)


def key_lines(script):
    """The key lines of a key script, one key a line (a first CLOCK line types
    nothing and is left out)."""
    if script.upper().startswith("{CLOCK "):
        script = script.split("\n", 1)[1] if "\n" in script else ""
    lines = []
    for m in _KEY.finditer(script):
        t = m.group(0)
        lines.append("{ENTER}" if t in ("\n", "\r", "\r\n") else t)
    return lines


class Page:
    """The screen as the frames leave it."""

    def __init__(self):
        self.chars = [[" "] * COLS for _ in range(ROWS)]
        self.attrs = [[7] * COLS for _ in range(ROWS)]
        self.border = None
        self.cursor = None
        self.keys = 0
        self.beeps = 0
        self.printed = ""
        self.ended = False
        self.error = None
        self.frames = 0

    def take(self, message):
        """Applies one message (a JSON line); returns it decoded."""
        m = json.loads(message)
        t = m["t"]
        if t == "frame":
            self.frames += 1
            if "fill" in m:
                self.chars = [[" "] * COLS for _ in range(ROWS)]
                self.attrs = [[m["fill"]] * COLS for _ in range(ROWS)]
            for row, col, attr, text in m["runs"]:
                assert 1 <= row <= ROWS and 1 <= col and col + len(text) - 1 <= COLS, m
                for i, ch in enumerate(text):
                    self.chars[row - 1][col - 1 + i] = ch
                    self.attrs[row - 1][col - 1 + i] = attr
            if "border" in m:
                self.border = m["border"]
            if "cursor" in m:
                self.cursor = dict(self.cursor or {}, **m["cursor"])
            self.keys = m["keys"]
        elif t == "beep":
            self.beeps += 1
        elif t == "print":
            self.printed += m["text"]
        elif t == "end":
            self.ended = True
        elif t == "error":  # from the classroom server: the session did not start
            self.error = m["text"]
        else:
            raise AssertionError("unknown message " + message)
        return m

    def screen_text(self):
        """The screen in the --screen form."""
        return "".join("".join(row) + "\n" for row in self.chars)

    def attr_text(self):
        """The attributes in the --attrs form."""
        return "".join("".join("%02X" % a for a in row) + "\n" for row in self.attrs)


class Client:
    """A session of the classroom server seen through its WebSocket (needs
    python3-websockets): key lines out, frames in, kept on a Page."""

    def __init__(self, ws):
        self.ws = ws
        self.page = Page()
        self.sent = 0  # keys sent
        self.bytes = 0  # bytes of the messages received
        self.last = None  # the last frame

    @classmethod
    async def connect(cls, url, user=None, origin=None, **kwargs):
        import websockets

        headers = {"X-Zor-User": user} if user is not None else {}
        if origin is None:  # the page's own origin, as a browser sends it
            origin = ("https://" if url.startswith("wss:") else "http://") + url.split("/")[2]
        ws = await websockets.connect(url, origin=origin, extra_headers=headers, max_size=None, **kwargs)
        return cls(ws)

    async def message(self, timeout=10):
        """The next message, decoded and applied to the page; None once the
        server has closed the connection."""
        import asyncio
        import websockets

        try:
            text = await asyncio.wait_for(self.ws.recv(), timeout)
        except websockets.ConnectionClosed:
            return None
        self.bytes += len(text.encode("utf-8"))
        m = self.page.take(text)
        if m["t"] == "frame":
            self.last = m
        return m

    async def until(self, test, timeout=10):
        """Messages until one passes the test (returned), or None at the close."""
        while True:
            m = await self.message(timeout)
            if m is None or test(m):
                return m

    async def key(self, line, timeout=10):
        """Sends one key line and waits for the first frame drawn after the
        package took it (a pause's frame or the next wait; a key sent then
        ends the pause; or the end of the run). The seconds it took."""
        import time

        self.sent += 1
        start = time.perf_counter()
        await self.ws.send(line)
        m = await self.until(lambda m: (m["t"] == "frame" and m["keys"] >= self.sent) or m["t"] == "end", timeout)
        if m is None:
            raise AssertionError("the session ended at key %d (%r)" % (self.sent, line))
        return time.perf_counter() - start

    async def type(self, lines, timeout=10):
        for line in lines:
            await self.key(line, timeout)
        return await self.settle(timeout)

    async def settle(self, timeout=10):
        """Waits until the package waits for a key after the last one sent."""
        if self.last and self.last.get("wait") and self.last["keys"] >= self.sent:
            return self.last
        return await self.until(lambda m: m["t"] == "frame" and m.get("wait") and m["keys"] >= self.sent, timeout)

    async def close(self):
        await self.ws.close()
