#!/usr/bin/env bash
# Builds the game if needed and starts it; every argument goes to the game (see --help).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"

bv_ensure_packages
bv_configure build
bv_build build brickvolley
exec "$BV_ROOT/build/brickvolley" "$@"
