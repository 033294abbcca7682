#!/usr/bin/env bash
# Fetches the upstream sources of the browser build's libraries from Debian's own source packages.
# Usage: fetch-sources.sh DIR. Sets up a private apt source list under DIR/apt (the same archive
# and suites as the system's, as deb-src), so the system's apt configuration is never touched, and
# unpacks each package's upstream tarball into DIR/src/<package>.
set -euo pipefail

mkdir -p "$1"
dir="$(cd "$1" && pwd)"
apt_dir="$dir/apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$dir/src" "$dir/download"

# The deb-src twin of every deb stanza the system knows, in deb822 form.
sources="$apt_dir/sources/web-src.sources"
: >"$sources.new"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed -e 's/^Types:.*/Types: deb-src/' "$f" >>"$sources.new"
  echo >>"$sources.new"
done
if [ -f /etc/apt/sources.list ]; then
  # One-line sources: each "deb URI SUITE COMPONENTS" becomes its own stanza.
  grep -E '^deb[[:space:]]' /etc/apt/sources.list | grep -v '\[' | while read -r _ uri suite components; do
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$components"
  done >>"$sources.new"
fi
mv "$sources.new" "$sources"

touch "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" -q update >&2

# package name -> folder name under src/
packages=(libsdl2 libsdl2-ttf freetype libsdl2-mixer libsdl2-image libpng1.6 zlib sqlite3 sqlitecpp
  nlohmann-json3 box2d libmd)

for pkg in "${packages[@]}"; do
  if [ -f "$dir/src/$pkg/.unpacked" ]; then continue; fi
  work="$dir/download/$pkg"
  rm -rf "$work"
  mkdir -p "$work"
  # Every version the archive lists, newest first: a revision missing on the mirror falls back to the next.
  mapfile -t versions < <(apt-cache "${apt_opts[@]}" showsrc "$pkg" | sed -n 's/^Version: //p' | sort -rV | uniq)
  got=false
  for v in "${versions[@]}"; do
    if (cd "$work" && apt-get "${apt_opts[@]}" -q source --download-only "$pkg=$v" >&2); then
      got=true
      break
    fi
    rm -f "$work"/*
  done
  if [ "$got" != true ]; then
    echo "fetch-sources: cannot download the source of $pkg" >&2
    exit 1
  fi
  orig=$(ls "$work"/*.orig.tar.* | grep -v '\.asc$' | grep -v -- '-[a-z]*\.orig\.tar' | head -n1 || true)
  [ -n "$orig" ] || orig=$(ls "$work"/*.orig.tar.* | grep -v '\.asc$' | head -n1)
  rm -rf "$dir/src/$pkg"
  mkdir -p "$dir/src/$pkg"
  tar -xf "$orig" -C "$dir/src/$pkg" --strip-components=1
  touch "$dir/src/$pkg/.unpacked"
  echo "fetch-sources: $pkg from $(basename "$orig")" >&2
done
