#!/usr/bin/env python3
"""Builds catalog/data/StarTable.cpp, the star rows of the sky catalogue.

Sources (all GPL-2+, fetched as Debian packages, never installed):
  kstars-data  usr/share/kstars/stars.dat          positions (J2000), V, two-letter spectral class
               usr/share/kstars/namedstars.dat     binary records with HD numbers (epoch 1991.25)
               usr/share/kstars/unnamedstars.dat
  xplanet      usr/share/xplanet/stars/BSC         Bright Star Catalogue designations, HR, HD, SAO
  stellarium-data  usr/share/stellarium/stars/default/  full MK spectral types of the Hipparcos stars

Usage:
  tools/catalog_stars.py                 fetch the packages into a temporary folder, write the table
  tools/catalog_stars.py --source DIR    use packages already extracted into DIR (dpkg-deb -x)
  tools/catalog_stars.py --check         build into memory and compare with the committed table
  tools/catalog_stars.py --verify        compare the committed table with its recorded hash (no packages)

Row indices that other tables name (figure lines, proper names, the written-out rows) are fixed by
tools/catalog_anchors.json; the rows between them are filled from the sources in right-ascension order.
Its lists:
  fixed    rows stored exactly as given (placeholders, Capella's two rows, double-star components,
           further stars, Gliese 581)
  named    rows with a proper name: the stored designation, or an HD number / position to find them
  soft     rows found by HD number whose proper name and spectral type are given
  figure   stars of the figure lines: designation (any spacing), or position and magnitude
  extra    rows other tables mention; kept at their index when the source star fits the section
  exclude  stars that appear only as double-star components, never in the bright section
  magnitude  V of a star, by HD number, where the star list's value is wrong (with the reason)
"""

import argparse
import hashlib
import json
import math
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANCHORS = os.path.join(ROOT, "tools", "catalog_anchors.json")
OUT = os.path.join(ROOT, "catalog", "data", "StarTable.cpp")
MANIFEST = os.path.join(ROOT, "catalog", "data", "StarTable.sha256")

KSTARS = "usr/share/kstars/"
BSC_PATH = "usr/share/xplanet/stars/BSC"
STELLARIUM = "usr/share/stellarium/stars/default/"
INPUTS = [KSTARS + "stars.dat", KSTARS + "namedstars.dat", KSTARS + "unnamedstars.dat", BSC_PATH,
          STELLARIUM + "cross-id.dat", STELLARIUM + "stars_0_0v0_8.cat", STELLARIUM + "stars_1_0v0_8.cat",
          STELLARIUM + "stars_hip_sp_0v0_4.cat"]

# Section layout: (first row, row count).
N_STARS = 11043
BRIGHT = (1, 2292)
COMPONENTS = (2294, 14)
FAINT = (2308, 8724)
FURTHER = (11032, 10)
BRIGHT_MAX = 5.30
FAINT_MIN, FAINT_MAX = 5.31, 6.69
FREE_LAYOUT_FAINT_RA = 0.8  # faint rows below this right ascension use the free layout

GREEK = ["Alp", "Bet", "Gam", "Del", "Eps", "Zet", "Eta", "The", "Iot", "Kap", "Lam", "Mu",
         "Nu", "Xi", "Omi", "Pi", "Rho", "Sig", "Tau", "Ups", "Phi", "Chi", "Psi", "Ome"]
GREEK_BY_LOWER = {g.lower(): g for g in GREEK}


# ---------------------------------------------------------------------------------------------
# Reading the sources


def sexagesimal(text):
    sign = -1.0 if text[0] == "-" else 1.0
    t = text.lstrip("+-")
    return sign * (int(t[0:2]) + int(t[2:4]) / 60.0 + float(t[4:]) / 3600.0)


def read_text_stars(path):
    """stars.dat: one star a line; J2000 position at epoch 2000, proper motion in mas/yr."""
    stars = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("#") or len(line) < 58:
                continue
            rest = line[59:].split(",")
            stars.append({
                "ra": sexagesimal(line[0:9]),
                "dec": sexagesimal(line[10:19]),
                "pmra": float(line[20:29]),
                "pmdec": float(line[29:38]),
                "mag": float(line[45:51]),
                "sp": line[56:58].strip(),
                "gen": rest[1].strip() if len(rest) > 1 else "",
                "hd": 0,
                "bsc": None,
            })
    return stars


def read_binary_stars(path):
    """namedstars.dat / unnamedstars.dat: header, field table, trixel index, 32-byte records."""
    import struct
    with open(path, "rb") as f:
        data = f.read()
    p = 124 + 3
    (nfields,) = struct.unpack_from("<H", data, p)
    p += 2
    fields = []
    for _ in range(nfields):
        name = data[p:p + 10].rstrip(b"\0").decode()
        fields.append((name, data[p + 10], struct.unpack_from("<i", data, p + 12)[0]))
        p += 16
    names = [f[0] for f in fields]
    if names[:6] != ["RA", "Dec", "dRA", "dDec", "parallax", "HD"] or fields[0][2] != 1000000 \
            or fields[1][2] != 100000:
        sys.exit(f"{path}: unexpected record layout {fields}")
    (ntrixels,) = struct.unpack_from("<I", data, p)
    p += 4
    out = []
    for t in range(ntrixels):
        _, offset, count = struct.unpack_from("<III", data, p + 12 * t)
        for k in range(count):
            ra, dec, _, _, _, hd = struct.unpack_from("<iiiiiI", data, offset + 32 * k)
            out.append({"ra": ra / 1e6, "dec": dec / 1e5, "hd": hd})
    return out


def read_bsc(path):
    out = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("#") or '"' not in line:
                continue
            q1 = line.index('"')
            q2 = line.index('"', q1 + 1)
            head = line[:q1].split()
            tail = line[q2 + 1:].split()
            out.append({"dec": float(head[0]), "ra": float(head[1]), "mag": float(head[2]),
                        "name": line[q1 + 1:q2], "hr": int(tail[0]), "hd": int(tail[1])})
    return out


def read_mk_types(folder):
    """Full MK spectral types by HD number: Hipparcos records (levels 0 and 1, to V 7.5) hold an
    index into the list of spectral texts; cross-id.dat turns HIP into HD numbers."""
    import struct
    with open(os.path.join(folder, "stars_hip_sp_0v0_4.cat"), encoding="latin-1") as f:
        texts = f.read().split("\n")
    by_hip = {}
    for name in ("stars_0_0v0_8.cat", "stars_1_0v0_8.cat"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        magic, _, _, _, level = struct.unpack_from("<IIIII", data, 0)
        if magic != 0x835F040A:
            sys.exit(f"{name}: unexpected byte order or magic {magic:#x}")
        zones = 20 * 4 ** level
        count = sum(struct.unpack_from(f"<{zones}I", data, 32))
        p = 32 + 4 * zones
        for k in range(count):
            (word,) = struct.unpack_from("<I", data, p + 28 * k)
            (index,) = struct.unpack_from("<H", data, p + 28 * k + 14)
            if index < len(texts) and texts[index]:
                by_hip[word & 0xFFFFFF] = texts[index]
    by_hd = {}
    with open(os.path.join(folder, "cross-id.dat"), encoding="latin-1") as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 4 and fields[3].strip().isdigit() and int(fields[0]) in by_hip:
                by_hd.setdefault(int(fields[3]), []).append(by_hip[int(fields[0])])
    return by_hd


def correct_magnitudes(stars, corrections):
    """The anchors' "magnitude" list: V by HD number where the star list's value is wrong."""
    for c in corrections:
        found = [s for s in stars if s["hd"] == c["hd"]]
        if len(found) != 1:
            sys.exit(f"magnitude correction for HD {c['hd']}: {len(found)} stars carry that number")
        found[0]["mag"] = c["mag"]


def attach_mk_types(stars, by_hd):
    """The full type where it has the star list's class letter (the subclass of the two sources
    differs now and then): the same two letters first, else the same letter; otherwise the
    star list's two-letter class stays."""
    for s in stars:
        texts = [t for t in by_hd.get(s["hd"], ()) if len(t) <= 12 and s["sp"] and t[0] == s["sp"][0]]
        texts.sort(key=lambda t: not t.startswith(s["sp"]))
        if texts:
            s["sp"] = texts[0]


# ---------------------------------------------------------------------------------------------
# Positions


def separation(a_ra, a_dec, b_ra, b_dec):
    """Small-angle separation in arc seconds; right ascensions in hours, declinations in degrees."""
    dra = (a_ra - b_ra) * 15.0
    if dra > 180.0:
        dra -= 360.0
    elif dra < -180.0:
        dra += 360.0
    dra *= math.cos(math.radians((a_dec + b_dec) / 2.0))
    return math.hypot(dra, a_dec - b_dec) * 3600.0


class SkyGrid:
    """Buckets of one degree for nearest-neighbour searches."""

    def __init__(self, items):
        self.items = items
        self.cells = {}
        for i, it in enumerate(items):
            self.cells.setdefault(self.key(it["ra"], it["dec"]), []).append(i)

    @staticmethod
    def key(ra, dec):
        return (int(ra * 15.0) % 360, int(dec + 90.0))

    def near(self, ra, dec, radius_arcsec):
        cx, cy = self.key(ra, dec)
        span = 360 if abs(dec) > 80.0 else 2
        found = []
        for dx in range(-span, span + 1):
            for dy in (-1, 0, 1):
                for i in self.cells.get(((cx + dx) % 360, cy + dy), ()):
                    it = self.items[i]
                    d = separation(ra, dec, it["ra"], it["dec"])
                    if d <= radius_arcsec:
                        found.append((d, i))
        found.sort()
        return found


def pair_one_to_one(candidates):
    """candidates: (score, a, b); returns {a: b} choosing the best scores first, each side once."""
    pairs = {}
    used_b = set()
    for _, a, b in sorted(candidates):
        if a in pairs or b in used_b:
            continue
        pairs[a] = b
        used_b.add(b)
    return pairs


def attach_hd_and_bsc(stars, binary, bsc):
    # The binary records hold positions at epoch 1991.25: move the J2000 positions back to match.
    grid = SkyGrid(binary)
    cands = []
    for i, s in enumerate(stars):
        dt = -8.75
        dec0 = s["dec"] + s["pmdec"] * dt / 3.6e6
        ra0 = (s["ra"] + s["pmra"] * dt / 3.6e6 / math.cos(math.radians(s["dec"])) / 15.0) % 24.0
        for d, j in grid.near(ra0, dec0, 3.0):
            cands.append((d, i, j))
    for i, j in pair_one_to_one(cands).items():
        stars[i]["hd"] = binary[j]["hd"]

    grid = SkyGrid(bsc)
    cands = []
    for i, s in enumerate(stars):
        for d, j in grid.near(s["ra"], s["dec"], 60.0):
            dmag = abs(bsc[j]["mag"] - s["mag"])
            if dmag <= 1.0:
                cands.append((d + 30.0 * dmag, i, j))
    for i, j in pair_one_to_one(cands).items():
        s = stars[i]
        s["bsc"] = bsc[j]
        if s["hd"] == 0:
            s["hd"] = bsc[j]["hd"]


# ---------------------------------------------------------------------------------------------
# Designations


def parse_designation(text):
    """'57 Gam1 And', '82 G. Eri', 'Alp TrA', '  2Eta CrB' -> (flamsteed, greek, digit, constellation)."""
    t = text.strip()
    if len(t) < 3:
        return None
    con = t[-3:]
    body = t[:-3].strip()
    m = re.fullmatch(r"(\d{1,3}(?: G\.)?)?\s*([A-Z][a-z]{1,2})?\s*(\d)?", body)
    if not m:
        return None
    flam, greek, digit = m.group(1) or "", m.group(2) or "", m.group(3) or ""
    if greek and greek not in GREEK:
        return None
    return (flam, greek, digit, con)


def parse_bsc_name(name):
    if len(name) != 10 or not name.strip():
        return None
    flam, greek, digit, con = name[0:3].strip(), name[3:6].strip(), name[6].strip(), name[7:10]
    if not con.strip() or (not flam and not greek):
        return None
    return (flam, greek, digit, con)


def parse_kstars_genetive(gen):
    if len(gen) < 7:
        return None
    head, digit, con = gen[0:3].strip(), gen[3].strip(), gen[4:7]
    if head.isdigit():
        return (head, "", digit, con)
    if head.lower() in GREEK_BY_LOWER:
        return ("", GREEK_BY_LOWER[head.lower()], digit, con)
    return None


def free_layout(parts):
    flam, greek, digit, con = parts
    words = [w for w in (flam, greek) if w]
    if digit:
        return " ".join(words) + " " + digit + con
    return " ".join(words + [con])


def fixed_layout(parts):
    flam, greek, digit, con = parts
    return f"{flam:>3}{greek:<3}{digit or ' ':1}{con}"


def designation_matches(want, have):
    """Same Bayer letter (with digit) and constellation; Flamsteed numbers equal where both exist."""
    if want is None or have is None or want[3] != have[3]:
        return False
    if want[1] or have[1]:
        if want[1] != have[1] or want[2] != have[2]:
            return False
        return not (want[0] and have[0]) or want[0] == have[0]
    return want[0] == have[0] and want[2] == have[2]


# ---------------------------------------------------------------------------------------------
# Building the table


class Builder:
    def __init__(self, stars, anchors):
        self.stars = stars
        self.anchors = anchors
        self.rows = [None] * N_STARS
        self.used = {}          # source star index -> row
        self.notes = []         # what was bent, for the report
        self.dropped = set()    # in range but without a slot between their anchors
        self.by_hd = {}
        for i, s in enumerate(stars):
            if s["hd"]:
                self.by_hd.setdefault(s["hd"], []).append(i)

    def note(self, text):
        self.notes.append(text)

    # Identifying anchor stars in the source -------------------------------------------------

    def find_by_designation(self, text, mag=None):
        want = parse_designation(text)
        # The Bright Star Catalogue's designations first; the star list's own names only without one.
        found = [i for i, s in enumerate(self.stars)
                 if s["bsc"] and designation_matches(want, parse_bsc_name(s["bsc"]["name"]))]
        if not found:
            found = [i for i, s in enumerate(self.stars)
                     if s["mag"] <= 7.0 and designation_matches(want, parse_kstars_genetive(s["gen"]))]
        if not found and want and want[2]:
            # A double star listed once: its component digit is the only difference.
            def undigit(p):
                return p and (p[0], p[1], "", p[3])
            found = [i for i, s in enumerate(self.stars)
                     if s["bsc"] and designation_matches(undigit(want), undigit(parse_bsc_name(s["bsc"]["name"])))]
            found = found or [i for i, s in enumerate(self.stars)
                              if s["mag"] <= 7.0 and designation_matches(undigit(want), undigit(parse_kstars_genetive(s["gen"])))]
        # Several candidates: the one nearest the given magnitude, else the brightest.
        if mag is not None:
            found.sort(key=lambda i: abs(self.stars[i]["mag"] - mag))
        else:
            found.sort(key=lambda i: self.stars[i]["mag"])
        return found[0] if found else None

    def find_by_position(self, ra, dec, mag):
        best = None
        for i, s in enumerate(self.stars):
            if abs(s["dec"] - dec) > 0.02 or abs(s["ra"] - ra) > 0.02 / max(0.05, math.cos(math.radians(dec))):
                continue
            d = separation(ra, dec, s["ra"], s["dec"]) + 100.0 * abs(s["mag"] - mag)
            if best is None or d < best[0]:
                best = (d, i)
        return best[1] if best else None

    def find_by_hd(self, hd):
        found = self.by_hd.get(hd, [])
        return min(found, key=lambda i: self.stars[i]["mag"]) if found else None

    def place(self, row, src, **fields):
        if self.rows[row] is not None:
            return
        if src is not None:
            if src in self.used and self.used[src] != row:
                sys.exit(f"source star {src} wanted by rows {self.used[src]} and {row}")
            self.used[src] = row
        self.rows[row] = dict(src=src, **fields)

    def place_anchors(self):
        a = self.anchors
        for f in a["fixed"]:
            self.rows[f["idx"]] = dict(src=None, ra=f["ra"], dec=f["dec"], mag=f["mag"], sp=f["sp"],
                                       des=f["des"], hd=f["hd"], name=f["name"])
        # Both Capella rows stand for the source's Capella.
        capella = self.find_by_designation("13 Alp Aur")
        self.used[capella] = 456
        for text in a["exclude"]:
            i = self.find_by_designation(text)
            if i is not None:
                self.used[i] = -1

        figure = {e["idx"]: e for e in a["figure"]}
        named = {n["idx"]: n for n in a["named"]}

        for row in sorted(set(figure) | set(named)):
            if self.rows[row] is not None:
                continue
            n = named.get(row)
            e = figure.get(row, {})
            src = None
            if n and "ra" in n:
                src = self.find_by_position(n["ra"], n["dec"], n["mag"])
            elif n and n.get("hd"):
                src = self.find_by_hd(n["hd"])
            elif e.get("hd"):
                src = self.find_by_hd(e["hd"])
            elif "ra" in e:
                src = self.find_by_position(e["ra"], e["dec"], e["mag"])
            else:
                text = n["des"] if n else e["des"]
                src = self.find_by_designation(text, e.get("mag"))
            if src is None:
                sys.exit(f"row {row}: no source star for {n or e}")
            if n:
                des = n["des"]
            elif "ra" in e:
                des = "  " + e.get("des", "") if e.get("des") else "  "
            else:
                des = free_layout(parse_designation(e["des"]))
            name = n["name"] if n else e.get("name", "")
            self.place_anchor_row(row, src, des, name)
            if n and "store_hd" in n:
                self.rows[row]["hd"] = n["store_hd"]

        for s in a["soft"] + a["extra"]:
            row = s["idx"]
            if self.rows[row] is not None:
                continue
            src = self.find_by_hd(s["hd"]) if "hd" in s else self.find_by_designation(s["des"])
            if src is None or src in self.used or not self.fits_section(row, self.stars[src]["mag"]):
                self.note(f"row {row}: {s} not found in its section's range, filled like its neighbours")
                continue
            self.place_anchor_row(row, src, None, s.get("name", ""))
            if "sp" in s:
                self.rows[row]["sp"] = s["sp"]

    def fits_section(self, row, mag):
        if BRIGHT[0] <= row < BRIGHT[0] + BRIGHT[1]:
            return mag <= BRIGHT_MAX
        if FAINT[0] <= row < FAINT[0] + FAINT[1]:
            return FAINT_MIN <= mag <= FAINT_MAX
        return True

    def place_anchor_row(self, row, src, des, name):
        s = self.stars[src]
        if des is None:
            des = self.designation_for(row, s)
        mag = s["mag"]
        if not self.fits_section(row, mag):
            bent = self.bend_magnitude(row, s)
            self.note(f"row {row} ({des.strip() or name}): source V {mag:.2f} outside its section, stored as {bent:.2f}")
            mag = bent
        self.place(row, src, ra=s["ra"], dec=s["dec"], mag=mag, sp=s["sp"], des=des, hd=s["hd"], name=name)

    def bend_magnitude(self, row, s):
        """The nearest magnitude inside the row's section: the Bright Star Catalogue's V if it fits,
        else the section's bound."""
        if s["bsc"] and self.fits_section(row, s["bsc"]["mag"]):
            return s["bsc"]["mag"]
        if BRIGHT[0] <= row < BRIGHT[0] + BRIGHT[1]:
            return BRIGHT_MAX
        return FAINT_MIN if s["mag"] < FAINT_MIN else FAINT_MAX

    def designation_for(self, row, s):
        parts = parse_bsc_name(s["bsc"]["name"]) if s["bsc"] else None
        if BRIGHT[0] <= row < BRIGHT[0] + BRIGHT[1]:
            if parts:
                return free_layout(parts)
            return "  " if s["bsc"] else ""
        if not parts:
            return ""
        if s["ra"] < FREE_LAYOUT_FAINT_RA:
            return free_layout(parts)
        return fixed_layout(parts)

    # Filling the rows between anchors -----------------------------------------------------------

    def fill_section(self, first, count, lo, hi, label):
        rows = range(first, first + count)
        pool = sorted((i for i, s in enumerate(self.stars)
                       if lo <= s["mag"] <= hi and i not in self.used),
                      key=lambda i: self.stars[i]["ra"])
        spare = sorted((i for i, s in enumerate(self.stars)
                        if i not in self.used and not (lo <= s["mag"] <= hi)
                        and s["mag"] <= 7.2),
                       key=lambda i: self.stars[i]["ra"])
        fixed = [r for r in rows if self.rows[r] is not None]
        bounds = [(first - 1, -1.0)] + [(r, self.rows[r]["ra"]) for r in fixed] + [(first + count, 25.0)]
        for (r0, ra0), (r1, ra1) in zip(bounds, bounds[1:]):
            if ra1 <= ra0:
                sys.exit(f"{label}: anchor rows {r0} and {r1} out of right-ascension order")
            slots = r1 - r0 - 1
            if slots == 0:
                inside = [i for i in pool if ra0 < self.stars[i]["ra"] < ra1 and i not in self.used and i not in self.dropped]
                for i in inside:
                    self.note(f"{label}: rows {r0}-{r1}: left out V {self.stars[i]['mag']:.2f} at RA {self.stars[i]['ra']:.5f} (no slot between anchors)")
                    self.dropped.add(i)
                continue
            inside = [i for i in pool if ra0 < self.stars[i]["ra"] < ra1 and i not in self.used and i not in self.dropped]
            if len(inside) > slots:
                # Too many: leave out the faintest.
                drop = sorted(inside, key=lambda i: (-self.stars[i]["mag"], self.stars[i]["ra"]))[:len(inside) - slots]
                for i in drop:
                    self.note(f"{label}: rows {r0}-{r1}: left out V {self.stars[i]['mag']:.2f} at RA {self.stars[i]['ra']:.5f}")
                    self.dropped.add(i)
                inside = [i for i in inside if i not in drop]
            elif len(inside) < slots:
                # Too few: take the stars just outside the section's range at these right ascensions.
                extra = [i for i in spare if ra0 < self.stars[i]["ra"] < ra1 and i not in self.used]
                extra.sort(key=lambda i: (min(abs(self.stars[i]["mag"] - lo), abs(self.stars[i]["mag"] - hi)), self.stars[i]["ra"]))
                need = slots - len(inside)
                if len(extra) < need:
                    sys.exit(f"{label}: rows {r0}-{r1}: cannot fill {need} rows")
                for i in extra[:need]:
                    s = self.stars[i]
                    self.note(f"{label}: rows {r0}-{r1}: took V {s['mag']:.2f} at RA {s['ra']:.5f} to fill a short gap")
                inside = sorted(inside + extra[:need], key=lambda i: self.stars[i]["ra"])
            for row, i in zip(range(r0 + 1, r1), inside):
                self.place_anchor_row(row, i, None, "")

    def build(self):
        self.place_anchors()
        self.fill_section(BRIGHT[0], BRIGHT[1], -2.0, BRIGHT_MAX, "bright")
        self.fill_section(FAINT[0], FAINT[1], FAINT_MIN, FAINT_MAX, "faint")
        missing = [r for r, x in enumerate(self.rows) if x is None]
        if missing:
            sys.exit(f"rows left empty: {missing[:20]}")
        self.make_numbers_unique()
        return self.rows

    def make_numbers_unique(self):
        """No two rows share a catalogue number: written-out rows keep theirs; of two source rows
        the brighter keeps it and the other takes its Bright Star Catalogue number or none."""
        holder = {}
        order = sorted(range(N_STARS), key=lambda r: (self.rows[r]["src"] is not None, self.rows[r]["mag"]))
        for r in order:
            row = self.rows[r]
            if not row["hd"]:
                continue
            if row["hd"] not in holder:
                holder[row["hd"]] = r
                continue
            s = self.stars[row["src"]] if row["src"] is not None else None
            alt = s["bsc"]["hd"] if s and s["bsc"] else 0
            new = alt if alt and alt not in holder else 0
            self.note(f"row {r}: HD {row['hd']} already held by row {holder[row['hd']]}, stored as {new}")
            row["hd"] = new
            if new:
                holder[new] = r


# ---------------------------------------------------------------------------------------------
# Output


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def c_double(value, places):
    text = f"{value:.{places}f}"
    return "0.0" if float(text) == 0.0 else text


def render(rows, input_hashes):
    lines = [
        "// Star rows of the sky catalogue. Generated by tools/catalog_stars.py; do not edit.",
        "//",
        "// Positions (J2000, hours and degrees), V magnitudes and two-letter spectral classes from the",
        "// Hipparcos/Tycho-derived star list of the Debian package kstars-data (GPL-2+); Henry Draper",
        "// numbers from its binary star files and, where those have none, from the Bright Star",
        "// Catalogue (5th revised edition) of the Debian package xplanet (GPL-2+), which also gives the",
        "// Bayer and Flamsteed designations. Full MK spectral types, where they keep the star list's",
        "// class letter, from the Hipparcos star files of the Debian package stellarium-data (GPL-2+).",
        "// Magnitudes the star list gets wrong are taken from the Bright Star Catalogue (the",
        "// \"magnitude\" list of tools/catalog_anchors.json). See catalog/data/README.md.",
        "//",
        "// Inputs (SHA-256):",
    ]
    for path, h in input_hashes:
        lines.append(f"//   {h}  {path}")
    lines += [
        "",
        '#include "catalog/data/StarTable.h"',
        "",
        "// right ascension (h), declination (deg), V, HD number, spectral type, designation, proper name",
        "const StarRow g_starTable[STAR_TABLE_ROWS] = {",
    ]
    for r in rows:
        lines.append("    {%s, %s, %s, %d, %s, %s, %s}," % (
            c_double(r["ra"], 8), c_double(r["dec"], 8), c_double(r["mag"], 2), r["hd"],
            c_string(r["sp"]), c_string(r["des"]), c_string(r["name"])))
    lines.append("};")
    return "\n".join(lines) + "\n"


def sha256_file(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        h.update(f.read())
    return h.hexdigest()


def fetch(dest):
    subprocess.run(["apt-get", "download", "kstars-data", "xplanet", "stellarium-data"], cwd=dest, check=True,
                   stdout=subprocess.DEVNULL)
    for deb in sorted(os.listdir(dest)):
        if deb.endswith(".deb"):
            subprocess.run(["dpkg-deb", "-x", os.path.join(dest, deb), os.path.join(dest, "root")], check=True)
    return os.path.join(dest, "root")


def generate(source):
    stars = read_text_stars(os.path.join(source, KSTARS, "stars.dat"))
    stars = [s for s in stars if s["mag"] <= 7.2]
    binary = read_binary_stars(os.path.join(source, KSTARS, "namedstars.dat")) + \
        read_binary_stars(os.path.join(source, KSTARS, "unnamedstars.dat"))
    bsc = read_bsc(os.path.join(source, BSC_PATH))
    attach_hd_and_bsc(stars, binary, bsc)
    attach_mk_types(stars, read_mk_types(os.path.join(source, STELLARIUM)))
    with open(ANCHORS, encoding="utf-8") as f:
        anchors = json.load(f)
    correct_magnitudes(stars, anchors.get("magnitude", []))
    builder = Builder(stars, anchors)
    rows = builder.build()
    hashes = [(p, sha256_file(os.path.join(source, p))) for p in INPUTS]
    return render(rows, hashes), builder.notes


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--source", help="folder with the extracted packages")
    ap.add_argument("--check", action="store_true", help="compare the output with the committed table")
    ap.add_argument("--verify", action="store_true", help="check the committed table against its hash")
    ap.add_argument("--report", action="store_true", help="list the rows that had to be bent")
    args = ap.parse_args()

    if args.verify:
        want = open(MANIFEST).read().split()[0]
        got = sha256_file(OUT)
        if want != got:
            sys.exit(f"{OUT}: hash {got} differs from the recorded {want}")
        return

    with tempfile.TemporaryDirectory() as tmp:
        source = args.source or fetch(tmp)
        text, notes = generate(source)

    if args.report:
        for n in notes:
            print(n)
    if args.check:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit(f"{OUT} differs from the generator's output")
        print("star table reproduced byte for byte")
        return
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    with open(MANIFEST, "w") as f:
        f.write(hashlib.sha256(text.encode("utf-8")).hexdigest() + "  StarTable.cpp\n")


if __name__ == "__main__":
    main()
