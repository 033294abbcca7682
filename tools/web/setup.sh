#!/usr/bin/env bash
# Shared set-up of the browser build, for web.sh and test.sh. Source it, then call the functions.
source "$(dirname "${BASH_SOURCE[0]}")/../setup.sh"

BV_WEB="$BV_ROOT/build-web"
BV_WEB_SITE="$BV_WEB/site"
# The build's own tools; emscripten's downloadable ports are never used.
BV_WEB_PACKAGES=(cmake ninja-build emscripten nodejs tcl xz-utils fonts-dejavu-core)
# The browser the page's tests drive.
BV_WEB_TEST_PACKAGES=(chromium)
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# bv_web_ensure_packages PACKAGE...: installs what is missing (as root) with the desktop's helper.
bv_web_ensure_packages() {
  local BV_PACKAGES=("$@")
  bv_ensure_packages
}

# True when the browser build's tools are on the machine (no install is tried).
bv_web_tools_present() {
  command -v emcc >/dev/null 2>&1 && command -v node >/dev/null 2>&1
}

bv_web_jobs() {
  local n
  n=$(nproc)
  echo $((n > 8 ? 8 : n))
}

# Fetches and builds the libraries once, builds the game, puts the page together.
# Every step returns on failure, also where the caller runs without set -e.
bv_web_build() {
  bv_web_ensure_packages "${BV_WEB_PACKAGES[@]}" || return 1
  local start=$SECONDS
  "$BV_ROOT/tools/web/fetch-sources.sh" "$BV_WEB/deps" || return 1
  BV_WEB_JOBS=$(bv_web_jobs) "$BV_ROOT/tools/web/build-deps.sh" "$BV_WEB/deps" || return 1
  if [ ! -f "$BV_WEB/game/CMakeCache.txt" ]; then
    emcmake cmake -S "$BV_ROOT" -B "$BV_WEB/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$BV_ROOT/tools/web/toolchain.cmake" -DBRICKVOLLEY_WEB_SYSROOT="$BV_WEB/deps/sysroot" \
      >/dev/null || return 1
  fi
  cmake --build "$BV_WEB/game" -j"$(bv_web_jobs)" --target brickvolley || return 1
  node "$BV_ROOT/web/build-site.mjs" "$BV_WEB/game" "$BV_WEB_SITE" || return 1
  echo "web: built in $((SECONDS - start)) s" >&2
}

# Builds the page, installs the browser and the test driver (pinned in tests/web/package-lock.json),
# and runs the browser tests against the build.
bv_web_test() {
  bv_web_build || return 1
  bv_web_ensure_packages "${BV_WEB_TEST_PACKAGES[@]}" || return 1
  local tests="$BV_ROOT/tests/web"
  # The driver as the lock file pins it (the browser is Debian's: nothing else is downloaded).
  local want have
  want=$(node -p "require('$tests/package-lock.json').packages['node_modules/playwright-core'].version")
  have=$(node -p "try { require('$tests/node_modules/playwright-core/package.json').version } catch (e) { '' }")
  if [ "$want" != "$have" ]; then
    (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error) || return 1
  fi
  local start=$SECONDS
  node "$tests/run.mjs" || return 1
  echo "web: browser tests took $((SECONDS - start)) s" >&2
}
