#!/usr/bin/env bash
# Builds the game for a phone processor with Debian's cross compiler and runs every test under
# qemu-user, installing what it needs first (docs/android.md).
#
#   bash scripts/cross-test.sh ARCH [BUILD_DIR]
#
# ARCH is armhf (32-bit ARM) or arm64 (64-bit ARM); the folder defaults to build/ARCH. The tests run
# under qemu-ARCH without -L: the target's loader and libraries come from Debian's multiarch packages,
# and the tests start the game through the same emulator, so no binfmt setting is needed.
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
    libbox2d-dev libsqlite3-dev libcsv-dev libgtest-dev; do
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

# A second build of the same sources differs only in its compiler: ccache keeps it quick.
export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
cmake --preset "$arch" -S "$root" -B "$build" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
