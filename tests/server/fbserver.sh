#!/usr/bin/env bash
# A private Firebird server for the tests: its own configuration, security database, lock folder
# and loopback port, all in one folder. No system service is started and nothing outside that
# folder is written.
#
#   fbserver.sh start DIR [OWNER_PID]  prepares DIR when needed, starts the server and waits until
#                                      it answers; prints the port
#   fbserver.sh stop DIR               stops it (TERM, then KILL after a grace period)
#   fbserver.sh kill DIR               ends it at once (KILL), as a crash or a pulled cable would
#
# DIR/port holds the port (kept across restarts while it stays free), DIR/pid the server's pid.
# A watchdog ends the server when OWNER_PID (by default the caller: ctest for the fixture) is gone,
# so a test run that is interrupted never leaves a server behind; `start` also ends a server an
# earlier run left in DIR. The login is TCEPB_DB_USER / TCEPB_DB_PASSWORD (the program's defaults
# when unset); the password is passed on standard input only, never on a command line.
set -euo pipefail

usage() {
  echo "uso: $0 start PASTA [PID_DONO] | stop PASTA | kill PASTA" >&2
  exit 2
}
[ $# -ge 2 ] || usage
command=$1
mkdir -p "$2"
dir=$(cd "$2" && pwd)

# The Debian package firebird3.0-server puts the server in /usr/sbin; other layouts keep it in bin/.
find_server() {
  local candidate
  for candidate in /usr/sbin/firebird /usr/lib/x86_64-linux-gnu/firebird/3.0/bin/firebird \
                   /opt/firebird/bin/firebird; do
    [ -x "$candidate" ] && { echo "$candidate"; return; }
  done
  echo "servidor Firebird não encontrado (instale firebird3.0-server: bash scripts/setup.sh)" >&2
  exit 1
}

# The folder of the packaged Firebird root: firebird.msg (message texts) and intl/ (character sets).
find_fb_root() {
  local candidate
  for candidate in /usr/lib/x86_64-linux-gnu/firebird/3.0 /usr/share/firebird/3.0 /opt/firebird; do
    [ -f "$candidate/firebird.msg" ] && { echo "$candidate"; return; }
  done
  echo "$dir"
}

# The pid in DIR/pid when it is still a server of DIR (its environment names DIR as its root), so
# that a pid the system has given to another process since is never signalled.
running_pid() {
  local pid
  [ -f "$dir/pid" ] || return 1
  pid=$(cat "$dir/pid")
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 1
  tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "FIREBIRD=$dir" || return 1
  echo "$pid"
}

end_server() {
  local signal=$1 pid waited=0
  if pid=$(running_pid); then
    kill "-$signal" "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null; do
      sleep 0.1
      waited=$((waited + 1))
      if [ "$waited" -ge 100 ]; then kill -KILL "$pid" 2>/dev/null || true; fi
    done
  fi
  rm -f "$dir/pid"
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

write_config() {
  local port=$1
  cat >"$dir/firebird.conf" <<EOF
# Private test server: loopback only, its own port and security database.
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
RemoteAuxPort = 0
ServerMode = Super
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp256, Srp
AuthClient = Srp256, Srp
UserManager = Srp
WireCrypt = Enabled
DatabaseAccess = Full
UdfAccess = None
GuardianOption = 0
EOF
  cat >"$dir/databases.conf" <<EOF
security.db = $dir/security3.fdb
EOF
  cat >"$dir/plugins.conf" <<'EOF'
Plugin = UDR {
	Module = $(dir_plugins)/udr_engine
	Config = UDR_config
}

Config = UDR_config {
	path = $(dir_plugins)/udr
}
EOF
}

# Runs isql-fb on the embedded engine with the private configuration; SQL comes on stdin.
isql_private() {
  FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_MSG="$(find_fb_root)" \
    isql-fb -q -user SYSDBA "$@"
}

# The security database, made once per folder, and the test login, set at every start so that it
# follows TCEPB_DB_USER / TCEPB_DB_PASSWORD.
prepare_security() {
  command -v isql-fb >/dev/null || { echo "isql-fb não encontrado (pacote firebird3.0-utils)" >&2; exit 1; }
  local user=${TCEPB_DB_USER:-SPYNYNR1}
  local password=${TCEPB_DB_PASSWORD:-mubo}
  # The client sends the name as typed and the server compares it in upper case: a plain name only.
  if [[ ! $user =~ ^[A-Za-z][A-Za-z0-9_]*$ ]]; then
    echo "nome de usuário inválido para o servidor de teste: $user" >&2
    exit 1
  fi
  if [ ! -f "$dir/security3.fdb" ]; then
    rm -f "$dir/security3.tmp"
    echo "create database '$dir/security3.tmp';" | isql_private
    isql_private -i /usr/share/firebird/3.0/security.sql "$dir/security3.tmp" >/dev/null
    mv "$dir/security3.tmp" "$dir/security3.fdb"
  fi
  # The password is an SQL string literal: its quotes are doubled.
  printf "create or alter user %s password '%s' using plugin Srp;\ncommit;\n" "$user" "${password//\'/\'\'}" |
    isql_private "$dir/security3.fdb"
}

start() {
  local owner=${1:-$PPID}
  local server port pid tries
  server=$(find_server)
  end_server KILL  # a server an interrupted run left behind
  [ -f "$dir/watchdog.pid" ] && kill "$(cat "$dir/watchdog.pid")" 2>/dev/null || true
  mkdir -p "$dir/lock"
  # The server loads its character sets from intl/ under its root folder, and finds a module only
  # under the very path its configuration names: a copy, since a link would resolve elsewhere.
  if [ ! -f "$dir/intl/libfbintl.so" ]; then
    rm -rf "$dir/intl"
    mkdir -p "$dir/intl"
    cp "$(find_fb_root)/intl/libfbintl.so" "$(find_fb_root)/intl/fbintl.conf" "$dir/intl/"
  fi
  write_config 3050  # the security database is made before any port is chosen
  prepare_security

  port=$(cat "$dir/port" 2>/dev/null || true)
  for tries in $(seq 1 20); do
    if [ -z "$port" ] || port_in_use "$port"; then
      port=$((20000 + (RANDOM * 32768 + RANDOM) % 30000))
      port_in_use "$port" && { port=; continue; }
    fi
    write_config "$port"
    : >"$dir/server.log"
    (cd "$dir" && FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_MSG="$(find_fb_root)" \
       exec setsid "$server" -p "$port" </dev/null >>"$dir/server.log" 2>&1) &
    pid=$!
    # setsid forks only when the caller leads a process group; the pid is the server's either way.
    echo "$pid" >"$dir/pid"
    for _ in $(seq 1 150); do
      if ! kill -0 "$pid" 2>/dev/null; then break; fi
      if port_in_use "$port"; then
        echo "$port" >"$dir/port"
        echo "$owner" >"$dir/owner"
        setsid bash -c 'while kill -0 "$1" 2>/dev/null && kill -0 "$2" 2>/dev/null; do sleep 1; done
                        kill -KILL "$2" 2>/dev/null' watchdog "$owner" "$pid" \
          </dev/null >/dev/null 2>&1 &
        echo $! >"$dir/watchdog.pid"
        echo "$port"
        return 0
      fi
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    rm -f "$dir/pid"
    port=
  done
  echo "o servidor Firebird de teste não abriu a porta; veja $dir/server.log" >&2
  cat "$dir/server.log" >&2 || true
  exit 1
}

case "$command" in
  start) start "${3:-}" ;;
  stop) end_server TERM ;;
  kill) end_server KILL ;;
  *) usage ;;
esac
