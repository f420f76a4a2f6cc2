#!/usr/bin/python3
"""tools/debian/mirror.sh reads the mirror from apt's sources as a machine
has them: deb822 files, one-line lists, comments, options and the security
archive beside the main one."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import ctestunit  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "debian", "mirror.sh")

DEB822 = """Types: deb
# http://old.example/archive/debian/20250520T000000Z
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main
"""

SOURCES_ONLY = """Types: deb-src
URIs: http://sources-only.example/debian
Suites: bookworm

"""

ONE_LINE = """# deb http://commented.example/debian bookworm main
deb-src http://sources-only.example/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://list.example/debian bookworm main
deb http://list.example/debian-security bookworm-security main
"""

OLD_SECURITY = "deb http://list.example/debian bullseye main\ndeb http://old-security.example/ bullseye/updates main\n"


def mirror(files, kind):
    with tempfile.TemporaryDirectory() as etc:
        os.mkdir(os.path.join(etc, "sources.list.d"))
        for name, text in files.items():
            with open(os.path.join(etc, name), "w") as out:
                out.write(text)
        return subprocess.run(["bash", SCRIPT, kind, etc], capture_output=True, text=True, check=True).stdout.strip()


class Mirror(unittest.TestCase):
    def test_sources_as_machines_have_them(self):
        cases = [
            ("deb822 file", {"sources.list.d/debian.sources": DEB822},
             "http://mirror.example/debian", "http://security.example/debian-security"),
            ("deb822 file after a sources-only one",
             {"sources.list.d/a.sources": SOURCES_ONLY, "sources.list.d/debian.sources": DEB822},
             "http://mirror.example/debian", "http://security.example/debian-security"),
            ("one-line list with options", {"sources.list": ONE_LINE},
             "http://list.example/debian", "http://list.example/debian-security"),
            ("deb822 wins over a list", {"sources.list.d/debian.sources": DEB822, "sources.list": ONE_LINE},
             "http://mirror.example/debian", "http://security.example/debian-security"),
            ("old-style security suite", {"sources.list": OLD_SECURITY},
             "http://list.example/debian", "http://old-security.example/"),
            ("no security archive", {"sources.list": "deb http://list.example/debian trixie main\n"},
             "http://list.example/debian", ""),
            ("no sources at all", {}, "", ""),
        ]
        for what, files, main, security in cases:
            with self.subTest(what):
                self.assertEqual(mirror(files, "main"), main)
                self.assertEqual(mirror(files, "security"), security)


if __name__ == "__main__":
    ctestunit.main()
