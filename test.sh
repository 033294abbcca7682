#!/usr/bin/env bash
# Builds everything and runs the tests. With CI=true or --asan, also runs them under ASan+UBSan.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/web/setup.sh"

asan=false
web=false
if [ "${CI:-}" = "true" ]; then
  asan=true
  web=true
fi
# The browser build and its tests in Chromium: on CI, with --web, or wherever its tools are installed.
if bv_web_tools_present; then
  web=true
fi
for arg in "$@"; do
  case "$arg" in
    --asan) asan=true ;;
    --web) web=true ;;
    -h|--help) echo "usage: ./test.sh [--asan] [--web]"; exit 0 ;;
    *) echo "test.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The folders' layering needs no build: a refused include fails at once, with its file and line.
"$BV_ROOT/tools/check_layers.sh"

bv_setup build
ctest --test-dir "$BV_ROOT/build" --output-on-failure -j"$(nproc)"

if [ "$asan" = true ]; then
  export ASAN_OPTIONS=detect_leaks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  bv_setup build-asan -DBRICKVOLLEY_SANITIZE=ON -DBRICKVOLLEY_BENCH=OFF
  ctest --test-dir "$BV_ROOT/build-asan" --output-on-failure -j"$(nproc)"
fi

if [ "$web" = true ]; then
  bv_web_test
fi
