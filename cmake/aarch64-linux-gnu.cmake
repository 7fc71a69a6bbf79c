# 64-bit ARM (the arm64-v8a phones) with Debian's cross compiler and :arm64 libraries; the tests run
# under qemu-user (scripts/cross-test.sh, docs/android.md).
set(CROSS_TRIPLET aarch64-linux-gnu)
set(CROSS_PROCESSOR aarch64)
set(CROSS_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
