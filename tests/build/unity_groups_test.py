#!/usr/bin/env python3
"""The unity grouping never puts together two files that would see each other's own names."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "cmake", "unity_groups.py")

FILES = {
    # a.cpp and b.cpp both have a helper "godz" of their own: an overload could be swapped
    "a.cpp": "namespace {\ndouble godz(int h) { return h; }\n}\nint fa() { return 1; }\n",
    "b.cpp": "namespace {\ndouble godz(double h) { return h; }\n}\nint fb() { return 2; }\n",
    # the same name in comments and strings only, and members of a class, clash with nothing
    "c.cpp": "// godz\nconst char *t = \"godz(\";\nstruct Okno { int godz(); };\nint Okno::godz() { return 0; }\n",
    # a type of its own and an unscoped enum's enumerators
    "d.cpp": "namespace {\nenum { kPierwszy, kDrugi };\nstruct Raport { int r; };\n}\n",
    "e.cpp": "namespace {\nconstexpr int kDrugi = 2;\n}\n",
    # another using-directive: never with the files without it
    "f.cpp": "#include <x>\nusing namespace velmo;\nint ff() { return 3; }\n",
    # a macro would reach into the files after it: alone
    "g.cpp": "#define D(N) N\nint fg() { return D(4); }\n",
    # two files naming the same entity by a using-declaration may share a group; another entity
    # under the same name may not
    "h.cpp": "using velmo::test::TempProgramFolder;\nint fh();\n",
    "i.cpp": "using velmo::test::TempProgramFolder;\nint fi();\n",
    "j.cpp": "using other::TempProgramFolder;\nint fj();\n",
    # a variable with a braced initialiser, a test's fixture class and a namespace alias
    "k.cpp": "std::atomic<int *> g_pasek{nullptr};\nnamespace P = PlikObszarow;\nTEST(Suite, Case) {}\n",
    "l.cpp": "namespace {\nstd::atomic<int *> g_pasek{nullptr};\n}\n",
    "m.cpp": "namespace P = Inne;\nTEST(Suite, Case) {}\n",
}


def groups(paths, size=8):
    out = subprocess.run([sys.executable, SCRIPT, "--size", str(size)] + paths,
                         capture_output=True, text=True, check=True).stdout
    found = {}
    for line in out.splitlines():
        group, path = line.split("|", 1)
        found.setdefault(group, set()).add(os.path.basename(path))
    return list(found.values())


class UnityGroups(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.paths = []
        for name, text in FILES.items():
            path = os.path.join(self.dir.name, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            self.paths.append(path)

    def tearDown(self):
        self.dir.cleanup()

    def together(self, found, a, b):
        return any(a in g and b in g for g in found)

    def test_clashing_files_are_apart_and_the_others_share(self):
        found = groups(self.paths)
        for a, b in [("a.cpp", "b.cpp"), ("d.cpp", "e.cpp"), ("h.cpp", "j.cpp"),
                     ("i.cpp", "j.cpp"), ("k.cpp", "l.cpp"), ("k.cpp", "m.cpp")]:
            self.assertFalse(self.together(found, a, b), (a, b, found))
        self.assertTrue(self.together(found, "a.cpp", "c.cpp"), found)
        self.assertTrue(self.together(found, "h.cpp", "i.cpp"), found)
        for g in found:
            self.assertNotIn("g.cpp", g)
            self.assertNotIn("f.cpp", g)

    def test_groups_keep_their_size_and_every_file_once(self):
        found = groups(self.paths, size=2)
        self.assertTrue(all(len(g) <= 2 for g in found), found)
        names = [n for g in found for n in g]
        self.assertEqual(len(names), len(set(names)))


if __name__ == "__main__":
    unittest.main()
