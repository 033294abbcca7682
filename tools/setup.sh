#!/usr/bin/env bash
# Shared set-up for play.sh and test.sh: system packages, CMake configure, build.
# Source this file, then call the functions below. Every function returns non-zero on failure.

BV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

BV_PACKAGES=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libsqlitecpp-dev
  libgtest-dev libgmock-dev libbenchmark-dev libfontconfig-dev fonts-dejavu-core libasound2-dev libmd-dev
)

bv_missing_packages() {
  local pkg
  for pkg in "${BV_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
      printf '%s\n' "$pkg"
    fi
  done
}

# Installs whatever is missing when run as root; otherwise prints the command to run and fails.
bv_ensure_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "setup: dpkg-query not found; install these packages by hand: ${BV_PACKAGES[*]}" >&2
    return 1
  fi
  local missing
  mapfile -t missing < <(bv_missing_packages)
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages. Run:" >&2
    echo "sudo apt-get install -y ${missing[*]}"
    return 1
  fi
  echo "setup: installing ${missing[*]}" >&2
  apt-get update &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# bv_configure DIR [extra cmake args...]: configures DIR only when it has no CMake cache yet.
bv_configure() {
  local dir="$1"
  shift
  if [ -f "$BV_ROOT/$dir/CMakeCache.txt" ]; then
    return 0
  fi
  local generator=()
  if command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
  fi
  cmake -S "$BV_ROOT" -B "$BV_ROOT/$dir" "${generator[@]}" "$@"
}

# bv_build DIR [target...]: builds the given targets (all when none) with every core.
bv_build() {
  local dir="$1"
  shift
  local targets=()
  local t
  for t in "$@"; do
    targets+=(--target "$t")
  done
  cmake --build "$BV_ROOT/$dir" -j"$(nproc)" "${targets[@]}"
}

# bv_setup DIR [extra cmake args...]: packages, configure and a full build of DIR.
bv_setup() {
  local dir="$1"
  shift
  bv_ensure_packages && bv_configure "$dir" "$@" && bv_build "$dir"
}
