#!/usr/bin/env bash
# scripts/tidy.sh without clang-tidy: on a workstation the check is skipped
# with a message; under CI, where it has to run, the missing tool fails it.
set -u
tidy=${1:?the path of scripts/tidy.sh}
missing=orv-no-such-clang-tidy
status=0
expect() {
  local what=$1 want=$2 text=$3
  shift 3
  local out rc
  out=$("$@" 2>&1)
  rc=$?
  if [[ $want == pass && $rc -ne 0 || $want == fail && $rc -eq 0 || $out != *"$text"* ]]; then
    echo "$what: status $rc, said: $out"
    status=1
  fi
}
expect "no CI" pass "check skipped" env -u CI ORV_CLANG_TIDY=$missing "$tidy"
expect "CI=false" pass "check skipped" env CI=false ORV_CLANG_TIDY=$missing "$tidy"
expect "CI=true" fail "the check must run" env CI=true ORV_CLANG_TIDY=$missing "$tidy"
expect "CI=1" fail "the check must run" env CI=1 ORV_CLANG_TIDY=$missing "$tidy"
exit $status
