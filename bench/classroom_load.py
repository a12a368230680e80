#!/usr/bin/env python3
"""The classroom server under load: web/serve on loopback and N sessions at
once, each typing a whole road (bench/roads/classroom.keys: the set-up, a
descriptive-statistics problem of 50 values typed into the table, the run,
the report paged on the screen, the chart, Exit), one key after the frame the
previous key caused, with python3-websockets.

    bench/classroom_load.py [--sessions 30] [--zor build/zor] [--no-ansi]

It prints the time from a key to the first frame it causes (median and 99th
percentile over every key of every session), the memory of each session
(its zor's peak resident memory, and the proportional set of zor and its
wrapper: what a session adds to the machine), and the bytes a key costs in the stream against the terminal
face's bytes for the same road (typed into zor in a pseudo-terminal once;
--no-ansi leaves that out). A session that fails (a refused connection, a
road that does not end where it should, a message that is no JSON) fails the
run with status 1; a time never does. Without websocketd or
python3-websockets it says so and exits with status 77."""
import argparse
import asyncio
import fcntl
import os
import pty
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE, "tests", "web"))
sys.path.insert(0, HERE)
import cellstream  # noqa: E402

ROAD = os.path.join(HERE, "roads", "classroom.keys")
CLOCK = "2026-01-05 10:00:00"


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def status(pid, field):
    with open("/proc/%d/status" % pid) as f:
        return next(int(line.split()[1]) for line in f if line.startswith(field + ":"))


def pss(pid):
    """The proportional set size in KB: the process's own pages, and its
    share of those it shares (the executable's with the other sessions)."""
    with open("/proc/%d/smaps_rollup" % pid) as f:
        return next(int(line.split()[1]) for line in f if line.startswith("Pss:"))


def session_memory(pid):
    """A session's zor: its peak resident memory, and what zor and its
    web/session wrapper add to the machine (their proportional sets)."""
    return status(pid, "VmHWM"), pss(pid) + pss(status(pid, "PPid"))


async def session(url, lines, barrier, results):
    """One student: the road up to its last key, then (when every session
    is there) the last key, Exit."""
    client = await cellstream.Client.connect(url)
    latencies = []
    for line in lines[:-1]:
        latencies.append(await client.key(line, timeout=60))
    await client.settle(60)
    await barrier.wait()  # every session's memory is read here
    await barrier.wait()
    latencies.append(await client.key(lines[-1], timeout=60))
    while await client.message(60) is not None:
        pass
    if not client.page.ended:
        raise AssertionError("the session did not end with Exit")
    if client.page.keys != len(lines):
        raise AssertionError("the session took %d keys of %d" % (client.page.keys, len(lines)))
    results.append((latencies, client.bytes))


def ansi_bytes(zor, lines):
    """The bytes the terminal face sends for the road, typed a key at a time
    into a pseudo-terminal of 80 x 25 (each once the screen has settled), as
    bench/record_frames.py types a road."""
    import record_frames

    home = tempfile.mkdtemp(prefix="zor-load-ansi-")
    try:
        env = dict(os.environ, TERM="xterm-256color")
        env.pop("COLORTERM", None)
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.execve(zor, [zor, "--home", home + "/home", "--printer", home + "/printer", "--clock", CLOCK], env)
        total = record_frames.drain(fd, 0.3)
        for key in record_frames.keys_of("".join(lines)):
            os.write(fd, key)
            total += record_frames.drain(fd, 0.03)
        os.waitpid(pid, 0)
        return total + record_frames.drain(fd, 0)
    finally:
        shutil.rmtree(home, ignore_errors=True)


async def load(args, lines):
    import serve_test  # starts web/serve; skips (77) without websocketd or python3-websockets

    work = tempfile.mkdtemp(prefix="zor-load-")
    limits = ["--memory", "0"] if serve_test.SANITIZED else []
    server = serve_test.Server(work, "--maxforks", str(args.sessions), *limits,
                               zor_options=["--clock", CLOCK])
    try:
        barrier = asyncio.Barrier(args.sessions + 1)
        results = []
        tasks = [asyncio.create_task(session(server.url, lines, barrier, results)) for _ in range(args.sessions)]

        async def watch():
            await barrier.wait()
            memory = [session_memory(pid) for pid in serve_test.sessions(server.tmp)]
            await barrier.wait()
            return memory

        watcher = asyncio.create_task(watch())
        start = time.monotonic()
        try:
            await asyncio.gather(*tasks)
        except BaseException:
            for t in tasks + [watcher]:
                t.cancel()
            raise
        memory = await watcher
        return results, memory, time.monotonic() - start
    finally:
        server.stop()
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--sessions", type=int, default=30)
    parser.add_argument("--zor", default=os.environ.get("ZOR_BINARY", os.path.join(SOURCE, "build", "zor")))
    parser.add_argument("--no-ansi", action="store_true", help="leave out the terminal face's bytes")
    args = parser.parse_args()
    os.environ["ZOR_BINARY"] = os.path.abspath(args.zor)
    os.environ.setdefault("ZOR_SOURCE_DIR", SOURCE)
    with open(ROAD, encoding="utf-8") as f:
        lines = cellstream.key_lines(f.read())

    try:
        results, memory, seconds = asyncio.run(load(args, lines))
    except Exception as e:  # noqa: BLE001 - any failure of a session fails the run
        print("classroom load: FAILED: %s: %s" % (type(e).__name__, e))
        return 1
    if len(memory) != args.sessions:
        print("classroom load: FAILED: %d sessions running at the end, not %d" % (len(memory), args.sessions))
        return 1
    latencies = [t for lat, _ in results for t in lat]
    keys = sum(len(lat) for lat, _ in results)
    stream = sum(b for _, b in results) / keys
    print("classroom load: %d sessions at once, %d keys each (%.1f s in all)" % (args.sessions, len(lines), seconds))
    print("  key to frame: median %.2f ms, 99th percentile %.2f ms, largest %.2f ms"
          % (1000 * statistics.median(latencies), 1000 * percentile(latencies, 99), 1000 * max(latencies)))
    peaks, added = [m[0] for m in memory], [m[1] for m in memory]
    print("  memory per session: zor's peak resident median %d KB, largest %d KB; with its wrapper the session"
          " adds median %d KB, largest %d KB (proportional set)"
          % (statistics.median(peaks), max(peaks), statistics.median(added), max(added)))
    line = "  bytes per key: cell stream %.0f" % stream
    if not args.no_ansi:
        ansi = ansi_bytes(os.environ["ZOR_BINARY"], lines) / len(lines)
        line += ", terminal face %.0f (%.1f times)" % (ansi, stream / ansi)
    print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
