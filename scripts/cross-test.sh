#!/usr/bin/env bash
# Builds the game for a phone processor with Debian's cross compiler and runs every test under
# qemu-user, installing what it needs first (docs/android.md).
#
#   bash scripts/cross-test.sh ARCH [BUILD_DIR]
#
# ARCH is armhf (32-bit ARM) or arm64 (64-bit ARM); the folder defaults to build/ARCH, and Box2D is
# built beside it (BUILD_DIR-box2d). The tests run under qemu-ARCH without -L: the target's loader and
# libraries come from Debian's multiarch packages, and the tests start the game through the same
# emulator, so no binfmt setting is needed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arch="${1:?usage: cross-test.sh armhf|arm64 [BUILD_DIR]}"
build="${2:-$root/build/$arch}"
case "$arch" in
    armhf) triplet=arm-linux-gnueabihf ;;
    arm64) triplet=aarch64-linux-gnu ;;
    *) echo "cross-test.sh: unknown ARCH '$arch' (armhf or arm64)" >&2; exit 2 ;;
esac

bash "$root/scripts/setup.sh"
packages=(g++-"$triplet" qemu-user ccache)
# libjack-jackd2-dev is named beside the mixer: left to itself apt picks the other JACK for the
# foreign architecture and cannot install it beside the host's.
for library in libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libjack-jackd2-dev libsdl2-image-dev \
    libsqlite3-dev libcsv-dev libgtest-dev; do
    packages+=("$library:$arch")
done
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    run_as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        run_as_root=(sudo)
    fi
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        "${run_as_root[@]}" dpkg --add-architecture "$arch"
    fi
    "${run_as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Through ccache: a cross build is slow, and CI builds both on every run, mostly of sources built before.
export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# Box2D as the phone build compiles it: from Debian's source, without fused multiply-adds. Debian's own
# arm64 library has them (GCC's default), and its physics then parts from x86-64's in the last bit.
box2d="$build-box2d"
if [ ! -f "$box2d/prefix/lib/cmake/box2d/box2dConfig.cmake" ]; then
    rm -rf "$box2d"
    bash "$root/scripts/debian-source.sh" "$box2d/source" box2d
    cmake -G Ninja -S "$(find "$box2d/source" -mindepth 1 -maxdepth 1 -type d -name 'box2d-*')" -B "$box2d/build" \
        --toolchain "$root/cmake/$triplet.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-ffp-contract=off \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DCMAKE_INSTALL_PREFIX="$box2d/prefix" >/dev/null
    cmake --build "$box2d/build"
    cmake --install "$box2d/build" >/dev/null
fi
cmake --preset "$arch" -S "$root" -B "$build" -Dbox2d_DIR="$box2d/prefix/lib/cmake/box2d" >/dev/null
cmake --build "$build"
bash "$root/scripts/run-tests.sh" "$build"
