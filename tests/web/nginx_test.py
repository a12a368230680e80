#!/usr/bin/env python3
"""The README's nginx example in front of web/serve: the example as the
README prints it, with its ports, certificate and password file made the
test's own, run by nginx on loopback; a WebSocket client logs in through it
(HTTPS, basic auth), gets a session in the home of its login name, whatever
X-Zor-User it sends itself; without a login it gets none; the page's files
come through too.

Needs nginx, openssl, websocketd and python3-websockets; a missing one
skips the test with a line that says so."""
import asyncio
import base64
import getpass
import os
import re
import shutil
import signal
import ssl
import subprocess
import sys
import tempfile
import unittest
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cellstream  # noqa: E402
import serve_test  # noqa: E402  (skips itself without websocketd or python3-websockets)
import websockets  # noqa: E402

SOURCE = serve_test.SOURCE
NGINX = shutil.which("nginx") or ("/usr/sbin/nginx" if os.access("/usr/sbin/nginx", os.X_OK) else None)
for program, found in (("nginx", NGINX), ("openssl", shutil.which("openssl"))):
    if not found:
        print("%s is not installed: the nginx example's test is skipped" % program)
        sys.exit(77)


def readme_block(language):
    """The first code block of the language in the README's Classroom server section."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    section = readme[readme.index("\n## Classroom server"):]
    section = section[:section.find("\n## ", 1)] if "\n## " in section[1:] else section
    return re.search(r"```" + language + r"\n(.*?)```", section, re.S).group(1)


def replace_once(text, old, new):
    if text.count(old) != 1:
        raise AssertionError("the README's example no longer has %r once" % old)
    return text.replace(old, new)


class NginxExample(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zor-nginx-")
        self.homes = os.path.join(self.dir, "homes")
        os.makedirs(self.homes)
        self.server = serve_test.Server(self.dir, "--homes", self.homes, "--staticdir", self.static())
        self.nginx = None

    def tearDown(self):
        if self.nginx and self.nginx.poll() is None:
            self.nginx.send_signal(signal.SIGQUIT)
            self.nginx.wait(10)
        if self.nginx:
            self.nginx.stderr.close()
        self.server.stop()
        shutil.rmtree(self.dir, ignore_errors=True)

    def static(self):
        folder = os.path.join(self.dir, "web")
        os.makedirs(folder)
        with open(os.path.join(folder, "index.html"), "w") as f:
            f.write("<p>the classroom page</p>")
        return folder

    def start_nginx(self):
        d = self.dir
        key, cert = os.path.join(d, "site.key"), os.path.join(d, "site.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
        hashed = subprocess.run(["openssl", "passwd", "-apr1", "sesame"], check=True, capture_output=True,
                                text=True).stdout.strip()
        passwords = os.path.join(d, "htpasswd")
        with open(passwords, "w") as f:
            f.write("alice:%s\n" % hashed)
        self.port = serve_test.free_port()
        example = readme_block("nginx")
        example = replace_once(example, "listen 443 ssl;", "listen 127.0.0.1:%d ssl;" % self.port)
        example = replace_once(example, "/etc/ssl/certs/stats.school.example.pem", cert)
        example = replace_once(example, "/etc/ssl/private/stats.school.example.key", key)
        example = replace_once(example, "/etc/nginx/zor-classroom.htpasswd", passwords)
        example = replace_once(example, "http://127.0.0.1:8080", "http://127.0.0.1:%d" % self.server.port)
        with open(os.path.join(d, "example.conf"), "w") as f:
            f.write(example)
        # What /etc/nginx/nginx.conf gives around a site, in the test's folder.
        conf = os.path.join(d, "nginx.conf")
        with open(conf, "w") as f:
            f.write("user %s;\nworker_processes 1;\npid %s/nginx.pid;\nerror_log %s/error.log;\ndaemon off;\n"
                    "events {}\nhttp {\n  access_log %s/access.log;\n" % (getpass.getuser(), d, d, d))
            for temp in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"):
                f.write("  %s_temp_path %s/%s;\n" % (temp, d, temp))
            f.write("  include %s/example.conf;\n}\n" % d)
        self.nginx = subprocess.Popen([NGINX, "-p", d, "-c", conf, "-e", os.path.join(d, "error.log")],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            serve_test.wait_for_port(self.port, self.nginx, "nginx")
        except AssertionError as e:
            with open(os.path.join(d, "error.log")) as log:
                raise AssertionError(str(e) + log.read()) from None
        self.tls = ssl.create_default_context(cafile=cert)

    def test_the_readme_example_logs_a_student_in_and_opens_a_session_in_their_home(self):
        self.start_nginx()
        url = "wss://127.0.0.1:%d/" % self.port
        login = {"Authorization": "Basic " + base64.b64encode(b"alice:sesame").decode()}

        request = urllib.request.Request("https://127.0.0.1:%d/index.html" % self.port, headers=login)
        with urllib.request.urlopen(request, context=self.tls, timeout=5) as r:
            self.assertEqual(r.read(), b"<p>the classroom page</p>")

        async def go():
            import websockets as ws

            c = cellstream.Client(await ws.connect(url, ssl=self.tls, origin="https://127.0.0.1:%d" % self.port,
                                                   extra_headers=dict(login, **{"X-Zor-User": "bob"})))
            await c.type(cellstream.key_lines("N\n\nN\n1\n"))
            self.assertIn("DBAS MENU", c.page.screen_text())
            self.assertEqual(list(serve_test.sessions(self.dir).values()), [os.path.join(self.homes, "alice")],
                             "the login's name, not the header the browser sent")
            await c.close()
            for headers in ({}, {"Authorization": "Basic " + base64.b64encode(b"alice:wrong").decode()}):
                with self.assertRaises(websockets.InvalidStatusCode) as refused:
                    await ws.connect(url, ssl=self.tls, origin="https://127.0.0.1:%d" % self.port,
                                     extra_headers=headers)
                self.assertEqual(refused.exception.status_code, 401)
            with self.assertRaises(websockets.InvalidStatusCode) as refused:
                await ws.connect(url, ssl=self.tls, origin="https://pages.example", extra_headers=login)
            self.assertEqual(refused.exception.status_code, 403)

        asyncio.run(go())
        self.assertEqual(sorted(os.listdir(self.homes)), ["alice"])


if __name__ == "__main__":
    unittest.main()
