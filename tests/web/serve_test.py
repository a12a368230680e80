#!/usr/bin/env python3
"""The classroom server (web/serve behind websocketd), through its WebSocket:
one zor process and one home per connection; a temporary home removed when
the connection closes, a named user's home kept; names that could be paths
refused; no session reaches another user's home through any file dialog; the
session's limits; the options passed on; loopback only by default; the page
and its font served, from the repository and from the installed tree.

Needs websocketd and python3-websockets; without them it says so and is
skipped. ZOR_BINARY names the zor to serve, ZOR_SOURCE_DIR the project."""
import asyncio
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cellstream  # noqa: E402

try:
    import websockets
except ImportError:
    print("python3-websockets is not installed: the classroom server tests are skipped")
    sys.exit(77)
if not shutil.which("websocketd"):
    print("websocketd is not installed: the classroom server tests are skipped")
    sys.exit(77)

ZOR = os.path.abspath(os.environ.get("ZOR_BINARY", "build/zor"))
SOURCE = os.path.abspath(os.environ.get("ZOR_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")))
SERVE = os.path.join(SOURCE, "web", "serve")
# A sanitizer's zor reserves more address space than any session limit allows.
SANITIZED = os.environ.get("ZOR_SANITIZED") == "1"
START = cellstream.key_lines("N\n\nN\n")  # no set-up changes, the notices, no charts


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, proc, what):
    """Waits until the port takes connections; fails with what the process
    wrote on standard error (and log) when it ends first or takes too long."""
    deadline = time.monotonic() + 10
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), 0.2).close()
            return
        except OSError:
            if proc.poll() is not None or time.monotonic() > deadline:
                raise AssertionError(what + " did not start: " + proc.stderr.read().decode())
            time.sleep(0.05)


class Server:
    """web/serve on a free port, its temporary folder in dir."""

    def __init__(self, dir, *args, zor_options=(), serve=SERVE):
        self.port = free_port()
        self.tmp = os.path.join(dir, "tmp")
        os.makedirs(self.tmp, exist_ok=True)
        limits = ["--memory", "0"] if SANITIZED and "--memory" not in args else []
        self.proc = subprocess.Popen([serve, "--port", str(self.port), "--zor", ZOR, *limits, *args, "--",
                                      *zor_options], env=dict(os.environ, TMPDIR=self.tmp),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        wait_for_port(self.port, self.proc, "web/serve")
        self.url = "ws://127.0.0.1:%d/" % self.port

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait(10)
        self.proc.stderr.close()


def sessions(under):
    """The zor --cells processes whose home is under the folder: {pid: home}."""
    found = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                argv = f.read().decode("utf-8", "replace").split("\0")
        except OSError:
            continue
        if argv[0] == ZOR and "--cells" in argv and "--home" in argv:
            home = argv[argv.index("--home") + 1]
            if home.startswith(under + os.sep):
                found[int(pid)] = home
    return found


async def until(test, seconds):
    """Whether test() comes true within the seconds."""
    deadline = time.monotonic() + seconds
    while not test():
        if time.monotonic() > deadline:
            return False
        await asyncio.sleep(0.02)
    return True


def tree(folder):
    """Every file under the folder with its contents and modification time."""
    out = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            st = os.lstat(path)
            content = None
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    content = f.read()
            out[os.path.relpath(path, folder)] = (st.st_mode, st.st_mtime_ns, content)
    return out


def run(coroutine):
    return asyncio.run(coroutine)


class ClassroomServer(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zor-serve-")
        self.homes = os.path.join(self.dir, "homes")
        os.makedirs(self.homes)
        self.servers = []

    def tearDown(self):
        for s in self.servers:
            if s.proc.poll() is None:
                s.stop()
        shutil.rmtree(self.dir, ignore_errors=True)

    def serve(self, *args, **kwargs):
        s = Server(self.dir, *args, **kwargs)
        self.servers.append(s)
        return s

    def test_every_connection_is_a_process_with_a_home_of_its_own_gone_when_it_closes(self):
        server = self.serve()
        run_folder, = [os.path.join(server.tmp, d) for d in os.listdir(server.tmp)]
        stale = os.path.join(run_folder, "session.99999999.left")  # of a session killed outright
        os.makedirs(os.path.join(stale, "B"))

        async def go():
            a = await cellstream.Client.connect(server.url)
            b = await cellstream.Client.connect(server.url)
            for c in (a, b):
                m = await c.message()
                self.assertEqual((m["t"], m.get("full")), ("frame", True))
                self.assertEqual(len("".join(run[3] for run in m["runs"])), 2000)
            live = sessions(server.tmp)
            self.assertFalse(os.path.exists(stale), "a new session sweeps the homes of dead ones")
            self.assertEqual(len(live), 2, "one process a connection")
            self.assertEqual(len(set(live.values())), 2, "each with a home of its own")
            before = b.page.screen_text()
            await a.type(START + ["1", "{ENTER}"])
            self.assertIn("DBAS MENU", a.page.screen_text())
            self.assertEqual(b.page.screen_text(), before)
            # A tab closed as a browser closes it, and one whose connection just drops.
            await a.close()
            b.ws.transport.abort()
            start = time.monotonic()
            self.assertTrue(await until(lambda: not sessions(server.tmp), 5))
            self.assertLess(time.monotonic() - start, 1.0, "the processes end within a second")
            self.assertTrue(await until(lambda: not any(os.path.exists(h) for h in live.values()), 1),
                            "the temporary homes are removed")

        run(go())
        server.stop()
        self.assertEqual(os.listdir(server.tmp), [], "the server's run folder is gone with it")

    def test_a_named_user_keeps_a_home_and_a_name_that_could_be_a_path_gets_none(self):
        server = self.serve("--homes", self.homes)
        create = cellstream.key_lines("1\n1\n1\n2\nFA\n{END}Y\n1\n2\nFS\nmine\n5\n")  # a data file; the catalogue

        async def go():
            alice = await cellstream.Client.connect(server.url, user="alice")
            await alice.type(START + create)
            self.assertEqual(list(sessions(self.dir).values()), [os.path.join(self.homes, "alice")])
            await alice.close()
            self.assertTrue(os.path.isfile(os.path.join(self.homes, "alice", "B", "I-MINE")))
            self.assertTrue(await until(lambda: not sessions(self.dir), 2))
            again = await cellstream.Client.connect(server.url, user="alice")
            await again.type(START + cellstream.key_lines("1\n5\n"))
            self.assertIn("I-MINE", again.page.screen_text(), "the file is there next time")
            await again.close()
            # Without a user name a session has a temporary home, not one of the homes.
            anonymous = await cellstream.Client.connect(server.url)
            await anonymous.message()
            self.assertTrue(all(h.startswith(server.tmp) for h in sessions(self.dir).values()))
            await anonymous.close()

            os.symlink(os.path.join(self.homes, "alice"), os.path.join(self.homes, "mallory"))
            before = sorted(os.listdir(self.homes))
            alice_before = tree(os.path.join(self.homes, "alice"))
            for name in ["..", ".", "../alice", "/etc", "a/b", "alice/..", ".alice", "-rf", "al ice", "ålice",
                         "x" * 65, "alice\\..", "~alice", "$HOME", "*", "mallory"]:
                c = await cellstream.Client.connect(server.url, user=name)
                m = await c.message()
                self.assertEqual(m and m["t"], "error", name)
                self.assertIsNone(await c.message(), name + ": the connection is closed")
                self.assertEqual(sorted(os.listdir(self.homes)), before, name)
            self.assertEqual(tree(os.path.join(self.homes, "alice")), alice_before)
            self.assertEqual(sorted(os.listdir(self.dir)), ["homes", "tmp"], "nothing made beside the homes")
            for name in ["bob", "Bob.Smith", "b@school.example", "9-b_c", "x" * 64]:
                c = await cellstream.Client.connect(server.url, user=name)
                m = await c.message()
                self.assertEqual(m["t"], "frame", name)
                await c.close()
                self.assertTrue(os.path.isdir(os.path.join(self.homes, name)), name)

        run(go())

    def test_no_session_reaches_another_users_home_through_a_file_dialog(self):
        server = self.serve("--homes", self.homes)
        bob_home = os.path.join(self.homes, "bob")

        async def go():
            bob = await cellstream.Client.connect(server.url, user="bob")
            await bob.type(START)
            await bob.close()
            with open(os.path.join(bob_home, "B", "I-SECRET"), "wb") as f:
                f.write(b" 1 \r\n 2 \r\n 4242.25 \r\n 4243.25 \r\nSECRT\r\n")
            with open(os.path.join(bob_home, "B", "O-SECRET"), "wb") as f:
                f.write(b"BOB'S REPORT 4242\r\n")
            os.symlink(os.path.join(bob_home, "B", "I-SECRET"), os.path.join(self.dir, "I-LINK"))
            bob_before = tree(bob_home)

            # Alice types names that lead out of her disk into every dialog
            # that asks for a file name, then a name her disk does not have.
            bad = "".join(n + "\n" for n in ["../bob/B/I-SECRET", bob_home + "/B/I-SECRET", "..", "..\\BOB",
                                             "../../../I-LINK", self.dir + "/I-LINK", "*", "~/bob"])
            script = ("N\n\nN\n1\n"
                      "1\n1\n2\nFA\n{END}Y\n1\n2\nFS\n" + bad + "mine\n"  # create, save
                      "2\nI\nN\n" + bad + "secret\nA\n"  # view a data file
                      "4\nI\n" + bad + "secret\nA\n"  # erase one
                      "3\n1\nN\n" + bad + "secret\nA\n"  # edit one (not the data in memory)
                      "3\n2\nN\n" + bad + "secret\nA\n"  # restructure one
                      "3\n3\nN\n" + bad + "secret\nA\n"  # merge: the first file
                      "3\n3\nN\nmine\n" + bad + "secret\nA\n"  # and the second
                      "6\nY\n\n/..\\A\n/..\\B\n\n\nN\n"  # drive letters
                      "9\n2\n2\n" + bad + "secret\nA\n"  # fetch in descriptive statistics
                      "2\nmine\nR\n7\nN\nD\nN\n" + bad + "stats\nR\nN\n"  # a results file
                      "8\n1\n2\nO\n" + bad + "secret\nA\n"  # view a results file
                      "4\nO\n" + bad + "secret\nA\n"  # erase one
                      "10\n")  # Quit
            alice = await cellstream.Client.connect(server.url, user="alice")
            not_found = 0
            seen = ""
            for line in cellstream.key_lines(script):
                text = alice.page.screen_text()
                not_found += line == "A" and "Can not find SECRET on data disk" in text
                await alice.key(line)
                seen += alice.page.screen_text()
            self.assertTrue(alice.page.ended, "Quit ends the session")
            self.assertIsNone(await alice.message())
            self.assertEqual(not_found, 9, "every dialog was reached and found no SECRET")
            self.assertNotIn("4242", seen)
            self.assertNotIn("SECRT", seen)
            self.assertNotIn("BOB'S", seen)
            self.assertEqual(tree(bob_home), bob_before, "bob's home is untouched")
            self.assertEqual(sorted(os.listdir(os.path.join(self.homes, "alice", "B"))), ["I-MINE", "O-STATS"])
            self.assertEqual(sorted(os.listdir(self.homes)), ["alice", "bob"])

        run(go())

    def test_a_session_runs_under_its_limits_with_the_options_passed_on(self):
        server = self.serve("--memory", "300", "--cpu", "77", "--files", "33", "--filesize", "5",
                            zor_options=["--clock", "2026-01-05 10:00:00"])

        async def go():
            c = await cellstream.Client.connect(server.url)
            await c.message()
            (pid, home), = sessions(server.tmp).items()
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                self.assertIn(b"\0--clock\x002026-01-05 10:00:00\0", f.read() + b"\0")
            with open("/proc/%d/limits" % pid) as f:
                limits = {line[:26].strip(): line[26:].split()[:2] for line in f if line[:26].strip()}
            self.assertEqual(limits["Max cpu time"], ["77", "77"])
            self.assertEqual(limits["Max open files"], ["33", "33"])
            self.assertEqual(limits["Max file size"], [str(5 << 20)] * 2)
            self.assertEqual(limits["Max address space"], [str(300 << 20)] * 2)
            self.assertEqual(limits["Max core file size"], ["0", "0"])
            await c.close()

        if SANITIZED:
            self.skipTest("a sanitizer's zor runs without the memory limit")
        run(go())

    def test_the_teachers_aids_given_to_the_server_reach_every_session(self):
        server = self.serve(zor_options=["--aids"])
        # Bi-variate regression by keyboard: 4 points, alpha .05, then the
        # prompt for the critical t, with its aid line (R: qt(.975, 2) = 4.303).
        road = cellstream.key_lines("7\n1\n4\n.05\n")

        async def go():
            c = await cellstream.Client.connect(server.url)
            await c.type(START + road)
            self.assertIn("t, 2 DOF, alpha .05 two sided: 4.303", c.page.screen_text())
            await c.close()

        run(go())

    def test_bad_server_options_are_refused_before_anything_listens(self):
        for args, message in [
            (["--", "--home", "/tmp"], "--home belongs to the server"),
            (["--", "--printer=/tmp/p"], "--printer=/tmp/p belongs to the server"),
            (["--", "--record", "r"], "--record belongs to the server"),
            (["--", "--bogus"], "unknown option --bogus"),
            (["--port", "http"], "--port wants a whole number"),
            (["--port", "70000"], "--port wants 1 to 65535"),
            (["--homes", os.path.join(self.dir, "missing")], "is not there"),
            (["--staticdir", os.path.join(self.dir, "missing")], "is not there"),
            (["--maxforks"], "needs a value"),
            (["--frobnicate"], "unknown option --frobnicate"),
        ]:
            p = subprocess.run([SERVE, "--zor", ZOR, *args], capture_output=True, text=True, timeout=10,
                               env=dict(os.environ, TMPDIR=self.dir))
            self.assertEqual(p.returncode, 2, args)
            self.assertIn(message, p.stderr, args)
            self.assertEqual(p.stderr.count("\n"), 1, p.stderr)
        self.assertEqual(sorted(os.listdir(self.dir)), ["homes"], "no run folder was left")

    def test_loopback_only_by_default_same_origin_and_at_most_maxforks_sessions(self):
        static = os.path.join(self.dir, "static")
        os.makedirs(static)
        with open(os.path.join(static, "index.html"), "w") as f:
            f.write("<p>the classroom page</p>")
        server = self.serve("--maxforks", "1", "--staticdir", static)
        with open("/proc/net/tcp") as f:
            bound = [line.split()[1] for line in f.readlines()[1:] if line.split()[3] == "0A"]
        ours = [b for b in bound if int(b.split(":")[1], 16) == server.port]
        self.assertEqual(ours, ["0100007F:%04X" % server.port], "listening on 127.0.0.1 only")
        with urllib.request.urlopen("http://127.0.0.1:%d/index.html" % server.port, timeout=5) as r:
            self.assertEqual(r.read(), b"<p>the classroom page</p>")

        async def go():
            with self.assertRaises(websockets.InvalidStatusCode):
                await cellstream.Client.connect(server.url, origin="http://pages.example")
            first = await cellstream.Client.connect(server.url)
            await first.message()
            with self.assertRaises(websockets.InvalidStatusCode):
                second = await cellstream.Client.connect(server.url)
                await second.message()
            await first.close()
            self.assertTrue(await until(lambda: not sessions(server.tmp), 2))
            third = await cellstream.Client.connect(server.url)
            self.assertEqual((await third.message())["t"], "frame")
            await third.close()

        run(go())

    def test_the_page_and_its_font_are_served_from_the_repository_and_the_installed_tree(self):
        prefix = os.path.join(self.dir, "usr")
        subprocess.run(["cmake", "--install", os.path.dirname(ZOR), "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        page = os.path.join(SOURCE, "web", "page")
        with open(os.path.join(SOURCE, "font", "cp437-8x16.bin"), "rb") as f:
            font = f.read()
        self.assertEqual(len(font), 4096)
        for serve in [SERVE, os.path.join(prefix, "share", "zor", "web", "serve")]:
            server = self.serve(serve=serve)
            base = "http://127.0.0.1:%d/" % server.port
            with urllib.request.urlopen(base, timeout=5) as r:
                with open(os.path.join(page, "index.html"), "rb") as f:
                    self.assertEqual(r.read(), f.read(), serve)
            with urllib.request.urlopen(base + "cp437-8x16.bin", timeout=5) as r:
                self.assertEqual(r.read(), font, serve)
            for name in sorted(os.listdir(page)):
                with urllib.request.urlopen(base + name, timeout=5) as r:
                    with open(os.path.join(page, name), "rb") as f:
                        self.assertEqual(r.read(), f.read(), name)
                    if name.endswith(".js"):  # modules load only as JavaScript
                        self.assertEqual(r.headers.get_content_type(), "text/javascript", name)
            server.stop()


if __name__ == "__main__":
    unittest.main()
