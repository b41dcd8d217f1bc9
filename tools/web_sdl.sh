#!/usr/bin/env bash
# Builds SDL2, SDL2_image (WebP through libwebp's decoder, PNG through its built-in stb
# reader) and SDL2_mixer (WAV only) for the web from Debian's source packages, once,
# into build-web/sdl/prefix.
# The build is kept while the package versions and this recipe stay the same.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(realpath -m build-web/sdl)"
prefix="$root/prefix"
export NODE_PATH=/usr/share/nodejs
jobs="$(nproc)"

sources="$(bash tools/web_sources.sh build-web/src)"
patch_file="$PWD/tools/web_sdl_shaders_when_used.patch"
key="$(printf '%s\n' "$sources" | cut -d' ' -f1,2; sha256sum "$0" "$patch_file" | cut -d' ' -f1)"
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$key" ]; then
  echo "SDL for the web: kept ($(printf '%s\n' "$sources" | cut -d' ' -f2 | tr '\n' ' '))"
  exit 0
fi
source_of() { printf '%s\n' "$sources" | awk -v p="$1" '$1 == p {print $3}'; }

rm -rf "$root"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF)
build() {  # NAME SOURCE OPTIONS...
  local name="$1" src="$2"
  shift 2
  echo "SDL for the web: building $name"
  emcmake cmake -S "$src" -B "$root/$name" "${common[@]}" "$@" >"$root/$name.log" 2>&1 \
    && cmake --build "$root/$name" -j"$jobs" >>"$root/$name.log" 2>&1 \
    && cmake --install "$root/$name" >>"$root/$name.log" 2>&1 \
    || { tail -n 40 "$root/$name.log" >&2; exit 1; }
}
mkdir -p "$root"

# SDL's GLES2 renderer compiles all of its shaders as it is made, waiting for each (18
# in the page, where the game draws with three, and each wait a round trip to the GPU
# process): the patch leaves each to be compiled when a program first needs it, as SDL
# already does for one it has not compiled.
cp -a "$(source_of libsdl2)" "$root/sdl2-src"
patch -d "$root/sdl2-src" -p1 -s < "$patch_file"
# Only what the game uses: video, render, events, audio, timers, files.
build sdl2 "$root/sdl2-src" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF \
  -DSDL_MISC=OFF -DSDL_LOADSO=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF \
  -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DSDL_CCACHE=OFF

# libwebp's decoder library alone (no tools, no encoder): what SDL2_image's WebP reader
# calls. Lossless pictures use no threads.
echo "SDL for the web: building libwebp (decoder)"
emcmake cmake -S "$(source_of libwebp)" -B "$root/libwebp" "${common[@]}" -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF \
    -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
    -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF \
    -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF >"$root/libwebp.log" 2>&1 \
  && cmake --build "$root/libwebp" --target webpdecoder -j"$jobs" >>"$root/libwebp.log" 2>&1 \
  && install -D -m 644 -t "$prefix/lib" "$root/libwebp/libwebpdecoder.a" \
  && install -D -m 644 -t "$prefix/include/webp" "$(source_of libwebp)/src/webp/decode.h" "$(source_of libwebp)/src/webp/types.h" \
  || { tail -n 40 "$root/libwebp.log" >&2; exit 1; }

build sdl2_image "$(source_of libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -Dwebp_LIBRARY="$prefix/lib/libwebpdecoder.a" \
  -Dwebp_INCLUDE_PATH="$prefix/include"

build sdl2_mixer "$(source_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON

rm -rf "$root/sdl2-src" "$root/sdl2" "$root/libwebp" "$root/sdl2_image" "$root/sdl2_mixer"
printf '%s\n' "$key" > "$prefix/.built"
