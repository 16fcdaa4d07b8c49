#!/usr/bin/env python3
"""Groups the sources of a target for a unity build so that no two files of a group declare the
same file-local name.

A unity build compiles several .cpp files as one translation unit. Names that each file keeps to
itself (anonymous namespaces, statics, types and aliases at namespace scope, macros) then meet: a
clash either fails to compile or, worse, quietly changes which overload a call picks. This script
reads every file, collects the names it declares at namespace scope and its using-directives, and
puts files together only when their names are disjoint and their using-directives equal, so that
every file of a group sees the same names it would see alone, plus only names it cannot mean.

Usage: unity_groups.py --size N --prefix P FILE...
Prints one line per grouped file: "<group>|<file>". Files left alone (a group of one) are not
printed; the build compiles them as usual.
"""
import argparse
import json
import os
import re
import sys

KEYWORDS = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char",
    "char16_t", "char32_t", "char8_t", "class", "co_await", "co_return", "co_yield", "concept",
    "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export",
    "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
    "namespace", "new", "noexcept", "not", "nullptr", "operator", "or", "private", "protected",
    "public", "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof",
    "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
    "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned",
    "using", "virtual", "void", "volatile", "wchar_t", "while", "final", "override",
}

TOKEN = re.compile(
    r'""'                                      # a literal, emptied by strip()
    r"|[A-Za-z_]\w*"                          # identifier
    r"|::|->|[{}();=,<>\[\]:*&~]"             # punctuation that matters here
    r"|\S"
)


LEXICAL = re.compile(
    r'//[^\n]*'                               # line comment
    r'|/\*.*?\*/'                              # block comment
    r'|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"'         # raw string
    r'|"(?:\\.|[^"\\\n])*"'                   # string
    r"|'(?:\\.|[^'\\\n])*'",                  # character
    re.S)


def strip(text):
    """Removes comments and preprocessor lines; returns (code, macros)."""
    text = re.sub(r"\\\n", " ", text)

    def keep(m):
        t = m.group(0)
        if t.startswith("//"):
            return ""
        if t.startswith("/*"):
            return " " + "\n" * t.count("\n")
        return '""'  # a literal's contents never declare anything

    code = LEXICAL.sub(keep, text)
    macros = set(re.findall(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)", code, re.M))
    code = re.sub(r"^[ \t]*#[^\n]*", "", code, flags=re.M)
    return code, macros


def declared_names(path):
    """The names the file declares at namespace scope, and its using-directives."""
    with open(path, encoding="utf-8", errors="replace") as f:
        code, macros = strip(f.read())
    toks = [m.group(0) for m in TOKEN.finditer(code)]
    names = {}          # name -> the entity a using-declaration names, or None for the file's own
    directives = set()
    stack = []          # kinds of the open braces: "ns" or "other"
    stmt = []           # tokens of the statement being read at namespace scope
    paren = 0
    pending_ns = None   # a "namespace X" or "extern "C"" seen, waiting for its brace

    def at_namespace_scope():
        return all(k == "ns" for k in stack)

    def take(statement):
        """Names declared by one statement at namespace scope (ends at ';' or at a body's '{')."""
        if not statement:
            return
        s = statement
        if s[0] == "template":
            # skip the parameter list
            depth, k = 0, 1
            while k < len(s):
                if s[k] == "<":
                    depth += 1
                elif s[k] == ">":
                    depth -= 1
                    if depth == 0:
                        k += 1
                        break
                k += 1
            s = s[k:]
            if not s:
                return
        if s[0] == "using":
            if len(s) > 1 and s[1] == "namespace":
                directives.add("".join(s[2:]))
            elif len(s) > 2 and s[2] == "=":
                names[s[1]] = None
            else:
                # a using-declaration: two files may name the same entity
                last = [t for t in s[1:] if re.match(r"[A-Za-z_]\w*$", t)]
                if last:
                    names.setdefault(last[-1], "".join(s[1:]).rstrip(";"))
            return
        if s[0] == "namespace" and len(s) > 2 and s[2] == "=":
            names[s[1]] = None
            return
        if s[0] == "typedef":
            ids = [t for t in s if re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS]
            if ids:
                names[ids[-1]] = None
            return
        if s[0] in ("TEST", "TEST_F", "TEST_P", "TYPED_TEST") and len(s) > 4:
            names["%s_%s_Test" % (s[2], s[4])] = None
            return
        if s[0] in ("INSTANTIATE_TEST_SUITE_P",) and len(s) > 2:
            names["inst:" + s[2]] = None
            return
        # struct/class/enum/union NAME
        for k, t in enumerate(s):
            if t in ("struct", "class", "union", "enum"):
                j = k + 1
                while j < len(s) and s[j] in ("class", "struct", "alignas", "final"):
                    j += 1
                if j < len(s) and re.match(r"[A-Za-z_]\w*$", s[j]) and s[j] not in KEYWORDS:
                    if j + 1 < len(s) and s[j + 1] == "::":
                        return  # a member of something declared elsewhere
                    names[s[j]] = None
                    return
            if t in ("(", "=", "{"):
                break
        # a function or variable: the identifier before the first '(' / '=' / '{' / '[' / ';'
        depth = 0
        for k, t in enumerate(s):
            if t == "<":
                depth += 1
            elif t == ">":
                depth = max(0, depth - 1)
            elif depth == 0 and t in ("(", "=", "{", "[", ";", ","):
                if k == 0:
                    return
                prev = s[k - 1]
                if prev == "operator" or (k >= 2 and s[k - 2] == "operator"):
                    return
                if re.match(r"[A-Za-z_]\w*$", prev) and prev not in KEYWORDS:
                    if k >= 2 and s[k - 2] in ("::", "~"):
                        return  # a qualified definition of a declared member or function
                    names[prev] = None
                return

    i, n = 0, len(toks)
    while i < n:
        t = toks[i]
        if t == "namespace" and at_namespace_scope() and paren == 0 and not stmt:
            # "namespace a::b {", "namespace {", or an alias (handled as a statement)
            j = i + 1
            while j < n and toks[j] not in ("{", "=", ";"):
                j += 1
            if j < n and toks[j] == "{":
                stack.append("ns")
                i = j + 1
                continue
        if t == "extern" and i + 2 < n and toks[i + 1].startswith('"') and toks[i + 2] == "{" \
                and at_namespace_scope() and not stmt:
            stack.append("ns")
            i += 3
            continue
        if t == "(":
            paren += 1
        elif t == ")":
            paren = max(0, paren - 1)
        if at_namespace_scope():
            if t == "{" and paren == 0:
                take(stmt + ["{"])
                if "enum" in stmt:
                    e = stmt.index("enum")
                    if e + 1 >= len(stmt) or stmt[e + 1] not in ("class", "struct"):
                        # an unscoped enum's enumerators are names of the enclosing namespace
                        j, depth = i + 1, 1
                        while j < n and depth:
                            if toks[j] in ("{", "("):
                                depth += 1
                            elif toks[j] in ("}", ")"):
                                depth -= 1
                            elif depth == 1 and re.match(r"[A-Za-z_]\w*$", toks[j]) \
                                    and toks[j - 1] in ("{", ","):
                                names[toks[j]] = None
                            j += 1
                stmt = []
                stack.append("other")
            elif t == ";" and paren == 0:
                take(stmt + [";"])
                stmt = []
            elif t == "}":
                if stack:
                    stack.pop()
                stmt = []
            elif t == "{":
                stack.append("other")
            else:
                stmt.append(t)
        else:
            if t == "{":
                stack.append("other")
            elif t == "}":
                if stack:
                    stack.pop()
                if at_namespace_scope():
                    # a body closed: what follows "};" or a function's "}" starts afresh
                    stmt = []
        i += 1
    return names, frozenset(directives), bool(macros)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--size", type=int, default=8)
    ap.add_argument("--prefix", default="u")
    ap.add_argument("--cache", help="a file that keeps each source's names between runs")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    files = sorted(f for f in args.files if f.endswith((".cpp", ".cc", ".cxx")))
    cache = {}
    if args.cache:
        try:
            with open(args.cache, encoding="utf-8") as f:
                cache = json.load(f)
        except (OSError, ValueError):
            cache = {}
    # names read by another version of this script are read again
    me = os.stat(__file__)
    version = [me.st_mtime_ns, me.st_size]
    if cache.get("#version") != version:
        cache = {"#version": version}
    changed = False

    def names_of(path):
        nonlocal changed
        st = os.stat(path)
        stamp = [st.st_mtime_ns, st.st_size]
        hit = cache.get(path)
        if hit and hit[0] == stamp:
            return hit[1], frozenset(hit[2]), hit[3]
        names, directives, macros = declared_names(path)
        cache[path] = [stamp, names, sorted(directives), macros]
        changed = True
        return names, directives, macros

    groups = []  # [directives, names, members]

    def clash(a, b):
        for name, entity in a.items():
            if name in b and (entity is None or b[name] != entity):
                return True
        return False

    for f in files:
        try:
            names, directives, defines_macros = names_of(f)
        except OSError:
            continue
        if defines_macros:
            continue  # its macros would reach into the files after it
        for g in groups:
            if g[0] == directives and len(g[2]) < args.size and not clash(names, g[1]):
                g[1].update(names)
                g[2].append(f)
                break
        else:
            groups.append([directives, dict(names), [f]])
    if args.cache and changed:
        tmp = args.cache + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(cache, f)
        os.replace(tmp, args.cache)
    k = 0
    for g in groups:
        if len(g[2]) < 2:
            continue
        for f in g[2]:
            print("%s%d|%s" % (args.prefix, k, f))
        k += 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
