#!/usr/bin/env python3
"""Tests of tools/check_layers on small trees: what passes and each kind of fault it must report."""

import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers")

# A tree that passes: two layers and a test, each library naming what its files include.
GOOD = {
    "platform/core/CMakeLists.txt": "velmo_library(velmo_platform_core SOURCES CString.cpp)\n",
    "platform/core/CString.h": "#pragma once\n",
    "platform/core/CString.cpp": '#include "platform/core/CString.h"\n',
    "astro/CMakeLists.txt": "velmo_library(velmo_astro SOURCES Sun.cpp DEPS velmo_platform_core)\n",
    "astro/Sun.h": '#pragma once\n#include "platform/core/CString.h"\n',
    "astro/Sun.cpp": '#include "astro/Sun.h"\n#include <cmath>\n',
    "sky/CMakeLists.txt": "# the sky\nvelmo_library(velmo_sky\n  SOURCES Sky.cpp\n  DEPS velmo_astro velmo_platform_core)\n",
    "sky/Sky.cpp": '#include "astro/Sun.h"\n#include "Local.h"\n',
    "sky/Local.h": "#pragma once\n",
    "tests/sky/CMakeLists.txt": "velmo_add_test(sky_tests SOURCES SkyTest.cpp LIBS velmo_sky)\n",
    "tests/sky/SkyTest.cpp": '#include "tests/sky/Support.h"\n',
    "tests/sky/Support.h": '#include "platform/core/CString.h"\n',
}


def run(changes):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**GOOD, **changes}.items():
            if text is None:
                continue
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayers(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        self.assertEqual(run({}), (0, ""))

    def test_faults(self):
        rows = [
            ("include from above", {"astro/Sun.cpp": '#include "sky/Local.h"\n'},
             "astro/Sun.cpp:1: includes sky/Local.h, but sky/ is not below astro/"),
            ("include of a library not named",
             {"sky/CMakeLists.txt": "velmo_library(velmo_sky SOURCES Sky.cpp DEPS velmo_astro)\n",
              "sky/Sky.cpp": '#include "platform/core/CString.h"\n'},
             "sky/Sky.cpp:1: includes platform/core/CString.h, but velmo_sky names no library of platform/core/"),
            ("test through its own header",
             {"tests/sky/CMakeLists.txt": "velmo_add_test(sky_tests SOURCES SkyTest.cpp LIBS velmo_astro)\n",
              "tests/sky/Support.h": '#include "sky/Local.h"\n'},
             "tests/sky/Support.h:1: includes sky/Local.h, but sky_tests links no library of sky/"),
            ("library naming one above",
             {"astro/CMakeLists.txt": "velmo_library(velmo_astro SOURCES Sun.cpp DEPS velmo_platform_core velmo_sky)\n"},
             "astro/CMakeLists.txt:1: velmo_astro names velmo_sky, but sky/ is not below astro/"),
            ("libraries in a circle",
             {"platform/ui/CMakeLists.txt": "velmo_library(velmo_platform_ui SOURCES Wnd.cpp DEPS velmo_platform_gdi)\n",
              "platform/ui/Wnd.cpp": "",
              "platform/gdi/CMakeLists.txt": "velmo_library(velmo_platform_gdi SOURCES DC.cpp DEPS velmo_platform_ui)\n",
              "platform/gdi/DC.cpp": ""},
             "libraries link in a circle"),
            ("folder without a library", {"views/Pane.h": "#pragma once\n"}, "views/Pane.h: no library owns views/"),
            ("the other library of a folder",
             {"astro/CMakeLists.txt": "velmo_library(velmo_astro SOURCES Sun.cpp DEPS velmo_platform_core)\n"
                                      "velmo_library(velmo_astro_moon SOURCES Moon.cpp)\n",
              "astro/Moon.cpp": '#include "platform/core/CString.h"\n'},
             "astro/Moon.cpp:1: includes platform/core/CString.h, but velmo_astro_moon names no library of "
             "platform/core/"),
        ]
        for name, changes, want in rows:
            with self.subTest(name):
                code, out = run(changes)
                self.assertEqual(code, 1, out)
                self.assertIn(want, out)

    def test_nested_layers(self):
        layers = load_check()
        self.assertEqual(layers.nesting_faults(layers.BELOW), [])
        rows = [
            ("a part of a folder that a layer between stands on",
             {"platform": [], "online/crypto": ["platform"], "sky": ["online/crypto", "platform"],
              "online": ["sky", "online/crypto"]},
             ["online/crypto/ lies inside online/, but sky/ stands on it and online/ on sky/"]),
            ("a part only its own folder stands on",
             {"platform": [], "sky": ["platform"], "views/common": ["sky"], "views": ["views/common"],
              "app": ["views"]}, []),
        ]
        for name, below, want in rows:
            with self.subTest(name):
                got = layers.nesting_faults(below)
                self.assertEqual(len(got), len(want), got)
                for fault, text in zip(got, want):
                    self.assertIn(text, fault)


def load_check():
    loader = importlib.machinery.SourceFileLoader("check_layers", CHECK)
    spec = importlib.util.spec_from_loader("check_layers", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


if __name__ == "__main__":
    unittest.main()
