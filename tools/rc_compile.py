#!/usr/bin/env python3
"""Resource script compiler.

Reads a resource script in the standard syntax (with the headers it includes)
and writes one C++ source file holding the compiled tables, in the layout of
platform/res/ResourceData.h:

  dialogs (DIALOG, DIALOGEX), menus (MENU, MENUEX), accelerator tables,
  the string table, bitmaps, icons and cursors (file bytes embedded) and
  tool bars.

Style and id names come from the script's own #defines and includes and from
platform/res/WinStyles.h and platform/res/AfxRes.h, which are always read
first. VERSIONINFO, TEXTINCLUDE, DLGINIT and other resource types are skipped.

Usage:
  rc_compile.py SCRIPT -o OUT.cpp --symbol NAME [--register] [--depfile FILE]

--symbol names the module object the file defines; --register adds a static
registration so the module is searched before the program's own resources.
"""

import argparse
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
BUILTIN_HEADERS = [
    os.path.join(ROOT, "platform", "res", "WinStyles.h"),
    os.path.join(ROOT, "platform", "res", "AfxRes.h"),
]
# Headers of the Windows SDK and the framework that scripts include: their
# names are already known, so the include is dropped.
SYSTEM_HEADERS = {
    "windows.h", "winres.h", "winresrc.h", "afxres.h", "commctrl.h", "winuser.h",
    "richedit.h", "afxres.rc", "afxprint.rc", "dlgs.h", "winver.h", "ntdef.h",
}

# Names the menu, accelerator and dialog statements use that have no header here.
BUILTIN_NAMES = {
    # Menu item types and states (MENUEX)
    "MFT_STRING": 0x0, "MFT_BITMAP": 0x4, "MFT_MENUBARBREAK": 0x20, "MFT_MENUBREAK": 0x40,
    "MFT_OWNERDRAW": 0x100, "MFT_RADIOCHECK": 0x200, "MFT_SEPARATOR": 0x800,
    "MFT_RIGHTORDER": 0x2000, "MFT_RIGHTJUSTIFY": 0x4000,
    "MFS_ENABLED": 0x0, "MFS_UNCHECKED": 0x0, "MFS_UNHILITE": 0x0, "MFS_GRAYED": 0x3,
    "MFS_DISABLED": 0x3, "MFS_CHECKED": 0x8, "MFS_HILITE": 0x80, "MFS_DEFAULT": 0x1000,
    # Font weights and character sets
    "FW_DONTCARE": 0, "FW_THIN": 100, "FW_EXTRALIGHT": 200, "FW_LIGHT": 300, "FW_NORMAL": 400,
    "FW_REGULAR": 400, "FW_MEDIUM": 500, "FW_SEMIBOLD": 600, "FW_DEMIBOLD": 600, "FW_BOLD": 700,
    "FW_EXTRABOLD": 800, "FW_HEAVY": 900,
    "ANSI_CHARSET": 0, "DEFAULT_CHARSET": 1, "SYMBOL_CHARSET": 2,
}

# Virtual-key codes for accelerators.
VK_NAMES = {
    "VK_LBUTTON": 0x01, "VK_RBUTTON": 0x02, "VK_CANCEL": 0x03, "VK_MBUTTON": 0x04,
    "VK_BACK": 0x08, "VK_TAB": 0x09, "VK_CLEAR": 0x0C, "VK_RETURN": 0x0D, "VK_SHIFT": 0x10,
    "VK_CONTROL": 0x11, "VK_MENU": 0x12, "VK_PAUSE": 0x13, "VK_CAPITAL": 0x14, "VK_ESCAPE": 0x1B,
    "VK_SPACE": 0x20, "VK_PRIOR": 0x21, "VK_NEXT": 0x22, "VK_END": 0x23, "VK_HOME": 0x24,
    "VK_LEFT": 0x25, "VK_UP": 0x26, "VK_RIGHT": 0x27, "VK_DOWN": 0x28, "VK_SELECT": 0x29,
    "VK_PRINT": 0x2A, "VK_EXECUTE": 0x2B, "VK_SNAPSHOT": 0x2C, "VK_INSERT": 0x2D,
    "VK_DELETE": 0x2E, "VK_HELP": 0x2F, "VK_LWIN": 0x5B, "VK_RWIN": 0x5C, "VK_APPS": 0x5D,
    "VK_MULTIPLY": 0x6A, "VK_ADD": 0x6B, "VK_SEPARATOR": 0x6C, "VK_SUBTRACT": 0x6D,
    "VK_DECIMAL": 0x6E, "VK_DIVIDE": 0x6F, "VK_NUMLOCK": 0x90, "VK_SCROLL": 0x91,
}
VK_NAMES.update({"VK_NUMPAD%d" % n: 0x60 + n for n in range(10)})
VK_NAMES.update({"VK_F%d" % n: 0x6F + n for n in range(1, 25)})

# Accelerator flag bits (fVirt of ACCEL).
FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT = 0x01, 0x02, 0x04, 0x08, 0x10

# Menu item flags, with the MF_ values of the menu functions.
MF_GRAYED, MF_INACTIVE, MF_CHECKED, MF_POPUP = 0x1, 0x2, 0x8, 0x10
MF_MENUBARBREAK, MF_MENUBREAK, MF_OWNERDRAW, MF_RADIOCHECK = 0x20, 0x40, 0x100, 0x200
MF_SEPARATOR, MF_DEFAULT, MF_HELP = 0x800, 0x1000, 0x4000
MENU_OPTIONS = {
    "GRAYED": MF_GRAYED, "INACTIVE": MF_INACTIVE, "CHECKED": MF_CHECKED,
    "MENUBARBREAK": MF_MENUBARBREAK, "MENUBREAK": MF_MENUBREAK, "HELP": MF_HELP,
    "OWNERDRAW": MF_OWNERDRAW,
}

WS_CHILD_VISIBLE = 0x50000000
WS_GROUP, WS_TABSTOP, WS_BORDER = 0x00020000, 0x00010000, 0x00800000
WS_CAPTION, DS_SETFONT = 0x00C00000, 0x40
DIALOG_DEFAULT_STYLE = 0x80880000  # WS_POPUP | WS_BORDER | WS_SYSMENU

# Control statements: class and the style the resource compiler gives them
# (WS_CHILD | WS_VISIBLE included); a style in the statement adds to it and
# NOT removes from it.
CONTROL_STATEMENTS = {
    "LTEXT": ("Static", WS_CHILD_VISIBLE | WS_GROUP | 0x0),
    "CTEXT": ("Static", WS_CHILD_VISIBLE | WS_GROUP | 0x1),
    "RTEXT": ("Static", WS_CHILD_VISIBLE | WS_GROUP | 0x2),
    "ICON": ("Static", WS_CHILD_VISIBLE | 0x3),
    "PUSHBUTTON": ("Button", WS_CHILD_VISIBLE | WS_TABSTOP | 0x0),
    "DEFPUSHBUTTON": ("Button", WS_CHILD_VISIBLE | WS_TABSTOP | 0x1),
    "CHECKBOX": ("Button", WS_CHILD_VISIBLE | WS_TABSTOP | 0x2),
    "AUTOCHECKBOX": ("Button", WS_CHILD_VISIBLE | WS_TABSTOP | 0x3),
    "RADIOBUTTON": ("Button", WS_CHILD_VISIBLE | WS_TABSTOP | 0x4),
    "STATE3": ("Button", WS_CHILD_VISIBLE | WS_TABSTOP | 0x5),
    "AUTO3STATE": ("Button", WS_CHILD_VISIBLE | WS_TABSTOP | 0x6),
    "GROUPBOX": ("Button", WS_CHILD_VISIBLE | 0x7),
    "AUTORADIOBUTTON": ("Button", WS_CHILD_VISIBLE | WS_TABSTOP | 0x9),
    "PUSHBOX": ("Button", WS_CHILD_VISIBLE | WS_TABSTOP | 0xA),
    "EDITTEXT": ("Edit", WS_CHILD_VISIBLE | WS_BORDER | WS_TABSTOP),
    "COMBOBOX": ("ComboBox", WS_CHILD_VISIBLE | WS_TABSTOP),
    "LISTBOX": ("ListBox", WS_CHILD_VISIBLE | WS_BORDER | 0x1),
    "SCROLLBAR": ("ScrollBar", WS_CHILD_VISIBLE),
}
# Statements without a text argument.
NO_TEXT_CONTROLS = {"EDITTEXT", "COMBOBOX", "LISTBOX", "SCROLLBAR"}
# Predefined classes, written in any case in a CONTROL statement.
PREDEFINED_CLASSES = {c.upper(): c for c in ("Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox")}

MEMORY_OPTIONS = {"DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE", "PRELOAD", "LOADONCALL", "SHARED", "NONSHARED"}


class RcError(Exception):
    pass


def fail(where, message):
    raise RcError("%s:%d: %s" % (where[0], where[1], message))


# ---------------------------------------------------------------------------
# Preprocessing

def strip_comments(text):
    """Removes // and /* */ comments, keeping strings and line numbers."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != "\n":
                if text[j] == "\\" and j + 1 < n:
                    j += 2
                    continue
                if text[j] == '"':
                    if j + 1 < n and text[j + 1] == '"':
                        j += 2
                        continue
                    break
                j += 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            if j < 0:
                j = n
            out.append("\n" * text.count("\n", i, j))
            out.append(" ")
            i = j + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Preprocessor:
    def __init__(self):
        self.defines = {}       # name -> replacement text (object-like macros only)
        self.lines = []         # (text, (file, line)) of the active script lines
        self.files = []         # every file read, for the dependency list

    def define_builtins(self):
        for name, value in BUILTIN_NAMES.items():
            self.defines[name] = str(value)
        for name, value in VK_NAMES.items():
            self.defines[name] = str(value)
        for header in BUILTIN_HEADERS:
            self.read(header, header_only=True)

    def read(self, path, header_only=False):
        self.files.append(os.path.abspath(path))
        try:
            with open(path, encoding="utf-8-sig") as f:
                text = f.read()
        except OSError as e:
            raise RcError("%s: cannot read: %s" % (path, e.strerror))
        except UnicodeDecodeError:
            raise RcError("%s: not UTF-8 text" % path)
        is_header = header_only or os.path.splitext(path)[1].lower() in (".h", ".hpp", ".hh")
        text = strip_comments(text.replace("\r\n", "\n"))
        raw = text.split("\n")
        # Conditional stack: (this branch active, some branch taken, parent active)
        stack = []
        active = True
        i = 0
        while i < len(raw):
            lineno = i + 1
            line = raw[i]
            while line.endswith("\\") and i + 1 < len(raw):
                i += 1
                line = line[:-1] + raw[i]
            i += 1
            where = (path, lineno)
            stripped = line.strip()
            if stripped.startswith("#"):
                m = re.match(r"#\s*(\w+)\s*(.*)$", stripped)
                if not m:
                    continue
                directive, rest = m.group(1), m.group(2).strip()
                if directive in ("ifdef", "ifndef"):
                    name = rest.split()[0] if rest else ""
                    cond = (name in self.defines) == (directive == "ifdef")
                    stack.append((active, active and cond))
                    active = active and cond
                elif directive == "if":
                    cond = active and self.eval_condition(rest, where) != 0
                    stack.append((active, cond))
                    active = cond
                elif directive == "elif":
                    if not stack:
                        fail(where, "#elif without #if")
                    parent, taken = stack[-1]
                    cond = parent and not taken and self.eval_condition(rest, where) != 0
                    stack[-1] = (parent, taken or cond)
                    active = cond
                elif directive == "else":
                    if not stack:
                        fail(where, "#else without #if")
                    parent, taken = stack[-1]
                    active = parent and not taken
                    stack[-1] = (parent, True)
                elif directive == "endif":
                    if not stack:
                        fail(where, "#endif without #if")
                    active = stack.pop()[0]
                elif not active:
                    continue
                elif directive == "define":
                    m = re.match(r"([A-Za-z_]\w*)(\(?)\s*(.*)$", rest)
                    if not m:
                        fail(where, "bad #define")
                    if not m.group(2):  # function-like macros are not needed
                        self.defines[m.group(1)] = m.group(3).strip()
                elif directive == "undef":
                    self.defines.pop(rest.split()[0] if rest else "", None)
                elif directive == "include":
                    self.include(rest, path, where)
                elif directive == "error":
                    fail(where, "#error " + rest)
                # #pragma, #line and others change nothing here
                continue
            if active and not is_header and stripped:
                self.lines.append((line, where))
        if stack:
            fail((path, len(raw)), "missing #endif")

    def include(self, rest, current, where):
        m = re.match(r'"([^"]+)"|<([^>]+)>', rest)
        if not m:
            fail(where, "bad #include")
        if m.group(2):
            return
        name = m.group(1)
        if os.path.basename(name).lower() in SYSTEM_HEADERS:
            return
        candidate = os.path.join(os.path.dirname(current), name)
        if not os.path.exists(candidate):
            candidate = os.path.join(ROOT, name)
        if not os.path.exists(candidate):
            fail(where, "cannot find include file \"%s\"" % name)
        self.read(candidate)

    def eval_condition(self, text, where):
        # defined(X) and defined X first, then an ordinary expression where
        # unknown names count 0.
        text = re.sub(r"defined\s*\(\s*(\w+)\s*\)|defined\s+(\w+)",
                      lambda m: "1" if (m.group(1) or m.group(2)) in self.defines else "0", text)
        tokens = tokenize_line(text, where)
        return Expr(tokens, self.defines, where, unknown_is_zero=True).evaluate()[0]


# ---------------------------------------------------------------------------
# Tokens

TOKEN_RE = re.compile(r"""
    (?P<ws>\s+)
  | (?P<str>L?"(?:[^"\\]|\\.|"")*")
  | (?P<num>0[xX][0-9A-Fa-f]+[uUlL]*|\d+[uUlL]*)
  | (?P<name>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<op><<|>>|==|!=|<=|>=|&&|\|\||[-+*/%|&^~!(),{}<>=])
""", re.VERBOSE)


class Token:
    __slots__ = ("kind", "value", "where")

    def __init__(self, kind, value, where):
        self.kind, self.value, self.where = kind, value, where

    def is_op(self, op):
        return self.kind == "op" and self.value == op

    def is_word(self, word):
        return self.kind == "name" and self.value.upper() == word

    def __repr__(self):
        return "%s(%r)" % (self.kind, self.value)


def tokenize_line(line, where):
    tokens = []
    pos = 0
    while pos < len(line):
        m = TOKEN_RE.match(line, pos)
        if not m:
            fail(where, "unexpected character %r" % line[pos])
        kind = m.lastgroup
        if kind != "ws":
            value = m.group(kind)
            if kind == "num":
                digits = value.rstrip("uUlL")
                value = int(digits, 16) if digits[:2] in ("0x", "0X") else int(digits, 10)
            elif kind == "str":
                wide = value.startswith("L")
                value = decode_string(value[1:] if wide else value, where, 4 if wide else 2)
            tokens.append(Token(kind, value, where))
        pos = m.end()
    return tokens


def decode_string(literal, where, hex_digits):
    body = literal[1:-1]
    out = []
    i = 0
    escapes = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
               "\\": "\\", '"': '"', "'": "'", "?": "?"}
    while i < len(body):
        c = body[i]
        if c == '"' and body[i + 1:i + 2] == '"':
            out.append('"')
            i += 2
        elif c == "\\" and i + 1 < len(body):
            e = body[i + 1]
            if e in escapes:
                out.append(escapes[e])
                i += 2
            elif e in "xX":
                m = re.match(r"[0-9A-Fa-f]{1,%d}" % hex_digits, body[i + 2:])
                if not m:
                    fail(where, "bad \\x escape")
                out.append(chr(int(m.group(0), 16)))
                i += 2 + len(m.group(0))
            elif e in "01234567":
                m = re.match(r"[0-7]{1,3}", body[i + 1:])
                out.append(chr(int(m.group(0), 8)))
                i += 1 + len(m.group(0))
            else:
                out.append(e)
                i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Expr:
    """C-style integer expressions with the resource compiler's NOT.

    evaluate() answers (value, not_mask): NOT x contributes x to the mask of
    bits to remove; '|' with a NOT operand clears those bits from the left side.
    """

    BINARY = [["||"], ["&&"], ["|"], ["^"], ["&"], ["==", "!="], ["<", ">", "<=", ">="],
              ["<<", ">>"], ["+", "-"], ["*", "/", "%"]]

    def __init__(self, tokens, defines, where, unknown_is_zero=False, expanding=()):
        self.tokens, self.pos = tokens, 0
        self.defines, self.where = defines, where
        self.unknown_is_zero, self.expanding = unknown_is_zero, expanding

    def peek(self):
        return self.tokens[self.pos] if self.pos < len(self.tokens) else None

    def evaluate(self):
        result = self.binary(0)
        if self.peek() is not None:
            fail(self.where, "unexpected %r in expression" % self.peek().value)
        return result

    def binary(self, level):
        if level == len(self.BINARY):
            return self.unary()
        value, mask = self.binary(level + 1)
        while True:
            t = self.peek()
            if t is None or t.kind != "op" or t.value not in self.BINARY[level]:
                return value, mask
            self.pos += 1
            rv, rm = self.binary(level + 1)
            op = t.value
            if op == "|":
                value = (value & ~rm) | rv
            elif op == "||":
                value = int(bool(value) or bool(rv))
            elif op == "&&":
                value = int(bool(value) and bool(rv))
            elif op in ("/", "%"):
                if rv == 0:
                    fail(self.where, "division by zero")
                # C division truncates towards zero.
                quotient = abs(value) // abs(rv) * (1 if (value < 0) == (rv < 0) else -1)
                value = quotient if op == "/" else value - rv * quotient
            elif op in ("<<", ">>"):
                if rv < 0:
                    fail(self.where, "negative shift")
                value = value << rv if op == "<<" else value >> rv
            else:
                value = {"^": lambda: value ^ rv, "&": lambda: value & rv, "==": lambda: int(value == rv),
                         "!=": lambda: int(value != rv), "<": lambda: int(value < rv), ">": lambda: int(value > rv),
                         "<=": lambda: int(value <= rv), ">=": lambda: int(value >= rv),
                         "+": lambda: value + rv, "-": lambda: value - rv, "*": lambda: value * rv}[op]()
            mask |= rm

    def unary(self):
        t = self.peek()
        if t is None:
            fail(self.where, "expression expected")
        if t.is_word("NOT"):
            self.pos += 1
            value, _ = self.unary()
            return 0, value
        if t.kind == "op" and t.value in ("-", "+", "~", "!"):
            self.pos += 1
            value, mask = self.unary()
            return {"-": -value, "+": value, "~": ~value, "!": int(not value)}[t.value], mask
        if t.is_op("("):
            self.pos += 1
            result = self.binary(0)
            if not (self.peek() and self.peek().is_op(")")):
                fail(self.where, "missing )")
            self.pos += 1
            return result
        self.pos += 1
        if t.kind == "num":
            return t.value, 0
        if t.kind == "name":
            return self.name_value(t.value), 0
        fail(self.where, "unexpected %r in expression" % t.value)

    def name_value(self, name):
        if name in self.defines and name not in self.expanding:
            tokens = tokenize_line(self.defines[name], self.where)
            if not tokens:
                return 0
            return Expr(tokens, self.defines, self.where, self.unknown_is_zero,
                        self.expanding + (name,)).evaluate()[0]
        if self.unknown_is_zero:
            return 0
        fail(self.where, "undefined name %s" % name)


# ---------------------------------------------------------------------------
# Parsing

class Parser:
    def __init__(self, pre, script_dir):
        self.defines = pre.defines
        self.script_dir = script_dir
        self.tokens = []
        for text, where in pre.lines:
            self.tokens.extend(tokenize_line(text, where))
        self.pos = 0
        self.dialogs, self.menus, self.accels, self.strings = {}, {}, {}, {}
        self.bitmaps, self.icons, self.cursors, self.toolbars = {}, {}, {}, {}
        self.files = []

    # Token helpers
    def peek(self, offset=0):
        i = self.pos + offset
        return self.tokens[i] if i < len(self.tokens) else None

    def next(self):
        t = self.peek()
        if t is None:
            last = self.tokens[-1].where if self.tokens else ("<script>", 0)
            fail(last, "unexpected end of script")
        self.pos += 1
        return t

    def where(self):
        t = self.peek()
        return t.where if t else (self.tokens[-1].where if self.tokens else ("<script>", 0))

    def at_begin(self):
        t = self.peek()
        return t is not None and (t.is_word("BEGIN") or t.is_op("{"))

    def at_end(self):
        t = self.peek()
        return t is not None and (t.is_word("END") or t.is_op("}"))

    def expect_begin(self):
        if not self.at_begin():
            fail(self.where(), "BEGIN expected")
        self.pos += 1

    def expect_end(self):
        if not self.at_end():
            fail(self.where(), "END expected")
        self.pos += 1

    def skip_comma(self):
        t = self.peek()
        if t is not None and t.is_op(","):
            self.pos += 1
            return True
        return False

    def expect_comma(self):
        if not self.skip_comma():
            fail(self.where(), "',' expected")

    def expression_tokens(self):
        """Takes the tokens of one expression: up to a ',' at depth 0, or
        the end of the line when the next token starts a new statement."""
        start = self.pos
        depth = 0
        while True:
            t = self.peek()
            if t is None:
                break
            if t.is_op("("):
                depth += 1
            elif t.is_op(")"):
                if depth == 0:
                    break
                depth -= 1
            elif depth == 0 and (t.is_op(",") or t.is_op("{") or t.is_op("}") or t.kind == "str"):
                break
            elif depth == 0 and self.pos > start and not self.continues_expression():
                break
            self.pos += 1
        if self.pos == start:
            fail(self.where(), "expression expected")
        return self.tokens[start:self.pos]

    def continues_expression(self):
        # Two operands in a row end an expression (e.g. "WS_CHILD BEGIN").
        prev, t = self.tokens[self.pos - 1], self.peek()
        prev_operand = prev.kind in ("num", "name") and not prev.is_word("NOT") or prev.is_op(")")
        t_operand = t.kind in ("num", "name") or t.is_op("(")
        if prev_operand and t_operand:
            return False
        if prev_operand and t.is_op("~"):
            return False
        return True

    def expr(self):
        return Expr(self.expression_tokens(), self.defines, self.where()).evaluate()

    def value(self):
        return self.expr()[0]

    def u32(self, value):
        return value & 0xFFFFFFFF

    def macro_string(self, t):
        """The text of a name #defined as one string literal, else None."""
        if t is None or t.kind != "name" or t.value not in self.defines:
            return None
        tokens = tokenize_line(self.defines[t.value], t.where)
        return tokens[0].value if len(tokens) == 1 and tokens[0].kind == "str" else None

    def text_or_id(self):
        t = self.peek()
        if t is not None and (t.kind == "str" or self.macro_string(t) is not None):
            return self.string(), 0
        return "", self.value()

    def string(self):
        t = self.next()
        value = t.value if t.kind == "str" else self.macro_string(t)
        if value is None:
            fail(t.where, "string expected")
        while self.peek() is not None and self.peek().kind == "str" and self.peek().where == t.where:
            value += self.next().value
        return value

    def resource_id(self, t):
        if t.kind == "num":
            return t.value
        if t.kind == "name":
            if t.value not in self.defines:
                fail(t.where, "resource name %s is not defined as a number" % t.value)
            return Expr([t], self.defines, t.where).evaluate()[0]
        fail(t.where, "resource id expected")

    # Top level
    def parse(self):
        while self.peek() is not None:
            t = self.next()
            if t.is_word("STRINGTABLE"):
                self.skip_options()
                self.parse_stringtable()
            elif t.is_word("LANGUAGE"):
                self.skip_line_of(t)
            elif t.kind in ("num", "name") and self.peek() is not None and self.peek().kind in ("name", "num"):
                kind = self.next()
                self.parse_resource(t, kind)
            else:
                fail(t.where, "resource statement expected, found %r" % t.value)
        return self

    def skip_line_of(self, t):
        while self.peek() is not None and self.peek().where == t.where:
            self.pos += 1

    def skip_options(self):
        while self.peek() is not None and self.peek().kind == "name" and self.peek().value.upper() in MEMORY_OPTIONS:
            self.pos += 1
        self.skip_common_statements()

    def skip_common_statements(self):
        # LANGUAGE, CHARACTERISTICS and VERSION before BEGIN.
        while self.peek() is not None and self.peek().kind == "name" and \
                self.peek().value.upper() in ("LANGUAGE", "CHARACTERISTICS", "VERSION"):
            self.skip_line_of(self.next())

    def parse_resource(self, name_token, kind_token):
        kind = kind_token.value.upper() if kind_token.kind == "name" else ""
        handlers = {
            "DIALOG": self.parse_dialog, "DIALOGEX": self.parse_dialog,
            "MENU": self.parse_menu, "MENUEX": self.parse_menu,
            "ACCELERATORS": self.parse_accelerators, "TOOLBAR": self.parse_toolbar,
            "BITMAP": self.parse_file, "ICON": self.parse_file, "CURSOR": self.parse_file,
        }
        if kind not in handlers:
            self.skip_resource(kind_token)
            return
        rid = self.resource_id(name_token)
        self.skip_options()
        handlers[kind](rid, kind, name_token.where)

    def skip_resource(self, kind_token):
        # Another type: either a file name on the same line or statements
        # followed by a BEGIN...END block.
        line = kind_token.where
        while self.peek() is not None and not self.at_begin():
            t = self.next()
            if t.kind == "str" and t.where == line:
                self.skip_line_of(t)
                return
        if self.peek() is not None:
            self.skip_block()

    def skip_block(self):
        self.expect_begin()
        depth = 1
        while depth:
            if self.at_begin():
                depth += 1
            elif self.at_end():
                depth -= 1
            self.next()

    def add(self, table, rid, value, where, what):
        if rid in table:
            fail(where, "%s %d is defined twice" % (what, rid))
        table[rid] = value

    # DIALOG and DIALOGEX
    def parse_dialog(self, rid, kind, where):
        extended = kind == "DIALOGEX"
        rect = [self.value()]
        for _ in range(3):
            self.expect_comma()
            rect.append(self.value())
        if extended and self.skip_comma():
            self.value()  # help id
        dlg = {"id": rid, "extended": extended, "rect": rect, "style": None, "not": 0, "exstyle": 0,
               "caption": None, "menu": 0, "class": "", "font": None, "controls": []}
        while not self.at_begin():
            t = self.next()
            word = t.value.upper() if t.kind == "name" else None
            if word == "STYLE":
                value, mask = self.expr()
                dlg["style"], dlg["not"] = value & ~mask, mask
            elif word == "EXSTYLE":
                dlg["exstyle"] = self.value()
            elif word == "CAPTION":
                dlg["caption"] = self.string()
            elif word == "MENU":
                dlg["menu"] = self.resource_id(self.next())
            elif word == "CLASS":
                dlg["class"], class_id = self.text_or_id()
                if class_id:
                    dlg["class"] = "#%d" % class_id
            elif word == "FONT":
                size = self.value()
                self.expect_comma()
                face = self.string()
                weight, italic, charset = 0, 0, 1
                if extended and self.skip_comma():
                    weight = self.value()
                    if self.skip_comma():
                        italic = self.value()
                        if self.skip_comma():
                            charset = self.value()
                dlg["font"] = (face, size, weight, 1 if italic else 0, charset)
            elif word in ("LANGUAGE", "CHARACTERISTICS", "VERSION"):
                self.skip_line_of(t)
            else:
                fail(t.where, "unknown dialog statement %r" % t.value)
        self.expect_begin()
        while not self.at_end():
            dlg["controls"].append(self.parse_control(extended))
        self.expect_end()
        style = DIALOG_DEFAULT_STYLE if dlg["style"] is None else dlg["style"]
        style = style | DS_SETFONT if dlg["font"] else style & ~DS_SETFONT
        if dlg["caption"] is not None:
            style |= WS_CAPTION
        dlg["style"] = self.u32(style)
        dlg["exstyle"] = self.u32(dlg["exstyle"])
        self.add(self.dialogs, rid, dlg, where, "dialog")

    def parse_control(self, extended):
        t = self.next()
        word = t.value.upper() if t.kind == "name" else None
        ctl = {"where": t.where, "text": "", "text_id": 0, "exstyle": 0}
        if word == "CONTROL":
            ctl["text"], ctl["text_id"] = self.text_or_id()
            self.expect_comma()
            ctl["id"] = self.value()
            self.expect_comma()
            c = self.peek()
            if c.kind == "str":
                self.pos += 1
                ctl["class"] = PREDEFINED_CLASSES.get(c.value.upper(), c.value)
            elif c.kind == "name" and c.value.upper() in PREDEFINED_CLASSES:
                self.pos += 1
                ctl["class"] = PREDEFINED_CLASSES[c.value.upper()]
            else:
                fail(c.where, "control class expected")
            self.expect_comma()
            value, mask = self.expr()
            ctl["style"] = (WS_CHILD_VISIBLE & ~mask) | value
            self.expect_comma()
            ctl["rect"] = self.rect()
            if self.skip_comma():
                ctl["exstyle"] = self.value()
        elif word == "ICON":
            ctl["class"], default = CONTROL_STATEMENTS[word]
            ctl["text"], ctl["text_id"] = self.text_or_id()
            self.expect_comma()
            ctl["id"] = self.value()
            self.expect_comma()
            x = self.value()
            self.expect_comma()
            y = self.value()
            cx = cy = 0
            value, mask = 0, 0
            if self.skip_comma():
                cx = self.value()
                self.expect_comma()
                cy = self.value()
                if self.skip_comma():
                    value, mask = self.expr()
                    if self.skip_comma():
                        ctl["exstyle"] = self.value()
            ctl["rect"] = [x, y, cx, cy]
            ctl["style"] = (default & ~mask) | value
        elif word in CONTROL_STATEMENTS:
            ctl["class"], default = CONTROL_STATEMENTS[word]
            if word not in NO_TEXT_CONTROLS:
                ctl["text"], ctl["text_id"] = self.text_or_id()
                self.expect_comma()
            ctl["id"] = self.value()
            self.expect_comma()
            ctl["rect"] = self.rect()
            value, mask = 0, 0
            if self.skip_comma():
                value, mask = self.expr()
                if self.skip_comma():
                    ctl["exstyle"] = self.value()
            ctl["style"] = (default & ~mask) | value
        else:
            fail(t.where, "unknown control statement %r" % t.value)
        if extended and self.skip_comma():
            self.value()  # help id
        ctl["style"] = self.u32(ctl["style"])
        ctl["exstyle"] = self.u32(ctl["exstyle"])
        # DIALOG keeps 16-bit ids, DIALOGEX 32-bit ones; -1 (IDC_STATIC) stays -1.
        cid = ctl["id"] & (0xFFFFFFFF if extended else 0xFFFF)
        ctl["id"] = -1 if cid in (0xFFFF, 0xFFFFFFFF) else cid
        return ctl

    def rect(self):
        r = [self.value()]
        for _ in range(3):
            self.expect_comma()
            r.append(self.value())
        return r

    # MENU and MENUEX
    def parse_menu(self, rid, kind, where):
        items = []
        self.expect_begin()
        self.parse_menu_items(items, 0, kind == "MENUEX")
        self.add(self.menus, rid, {"extended": kind == "MENUEX", "items": items}, where, "menu")

    def parse_menu_items(self, items, depth, extended):
        while not self.at_end():
            t = self.next()
            word = t.value.upper() if t.kind == "name" else None
            if word == "MENUITEM":
                if self.peek().is_word("SEPARATOR"):
                    self.pos += 1
                    items.append(("", 0, MF_SEPARATOR, depth))
                    continue
                text = self.string()
                if extended:
                    flags, mid = self.menuex_options()
                else:
                    self.expect_comma()
                    mid = self.value()
                    flags = self.menu_options()
                items.append((text, mid, flags, depth))
            elif word == "POPUP":
                text = self.string()
                if extended:
                    flags, mid = self.menuex_options(popup=True)
                else:
                    flags, mid = self.menu_options(), 0
                items.append((text, mid, flags | MF_POPUP, depth))
                self.expect_begin()
                self.parse_menu_items(items, depth + 1, extended)
            else:
                fail(t.where, "MENUITEM or POPUP expected")
        self.expect_end()

    def menu_options(self):
        flags = 0
        while True:
            had_comma = self.skip_comma()
            t = self.peek()
            if t is not None and t.kind == "name" and t.value.upper() in MENU_OPTIONS:
                self.pos += 1
                flags |= MENU_OPTIONS[t.value.upper()]
            elif had_comma:
                fail(self.where(), "menu option expected")
            else:
                return flags

    def menuex_options(self, popup=False):
        mid, mtype, state = 0, 0, 0
        if self.skip_comma():
            if not self.peek().is_op(","):
                mid = self.value()
            if self.skip_comma():
                if not self.peek().is_op(","):
                    mtype = self.value()
                if self.skip_comma():
                    if not self.peek().is_op(","):
                        state = self.value()
                    if popup and self.skip_comma():
                        self.value()  # help id
        flags = 0
        if mtype & 0x800:
            flags |= MF_SEPARATOR
        flags |= mtype & (MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_RADIOCHECK)
        if mtype & 0x4000:
            flags |= MF_HELP
        if state & 0x3:
            flags |= MF_GRAYED | MF_INACTIVE
        flags |= state & (MF_CHECKED | MF_DEFAULT)
        return flags, mid

    # ACCELERATORS
    def parse_accelerators(self, rid, kind, where):
        entries = []
        self.expect_begin()
        while not self.at_end():
            t = self.next()
            if t.kind == "str":
                event = t.value
            else:
                self.pos -= 1
                event = self.value()
            self.expect_comma()
            cmd = self.value()
            flags, ascii_given = 0, False
            while self.skip_comma():
                o = self.next()
                word = o.value.upper() if o.kind == "name" else None
                if word == "VIRTKEY":
                    flags |= FVIRTKEY
                elif word == "ASCII":
                    ascii_given = True
                elif word == "NOINVERT":
                    flags |= FNOINVERT
                elif word == "SHIFT":
                    flags |= FSHIFT
                elif word == "CONTROL":
                    flags |= FCONTROL
                elif word == "ALT":
                    flags |= FALT
                else:
                    fail(o.where, "unknown accelerator option %r" % o.value)
            if ascii_given and flags & FVIRTKEY:
                fail(t.where, "ASCII and VIRTKEY together")
            if isinstance(event, str):
                key = self.accel_key(event, flags & FVIRTKEY, t.where)
            else:
                key = event
            if not flags & FVIRTKEY and flags & (FSHIFT | FCONTROL):
                fail(t.where, "SHIFT or CONTROL needs VIRTKEY")
            entries.append((flags, key & 0xFFFF, cmd & 0xFFFF))
        self.expect_end()
        self.add(self.accels, rid, entries, where, "accelerator table")

    def accel_key(self, event, virtkey, where):
        if len(event) == 2 and event[0] == "^":
            if virtkey:
                fail(where, "\"^X\" cannot be a VIRTKEY")
            c = event[1].upper()
            if not "A" <= c <= "Z":
                fail(where, "\"^\" needs a letter")
            return ord(c) - 0x40
        if len(event) != 1:
            fail(where, "accelerator key must be one character")
        return ord(event.upper()) if virtkey else ord(event)

    # STRINGTABLE
    def parse_stringtable(self):
        self.expect_begin()
        while not self.at_end():
            where = self.where()
            sid = self.value()
            self.skip_comma()
            text = self.string()
            self.add(self.strings, sid & 0xFFFF, text, where, "string")
        self.expect_end()

    # TOOLBAR
    def parse_toolbar(self, rid, kind, where):
        cx = self.value()
        self.expect_comma()
        cy = self.value()
        buttons = []
        self.expect_begin()
        while not self.at_end():
            t = self.next()
            if t.is_word("BUTTON"):
                buttons.append(self.value())
            elif t.is_word("SEPARATOR"):
                buttons.append(0)
            else:
                fail(t.where, "BUTTON or SEPARATOR expected")
        self.expect_end()
        self.add(self.toolbars, rid, (cx, cy, buttons), where, "tool bar")

    # BITMAP, ICON, CURSOR
    def parse_file(self, rid, kind, where):
        t = self.next()
        if t.kind != "str":
            fail(t.where, "quoted file name expected")
        name = t.value.replace("\\", "/")
        path = name if os.path.isabs(name) else os.path.join(os.path.dirname(t.where[0]), name)
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as e:
            fail(t.where, "cannot read %s: %s" % (name, e.strerror))
        self.files.append(os.path.abspath(path))
        check_image(kind, data, t.where, name)
        table = {"BITMAP": self.bitmaps, "ICON": self.icons, "CURSOR": self.cursors}[kind]
        self.add(table, rid, data, where, kind.lower())


def check_image(kind, data, where, name):
    if kind == "BITMAP":
        if len(data) < 26 or data[:2] != b"BM":
            fail(where, "%s is not a BMP file" % name)
    elif len(data) < 6 or data[0:2] != b"\0\0" or data[2:4] != (b"\1\0" if kind == "ICON" else b"\2\0"):
        fail(where, "%s is not a%s file" % (name, "n ICO" if kind == "ICON" else " CUR"))


# ---------------------------------------------------------------------------
# Output

def c_string(text):
    out = ['"']
    for b in text.encode("utf-8"):
        c = chr(b)
        if c == '"' or c == "\\":
            out.append("\\" + c)
        elif 0x20 <= b < 0x7F and c != "?":
            out.append(c)
        else:
            out.append("\\%03o" % b)
    out.append('"')
    return "".join(out)


def c_bytes(data):
    lines = []
    for i in range(0, len(data), 24):
        lines.append("    " + ",".join(str(b) for b in data[i:i + 24]) + ",")
    return "\n".join(lines)


def hex32(v):
    return "0x%08Xu" % (v & 0xFFFFFFFF)


def generate(parser, symbol, register, source_name):
    out = []
    w = out.append
    w("// Generated by tools/rc_compile.py from %s; do not edit." % source_name)
    w('#include "platform/res/ResourceData.h"')
    w("")
    w("namespace {")
    w("using namespace velmo::res;")
    w("")
    dialogs = []
    for rid in sorted(parser.dialogs):
        d = parser.dialogs[rid]
        name = "kDialog%d" % rid if rid >= 0 else "kDialogM%d" % -rid
        if d["controls"]:
            w("const ControlData %sControls[] = {" % name)
            for c in d["controls"]:
                w("    {%s, %s, %d, %d, {%d, %d, %d, %d}, %s, %s}," % (
                    c_string(c["class"]), c_string(c["text"]), c["text_id"], c["id"],
                    *c["rect"], hex32(c["style"]), hex32(c["exstyle"])))
            w("};")
        font = d["font"] or ("", 0, 0, 0, 1)
        dialogs.append("    {%d, %s, %s, %s, {%d, %d, %d, %d}, %s, %s, %d, %s, %s, %d, %d, %s, %d, %s, %d}," % (
            rid, "true" if d["extended"] else "false", hex32(d["style"]), hex32(d["exstyle"]), *d["rect"],
            c_string(d["caption"] or ""), "true" if d["caption"] is not None else "false", d["menu"],
            c_string(d["class"]), c_string(font[0]), font[1], font[2], "true" if font[3] else "false", font[4],
            "%sControls" % name if d["controls"] else "nullptr", len(d["controls"])))
    menus = []
    for rid in sorted(parser.menus):
        m = parser.menus[rid]
        name = "kMenu%d" % rid
        w("const MenuItemData %sItems[] = {" % name)
        for text, mid, flags, depth in m["items"]:
            w("    {%s, %d, 0x%04Xu, %d}," % (c_string(text), mid, flags, depth))
        if not m["items"]:
            w("    {\"\", 0, 0u, -1},")
        w("};")
        menus.append("    {%d, %s, %sItems, %d}," % (rid, "true" if m["extended"] else "false", name, len(m["items"])))
    accels = []
    for rid in sorted(parser.accels):
        entries = parser.accels[rid]
        name = "kAccel%d" % rid
        w("const AccelData %s[] = {" % name)
        for flags, key, cmd in entries:
            w("    {0x%02X, %d, %d}," % (flags, key, cmd))
        if not entries:
            w("    {0, 0, 0},")
        w("};")
        accels.append("    {%d, %s, %d}," % (rid, name, len(entries)))
    blobs = {}
    for kind, table in (("Bitmap", parser.bitmaps), ("Icon", parser.icons), ("Cursor", parser.cursors)):
        rows = []
        for rid in sorted(table):
            name = "k%s%d" % (kind, rid)
            w("const unsigned char %s[] = {" % name)
            w(c_bytes(table[rid]))
            w("};")
            rows.append("    {%d, %s, sizeof %s}," % (rid, name, name))
        blobs[kind] = rows
    toolbars = []
    for rid in sorted(parser.toolbars):
        cx, cy, buttons = parser.toolbars[rid]
        name = "kToolBar%d" % rid
        w("const int %s[] = {%s};" % (name, ", ".join(str(b) for b in buttons) or "0"))
        toolbars.append("    {%d, %d, %d, %s, %d}," % (rid, cx, cy, name, len(buttons)))
    strings = ["    {%d, %s}," % (sid, c_string(parser.strings[sid])) for sid in sorted(parser.strings)]

    def table(ctype, name, rows):
        if not rows:
            return "nullptr", 0
        w("const %s %s[] = {" % (ctype, name))
        out.extend(rows)
        w("};")
        return name, len(rows)

    parts = [
        table("DialogData", "kDialogs", dialogs),
        table("MenuData", "kMenus", menus),
        table("AccelTableData", "kAccelTables", accels),
        table("StringData", "kStrings", strings),
        table("BlobData", "kBitmaps", blobs["Bitmap"]),
        table("BlobData", "kIcons", blobs["Icon"]),
        table("BlobData", "kCursors", blobs["Cursor"]),
        table("ToolBarData", "kToolBars", toolbars),
    ]
    w("}  // namespace")
    w("")
    w("extern const velmo::res::ModuleData %s;" % symbol)
    w("const velmo::res::ModuleData %s = {" % symbol)
    for name, count in parts:
        w("    %s, %d," % (name, count))
    w("};")
    if register:
        w("")
        w("namespace {")
        w("[[maybe_unused]] const bool kRegistered = velmo::res::RegisterModule(&%s);" % symbol)
        w("}  // namespace")
    return "\n".join(out) + "\n"


def compile_script(script, symbol, register):
    pre = Preprocessor()
    pre.define_builtins()
    pre.read(script)
    parser = Parser(pre, os.path.dirname(script)).parse()
    return generate(parser, symbol, register, os.path.basename(script)), pre.files + parser.files


def main(argv):
    ap = argparse.ArgumentParser(description="Compile a resource script into C++ tables.")
    ap.add_argument("script")
    ap.add_argument("-o", "--output", required=True)
    ap.add_argument("--symbol", required=True)
    ap.add_argument("--register", action="store_true")
    ap.add_argument("--depfile")
    args = ap.parse_args(argv)
    if not re.match(r"^[A-Za-z_]\w*$", args.symbol):
        print("rc_compile: bad symbol name %r" % args.symbol, file=sys.stderr)
        return 2
    try:
        code, files = compile_script(args.script, args.symbol, args.register)
    except RcError as e:
        print("rc_compile: error: %s" % e, file=sys.stderr)
        return 1
    tmp = args.output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(code)
    os.replace(tmp, args.output)
    if args.depfile:
        deps = sorted(set(files + [os.path.abspath(__file__)]))
        with open(args.depfile, "w", encoding="utf-8") as f:
            f.write("%s: %s\n" % (args.output.replace(" ", "\\ "), " ".join(d.replace(" ", "\\ ") for d in deps)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
