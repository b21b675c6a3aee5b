#!/usr/bin/env bash
# Installs everything the build and the tests need on a bare Debian 12. Safe to run again.
# zint and zbar-tools are the barcode peers of the print tests; python3 runs the
# dBase and FTP peers; qpdf checks the PDF form fixtures; clang-format checks the
# sources' layout and clang-tidy their code (scripts/tidy.sh); clang with the
# libclang-rt runtimes (left out by --no-install-recommends) builds the fuzz
# targets.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build pkg-config git ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev libquazip5-dev zlib1g-dev
  libzip-dev zip unzip libpugixml-dev libcurl4-openssl-dev libssl-dev openssl
  unixodbc unixodbc-dev odbc-mariadb mariadb-server-core mariadb-client-core
  xvfb xauth fonts-liberation locales python3-dbf libxml2-utils poppler-utils
  python3 python3-pyftpdlib python3-openssl zint zbar-tools socat
  qpdf
  clang clang-format clang-tidy libclang-rt-14-dev
)
# The EDIFACT peer check runs node and npm installs it and the b2bOptic schema
# (libxml2-utils validates against that); a node install that brings its own npm counts.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  pkgs+=(nodejs npm)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -q
$SUDO apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
