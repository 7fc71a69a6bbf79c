# What the two ARM toolchain files share: Debian's multiarch layout, where the target's libraries live in
# /usr/lib/TRIPLET beside the host's. Programs are run by qemu-user without -L: the target's own loader
# is installed in /lib with its libraries, and -L would mix the two C libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${CROSS_TRIPLET})
# Without the notes on how older GCC releases passed some arguments: everything here is built by one compiler.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
set(PKG_CONFIG_EXECUTABLE ${CROSS_TRIPLET}-pkg-config CACHE FILEPATH "pkg-config for the target's libraries")
find_program(CROSS_EMULATOR_PATH ${CROSS_EMULATOR} REQUIRED)
# ctest runs every test program through it, and the tests that start the game start it through it too.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CROSS_EMULATOR_PATH})
