#!/usr/bin/env bash
# Plays the same scripted headless runs with two builds of the game and compares what they print and
# the last frame they save, byte for byte: a check that a change which should not change behaviour
# (a move, a split, a new base class) did not.
#
# usage: tools/compare_runs.sh BUILD_A BUILD_B   (each a build folder holding brickvolley and Level/)
# Exits 0 when every run matches, 1 when one differs (its difference is printed).
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: tools/compare_runs.sh BUILD_A BUILD_B" >&2
  exit 2
fi
a="$1"; b="$2"
for bin in "$a/brickvolley" "$b/brickvolley"; do
  [ -x "$bin" ] || { echo "compare_runs: no game at $bin" >&2; exit 2; }
done
out="$(mktemp -d "${TMPDIR:-/tmp}/brickvolley-compare-XXXXXX")"
trap 'rm -rf "$out"' EXIT

runs=(
  "classic|--headless --seed 7 --autoplay 30"
  "challenge-march|--headless --seed 7 --date 2025-03-15 --autoplay-challenge"
  "challenge-february|--headless --seed 3 --date 2026-02-09 --autoplay-challenge"
  "idle|--headless --seed 7 --seconds 3"
)
status=0
for run in "${runs[@]}"; do
  name="${run%%|*}"
  read -r -a args <<< "${run#*|}"
  for side in A B; do
    build="$a"; [ "$side" = B ] && build="$b"
    dir="$out/$name-$side"
    mkdir -p "$dir/data"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 "$build/brickvolley" --data-dir "$dir/data" "${args[@]}" \
      --screenshot "$dir/shot.png" > "$dir/stdout" 2> /dev/null
    echo "exit $?" >> "$dir/stdout"
  done
  if cmp -s "$out/$name-A/stdout" "$out/$name-B/stdout" && cmp -s "$out/$name-A/shot.png" "$out/$name-B/shot.png"; then
    echo "same  $name: $(head -n 1 "$out/$name-A/stdout")"
  else
    echo "DIFF  $name"
    diff "$out/$name-A/stdout" "$out/$name-B/stdout"
    cmp "$out/$name-A/shot.png" "$out/$name-B/shot.png"
    status=1
  fi
done
exit "$status"
