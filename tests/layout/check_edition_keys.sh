#!/usr/bin/env bash
# The two TYPE keys of MEROVANT.INI, CONFIGURATION TYPE and MEROVANT TYPE,
# are combined only in config::Edition (effective, effectiveNonEmpty,
# typeFirst, either), so that a page's edition code follows one written rule.
# Outside src/config no statement names both keys, and no fallback from one
# to the other is written as two statements, the second a choice with "?".
# Comments are left out; a ";" inside a string splits a statement, which only
# makes the check see less.
set -u
src=${1:?source folder}
cd "$src" || exit 2
hits=$(find . \( -name '*.cpp' -o -name '*.h' \) -not -path './config/*' -print | sort | xargs awk '
  function report(n) { print FILENAME ":" n ":" lines[n] }
  function finish(   c, m) {
    c = stmt ~ /"CONFIGURATION"[ \t]*,[ \t]*"TYPE"/
    m = stmt ~ /"MEROVANT"[ \t]*,[ \t]*"TYPE"/
    if (c && m) report(start)
    else if (((c && prevM) || (m && prevC)) && stmt ~ /\?/) report(start)
    prevC = c
    prevM = m
    stmt = ""
    start = 0
  }
  FNR == 1 { stmt = ""; start = 0; prevC = 0; prevM = 0; split("", lines) }
  {
    lines[FNR] = $0
    rest = $0
    sub(/\/\/.*$/, "", rest)
    while (match(rest, /[;{}]/)) {
      piece = substr(rest, 1, RSTART - 1)
      if (start == 0 && piece ~ /[^ \t]/) start = FNR
      stmt = stmt " " piece
      finish()
      rest = substr(rest, RSTART + 1)
    }
    if (start == 0 && rest ~ /[^ \t]/) start = FNR
    stmt = stmt " " rest
  }')
if [[ -n $hits ]]; then
  echo "CONFIGURATION TYPE and MEROVANT TYPE combined by hand (use config::Edition, config/Edition.h):"
  echo "$hits" | sed 's|^\./||'
  exit 1
fi
exit 0
