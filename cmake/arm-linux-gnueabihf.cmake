# 32-bit ARM (the armeabi-v7a phones) with Debian's cross compiler and :armhf libraries; the tests run
# under qemu-user (scripts/cross-test.sh, docs/android.md).
set(CROSS_TRIPLET arm-linux-gnueabihf)
set(CROSS_PROCESSOR arm)
set(CROSS_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
