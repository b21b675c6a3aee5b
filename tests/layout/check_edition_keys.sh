#!/usr/bin/env bash
# The two TYPE keys of MEROVANT.INI, CONFIGURATION TYPE and MEROVANT TYPE,
# are combined only in config::Edition (effective, effectiveNonEmpty,
# typeFirst, either), so that a page's edition code follows one written rule.
# Outside src/config no statement names both keys, and no fallback from one
# to the other is written by hand: two statements, the second a choice with
# "?", or up to three with one key read, the other read and a choice on
# whether a value is there (a "?" or an "if" asking empty(), has( or "")
# among them, in any order (`if (code.empty()) code = ...;`, a read into a
# second name and a "?" after it). Comments are left out; a ";" inside a string splits a
# statement, which only makes the check see less.
set -u
src=${1:?source folder}
cd "$src" || exit 2
hits=$(find . \( -name '*.cpp' -o -name '*.h' \) -not -path './config/*' -print | sort | xargs awk '
  function report(n) { print FILENAME ":" n ":" lines[n] }
  # The last three statements with text: what each reads, and whether it chooses.
  function finish(   c, m, k, wc, wm, wq) {
    if (stmt !~ /[^ \t]/) { stmt = ""; start = 0; return }
    c = stmt ~ /"CONFIGURATION"[ \t]*,[ \t]*"TYPE"/
    m = stmt ~ /"MEROVANT"[ \t]*,[ \t]*"TYPE"/
    for (k = 1; k <= 2; k++) { C[k] = C[k + 1]; M[k] = M[k + 1]; Q[k] = Q[k + 1] }
    # A choice on whether a value is there: a "?" or an "if" that asks empty(), has( or "".
    C[3] = c; M[3] = m
    Q[3] = (stmt ~ /\?/ || stmt ~ /^[ \t]*(if|else)([ \t(]|$)/) && stmt ~ /empty[ \t]*\(|has[ \t]*\(|""/
    if (c && m) {
      report(start)
      clear()
    } else if (((c && M[2]) || (m && C[2])) && stmt ~ /\?/) {
      report(start)
      clear()
    } else if (c || m || Q[3]) {
      wc = C[1] || C[2] || C[3]
      wm = M[1] || M[2] || M[3]
      wq = Q[1] || Q[2] || Q[3]
      if (wc && wm && wq) {
        report(start)
        clear()
      }
    }
    stmt = ""
    start = 0
  }
  function clear(   k) { for (k = 1; k <= 3; k++) { C[k] = 0; M[k] = 0; Q[k] = 0 } }
  FNR == 1 { stmt = ""; start = 0; clear(); split("", lines) }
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
