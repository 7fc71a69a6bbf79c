#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into build/web/: index.html, xianxia.js, xianxia.wasm and
# xianxia.data (the content), plus the headless driver for node in build/web/driver/.
#
#   bash scripts/web-build.sh
#
# Everything comes from Debian: its emscripten package, and the libraries built from their Debian
# source packages (apt-get source, from deb-src entries for the archive and suites apt already uses).
# The libraries are built once into a cache folder named after their versions and emscripten's
# ($XIANXIA_WEB_CACHE, default ~/.cache/xianxia-web), so later builds, from any clone, only build the game.
# Jobs: $CMAKE_BUILD_PARALLEL_LEVEL (default 3).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-3}"
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
# Emscripten's JavaScript tools need Debian's node modules (acorn), which a node from elsewhere does not search.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cache="${XIANXIA_WEB_CACHE:-$HOME/.cache/xianxia-web}"
sources=(libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image freetype box2d sqlite3 libcsv nlohmann-json3)
# Bump when the way the libraries are built changes, so a cache built the old way is not used.
recipe=1

as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

install_tools() {
    local missing=()
    command -v emcc >/dev/null || missing+=(emscripten)
    command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
    command -v tclsh >/dev/null || missing+=(tcl) # SQLite's amalgamation is made by a Tcl script
    command -v pngquant >/dev/null || missing+=(pngquant)
    if ((${#missing[@]})); then
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
}

# deb-src entries mirroring the deb entries apt already has (same archive, suites and components).
add_source_entries() {
    if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
        return
    fi
    local list=/etc/apt/sources.list.d/xianxia-web-src.sources
    local tmp
    tmp="$(mktemp)"
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -e $file && $file != "$list" ]] || continue
        # Each stanza that has deb among its types, as a deb-src stanza.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             { n = split($0, line, "\n"); deb = 0
               for (i = 1; i <= n; i++) if (line[i] ~ /^Types:.*[ \t]deb([ \t]|$)/) { line[i] = "Types: deb-src"; deb = 1 }
               if (deb) { text = line[1]; for (i = 2; i <= n; i++) text = text "\n" line[i]; print text } }' "$file" >>"$tmp"
    done
    if [[ -f /etc/apt/sources.list ]]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"${list%.sources}.list.tmp" || true
        [[ -s "${list%.sources}.list.tmp" ]] && as_root mv "${list%.sources}.list.tmp" "${list%.sources}.list"
        rm -f "${list%.sources}.list.tmp"
    fi
    [[ -s $tmp ]] && as_root install -m 644 "$tmp" "$list"
    rm -f "$tmp"
    as_root apt-get update -qq
}

source_version() { apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -1; }

install_tools
add_source_entries
versions="emscripten $(emcc --version | head -1 | awk '{ print $NF == "()" ? $(NF-1) : $NF }') recipe $recipe"
for package in "${sources[@]}"; do
    versions+=" $package $(source_version "$package")"
done
key="$(echo "$versions" | sha256sum | cut -c1-16)"
deps="$cache/deps-$key"
prefix="$deps/prefix"

# Every library statically, for emscripten, with only what the game uses: no shared loading, no
# threads, the decoders bundled with SDL2_image (stb) and SDL2_mixer (stb_vorbis).
build_deps() {
    local work="$deps/work"
    rm -rf "$work" "$prefix"
    mkdir -p "$work/src" "$prefix"
    (cd "$work/src" && apt-get source -qq --download-only "${sources[@]}" >/dev/null 2>&1 &&
        for dsc in *.dsc; do dpkg-source -x "$dsc" >/dev/null 2>&1; done)
    local src="$work/src"
    dir() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; } # the unpacked tree of a source package
    local common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix")
    cm() { # cm NAME SOURCE_DIR OPTION...
        local name="$1" dir="$2"
        shift 2
        echo "web-build: building $name"
        emcmake cmake -S "$dir" -B "$work/build-$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1
        cmake --build "$work/build-$name" >>"$work/$name.log" 2>&1
        cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1
    }
    cm sdl2 "$(dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
    cm freetype "$(dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    cm sdl2-ttf "$(dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
    cm sdl2-mixer "$(dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON
    cm sdl2-image "$(dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF
    cm box2d "$(dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
    cm nlohmann-json "$(dir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
    # SQLite's source tree makes its one-file amalgamation with host tools; that file is what emcc builds.
    echo "web-build: building sqlite3"
    (cd "$(dir sqlite3)" && mkdir -p host && cd host && ../configure --disable-tcl >"$work/sqlite3.log" 2>&1 &&
        make sqlite3.c >>"$work/sqlite3.log" 2>&1 &&
        emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
        emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/")
    echo "web-build: building libcsv"
    (cd "$(dir libcsv)" && emcc -O2 -c libcsv.c -o "$work/libcsv.o" && emar rcs "$prefix/lib/libcsv.a" "$work/libcsv.o" &&
        cp csv.h "$prefix/include/")
    # SDL2_ttf, SDL2_mixer and SDL2_image write their .pc files only for shared builds; the game finds
    # them through pkg-config, so a static build's are written here.
    for lib in SDL2_ttf:freetype2 SDL2_mixer: SDL2_image:; do
        local name="${lib%%:*}" extra="${lib#*:}"
        cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
Name: $name
Description: $name, static, for emscripten
Version: 2
Requires: sdl2 $extra
Libs: -L\${prefix}/lib -l$name
Cflags: -I\${prefix}/include/SDL2
EOF
    done
    rm -rf "$work"
    echo "$versions" >"$deps/versions.txt"
}

if [[ ! -f $deps/versions.txt ]]; then
    start=$(date +%s)
    build_deps
    echo "web-build: libraries built in $(($(date +%s) - start)) s into $deps"
else
    echo "web-build: libraries from $deps"
fi

# The page's content: the game's folder without the examples and notes, its pictures in 256 colours
# (pngquant: a quarter of the bytes, no difference to see), made again only when the folder changed.
stage="$root/build/web-content"
content_key="$( (cd "$root/content" && find . -type f -printf '%P %s %T@\n' | sort) | sha256sum | cut -c1-16)"
if [[ "$(cat "$stage.key" 2>/dev/null)" != "$content_key" ]]; then
    rm -rf "$stage"
    mkdir -p "$stage"
    cp -r "$root/content/." "$stage/"
    rm -rf "$stage/examples"
    find "$stage" -name '*.md' -delete
    for picture in "$stage"/art/*.png; do
        pngquant --quality 70-100 --speed 3 --strip --force --output "$picture" "$picture" ||
            cp "$root/content/art/$(basename "$picture")" "$picture" # too many colours: kept as it was
    done
    echo "$content_key" >"$stage.key"
fi

echo "web-build: building the game"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
emcmake cmake -S "$root" -B "$root/build/web-cmake" -DCMAKE_BUILD_TYPE=Release -DXIANXIA_BUILD_TESTS=OFF \
    -DXIANXIA_BUILD_BENCH=OFF -DXIANXIA_BUILD_FUZZ=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CXX_FLAGS=-Wno-deprecated-experimental-coroutine \
    -DCMAKE_PREFIX_PATH="$prefix" -DXIANXIA_WEB_OUT="$root/build/web" -DXIANXIA_WEB_CONTENT="$stage" >/dev/null
cmake --build "$root/build/web-cmake"
echo "web-build: build/web is ready ($(du -sh "$root/build/web" | cut -f1)); serve it with bash scripts/web-serve.sh"
