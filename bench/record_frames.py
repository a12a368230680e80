#!/usr/bin/env python3
"""Records the frames of a road: runs zor in a pseudo-terminal of 80 x 25 with
ZOR_RECORD_FRAMES set, types the road's keys one at a time as a user would
(each after the screen has settled) and leaves the frames the terminal face
drew in a frame log.

    bench/record_frames.py build/zor bench/roads/dsta_small.keys bench/frames/dsta_small.frames

The road is a key script (the --keys notation); the run starts on a fresh
program disk with the clock standing still, so a recording is reproducible.
"""
import fcntl
import os
import pty
import re
import select
import shutil
import struct
import sys
import tempfile
import termios

KEYS = {
    "ENTER": b"\r", "ESC": b"\x1b", "BS": b"\x7f", "TAB": b"\t",
    "UP": b"\x1b[A", "DOWN": b"\x1b[B", "RIGHT": b"\x1b[C", "LEFT": b"\x1b[D",
    "HOME": b"\x1b[H", "END": b"\x1b[F", "PGUP": b"\x1b[5~", "PGDN": b"\x1b[6~",
    "INS": b"\x1b[2~", "DEL": b"\x1b[3~",
    "F1": b"\x1bOP", "F2": b"\x1bOQ", "F3": b"\x1bOR", "F4": b"\x1bOS", "F5": b"\x1b[15~",
    "F6": b"\x1b[17~", "F7": b"\x1b[18~", "F8": b"\x1b[19~", "F9": b"\x1b[20~", "F10": b"\x1b[21~",
}


def keys_of(script):
    """The bytes of each key of a key script."""
    out = []
    for m in re.finditer(r"\{\{|\{([A-Z0-9]+)\}|\n|.", script, re.S):
        t = m.group(0)
        if t == "{{":
            out.append(b"{")
        elif m.group(1):
            out.append(KEYS[m.group(1)])
        elif t == "\n":
            out.append(b"\r")
        else:
            out.append(t.encode("utf-8"))
    return out


def drain(fd, quiet):
    """Reads what the program writes until it has been quiet for quiet
    seconds; the number of bytes read."""
    total = 0
    while True:
        r, _, _ = select.select([fd], [], [], quiet)
        if not r:
            return total
        try:
            data = os.read(fd, 65536)
        except OSError:
            return total
        if not data:
            return total
        total += len(data)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    zor, road, frames = sys.argv[1:]
    keys = keys_of(open(road, encoding="utf-8").read())
    home = tempfile.mkdtemp(prefix="zor-record-")
    try:
        env = dict(os.environ, TERM="xterm-256color", ZOR_RECORD_FRAMES=os.path.abspath(frames))
        env.pop("COLORTERM", None)
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.execve(zor, [zor, "--home", home + "/home", "--printer", home + "/printer",
                            "--clock", "2024-03-01 10:00:00"], env)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        drain(fd, 0.3)
        for k in keys:
            os.write(fd, k)
            drain(fd, 0.12 if k == b"\x1b" else 0.04)
        os.kill(pid, 15)
        os.waitpid(pid, 0)
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
