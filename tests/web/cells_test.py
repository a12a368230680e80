#!/usr/bin/env python3
"""The cell stream of the built zor (zor --cells): the screen it leaves after
every key is the --screen and --attrs of a headless run of the same keys, for
every road of bench/roads; lines that are not keys are ignored; the printer's
pages, the beep and the pauses come through; the end of the input ends the
run at once; a long session of random key lines keeps its memory.

ZOR_BINARY names the zor to test, ZOR_SOURCE_DIR the project."""
import concurrent.futures
import glob
import os
import random
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cellstream  # noqa: E402

ZOR = os.environ.get("ZOR_BINARY", "build/zor")
SOURCE = os.environ.get("ZOR_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
CLOCK = "2026-01-05 10:00:00"
START = ["N", "{ENTER}", "{ENTER}", "N", "{ENTER}"]  # no set-up changes, the notices, no charts
# The options menu of descriptive statistics, run before a problem is there:
# the "enter data" flash beeps and pauses.
TO_FLASH = START + ["2", "{ENTER}", "7", "{ENTER}"]


def road(name):
    with open(os.path.join(SOURCE, "bench", "roads", name), encoding="utf-8") as f:
        return cellstream.key_lines(f.read())


class Session:
    """zor --cells in a home of its own, fed key lines."""

    def __init__(self, home, printer=True):
        args = [ZOR, "--cells", "--home", home, "--clock", CLOCK]
        if printer:
            args += ["--printer", os.path.join(home, "printer.txt")]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.page = cellstream.Page()
        self.buffer = b""

    def send(self, lines):
        self.proc.stdin.write("".join(line + "\n" for line in lines).encode("utf-8"))
        self.proc.stdin.flush()

    def message(self, timeout=10):
        """The next message, decoded and applied to the page; None at the end."""
        deadline = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no message within %s s" % timeout)
            r, _, _ = select.select([self.proc.stdout], [], [], left)
            if r:
                data = os.read(self.proc.stdout.fileno(), 65536)
                if not data:
                    return None
                self.buffer += data
        line, self.buffer = self.buffer.split(b"\n", 1)
        return self.page.take(line.decode("utf-8"))

    def until_wait(self, timeout=10):
        while True:
            m = self.message(timeout)
            if m is None or (m["t"] == "frame" and m.get("wait")):
                return m

    def finish(self):
        """Ends the input; the messages up to the end, the exit status and
        standard error."""
        self.proc.stdin.close()
        messages = []
        while (m := self.message()) is not None:
            messages.append(m)
        return messages, self.proc.wait(10), self.close()

    def close(self):
        """Standard error; the pipes closed."""
        err = self.proc.stderr.read().decode("utf-8", "replace")
        self.proc.stdout.close()
        self.proc.stderr.close()
        return err


def run_all(home, lines, printer=True):
    """The whole run of the lines at once: the screens of every wait (by keys
    taken), the page at the end, exit status and standard error."""
    s = Session(home, printer)
    s.send(lines)
    s.proc.stdin.close()
    waits = {}
    while (m := s.message()) is not None:
        if m["t"] == "frame" and m.get("wait"):
            waits[m["keys"]] = (s.page.screen_text(), s.page.attr_text())
    err = s.close()
    return waits, s.page, s.proc.wait(10), err


def headless(home, lines):
    """--screen and --attrs of a headless run of the lines."""
    os.makedirs(home)
    keys = os.path.join(home, "keys")
    with open(keys, "w", encoding="utf-8") as f:
        f.write("".join(lines))
    screen, attrs = os.path.join(home, "screen"), os.path.join(home, "attrs")
    subprocess.run([ZOR, "--home", os.path.join(home, "h"), "--keys", keys, "--clock", CLOCK, "--printer",
                    os.path.join(home, "printer.txt"), "--screen", screen, "--attrs", attrs], check=True)
    with open(screen, encoding="utf-8") as a, open(attrs, encoding="utf-8") as b:
        return a.read(), b.read()


class CellStream(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zor-cells-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def test_every_road_leaves_after_each_key_the_screen_of_a_headless_run(self):
        roads = sorted(glob.glob(os.path.join(SOURCE, "bench", "roads", "*.keys")))
        self.assertTrue(roads)
        for r in roads:
            name = os.path.basename(r)
            lines = road(name)
            waits, page, status, err = run_all(self.path(name), lines)
            self.assertEqual((status, err), (0, ""), name)
            self.assertTrue(page.ended, name)
            self.assertEqual(sorted(waits), list(range(len(waits))), name + ": one wait after every key")
            self.assertEqual(page.keys, len(lines), name + ": every key was taken")
            with concurrent.futures.ThreadPoolExecutor(8) as pool:
                ends = {n: pool.submit(headless, self.path("%s-%d" % (name, n)), lines[:n]) for n in waits}
            for n, (screen, attrs) in waits.items():
                expected = ends[n].result()
                self.assertEqual(screen, expected[0], "%s after %d keys" % (name, n))
                self.assertEqual(attrs, expected[1], "%s after %d keys" % (name, n))
            self.assertEqual((page.screen_text(), page.attr_text()), headless(self.path(name + "-all"), lines),
                             name + " at the end")

    def test_lines_that_are_not_keys_are_ignored(self):
        lines = road("dsta_small.keys")
        junk = ["{NOSUCHKEY}", "{", "{ENTER", "", "{CLOCK 2020-01-01 10:00:00}", "x" * 5000, "\u20ac",
                "{CTRL-1}", "}{", "\ufffd\ufffd"]
        mixed = []
        for i, line in enumerate(lines):
            mixed += [junk[i % len(junk)], line]
        clean = run_all(self.path("clean"), lines)
        dirty = run_all(self.path("dirty"), mixed)
        self.assertEqual((dirty[2], dirty[3]), (0, ""))
        self.assertEqual(dirty[1].screen_text(), clean[1].screen_text())
        self.assertEqual(dirty[1].attr_text(), clean[1].attr_text())
        self.assertEqual(dirty[1].keys, len(lines))
        # Raw bytes that are no UTF-8 at all, on a line of their own.
        s = Session(self.path("bytes"))
        s.proc.stdin.write(b"\xff\xfe\x00\x01\n\x80\n")
        s.send(START)
        messages, status, err = s.finish()
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(s.page.keys, len(START))

    def test_several_keys_on_one_line_are_typed_in_turn(self):
        one = run_all(self.path("one"), START + ["2", "{ENTER}"])
        many = run_all(self.path("many"), ["N{ENTER}{ENTER}", "N{ENTER}2{ENTER}"])
        self.assertEqual(many[1].screen_text(), one[1].screen_text())
        self.assertIn("PROGRAM OPTIONS MENU", many[1].screen_text())
        self.assertEqual(many[1].keys, 7)

    def test_the_printers_pages_come_in_the_stream(self):
        lines = road("dsta_100.keys")
        waits, page, status, err = run_all(self.path("stream"), lines, printer=False)
        self.assertEqual((status, err), (0, ""))
        headless(self.path("file"), lines)
        with open(self.path("file/printer.txt"), "rb") as f:
            printed = f.read()
        self.assertGreater(len(printed), 1000)
        self.assertEqual(page.printed, printed.decode("cp437"))

    def test_a_beep_and_a_pause_that_a_key_ends(self):
        s = Session(self.path("flash"))
        s.send(TO_FLASH)
        kinds = []
        while True:
            m = s.message()
            kinds.append(m["t"])
            if "E N T E R    D A T A" in s.page.screen_text():
                break
        self.assertIn("beep", kinds)
        # The flash stays for its pause, unless a key comes.
        start = time.monotonic()
        time.sleep(0.2)
        self.assertIn("E N T E R    D A T A", s.page.screen_text())
        s.send(["{ESC}"])
        m = s.until_wait()
        self.assertLess(time.monotonic() - start, 1.0, "the key ended the pause")
        self.assertNotIn("E N T E R    D A T A", s.page.screen_text())
        self.assertEqual(m["keys"], len(TO_FLASH))
        messages, status, err = s.finish()
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(messages[-1], {"t": "end"})

    def test_the_end_of_the_input_ends_the_run_at_once_even_in_a_pause(self):
        s = Session(self.path("gone"))
        s.send(TO_FLASH)
        while "E N T E R    D A T A" not in s.page.screen_text():
            s.message()
        start = time.monotonic()
        messages, status, err = s.finish()
        self.assertLess(time.monotonic() - start, 1.0)
        self.assertEqual((status, err), (0, ""))

    def test_ctrl_c_ends_the_run_at_once_as_on_a_terminal(self):
        s = Session(self.path("stop"))
        s.send(START)
        while s.until_wait()["keys"] < len(START):
            pass
        menu = s.page.screen_text()
        s.send(["{CTRL-C}", "1", "{ENTER}"])  # at the main menu
        start = time.monotonic()
        while (m := s.message()) is not None:
            last = m
        self.assertLess(time.monotonic() - start, 1.0)
        self.assertEqual(last, {"t": "end"})
        self.assertEqual(s.proc.wait(10), 0)
        self.assertEqual(s.close(), "")
        self.assertEqual((s.page.keys, s.page.screen_text()), (len(START), menu), "no key typed after it")

    @unittest.skipIf(os.environ.get("ZOR_SANITIZED") == "1", "a sanitizer keeps freed memory in quarantine")
    def test_ten_thousand_random_key_lines_keep_the_memory_of_a_hundred(self):
        # Into the table editor of a descriptive-statistics problem of 100
        # values; then keys that edit, move and type there, and lines that are
        # no keys at all.
        into_table = TO_FLASH[:-2] + ["1", "{ENTER}", "R", "{ENTER}", "1", "0", "0", "{ENTER}", "X", "{ENTER}",
                                      "Y", "{ENTER}"]
        alphabet = list("0123456789.-") + ["{UP}", "{DOWN}", "{LEFT}", "{RIGHT}", "{HOME}", "{END}", "{PGUP}",
                                           "{PGDN}", "{BS}", "{ENTER}", "{ENTER}", "{NOPE}", "{", "", "zz{"]
        rng = random.Random(35)

        def peak(count):
            lines = into_table + [rng.choice(alphabet) for _ in range(count)]
            kb, page, status, err = self.typed_run(self.path("mem%d" % count), lines)
            self.assertEqual((status, err), (0, ""))
            taken = sum(1 for line in lines if cellstream_key(line))
            self.assertEqual(page.keys, taken, "the session took every key")
            self.assertIn("Press F", page.screen_text(), "still in the table editor")
            return kb

        small, large = peak(100), peak(10000)
        self.assertLess(large, small * 1.1, "peak resident KB: %d after 100 lines, %d after 10,000" % (small, large))

    def typed_run(self, home, lines):
        """Types the lines as a quick typist would, a key whenever the screen
        has changed (so that a pause ends at the next key); then the peak
        resident memory of zor in KB, the page, the exit status and standard
        error."""
        s = Session(home)
        pending = list(reversed(lines))

        def next_key():
            # Lines that are no keys get no answer: they go with the next key.
            batch = [pending.pop()]
            while pending and not cellstream_key(batch[-1]):
                batch.append(pending.pop())
            s.send(batch)

        next_key()
        peak = None
        while (m := s.message()) is not None:
            if m["t"] != "frame":
                continue
            if pending:
                next_key()
            elif m.get("wait") and peak is None:
                peak = peak_memory(s.proc.pid)
                s.proc.stdin.close()
        return peak, s.page, s.proc.wait(10), s.close()


def peak_memory(pid):
    """The peak resident memory of a process in KB."""
    with open("/proc/%d/status" % pid) as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))


def cellstream_key(line):
    """Whether a line of the memory test's alphabet is a key."""
    return line not in ("{NOPE}", "{", "", "zz{")


if __name__ == "__main__":
    unittest.main()
