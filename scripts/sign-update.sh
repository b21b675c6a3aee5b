#!/usr/bin/env bash
# Signs program-update archives so that the installer and the program's
# hand-over take them: writes <archive>.sig (Ed25519 over the archive's bytes)
# beside each archive and checks it. The private key is kept outside the
# repository; make one once with
#   openssl genpkey -algorithm ed25519 -out /safe/place/update-key.pem
# Usage:
#   scripts/sign-update.sh KEY.pem ARCHIVE...   sign the archives
#   scripts/sign-update.sh --public KEY.pem      print the PUBLICKEY value for
#                                                section UPDATE of MEROVANT.INI
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)

usage() {
  sed -n '7,10p' "$0" | sed 's/^# \{0,1\}//' >&2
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

[[ $# -ge 2 ]] || usage
if [[ $1 == --public ]]; then
  check_key "$2"
  public_line "$2"
  echo
  exit 0
fi

key=$1
shift
check_key "$key"
pub=$(mktemp)
trap 'rm -f "$pub"' EXIT
openssl pkey -in "$key" -pubout -out "$pub"
for archive in "$@"; do
  [[ -f $archive ]] || { echo "sign-update: no archive $archive" >&2; exit 1; }
  openssl pkeyutl -sign -rawin -inkey "$key" -in "$archive" -out "$archive.sig.tmp"
  if ! openssl pkeyutl -verify -rawin -pubin -inkey "$pub" -in "$archive" -sigfile "$archive.sig.tmp" >/dev/null; then
    rm -f "$archive.sig.tmp"
    echo "sign-update: the signature of $archive does not verify" >&2
    exit 1
  fi
  mv "$archive.sig.tmp" "$archive.sig"
  echo "signed $archive -> $archive.sig"
done
