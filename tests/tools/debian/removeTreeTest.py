#!/usr/bin/python3
"""tools/debian/remove-tree.sh removes a Debian tree only when nothing is
mounted in it, and takes a tree that was never made (on a fresh machine,
not even its parent folder) as already gone."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import ctestunit  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "debian", "remove-tree.sh")


def remove(path):
    return subprocess.run(["sh", SCRIPT, path], capture_output=True, text=True)


class RemoveTree(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="zenk-remove-tree-")
        self.addCleanup(subprocess.run, ["rm", "-rf", "--one-file-system", self.work])

    def test_a_tree_never_made_is_already_gone(self):
        for path in ("trixie", "no-parent/trixie", "no/parent/either/trixie"):
            with self.subTest(path=path):
                result = remove(os.path.join(self.work, path))
                self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_a_tree_with_nothing_mounted_is_removed_whole(self):
        tree = os.path.join(self.work, "trixie")
        os.makedirs(os.path.join(tree, "root", "zenk"))
        with open(os.path.join(tree, "root", "zenk", "Makefile"), "w") as f:
            f.write("all:\n")
        os.symlink(self.work, os.path.join(tree, "outside"))
        result = remove(tree)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(os.path.lexists(tree))
        self.assertTrue(os.path.isdir(self.work), "the link out of the tree was followed")

    @unittest.skipUnless(os.geteuid() == 0, "mounting needs root")
    def test_a_tree_with_a_mount_inside_is_kept(self):
        tree = os.path.join(self.work, "trixie")
        inside = os.path.join(tree, "proc")
        os.makedirs(inside)
        subprocess.run(["mount", "-t", "tmpfs", "zenk-remove-tree-test", inside], check=True)
        try:
            result = remove(tree)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("still mounted", result.stderr)
            self.assertTrue(os.path.isdir(inside))
        finally:
            subprocess.run(["umount", inside], check=True)


if __name__ == "__main__":
    ctestunit.main()
