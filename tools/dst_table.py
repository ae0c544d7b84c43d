#!/usr/bin/env python3
"""Expands the compact daylight-saving rows of dst/DlsPeriods.txt into the compiled period table.

Usage: dst_table.py <DlsPeriods.txt> <output.inc>

Every entry's stated period count and first/last years are checked against its expansion, and the
periods of an entry must be valid dates in ascending, non-overlapping order; any mismatch stops the
build with the line number.
"""

import datetime
import re
import sys

MONTHS = {m: i + 1 for i, m in enumerate(
    ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"])}
WEEKDAYS = {d: i for i, d in enumerate(["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"])}
ORDINALS = {"1st": 1, "2nd": 2, "3rd": 3, "4th": 4, "last": None}
SWITCH_RULES = {None: "DLS_RULE_NONE", "EU": "DLS_RULE_EU", "US": "DLS_RULE_US"}

ENTRY_RE = re.compile(
    r'^(\d+) "([^"]+)" \((\d+) periods?, (\d{4}) to (\d{4})(?:; (EU|US) rule from (\d{4}))?\): (.*)\.$')
ROW_RE = re.compile(r"^(\d{4})(?:-(\d{4}))?: (.+?) to (?:(\d{4}) )?(.+?)( next year)?$")
# A point: day rule and hour, e.g. "Apr 1 01:00", "lastSun Mar 03:00", "Sun>=9 Oct 01:00".
POINT_RE = re.compile(
    r"^(?:(?P<mon>[A-Z][a-z]{2}) (?P<day>\d{1,2})"
    r"|(?P<ord>1st|2nd|3rd|4th|last)(?P<wd>[A-Z][a-z]{2}) (?P<omon>[A-Z][a-z]{2})"
    r"|(?P<rwd>[A-Z][a-z]{2})(?P<cmp>>=|<=)(?P<rday>\d{1,2}) (?P<rmon>[A-Z][a-z]{2}))"
    r" (?P<hour>\d{2}):00$")


class TableError(Exception):
    pass


def month_of(name):
    if name not in MONTHS:
        raise TableError(f"unknown month {name!r}")
    return MONTHS[name]


def weekday_of(name):
    if name not in WEEKDAYS:
        raise TableError(f"unknown weekday {name!r}")
    return WEEKDAYS[name]


def make_date(year, month, day):
    try:
        return datetime.date(year, month, day)
    except ValueError as e:
        raise TableError(f"no such date {year}-{month:02}-{day:02}") from e


def resolve_day(text, year):
    """Returns (date, hour) of one point of a row in the given year."""
    m = POINT_RE.match(text)
    if not m:
        raise TableError(f"cannot read {text!r}")
    hour = int(m["hour"])
    if hour > 23:
        raise TableError(f"hour out of range in {text!r}")
    if m["mon"]:
        return make_date(year, month_of(m["mon"]), int(m["day"])), hour
    if m["ord"]:
        month, wd = month_of(m["omon"]), weekday_of(m["wd"])
        first = make_date(year, month, 1)
        first_wd = first + datetime.timedelta(days=(wd - first.weekday()) % 7)
        n = ORDINALS[m["ord"]]
        if n is not None:
            return first_wd + datetime.timedelta(weeks=n - 1), hour
        last = first_wd
        while (last + datetime.timedelta(weeks=1)).month == month:
            last += datetime.timedelta(weeks=1)
        return last, hour
    wd, pivot = weekday_of(m["rwd"]), make_date(year, month_of(m["rmon"]), int(m["rday"]))
    if m["cmp"] == ">=":
        return pivot + datetime.timedelta(days=(wd - pivot.weekday()) % 7), hour
    return pivot - datetime.timedelta(days=(pivot.weekday() - wd) % 7), hour


def stamp(point):
    day, hour = point
    return datetime.datetime(day.year, day.month, day.day, hour)


def expand_row(row):
    m = ROW_RE.match(row)
    if not m:
        raise TableError(f"cannot read row {row!r}")
    first, last = int(m[1]), int(m[2] or m[1])
    end_year, next_year = m[4], bool(m[6])
    if m[2] and end_year:
        raise TableError(f"a year range takes 'next year', not an end year: {row!r}")
    if not m[2] and next_year:
        raise TableError(f"a single year takes an end year, not 'next year': {row!r}")
    if last < first:
        raise TableError(f"descending year range in {row!r}")
    periods = []
    for year in range(first, last + 1):
        if end_year:
            ey = int(end_year)
        else:
            ey = year + 1 if next_year else year
        periods.append((stamp(resolve_day(m[3], year)), stamp(resolve_day(m[5], ey))))
    return periods


def parse_entry(line):
    m = ENTRY_RE.match(line)
    if not m:
        raise TableError("cannot read entry")
    dls_id, name, count = int(m[1]), m[2], int(m[3])
    first_year, last_year = int(m[4]), int(m[5])
    rule, switch_year = m[6], int(m[7]) if m[7] else 0
    periods = [p for row in m[8].split("; ") for p in expand_row(row)]
    if len(periods) != count:
        raise TableError(f"{name}: {len(periods)} periods, {count} stated")
    if periods[0][0].year != first_year or periods[-1][1].year != last_year:
        raise TableError(f"{name}: periods run {periods[0][0].year} to {periods[-1][1].year}, "
                         f"{first_year} to {last_year} stated")
    for i, (start, end) in enumerate(periods):
        if start >= end:
            raise TableError(f"{name}: period {i} is empty or reversed")
        if i and periods[i - 1][1] > start:
            raise TableError(f"{name}: period {i} overlaps the one before")
        if rule and end.year >= switch_year:
            raise TableError(f"{name}: period {i} reaches the switch year {switch_year}")
    return dls_id, name, rule, switch_year, periods


def read_table(path):
    entries, ids = [], set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            try:
                entry = parse_entry(line)
            except TableError as e:
                raise TableError(f"{path}:{number}: {e}") from e
            if entry[0] <= 0 or entry[0] in (500, 600):
                raise TableError(f"{path}:{number}: id {entry[0]} is answered without the table")
            if entry[0] in ids:
                raise TableError(f"{path}:{number}: id {entry[0]} appears twice")
            ids.add(entry[0])
            entries.append(entry)
    return entries


def c_stamp(t):
    return f"{{{t.year}, {t.month}, {t.day}, {t.hour}}}"


def write_table(entries, out):
    total = sum(len(e[4]) for e in entries)
    max_id = max(e[0] for e in entries)
    lines = [
        "// Generated by tools/dst_table.py from dst/DlsPeriods.txt. Do not edit.",
        "// clang-format off",
        "",
        f"inline constexpr int kDlsRawEntryCount = {len(entries)};",
        f"inline constexpr int kDlsRawPeriodCount = {total};",
        f"inline constexpr int kDlsMaxEntryId = {max_id};",
        "",
        "// Start and end of each period: year, month, day, hour of local civil time.",
        f"inline constexpr DlsRawPeriod kDlsRawPeriods[kDlsRawPeriodCount] = {{",
    ]
    for dls_id, name, _, _, periods in entries:
        lines.append(f"  // {dls_id} {name}")
        lines.extend(f"  {{{c_stamp(s)}, {c_stamp(e)}}}," for s, e in periods)
    lines += ["};", "", "// Id, first period, period count, switch rule, switch year; in list order.",
              "inline constexpr DlsRawEntry kDlsRawEntries[kDlsRawEntryCount] = {"]
    first = 0
    for dls_id, name, rule, switch_year, periods in entries:
        lines.append(f"  {{{dls_id}, {first}, {len(periods)}, {SWITCH_RULES[rule]}, {switch_year}}},"
                     f"  // {name}")
        first += len(periods)
    lines += ["};", ""]
    text = "\n".join(lines)
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        write_table(read_table(argv[1]), argv[2])
    except (TableError, OSError) as e:
        print(f"dst_table: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
