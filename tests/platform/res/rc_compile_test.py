#!/usr/bin/env python3
"""Resource compiler: C arithmetic in ids, and error reports that name the line."""

import os
import subprocess
import sys
import tempfile

COMPILER = sys.argv[1]

CASES = [
    ("undefined name", '1 DIALOG 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON "x", IDC_NOWHERE, 0, 0, 5, 5\nEND\n',
     "3: undefined name IDC_NOWHERE"),
    ("missing END", '1 MENU\nBEGIN\n  MENUITEM "a", 1\n', "unexpected end of script"),
    ("unknown control", '1 DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER "x", 1, 0, 0, 5, 5\nEND\n',
     "3: unknown control statement 'SLIDER'"),
    ("duplicate id", 'STRINGTABLE\nBEGIN\n  1 "a"\n  1 "b"\nEND\n', "4: string 1 is defined twice"),
    ("^ with VIRTKEY", '1 ACCELERATORS\nBEGIN\n  "^C", 5, VIRTKEY\nEND\n', "cannot be a VIRTKEY"),
    ("missing bitmap", '1 BITMAP "nowhere.bmp"\n', "1: cannot read nowhere.bmp"),
    ("not a bitmap", '1 BITMAP "bad.bmp"\n', "bad.bmp is not a BMP file"),
    ("unterminated #if", '#if 1\n', "missing #endif"),
    ("resource name without a number", 'IDD_NONE DIALOG 0, 0, 1, 1\nBEGIN\nEND\n', "IDD_NONE is not defined"),
]


# (expression, id it gives): C precedence, division truncating towards zero.
EXPRESSIONS = [("5 + -1", 4), ("(-7 / 2) + 10", 7), ("-7 % 3 + 20", 19), ("1 << 4 | 1", 17),
               ("2 + 3 * 4", 14), ("~0 & 0x30", 48)]


def compile_script(tmp, script):
    rc = os.path.join(tmp, "case.rc")
    with open(rc, "w", encoding="utf-8") as f:
        f.write(script)
    out = os.path.join(tmp, "out.cpp")
    result = subprocess.run([sys.executable, COMPILER, rc, "-o", out, "--symbol", "X"],
                            capture_output=True, text=True)
    return result, out


def check_expressions(tmp):
    script = "STRINGTABLE\nBEGIN\n%s\nEND\n" % "\n".join(
        '  %s, "%s"' % (expr, expr) for expr, _ in EXPRESSIONS)
    result, out = compile_script(tmp, script)
    if result.returncode != 0:
        print("FAIL expressions: %s" % result.stderr)
        return 1
    with open(out, encoding="utf-8") as f:
        code = f.read()
    failures = 0
    for expr, want in EXPRESSIONS:
        if '{%d, "%s"}' % (want, expr) not in code:
            print("FAIL expression %s should give %d" % (expr, want))
            failures += 1
    return failures


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        failures += check_expressions(tmp)
        with open(os.path.join(tmp, "bad.bmp"), "wb") as f:
            f.write(b"GIF89a" + b"\0" * 40)
        for name, script, want in CASES:
            result, _ = compile_script(tmp, script)
            if result.returncode == 0 or want not in result.stderr:
                print("FAIL %s: exit %d, stderr %r" % (name, result.returncode, result.stderr))
                failures += 1
            else:
                print("ok   %s" % name)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
