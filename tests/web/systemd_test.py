#!/usr/bin/env python3
"""The classroom server's systemd unit (web/zor-classroom.service) is one
systemd takes: systemd-analyze verify finds nothing to say about it, with
the installed server's path made the repository's. Skipped where
systemd-analyze is not installed."""
import os
import shutil
import subprocess
import tempfile
import sys
import unittest

ANALYZE = shutil.which("systemd-analyze")
if not ANALYZE:
    print("systemd-analyze is not installed: the systemd unit's check is skipped")
    sys.exit(77)
SOURCE = os.path.abspath(os.environ.get("ZOR_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")))


class SystemdUnit(unittest.TestCase):
    def test_systemd_analyze_verify_finds_nothing_to_say(self):
        with open(os.path.join(SOURCE, "web", "zor-classroom.service")) as f:
            unit = f.read()
        self.assertIn("ExecStart=/usr/share/zor/web/serve ", unit)
        with tempfile.TemporaryDirectory() as d:
            # The unit names the installed server; here the repository's.
            path = os.path.join(d, "zor-classroom.service")
            with open(path, "w") as f:
                f.write(unit.replace("/usr/share/zor/web/serve", os.path.join(SOURCE, "web", "serve")))
            p = subprocess.run([ANALYZE, "verify", path], capture_output=True, text=True)
            self.assertEqual((p.returncode, p.stderr.strip(), p.stdout.strip()), (0, "", ""))


if __name__ == "__main__":
    unittest.main()
