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

stop() {
  [ -f "$pidfile" ] || return 0
  pid=$(cat "$pidfile" 2>/dev/null || true)
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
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
  --lower-case-table-names=1 --skip-name-resolve --log-error="$dir/server.log" \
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
