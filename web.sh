#!/usr/bin/env bash
# The browser build: installs what is missing, builds the libraries for WebAssembly once (into
# build-web/deps/), builds the game (build-web/game/), puts the page together (build-web/site/) and
# serves it on http://127.0.0.1:8080/.
#   ./web.sh [--port N] [--build-only]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/web/setup.sh"

port=8080
serve=true
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    --build-only) serve=false; shift ;;
    -h|--help) echo "usage: ./web.sh [--port N] [--build-only]"; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "web.sh: --port takes a number from 1 to 65535" >&2
  exit 2
fi

bv_web_build
if [ "$serve" = true ]; then
  exec node "$BV_ROOT/web/serve.mjs" "$BV_WEB_SITE" "$port"
fi
