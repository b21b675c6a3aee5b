#!/usr/bin/env python3
"""Prints the table of src/config/SupersededTexts.cpp: for each text of the
shipped language files, the hash of every wording an earlier commit shipped
for it that the current file words otherwise. Run from the repository after
rewording a text and paste its output over the table.
    scripts/superseded-texts.py > /tmp/table.inc
"""
import subprocess

FILES = {"de": "src/config/defaults/LANG_de.INI", "en": "src/config/defaults/LANG_en.INI"}


def git(*args):
    return subprocess.run(["git", *args], capture_output=True, check=True).stdout


def texts(data):
    out, section = {}, None
    for line in data.split(b"\n"):
        line = line.strip(b"\r").strip()
        if line.startswith(b"["):
            section = line[1:].split(b"]")[0].strip().upper()
        elif section == b"LANG" and b"=" in line and not line.startswith(b";"):
            key, value = line.split(b"=", 1)
            out.setdefault(key.strip(), value.strip())
    return out


def as_written(value):
    # An installation got the text converted from UTF-8, each byte that was
    # none of it (a few texts once stood in another code page) as "?".
    out, i = [], 0
    while i < len(value):
        for n in (4, 3, 2, 1):
            try:
                out.append(value[i:i + n].decode("utf-8"))
                i += n
                break
            except UnicodeDecodeError:
                continue
        else:
            out.append("?")
            i += 1
    return "".join(out).encode("utf-8")


def fnv1a(data):
    h = 0xCBF29CE484222325
    for b in data:
        h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


rows = set()
for lang, path in FILES.items():
    now = texts(git("show", "HEAD:" + path))
    for commit in git("log", "--format=%H", "--", path).decode().split():
        for key, value in texts(git("show", commit + ":" + path)).items():
            if key in now and value and value != now[key]:
                written = as_written(value)
                if written != now[key]:
                    rows.add((lang, int(key), fnv1a(written)))
for lang, number, h in sorted(rows):
    print(f'    {{"{lang}", {number}, 0x{h:016x}}},')
