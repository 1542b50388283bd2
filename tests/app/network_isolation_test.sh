#!/usr/bin/env bash
# Nothing leaves the machine: the game's headless start, one full play and the parental gate's
# play run in a network namespace of their own, with the local content server on 127.0.0.1
# inside it. The namespace looks online (a veth end with an address and a default route through
# it), but its peer has no address, so whatever is sent out goes nowhere; a capture on that end
# fails the test on any packet (a connection or a name lookup to the outside starts with an ARP
# request for the gateway, and the name server is pointed through it too), and so does a "Could
# not resolve host" or a connection to a non-loopback address in the logs.
#
#   network_isolation_test.sh SAFARI PLAY CONTENT_SERVER WORK_DIR
#
# Needs root (or the rights to make a network and a mount namespace); exits 77 (skipped) with
# the reason when `unshare -n` is not permitted or tcpdump is missing.
set -euo pipefail

if (($# != 4)); then
  echo "usage: $0 SAFARI PLAY CONTENT_SERVER WORK_DIR" >&2
  exit 2
fi
SAFARI="$1" PLAY="$2" SERVER="$3" WORK="$4"

if [[ -z "${SAFARI_IN_ISOLATED_NAMESPACE:-}" ]]; then
  if ! command -v tcpdump >/dev/null || ! command -v ip >/dev/null; then
    echo "SKIPPED: tcpdump and ip (Debian packages tcpdump, iproute2) are needed for the capture" >&2
    exit 77
  fi
  if ! unshare -n -m true 2>/dev/null; then
    echo "SKIPPED: making a network namespace (unshare -n -m) is not permitted here" >&2
    exit 77
  fi
  rm -rf "$WORK"
  mkdir -p "$WORK"
  exec unshare -n -m env SAFARI_IN_ISOLATED_NAMESPACE=1 bash "$0" "$@"
fi

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# ---- the namespace: loopback, and a veth end that looks like a way out ----------------------
ip link set lo up
ip link add isolated0 type veth peer name isolated1
# No IPv6 on either end: its router solicitations would be packets nobody asked for.
sysctl -qw net.ipv6.conf.isolated0.disable_ipv6=1 net.ipv6.conf.isolated1.disable_ipv6=1
ip addr add 10.200.0.2/24 dev isolated0
ip link set isolated0 up
# The peer is up (a peer left down would drop the packets before the capture sees them) but has
# no address: nothing answers.
ip link set isolated1 up
ip route add default via 10.200.0.1 dev isolated0
# Name lookups go to a server behind the gateway, so that a lookup is a packet on the capture
# even when the machine's own resolver listens on loopback.
printf 'nameserver 10.200.0.1\noptions timeout:1 attempts:1\n' >"$WORK/resolv.conf"
mount --bind "$WORK/resolv.conf" /etc/resolv.conf

# The packets are printed, one a line, rather than saved by tcpdump itself: the shell opens the
# file, so tcpdump dropping its rights cannot keep it from writing.
CAPTURE="$WORK/capture.txt"
tcpdump -i isolated0 -n -l >"$CAPTURE" 2>"$WORK/tcpdump.log" &
TCPDUMP=$!
SERVER_PID=""
cleanup() {
  [[ -n "$SERVER_PID" ]] && kill "$SERVER_PID" 2>/dev/null || true
  kill -INT "$TCPDUMP" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
  grep -q "listening on" "$WORK/tcpdump.log" && break
  kill -0 "$TCPDUMP" 2>/dev/null || fail "tcpdump did not start: $(cat "$WORK/tcpdump.log")"
  sleep 0.1
done
grep -q "listening on" "$WORK/tcpdump.log" || fail "tcpdump did not start listening"

# ---- the local content server, as ./run.sh starts it -----------------------------------------
"$SERVER" --port 0 >"$WORK/server.out" 2>"$WORK/server.log" &
SERVER_PID=$!
PORT=""
for _ in $(seq 100); do
  PORT="$(sed -n 's/^listening on \([0-9][0-9]*\)$/\1/p' "$WORK/server.out")"
  [[ -n "$PORT" ]] && break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  sleep 0.1
done
[[ -n "$PORT" ]] || fail "the content server did not start: $(cat "$WORK/server.log")"
BASE="http://127.0.0.1:$PORT"

# ---- the game's headless start, pointed at it as ./run.sh points it ---------------------------
mkdir -p "$WORK/game"
status=0
SAFARI_CONTENT_SERVER_URL="$BASE" SAFARI_DEV_CONTENT_SERVER_URL="$BASE" \
  SAFARI_NETWORK_TEST_URLS="$BASE/pages/help.html" \
  "$SAFARI" --headless --data "$WORK/game" >"$WORK/game.log" 2>&1 || status=$?
((status == 0)) || fail "safari --headless ended with $status: $(tail -20 "$WORK/game.log")"
grep -q "paramètres en ligne reçus" "$WORK/game.log" || fail "the online parameters did not come from the local server"
grep -q "GET /pages/help.html -> 200" "$WORK/server.log" ||
  fail "the connectivity probe did not ask the local server: $(cat "$WORK/server.log")"

# ---- one full play, with its own local content server ------------------------------------------
status=0
"$PLAY" --scenario dino_world1 --data "$WORK/play" >"$WORK/play.log" 2>&1 || status=$?
((status == 0)) || fail "play --scenario dino_world1 ended with $status: $(tail -20 "$WORK/play.log")"
grep -q "GET /pages/help.html -> 200" "$WORK/play.log" ||
  fail "the play's connectivity probe did not ask its local server"

# ---- the parental gate's play, which starts the game its own way ---------------------------------
status=0
"$PLAY" --gate --data "$WORK/gate" >"$WORK/gate.log" 2>&1 || status=$?
((status == 0)) || fail "play --gate ended with $status: $(tail -20 "$WORK/gate.log")"
grep -q "GET /pages/help.html -> 200" "$WORK/gate.log" ||
  fail "the gate play's connectivity probe did not ask its local server"

# ---- nothing went out ----------------------------------------------------------------------------
for log in game play gate; do
  if grep -n "Could not resolve host" "$WORK/$log.log" >&2; then fail "a name lookup in the $log's log"; fi
  outside="$(grep -oE "(Failed to connect to|Could not connect to|Connected to) [^ ]+( port [0-9]+)?" "$WORK/$log.log" |
    grep -vE " (127\.[0-9.]+|localhost|::1|\[::1\])( port [0-9]+)?$" || true)"
  [[ -z "$outside" ]] || fail "a connection to a non-loopback address in the $log's log: $outside"
done
kill -INT "$TCPDUMP" 2>/dev/null || true
wait "$TCPDUMP" 2>/dev/null || true
packets="$(cat "$CAPTURE")"
if [[ -n "$packets" ]]; then
  fail "packets were sent out of the machine:
$packets"
fi
echo "no packet left the namespace; no name lookup and no connection to the outside in the logs"
