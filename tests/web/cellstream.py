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
        else:
            raise AssertionError("unknown message " + message)
        return m

    def screen_text(self):
        """The screen in the --screen form."""
        return "".join("".join(row) + "\n" for row in self.chars)

    def attr_text(self):
        """The attributes in the --attrs form."""
        return "".join("".join("%02X" % a for a in row) + "\n" for row in self.attrs)
