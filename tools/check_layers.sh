#!/usr/bin/env bash
# Checks that the source folders stay in layers: a file includes only from its own layer or one below.
# Prints every refused include as FILE:LINE and exits 1 when there is one. Needs no build.
#
# usage: tools/check_layers.sh [ROOT]   (ROOT defaults to the repository holding this script)
#
# The layers, lowest first; folders on one line form one layer and may include each other. A folder
# inside another (levels/screens) may be a layer of its own: a file belongs to the deepest listed
# folder that holds it. The programs around the game (tools/, tests/, bench/, web/) sit on top and are
# not checked.
# tools/layers_pending.txt lists the upward includes that are known and still to be taken out, one
# "FILE INCLUDED" pair a line; they are reported as pending, not refused. A pending entry that no longer
# occurs is reported too, so that the list only shrinks.
set -euo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

layers=(
  "engine"
  "base"
  "save"
  "services"
  "ads"
  "play"
  "levels"
  "ui"
  "challenge"
  "levels/screens"
  "bots"
  "scene"
  "app"
)
top="tools tests bench web"

rank_table=""
for i in "${!layers[@]}"; do
  for dir in ${layers[$i]}; do rank_table+="$dir=$i "; done
done
for dir in $top; do rank_table+="$dir=top "; done

# The top folders to read (a nested layer is read with the folder that holds it).
checked=()
for i in "${!layers[@]}"; do
  for dir in ${layers[$i]}; do [[ "$dir" != */* && -d "$dir" ]] && checked+=("$dir"); done
done

pending_file="tools/layers_pending.txt"
[ -f "$pending_file" ] || pending_file=/dev/null

# Every quoted include of a folder-qualified path, as FILE:LINE:TEXT.
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[A-Za-z0-9_]+/' \
  "${checked[@]}" 2>/dev/null |
  awk -v ranks="$rank_table" -v pending_file="$pending_file" '
    BEGIN {
      n = split(ranks, pairs, " ")
      for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); rank[kv[1]] = kv[2] }
      while ((getline line < pending_file) > 0) {
        sub(/#.*/, "", line)
        if (split(line, f, " ") >= 2) { pending[f[1] " " f[2]] = 1; order[++npending] = f[1] " " f[2] }
      }
      refused = 0; held = 0
    }
    # The deepest layer folder holding `path`, or its first folder when no layer holds it.
    function layer_of(path,    dir, best) {
      best = ""
      for (dir in rank)
        if (index(path, dir "/") == 1 && length(dir) > length(best)) best = dir
      if (best != "") return best
      sub(/\/.*/, "", path)
      return path
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      lineno = rest; sub(/:.*/, "", lineno)
      text = substr(rest, length(lineno) + 2)
      match(text, /"[^"]+"/)
      included = substr(text, RSTART + 1, RLENGTH - 2)
      from = layer_of(file)
      to = layer_of(included)
      if (from == to) next
      if (!(to in rank)) {
        if (to == "" || included !~ /\.(h|hpp|inc)$/) next
        printf "%s:%s: includes %s, a folder in no layer\n", file, lineno, included
        refused++
        next
      }
      if (rank[to] == "top" || rank[to] + 0 > rank[from] + 0) {
        key = file " " included
        if (key in pending) { seen[key] = 1; held++; next }
        printf "%s:%s: includes %s, but %s/ is a layer above %s/\n", file, lineno, included, to, from
        refused++
      }
    }
    END {
      for (i = 1; i <= npending; i++)
        if (!(order[i] in seen)) printf "layers: pending entry \"%s\" no longer occurs; take it out of %s\n", order[i], pending_file
      if (held) printf "layers: %d known upward includes still pending in %s\n", held, pending_file
      if (refused) { printf "layers: %d includes refused\n", refused; exit 1 }
    }'
