# Shared by run.sh and test.sh: install what is missing, configure and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${SAFARI_BUILD_DIR:-$ROOT/build}"
JOBS="${SAFARI_JOBS:-$(nproc)}"

install_missing_packages() {
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < "$ROOT/scripts/debian-packages.txt"
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [[ "$(id -u)" != 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# --window among the arguments with no display to open it on: say so and stop (the game would
# say the same, but only after the build).
require_display_when_asked() {
  local arg
  for arg in "$@"; do
    if [[ "$arg" == "--window" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
      echo "Erreur: --window demande un écran, mais ni DISPLAY ni WAYLAND_DISPLAY n'est défini (sans écran : --headless)." >&2
      exit 1
    fi
  done
}

configure_and_build() {
  local dir="$1"; shift
  if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" -j "$JOBS"
}

# Starts the build's local content server on a free 127.0.0.1 port, points the game at it
# (SAFARI_CONTENT_SERVER_URL, SAFARI_DEV_CONTENT_SERVER_URL, and the connectivity probe's
# SAFARI_NETWORK_TEST_URLS) and stops it when the script exits. With SAFARI_CONTENT_SERVER_URL
# set already, only the probe is pointed at that server (unless SAFARI_NETWORK_TEST_URLS is set
# too). When the server does not start, the game is pointed at a local address nothing answers
# on, so that nothing leaves the machine.
start_content_server() {
  local dir="$1" out port=""
  if [[ -n "${SAFARI_CONTENT_SERVER_URL:-}" ]]; then
    export SAFARI_NETWORK_TEST_URLS="${SAFARI_NETWORK_TEST_URLS:-${SAFARI_CONTENT_SERVER_URL%/}/pages/help.html}"
    return 0
  fi
  out="$(mktemp)"
  "$dir/tools/content_server" --port 0 >"$out" 2>>"$dir/content_server.log" &
  local pid=$!
  trap "kill $pid 2>/dev/null || true; rm -f '$out'" EXIT
  for _ in $(seq 100); do
    port="$(sed -n 's/^listening on \([0-9][0-9]*\)$/\1/p' "$out")"
    [[ -n "$port" ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z "$port" ]]; then
    echo "The content server did not start (see $dir/content_server.log); running without it." >&2
    port=9
  fi
  export SAFARI_CONTENT_SERVER_URL="http://127.0.0.1:$port"
  export SAFARI_DEV_CONTENT_SERVER_URL="$SAFARI_CONTENT_SERVER_URL"
  export SAFARI_NETWORK_TEST_URLS="${SAFARI_NETWORK_TEST_URLS:-$SAFARI_CONTENT_SERVER_URL/pages/help.html}"
  [[ "$port" == 9 ]] && return 0
  echo "Content server: $SAFARI_CONTENT_SERVER_URL"
}
