#!/usr/bin/env bash
# Builds the browser build's libraries for WebAssembly, once, into a cache folder.
# Usage: build-deps.sh DIR (build-web/deps): sources in DIR/src (see fetch-sources.sh), build trees
# in DIR/build, headers, static libraries and CMake packages in DIR/sysroot. A library whose stamp
# DIR/stamps/<name> exists is skipped; delete the stamp (or DIR) to build it again.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$1"
dir="$(cd "$1" && pwd)"
src="$dir/src"
out="$dir/build"
sysroot="$dir/sysroot"
stamps="$dir/stamps"
jobs="${BV_WEB_JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}"
mkdir -p "$out" "$sysroot/include" "$sysroot/lib" "$stamps"

export EM_PKG_CONFIG_PATH="$sysroot/lib/pkgconfig"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
flags="-O2"

cmake_lib() {  # cmake_lib NAME SOURCE_FOLDER [cmake args...]
  local name="$1" source="$2"
  shift 2
  rm -rf "$out/$name"
  emcmake cmake -S "$source" -B "$out/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DBRICKVOLLEY_WEB_SYSROOT="$sysroot" \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$out/$name.log" 2>&1 ||
    { tail -n 40 "$out/$name.log" >&2; return 1; }
  { cmake --build "$out/$name" -j"$jobs" && cmake --install "$out/$name"; } >>"$out/$name.log" 2>&1 ||
    { tail -n 40 "$out/$name.log" >&2; return 1; }
}

step() {  # step NAME FUNCTION: runs FUNCTION once, timing it
  local name="$1"
  if [ -f "$stamps/$name" ]; then return 0; fi
  local start=$SECONDS
  echo "web deps: building $name" >&2
  "$2"
  touch "$stamps/$name"
  echo "web deps: $name built in $((SECONDS - start)) s" >&2
}

# zlib's CMake declares its static library twice when shared ones are off: its C files are
# compiled directly instead.
build_zlib() {
  local b="$out/zlib"
  rm -rf "$b" && mkdir -p "$b"
  local objs=() f
  for f in "$src"/zlib/*.c; do
    objs+=("$b/$(basename "$f" .c).o")
    emcc $flags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$f" -o "${objs[-1]}"
  done
  emar rcs "$sysroot/lib/libz.a" "${objs[@]}"
  cp "$src/zlib/zlib.h" "$src/zlib/zconf.h" "$sysroot/include/"
}

zlib_args=(-DZLIB_LIBRARY="$sysroot/lib/libz.a" -DZLIB_INCLUDE_DIR="$sysroot/include")

build_libpng() {
  cmake_lib libpng "$src/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DM_LIBRARY= "${zlib_args[@]}"
}

# Against the libz above, not freetype's own copy (both define crc32_z).
build_freetype() {
  cmake_lib freetype "$src/freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "${zlib_args[@]}"
}

build_sdl2() {
  cmake_lib sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
}

build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    "${zlib_args[@]}"
}

# The game makes its own sounds and hands them to the mixer as raw samples: no decoder is needed.
build_sdl2_mixer() {
  cmake_lib sdl2_mixer "$src/libsdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}

build_sdl2_image() {
  cmake_lib sdl2_image "$src/libsdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SHARED=OFF \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    "${zlib_args[@]}"
}

# Debian's source has no amalgamation: its own makefile writes it (with tclsh). The header goes to a
# folder of its own: in the sysroot's include folder SQLiteCpp would pass that as -isystem.
build_sqlite() {
  local b="$out/sqlite"
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$src/sqlite3/configure" --disable-tcl >"$b.log" 2>&1 && make sqlite3.c >>"$b.log" 2>&1) ||
    { tail -n 40 "$b.log" >&2; return 1; }
  emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$sysroot/lib/libsqlite3.a" "$b/sqlite3.o"
  mkdir -p "$sysroot/sqlite/include"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$sysroot/sqlite/include/"
}

build_sqlitecpp() {
  cmake_lib sqlitecpp "$src/sqlitecpp" -DSQLITECPP_INTERNAL_SQLITE=OFF -DSQLITECPP_RUN_CPPLINT=OFF \
    -DSQLITECPP_RUN_CPPCHECK=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF -DSQLITECPP_BUILD_TESTS=OFF \
    -DSQLITECPP_USE_STACK_PROTECTION=OFF -DSQLite3_INCLUDE_DIR="$sysroot/sqlite/include" \
    -DSQLite3_LIBRARY="$sysroot/lib/libsqlite3.a" -DCMAKE_CXX_FLAGS="$flags -fexceptions"
}

build_json() {
  cmake_lib json "$src/nlohmann-json3" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

build_box2d() {
  cmake_lib box2d "$src/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# Only the digest the game uses (MD5 and its helpers); libmd's autotools would need a host build first.
build_libmd() {
  local b="$out/libmd"
  rm -rf "$b" && mkdir -p "$b"
  printf '#define HAVE_UNISTD_H 1\n' >"$b/config.h"
  local f objs=()
  for f in md5 md5hl; do
    emcc $flags -I"$b" -I"$src/libmd/include" -I"$src/libmd/src" -c "$src/libmd/src/$f.c" -o "$b/$f.o"
    objs+=("$b/$f.o")
  done
  emar rcs "$sysroot/lib/libmd.a" "${objs[@]}"
  cp "$src/libmd/include/md5.h" "$sysroot/include/"
}

start=$SECONDS
step zlib build_zlib
step libpng build_libpng
step freetype build_freetype
step sdl2 build_sdl2
step sdl2_ttf build_sdl2_ttf
step sdl2_mixer build_sdl2_mixer
step sdl2_image build_sdl2_image
step sqlite build_sqlite
step sqlitecpp build_sqlitecpp
step json build_json
step box2d build_box2d
step libmd build_libmd
echo "web deps: ready in $sysroot ($((SECONDS - start)) s)" >&2
