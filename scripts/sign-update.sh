#!/usr/bin/env bash
# Signs program-update archives so that the installer and the program's
# hand-over take them: writes <archive>.sig beside each archive and checks it.
# The signature covers the archive's version and the SHA-256 digest of its
# bytes; the version follows the 64 signature bytes as decimal text. The
# private key is kept outside the repository; make one once with
#   openssl genpkey -algorithm ed25519 -out /safe/place/update-key.pem
# Usage:
#   scripts/sign-update.sh [--version V] KEY.pem ARCHIVE...
#                    sign the archives; the version is V, else the one of the
#                    archive's name (after the last "_", without ".zip" and a
#                    final "0000", as the installer reads names)
#   scripts/sign-update.sh --public KEY.pem
#                    print the PUBLICKEY value for section UPDATE of MEROVANT.INI
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)

usage() {
  sed -n '8,14p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

# A key inside the working tree could be committed by accident.
check_key() {
  local key=$1 real
  [[ -f $key ]] || { echo "sign-update: no key file $key" >&2; exit 1; }
  real=$(realpath "$key")
  case $real in
    "$root"/*) echo "sign-update: refusing a key inside the repository ($real); keep it outside" >&2; exit 1 ;;
  esac
}

public_line() {
  openssl pkey -in "$1" -pubout | sed '1d;$d' | tr -d '\n'
}

# The version of an archive name, as the installer reads it; empty without "_".
name_version() {
  local stem
  stem=$(basename "$1")
  stem=${stem%????}
  [[ $stem == *_* ]] || return 0
  stem=${stem##*_}
  [[ ${#stem} -ge 4 && $stem == *0000 ]] && stem=${stem%0000}
  printf '%s' "$stem"
}

[[ $# -ge 2 ]] || usage
if [[ $1 == --public ]]; then
  check_key "$2"
  public_line "$2"
  echo
  exit 0
fi

given_version=
if [[ $1 == --version ]]; then
  given_version=$2
  shift 2
  [[ $# -ge 2 ]] || usage
fi

key=$1
shift
check_key "$key"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
openssl pkey -in "$key" -pubout -out "$work/pub.pem"
for archive in "$@"; do
  [[ -f $archive ]] || { echo "sign-update: no archive $archive" >&2; exit 1; }
  version=${given_version:-$(name_version "$archive")}
  if [[ -z $version ]]; then
    echo "sign-update: no version for $archive (none in its name); give one with --version" >&2
    exit 1
  fi
  # The two forms the programs take: a date YYYYMMDD of 1990 to 2099, or that date and one digit.
  if ! [[ $version =~ ^(199[0-9]|20[0-9]{2})(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])[0-9]?$ ]]; then
    echo "sign-update: $version is no version for $archive (a date YYYYMMDD of 1990 to 2099, or that date and one digit); nothing signed" >&2
    exit 1
  fi
  # The pattern lets 31 days through in every month; the calendar decides.
  if [[ $(date -u -d "${version:0:8}" +%Y%m%d 2>/dev/null) != "${version:0:8}" ]]; then
    echo "sign-update: $version is no version for $archive (${version:0:8} is no day of the calendar); nothing signed" >&2
    exit 1
  fi
  digest=$(openssl dgst -sha256 -r "$archive" | cut -d' ' -f1)
  printf 'Orvessa update\nversion %s\nsha256 %s\n' "$version" "$digest" >"$work/message"
  openssl pkeyutl -sign -rawin -inkey "$key" -in "$work/message" -out "$work/sig"
  if ! openssl pkeyutl -verify -rawin -pubin -inkey "$work/pub.pem" -in "$work/message" \
      -sigfile "$work/sig" >/dev/null; then
    echo "sign-update: the signature of $archive does not verify" >&2
    exit 1
  fi
  { cat "$work/sig"; printf '%s' "$version"; } >"$archive.sig.tmp"
  mv "$archive.sig.tmp" "$archive.sig"
  echo "signed $archive (version $version) -> $archive.sig"
done
