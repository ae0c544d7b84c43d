#!/usr/bin/env python3
"""Tests of tools/la_compile.py: catalogue parsing, its refusals, and the seal."""

import hashlib
import hmac
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import la_compile as lc  # noqa: E402

HEADER = '"X-Velmo-Language-Id: 1031\\n"\n"X-Velmo-Language-Name: Deutsch\\n"\n'


class Catalogues(unittest.TestCase):
    def write(self, text):
        f = tempfile.NamedTemporaryFile("w", suffix=".po", delete=False, encoding="utf-8")
        f.write(text)
        f.close()
        self.addCleanup(os.unlink, f.name)
        return f.name

    def test_entries(self):
        path = self.write('msgid ""\nmsgstr ""\n' + HEADER + '\n'
                          '# comment\nmsgid "A\\tB"\nmsgstr "x"\n"y"\n\n'
                          '#, fuzzy\nmsgid "F"\nmsgstr "f"\n\n'
                          'msgid "E"\nmsgstr ""\n')
        lang_id, name, messages = lc.read_language(path)
        self.assertEqual((lang_id, name), (1031, "Deutsch"))
        self.assertEqual(messages, {"A\tB": "xy"})

    def test_refusals(self):
        rows = {
            "no language header": 'msgid ""\nmsgstr ""\n"Language: de\\n"\n',
            "duplicate key": 'msgid ""\nmsgstr ""\n' + HEADER + '\nmsgid "a"\nmsgstr "b"\n\nmsgid "a"\nmsgstr "c"\n',
            "plural": 'msgid ""\nmsgstr ""\n' + HEADER + '\nmsgid "a"\nmsgid_plural "as"\nmsgstr[0] "b"\n',
            "unknown escape": 'msgid ""\nmsgstr ""\n' + HEADER + '\nmsgid "a\\q"\nmsgstr "b"\n',
            "msgid without msgstr": 'msgid ""\nmsgstr ""\n' + HEADER + '\nmsgid "a"\n',
            "stray line": 'msgid ""\nmsgstr ""\n' + HEADER + '\nhello\n',
        }
        for name, text in rows.items():
            with self.subTest(name):
                with self.assertRaises(lc.PoError):
                    lc.read_language(self.write(text))


class Seal(unittest.TestCase):
    def test_layout_and_tag(self):
        body = b"example body bytes" * 5
        sealed = lc.seal(body, "word")
        self.assertEqual(sealed[:4], b"VRLA")
        self.assertEqual(struct.unpack("<I", sealed[4:8])[0], 1)
        salt = sealed[8:24]
        self.assertEqual(struct.unpack("<I", sealed[24:28])[0], len(body))
        hidden, tag = sealed[28:-32], sealed[-32:]
        self.assertEqual(tag, hmac.new(b"word", sealed[:-32], hashlib.sha256).digest())
        stream = lc.keystream(b"word", salt, len(body))
        self.assertEqual(bytes(a ^ b for a, b in zip(hidden, stream)), body)
        self.assertEqual(lc.seal(body, "word"), sealed, "the same input gives the same file")
        self.assertNotEqual(lc.seal(body, "other")[-32:], tag)


if __name__ == "__main__":
    unittest.main()
