#!/usr/bin/env bash
# Builds the libraries of the browser build once, from Debian's own source packages, into a cache
# folder outside the clone (emscripten's SDL ports would download their sources, which cannot work
# here). Safe to repeat: a library whose stamp is present is not built again.
#   tools/web/build_libs.sh CACHE_DIR
set -euo pipefail

cache="${1:?usage: build_libs.sh CACHE_DIR}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
src="$cache/src"
prefix="$cache/prefix"
jobs="${BUNGEO_JOBS:-6}"
mkdir -p "$src" "$prefix" "$cache/stamps"

# Debian freezes emscripten's cache of system libraries; a copy of our own can grow.
if [ ! -d "$cache/emcache" ]; then cp -r /usr/share/emscripten/cache "$cache/emcache.part" && mv "$cache/emcache.part" "$cache/emcache"; fi
export EM_CACHE="$cache/emcache" EM_FROZEN_CACHE=
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# A sources list of the build's own: the system's lists stay as they are.
fetch_sources() {
  if [ -f "$cache/stamps/sources" ]; then return; fi
  local uri
  uri="$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
  if [ -z "$uri" ]; then uri="$(awk '/^deb / {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)"; fi
  uri="${uri:-http://deb.debian.org/debian}"
  mkdir -p "$cache/apt/lists/partial"
  echo "deb-src $uri bookworm main" > "$cache/apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o "Dir::State::Lists=$cache/apt/lists")
  # As root, apt would hand the download to its _apt user, who cannot write into this folder.
  if [ "$(id -u)" -eq 0 ]; then opts+=(-o APT::Sandbox::User=root); fi
  apt-get "${opts[@]}" update -qq
  (cd "$src" && apt-get "${opts[@]}" source -qq --download-only libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image \
    freetype double-conversion >/dev/null)
  (cd "$src" && for d in *.dsc; do dpkg-source -x --no-check "$d" >/dev/null; done)
  touch "$cache/stamps/sources"
}

# The unpacked source folder of a package, e.g. "libsdl2" -> src/libsdl2-2.26.5+dfsg.
source_dir() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -1; }

build() {
  local name="$1" dir="$2"
  shift 2
  if [ -f "$cache/stamps/$name" ]; then return; fi
  echo "build_libs: building $name"
  rm -rf "$cache/build/$name" && mkdir -p "$cache/build"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" \
    >"$cache/build/$name.log" 2>&1 || { tail -30 "$cache/build/$name.log"; return 1; }
  cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build/$name.log" 2>&1 || { tail -30 "$cache/build/$name.log"; return 1; }
  cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1
  touch "$cache/stamps/$name"
}

# A copy of a package's source with our patches (tools/web/patches/NAME-*.patch) applied, made once.
patched_dir() {
  local from="$1" name="$2" into="$src/$2-patched"
  if [ ! -f "$into.stamp" ]; then
    rm -rf "$into" && cp -r "$from" "$into"
    for p in "$patches"/"$name"-*.patch; do patch -s -d "$into" -p1 < "$p"; done
    touch "$into.stamp"
  fi
  echo "$into"
}
patches="$(cd "$(dirname "$0")/patches" && pwd)"

fetch_sources
sdl_dir="-DSDL2_DIR=$prefix/lib/cmake/SDL2"
# SDL with a patch of ours: a render target set again skips the framebuffer's status check (a
# blocking call to the GPU process under WebGL, once a frame). A new patch: a new stamp name.
build sdl2-fbo-attached "$(patched_dir "$(source_dir libsdl2)" sdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(source_dir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
build sdl2_ttf "$(source_dir libsdl2-ttf)" "$sdl_dir" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2_image "$(source_dir libsdl2-image)" "$sdl_dir" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2_mixer "$(source_dir libsdl2-mixer)" "$sdl_dir" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF
build double_conversion "$(source_dir double-conversion)" -DBUILD_TESTING=OFF
# fast_float and nlohmann-json are header libraries: the system's copies serve the browser build
# as they are (nlohmann's package files find their headers relative to themselves).
mkdir -p "$prefix/include" "$prefix/share/cmake"
if [ ! -f "$prefix/include/fast_float/fast_float.h" ]; then cp -r /usr/include/fast_float "$prefix/include/"; fi
if [ ! -f "$prefix/include/nlohmann/json.hpp" ]; then
  cp -r /usr/include/nlohmann "$prefix/include/" && cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
fi
echo "build_libs: libraries ready in $prefix"
