#!/usr/bin/env python3
"""Day rules and consistency checks of tools/dst_table.py. Usage: test_dst_table.py <tools folder>"""

import datetime
import os
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../tools"))
import dst_table  # noqa: E402


def at(y, m, d, h):
    return datetime.datetime(y, m, d, h)


class DayRules(unittest.TestCase):
    CASES = [
        ("Apr 1 01:00", 1990, at(1990, 4, 1, 1)),
        ("lastSun Mar 03:00", 1990, at(1990, 3, 25, 3)),
        ("lastSun Feb 02:00", 2000, at(2000, 2, 27, 2)),      # leap year, 29th is a Tuesday
        ("1stSun Apr 03:00", 1990, at(1990, 4, 1, 3)),         # the 1st itself is a Sunday
        ("4thSat Sep 23:00", 1992, at(1992, 9, 26, 23)),
        ("lastThu Mar 01:00", 2000, at(2000, 3, 30, 1)),
        ("Sun>=9 Oct 01:00", 1970, at(1970, 10, 11, 1)),
        ("Sun>=11 Oct 01:00", 1970, at(1970, 10, 11, 1)),       # on the day itself
        ("Sun<=1 Oct 02:00", 1977, at(1977, 9, 25, 2)),        # falls in the month before
        ("Sat<=6 Mar 23:00", 1990, at(1990, 3, 3, 23)),
    ]

    def test_rules(self):
        for text, year, want in self.CASES:
            with self.subTest(text=text, year=year):
                self.assertEqual(dst_table.stamp(dst_table.resolve_day(text, year)), want)


class Entries(unittest.TestCase):
    def expand(self, line):
        return dst_table.parse_entry(line)

    def test_range_next_year_and_explicit_end_year(self):
        _, name, rule, year, periods = self.expand(
            '7 "Somewhere" (3 periods, 1980 to 1983; EU rule from 1996): '
            '1980-1981: lastSun Oct 03:00 to 1stSun Mar 02:00 next year; 1982: Dec 1 01:00 to 1983 Jan 2 00:00.')
        self.assertEqual((name, rule, year), ("Somewhere", "EU", 1996))
        self.assertEqual(periods, [
            (at(1980, 10, 26, 3), at(1981, 3, 1, 2)),
            (at(1981, 10, 25, 3), at(1982, 3, 7, 2)),
            (at(1982, 12, 1, 1), at(1983, 1, 2, 0)),
        ])

    def test_refusals(self):
        bad = {
            "count": '7 "X" (2 periods, 1980 to 1980): 1980: Apr 1 01:00 to Sep 30 23:00.',
            "years": '7 "X" (1 period, 1980 to 1981): 1980: Apr 1 01:00 to Sep 30 23:00.',
            "overlap": '7 "X" (2 periods, 1980 to 1980): 1980: Apr 1 01:00 to Sep 30 23:00; 1980: Sep 1 01:00 to Sep 30 23:00.',
            "reversed": '7 "X" (1 period, 1980 to 1980): 1980: Sep 30 01:00 to Apr 1 23:00.',
            "no such date": '7 "X" (1 period, 1981 to 1981): 1981: Feb 29 01:00 to Sep 30 23:00.',
            "switch year reached": '7 "X" (1 period, 1996 to 1996; EU rule from 1996): 1996: Apr 1 01:00 to Sep 30 23:00.',
            "unknown weekday": '7 "X" (1 period, 1980 to 1980): 1980: lastSnd Mar 01:00 to Sep 30 23:00.',
            "next year on one year": '7 "X" (1 period, 1980 to 1981): 1980: Oct 1 01:00 to Mar 1 23:00 next year.',
        }
        for what, line in bad.items():
            with self.subTest(what=what):
                with self.assertRaises(dst_table.TableError):
                    self.expand(line)

    def test_duplicate_and_reserved_ids(self):
        row = '"X" (1 period, 1980 to 1980): 1980: Apr 1 01:00 to Sep 30 23:00.'
        for lines in ([f"7 {row}", f"7 {row}"], [f"500 {row}"], [f"0 {row}"]):
            with self.subTest(lines=lines), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "rows.txt")
                with open(path, "w", encoding="utf-8") as f:
                    f.write("\n".join(lines) + "\n")
                with self.assertRaises(dst_table.TableError):
                    dst_table.read_table(path)


if __name__ == "__main__":
    unittest.main()
