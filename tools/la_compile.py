#!/usr/bin/env python3
"""Compiles the gettext .po catalogues of res/lang into the language file.

    la_compile.py --output velmorazoraridoz.la [--password WORD] a.po b.po ...

The file format is described in res/lang/README.md. Each .po file carries its
language in its header entry:

    "X-Velmo-Language-Id: 1031\\n"     Windows language id
    "X-Velmo-Language-Name: Deutsch\\n" name shown in the Language menu

Entries whose msgstr is empty, and entries marked fuzzy, are left out: the
program then shows the English key. The output is deterministic.
"""

import argparse
import hashlib
import hmac
import os
import struct
import sys

MAGIC = b"VRLA"
VERSION = 1
DEFAULT_PASSWORD = "zenith"
MAX_LANGUAGES = 31  # the Language menu's command range
ENGLISH_ID = 1033


class PoError(Exception):
    pass


def unquote(text, where):
    """Decodes one C-style quoted .po string."""
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise PoError(f"{where}: expected a quoted string")
    body = text[1:-1]
    out = []
    escapes = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\"}
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in escapes:
                raise PoError(f"{where}: unknown escape")
            out.append(escapes[body[i + 1]])
            i += 2
        elif c == '"':
            raise PoError(f"{where}: stray quote")
        else:
            out.append(c)
            i += 1
    return "".join(out)


def parse_po(path):
    """Returns (header dict, list of (msgid, msgstr)) of one .po file."""
    entries = []
    current = {}
    field = None
    fuzzy = False

    def finish():
        nonlocal current, field, fuzzy
        if "msgid" in current:
            if "msgstr" not in current:
                raise PoError(f"{path}: msgid without msgstr")
            if not fuzzy:
                entries.append((current["msgid"], current["msgstr"]))
        elif current:
            raise PoError(f"{path}: msgstr without msgid")
        current, field, fuzzy = {}, None, False

    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{path}:{number}"
            line = raw.strip()
            if not line:
                finish()
            elif line.startswith("#,"):
                if "msgid" in current:
                    finish()
                fuzzy = "fuzzy" in [flag.strip() for flag in line[2:].split(",")]
            elif line.startswith("#"):
                if "msgid" in current and "msgstr" in current:
                    finish()
            elif line.startswith("msgid_plural") or line.startswith("msgstr["):
                raise PoError(f"{where}: plural forms are not used")
            elif line.startswith("msgctxt"):
                raise PoError(f"{where}: contexts are not used")
            elif line.startswith("msgid "):
                if "msgid" in current:
                    finish()
                field = "msgid"
                current[field] = unquote(line[6:].strip(), where)
            elif line.startswith("msgstr "):
                if "msgid" not in current or "msgstr" in current:
                    raise PoError(f"{where}: msgstr out of place")
                field = "msgstr"
                current[field] = unquote(line[7:].strip(), where)
            elif line.startswith('"'):
                if field is None:
                    raise PoError(f"{where}: continuation without msgid or msgstr")
                current[field] += unquote(line, where)
            else:
                raise PoError(f"{where}: cannot read this line")
        finish()

    header = {}
    messages = {}
    for msgid, msgstr in entries:
        if msgid == "":
            for line in msgstr.split("\n"):
                if ":" in line:
                    name, value = line.split(":", 1)
                    header[name.strip()] = value.strip()
            continue
        if "\0" in msgid or "\0" in msgstr:
            raise PoError(f"{path}: NUL inside a text")
        if msgid in messages:
            raise PoError(f"{path}: duplicate msgid {msgid!r}")
        if msgstr:
            messages[msgid] = msgstr
    return header, messages


def read_language(path):
    header, messages = parse_po(path)
    try:
        lang_id = int(header["X-Velmo-Language-Id"])
        name = header["X-Velmo-Language-Name"]
    except (KeyError, ValueError):
        raise PoError(f"{path}: header lacks X-Velmo-Language-Id or X-Velmo-Language-Name")
    if not 0 < lang_id < 0x10000 or not name:
        raise PoError(f"{path}: bad language id or name")
    return lang_id, name, messages


def pack_text(text):
    data = text.encode("utf-8")
    return struct.pack("<I", len(data)) + data


def build_body(languages):
    out = [struct.pack("<I", len(languages))]
    for lang_id, name, messages in languages:
        out.append(struct.pack("<H", lang_id))
        out.append(pack_text(name))
        out.append(struct.pack("<I", len(messages)))
        for key in sorted(messages, key=lambda k: k.encode("utf-8")):
            out.append(pack_text(key))
            out.append(pack_text(messages[key]))
    return b"".join(out)


def keystream(password, salt, length):
    blocks = []
    for counter in range((length + 31) // 32):
        blocks.append(hashlib.sha256(password + salt + struct.pack("<I", counter)).digest())
    return b"".join(blocks)[:length]


def seal(body, password):
    key = password.encode("utf-8")
    salt = hashlib.sha256(b"velmo-la-salt" + body).digest()[:16]
    stream = keystream(key, salt, len(body))
    hidden = bytes(a ^ b for a, b in zip(body, stream))
    header = MAGIC + struct.pack("<I", VERSION) + salt + struct.pack("<I", len(body))
    tag = hmac.new(key, header + hidden, hashlib.sha256).digest()
    return header + hidden + tag


def compile_files(paths, password):
    languages = [read_language(p) for p in paths]
    ids = [lang_id for lang_id, _, _ in languages]
    if len(set(ids)) != len(ids):
        raise PoError("two catalogues name the same language id")
    if len(languages) > MAX_LANGUAGES:
        raise PoError(f"more than {MAX_LANGUAGES} languages")
    # English first, then by language id: the menu's first item stays English.
    languages.sort(key=lambda lang: (lang[0] != ENGLISH_ID, lang[0]))
    return seal(build_body(languages), password)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--output", required=True)
    parser.add_argument("--password", default=DEFAULT_PASSWORD)
    parser.add_argument("po", nargs="+")
    args = parser.parse_args(argv)
    try:
        data = compile_files(args.po, args.password)
    except (PoError, OSError) as error:
        print(f"la_compile: {error}", file=sys.stderr)
        return 1
    with open(args.output + ".tmp", "wb") as f:
        f.write(data)
    os.replace(args.output + ".tmp", args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
