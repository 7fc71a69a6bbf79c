# Fails when the game's code uses what the web build's C++ library (emscripten's libc++ 13) lacks: the
# std::ranges algorithms, and <coroutine> outside its one seam, platform/CoroutineTypes.h (docs/web.md).
# Floating-point std::to_chars and std::from_chars go through platform/DecimalText.h; the web build
# itself catches any other use. Run by ctest: cmake -DSOURCE_DIR=<src> -P CheckWebLibrary.cmake
set(problems "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "std::ranges::|^#include <coroutine>")
  foreach(line IN LISTS lines)
    if(line MATCHES "std::ranges::([a-z_]+)")
      list(APPEND problems "${file}: std::ranges::${CMAKE_MATCH_1} (the web build's library has no ranges algorithms: use std::${CMAKE_MATCH_1} on begin() and end())")
    elseif(NOT file STREQUAL "platform/CoroutineTypes.h")
      list(APPEND problems "${file}: #include <coroutine> (include platform/CoroutineTypes.h and use engine::coro)")
    endif()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
