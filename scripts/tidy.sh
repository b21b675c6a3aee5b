#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy on the sources under src/
# and fails listing the findings. Needs a built build folder: the
# compile_commands.json of the configure and the moc/uic headers of the build.
#
# The whole of src/ takes about 5 s of a core per file (12 min on a busy
# 16-core machine), so by default only what changed since the merge base with
# main is checked: the changed .cpp files and those that include a changed
# header. ORV_TIDY_BASE names another base commit, ORV_TIDY_ALL=1 checks
# everything (the test command does), and extra arguments name the files to check.
# Without clang-tidy the check is skipped with a message, except under CI
# (CI set, as CI services set it, to anything but "false" or "0"), where it fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_BUILD_DIR:-$root/build}
tidy=${ORV_CLANG_TIDY:-clang-tidy}
if ! command -v "$tidy" >/dev/null; then
  # Under CI the check has to run: a missing tool fails it there.
  case ${CI:-} in
    "" | 0 | false | FALSE | False)
      echo "tidy: clang-tidy is not installed (apt-get install clang-tidy, or scripts/install-deps.sh), check skipped" >&2
      exit 0
      ;;
  esac
  echo "tidy: clang-tidy ($tidy) is not installed, and under CI (CI=$CI) the check must run (apt-get install clang-tidy, or scripts/install-deps.sh)" >&2
  exit 1
fi
db="$build/compile_commands.json"
if [ ! -f "$db" ]; then
  echo "tidy: $db is missing: configure and build first (scripts/build.sh)" >&2
  exit 1
fi

scope=all
wanted=()
if [ $# -gt 0 ]; then
  scope=named
  wanted=("$@")
elif [ "${ORV_TIDY_ALL:-0}" != 1 ]; then
  base=${ORV_TIDY_BASE:-}
  if [ -z "$base" ] && git -C "$root" rev-parse -q --verify main >/dev/null; then
    # On a branch: where it left main. On main itself: before the last merge.
    base=$(git -C "$root" merge-base HEAD main)
    if [ "$base" = "$(git -C "$root" rev-parse HEAD)" ]; then
      last=$(git -C "$root" rev-list --merges --first-parent -1 HEAD)
      base=${last:+$last^1}
    fi
  fi
  if [ -n "$base" ]; then
    mapfile -t changed < <(git -C "$root" diff --name-only --diff-filter=d "$base" -- src .clang-tidy)
    scope="changed since $(git -C "$root" rev-parse --short "$base")"
    if printf '%s\n' "${changed[@]}" | grep -qx '.clang-tidy'; then
      scope="all, .clang-tidy changed"
    else
      wanted=("${changed[@]}")
      # Headers are checked through the files that include them.
      for h in "${changed[@]}"; do
        case $h in
          src/*.h)
            mapfile -t -O "${#wanted[@]}" wanted < <(cd "$root" && grep -rlF --include='*.cpp' "#include \"${h#src/}\"" src || true)
            ;;
        esac
      done
      [ ${#wanted[@]} -gt 0 ] || wanted=(none)
    fi
  else
    echo "tidy: no main branch to compare with, checking all of src/" >&2
  fi
fi

# The translation units the build compiles under src/ (or those wanted of them).
mapfile -t files < <(python3 - "$db" "$root" "${wanted[@]}" <<'EOF'
import json, os, sys
db, root, wanted = sys.argv[1], sys.argv[2], sys.argv[3:]
src = os.path.join(root, "src") + os.sep
units = sorted({os.path.normpath(os.path.join(e["directory"], e["file"])) for e in json.load(open(db))})
units = [u for u in units if u.startswith(src)]
if wanted:
    keep = {os.path.normpath(os.path.join(root, w)) for w in wanted}
    units = [u for u in units if u in keep]
if units:
    print("\n".join(units))
EOF
)
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: no source files to check ($scope)"
  exit 0
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT
start=$SECONDS
# A file's compile errors are listed like findings, so the listing decides,
# not the status of xargs.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 4 -P "${ORV_TIDY_JOBS:-$("$root/scripts/jobs.sh" 1500)}" "$tidy" -p "$build" --quiet >"$out" 2>/dev/null || true
# A header's finding comes once from every file that includes it.
findings=$(grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): .*\[[^]]+\]$' "$out" | sed "s|^$root/||" | sort -u || true)
echo "tidy: ${#files[@]} files checked ($scope) in $((SECONDS - start)) s"
if [ -n "$findings" ]; then
  echo "$findings" >&2
  echo "tidy: $(wc -l <<<"$findings") clang-tidy findings (above), per check:" >&2
  sed -E 's/.*\[([^]]+)\]$/\1/' <<<"$findings" | sort | uniq -c | sort -rn >&2
  exit 1
fi
