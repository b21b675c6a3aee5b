#!/usr/bin/env python3
"""Every text number that the sources ask the language table for must be in
each shipped language file.

Usage: check_text_numbers.py SOURCE_TREE LANG_FILE...

A number counts when it is the literal first argument of a text lookup:
langText, getText, getErrorText, config::text and setEntryTitle's second
argument everywhere; a file's own lookup wrapper (a function or lambda whose
definition line calls getText, langText or config::text, also through the
header of the file that defines it); and the captions of layout tables (.text(n),
Caption::text(n), T(n)) in files that build layouts from a table.
Numbers held in named constants are left to the window tests, which look
for "L_" captions on the windows they open.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h")
NUMBER = r"\(\s*(\d{1,7})L?\s*[,)]"
GLOBAL_LOOKUPS = ("langText", "getText", "getErrorText", "config::text")
WRAPPER = re.compile(
    r"(?:std::string\s+(\w+)\s*\(\s*(?:long|int)\b[^)]*\)\s*(?:const\s*)?\{.*\b(?:getText|langText|config::text)\s*\("
    r"|auto\s+(\w+)\s*=\s*\[[^\]]*\]\s*\(\s*(?:long|int)\b.*\b(?:getText|langText|config::text)\s*\()")
DECLARATION = re.compile(r"std::string\s+(\w+)\s*\(\s*(?:long|int)\b[^)]*\)\s*;")
INCLUDE = re.compile(r'#include\s+"([^"]+)"')
ENTRY_TITLE = re.compile(r"\bsetEntryTitle\s*\([^,()]*,\s*(\d{1,7})L?\s*\)")
LAYOUT_CAPTION = re.compile(r"(?:\.text|\bCaption::text|\bT)" + NUMBER)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def sources(root):
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/"), read(path)


def wanted_numbers(root):
    texts = dict(sources(root))
    # Wrappers by the file that defines them, and by the header that declares them.
    own = {path: set() for path in texts}
    through_header = {}
    for path, text in texts.items():
        lines = text.splitlines()
        for i in range(len(lines)):
            # A definition may open its body on the next lines.
            m = WRAPPER.search(" ".join(lines[i:i + 3]))
            if m:
                own[path].add(m.group(1) or m.group(2))
        if path.endswith(".cpp") and own[path]:
            header = path[:-4] + ".h"
            declared = set(DECLARATION.findall(texts.get(header, "")))
            if declared & own[path]:
                through_header[header] = declared & own[path]
    wanted = {}
    for path, text in texts.items():
        names = set(own[path])
        for included in INCLUDE.findall(text):
            names |= through_header.get(included, set())
        # A member named like a wrapper (a column's .text(n)) is no lookup.
        call = re.compile(r"\b(?:" + "|".join(GLOBAL_LOOKUPS) + r")" + NUMBER +
                          (r"|(?<![.\w])(?:" + "|".join(sorted(names)) + r")" + NUMBER if names else ""))
        layout = '#include "ui/LayoutTable.h"' in text or path == "ui/LayoutTable.h"
        for number, line in enumerate(text.splitlines(), 1):
            found = [m.group(1) or m.group(2) for m in call.finditer(line)]
            found += ENTRY_TITLE.findall(line)
            if layout:
                found += LAYOUT_CAPTION.findall(line)
            for n in sorted(set(found)):
                if int(n) > 0:  # 0: no text
                    wanted.setdefault(int(n), []).append(f"{path}:{number}")
    return wanted


def language_numbers(path):
    numbers = set()
    for line in read(path).splitlines():
        m = re.match(r"\s*(\d+)\s*=", line)
        if m:
            numbers.add(int(m.group(1)))
    return numbers


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    wanted = wanted_numbers(argv[1])
    missing = 0
    for lang in argv[2:]:
        have = language_numbers(lang)
        for n in sorted(set(wanted) - have):
            missing += 1
            print(f"{os.path.basename(lang)}: text {n:07d} is missing (asked for at {', '.join(wanted[n][:3])})")
    print(f"{len(wanted)} text numbers asked for, {missing} missing")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
