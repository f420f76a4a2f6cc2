#!/usr/bin/python3
"""tools/debian/release-mounts.sh unmounts what is mounted under a tree,
nested mounts included, and nothing else: not the tree's own mount, not a
neighbour whose name merely starts the same."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import ctestunit  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "debian", "release-mounts.sh")


def mountPoints():
    with open("/proc/mounts") as f:
        return [line.split()[1] for line in f]


class ReleaseMounts(unittest.TestCase):
    @unittest.skipUnless(os.geteuid() == 0, "mounting needs root")
    def test_what_is_under_the_tree_is_unmounted_and_nothing_else(self):
        work = tempfile.mkdtemp(prefix="zenk-release-mounts-")
        tree = os.path.join(work, "trixie")
        under = [os.path.join(tree, "proc"), os.path.join(tree, "dev"), os.path.join(tree, "dev", "shm")]
        kept = [tree, os.path.join(work, "trixie2")]
        mounted = []

        def mount(where):
            os.makedirs(where, exist_ok=True)
            subprocess.run(["mount", "-t", "tmpfs", "zenk-release-mounts-test", where], check=True)
            mounted.append(where)

        def cleanUp():
            for where in reversed(mounted):
                subprocess.run(["umount", "-l", where], stderr=subprocess.DEVNULL)
            subprocess.run(["rm", "-rf", "--one-file-system", work])
        self.addCleanup(cleanUp)

        for where in kept + under:  # the tree's own mount first, the others on it
            mount(where)
        # A run stopped twice leaves the same place mounted twice.
        mount(under[0])

        result = subprocess.run(["bash", SCRIPT, tree], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        now = mountPoints()
        for where in under:
            self.assertNotIn(where, now)
        for where in kept:
            self.assertEqual(now.count(where), 1, where)
        self.assertEqual(result.stdout.count("unmounting"), 4, result.stdout)

    def test_a_tree_never_made_has_nothing_to_release(self):
        result = subprocess.run(["bash", SCRIPT, "/nonexistent/zenk-tree"], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))


if __name__ == "__main__":
    ctestunit.main()
