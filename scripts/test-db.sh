#!/usr/bin/env bash
# A private MariaDB server for the tests.
#   test-db.sh start <dir>   initialise (once) and start; writes <dir>/env
#   test-db.sh stop <dir>    stop the server started from <dir>
# ORV_TEST_DB_SERVER_OPTS adds options to the server's command line (a test
# that kills its own server asks for a binary log, for example).
# The server listens on 127.0.0.1 on a port the kernel chose, with its socket
# under /tmp; table names are stored in lower case so mixed-case names work.
set -euo pipefail
cmd=${1:?start|stop}
dir=$(mkdir -p "${2:?folder}" && cd "$2" && pwd)
pidfile="$dir/mariadbd.pid"

# Whether the process is the server of this folder: a server that died
# leaves its number in the pid file, and the number soon belongs to another
# process (another developer's server, say), which must never be stopped.
ours() {
  grep -qzxF -- "--datadir=$dir/data" "/proc/$1/cmdline" 2>/dev/null
}

stop() {
  [ -f "$pidfile" ] || return 0
  pid=$(cat "$pidfile" 2>/dev/null || true)
  if [ -n "$pid" ] && ours "$pid"; then
    kill "$pid"
    for _ in $(seq 1 100); do ours "$pid" || break; sleep 0.1; done
    if ours "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
  fi
  rm -f "$pidfile"
}

case "$cmd" in
stop) stop; exit 0 ;;
start) ;;
*) echo "usage: $0 start|stop <dir>" >&2; exit 2 ;;
esac

stop
data="$dir/data"
# A temporary folder of its own: servers killed by tests leave their internal
# temporary tables behind, and a later server given the same process number
# would otherwise open them as its own.
rm -rf "$dir/tmp"; mkdir -p "$dir/tmp"
if [ ! -d "$data/mysql" ]; then
  rm -rf "$data"; mkdir -p "$data"
  mariadb-install-db --no-defaults --user=root --datadir="$data" \
    --auth-root-authentication-method=socket --skip-test-db --skip-name-resolve \
    --lower-case-table-names=1 --force >"$dir/install.log" 2>&1
fi
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null \
       || /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
sock=$(mktemp -u /tmp/orvdb-XXXXXX.sock)
mariadbd --no-defaults --user=root --datadir="$data" --bind-address=127.0.0.1 --port="$port" \
  --socket="$sock" --pid-file="$pidfile" --character-set-server=utf8mb4 \
  --lower-case-table-names=1 --skip-name-resolve --log-error="$dir/server.log" --tmpdir="$dir/tmp" \
  ${ORV_TEST_DB_SERVER_OPTS:-} >"$dir/stdout.log" 2>&1 &
for _ in $(seq 1 200); do
  if mariadb --no-defaults --socket="$sock" -uroot -e 'select 1' >/dev/null 2>&1; then break; fi
  sleep 0.1
done
mariadb --no-defaults --socket="$sock" -uroot <<SQL
CREATE DATABASE IF NOT EXISTS orvtest;
CREATE USER IF NOT EXISTS 'orvtest'@'127.0.0.1' IDENTIFIED BY 'orvtest';
GRANT ALL ON *.* TO 'orvtest'@'127.0.0.1';
FLUSH PRIVILEGES;
SQL
# Databases of test processes that ended before their tear-down (a crashed
# run) would otherwise stay for every later run: no test runs yet.
mariadb --no-defaults --socket="$sock" -uroot -N -e \
  "SELECT CONCAT('DROP DATABASE \`', SCHEMA_NAME, '\`;') FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'orvt\\_%'" |
  mariadb --no-defaults --socket="$sock" -uroot
cat >"$dir/env" <<ENV
ORV_TEST_DB_HOST=127.0.0.1
ORV_TEST_DB_PORT=$port
ORV_TEST_DB_SOCKET=$sock
ORV_TEST_DB_NAME=orvtest
ORV_TEST_DB_USER=orvtest
ORV_TEST_DB_PASSWORD=orvtest
ORV_TEST_DB_DRIVER="MariaDB Unicode"
ENV
echo "test-db: MariaDB on 127.0.0.1:$port"
