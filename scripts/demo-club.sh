#!/usr/bin/env bash
# A small club on this machine: builds, prepares a server data folder and two
# client folders, starts quorim-server in the background on a free loopback
# port and two terminals against it; the server stops when both terminals
# have ended. Extra arguments go to both terminals.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh quorimclient quorim-server quorim-data
bin=build/bin
server_data=$bin/data-server

# True when something accepts connections on 127.0.0.1:$1.
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

port=""
for candidate in $(seq 4100 4199); do
  if ! listening "$candidate"; then
    port=$candidate
    break
  fi
done
[ -n "$port" ] || { echo "demo-club: no free port in 4100-4199 on 127.0.0.1" >&2; exit 1; }

# The server's data: the demo members, served on the chosen port. The demo's
# quorim.ini has CR LF line ends; the edits keep them.
if [ ! -e "$server_data/quorim.ini" ]; then
  "$bin/quorim-data" --data "$server_data" make-demo >/dev/null
fi
sed -i -e "s/^INTERNET=[^\r]*/INTERNET=TRUE/" -e "s/^PORT=[^\r]*/PORT=$port/" "$server_data/quorim.ini"
grep -q "^PORT=$port" "$server_data/quorim.ini" || { echo "demo-club: no PORT line in $server_data/quorim.ini" >&2; exit 1; }
grep -q "^INTERNET=TRUE" "$server_data/quorim.ini" || { echo "demo-club: no INTERNET line in $server_data/quorim.ini" >&2; exit 1; }

# A client's folder holds only its quorim.ini; client 1 offers the managers
# their functions.
client_ini() {
  mkdir -p "$1"
  printf '[Settings]\r\nCLIENT=TRUE\r\nHOST=127.0.0.1\r\nPORT=%s\r\nENABLE_MANAGMENT=%s\r\n' "$port" "$2" \
    >"$1/quorim.ini"
}
client_ini "$bin/data-client1" TRUE
client_ini "$bin/data-client2" FALSE

pids=()
# However the script ends, nothing it started stays behind; the server last.
stop_all() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_all EXIT

"$bin/quorim-server" --data "$server_data" --listen 127.0.0.1 &
server_pid=$!
pids=("$server_pid")

# At most five seconds for the server to listen.
for _ in $(seq 50); do
  listening "$port" && break
  kill -0 "$server_pid" 2>/dev/null || { echo "demo-club: quorim-server did not start" >&2; exit 1; }
  sleep 0.1
done
listening "$port" || { echo "demo-club: quorim-server does not listen on port $port" >&2; exit 1; }

# Side by side, from the top left of the screen.
"$bin/quorimclient" --data "$bin/data-client1" -qwindowgeometry +0+0 "$@" &
client1=$!
"$bin/quorimclient" --data "$bin/data-client2" -qwindowgeometry +650+0 "$@" &
client2=$!
pids=("$client1" "$client2" "$server_pid")
wait "$client1" || true
wait "$client2" || true
